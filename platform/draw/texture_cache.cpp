/*
 * Keeps SDL textures by key and evicts them by age and size. get stamps an entry with the current
 * frame, and end_frame, called once per frame, advances that counter and drops stale entries.
 * Entries do not free their own textures, so release must run before an erase, and the cache must
 * be destroyed while its renderer still exists.
 */
#include "platform/draw/texture_cache.h"

#include <SDL.h>

#include <algorithm>
#include <vector>

#include "platform/draw/pixel_image.h"

namespace draw {

TextureCache::~TextureCache() {
    for (auto& [key, entry] : entries_) release(entry);
}

void TextureCache::release(Entry& e) {
    if (e.texture) SDL_DestroyTexture(e.texture);
    if (e.masked) SDL_DestroyTexture(e.masked);
    if (e.prescaled.texture) SDL_DestroyTexture(e.prescaled.texture);
    e.texture = e.masked = e.prescaled.texture = nullptr;
}

std::size_t TextureCache::bytes_of(const Entry& e) {
    std::size_t texture = static_cast<std::size_t>(e.width) * static_cast<std::size_t>(e.height) * 4;
    std::size_t prescaled = static_cast<std::size_t>(e.prescaled.width) * static_cast<std::size_t>(e.prescaled.height) * 4;
    return (e.texture ? texture : 0) + (e.masked ? texture : 0) + (e.prescaled.texture ? prescaled : 0) +
           (e.pixels ? e.pixels->rgba.size() : 0);
}

std::size_t TextureCache::bytes() const {
    std::size_t total = 0;
    for (const auto& [key, entry] : entries_) total += bytes_of(entry);
    return total;
}

// An entry without a texture is stored too, so a failed make is not retried until the entry is
// evicted. The reference survives later insertions but not its own eviction in end_frame.
TextureCache::Entry& TextureCache::get(const std::string& key, const std::function<Entry()>& make) {
    auto it = entries_.find(key);
    if (it == entries_.end()) {
        ++misses_;
        it = entries_.emplace(key, make()).first;
    }
    it->second.last_used = frame_;
    return it->second;
}

void TextureCache::end_frame(std::size_t soft_limit, std::uint64_t max_idle_frames, std::size_t byte_budget) {
    // After this step, entries used in the frame just ended have last_used equal to frame_ - 1.
    ++frame_;
    std::size_t total = bytes();
    if (entries_.size() <= soft_limit && total <= byte_budget) return;
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (frame_ - it->second.last_used > max_idle_frames) {
            total -= bytes_of(it->second);
            release(it->second);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
    if (total <= byte_budget) return;
    std::vector<std::pair<std::uint64_t, std::string>> by_age;
    // If frame_ is now 11, entries stamped 10 are spared and those stamped 9 or less may go, so
    // the cache can stay over budget when one frame needs that much.
    for (const auto& [key, entry] : entries_)
        if (entry.last_used + 1 < frame_) by_age.emplace_back(entry.last_used, key);
    std::sort(by_age.begin(), by_age.end());
    for (const auto& [used, key] : by_age) {
        if (total <= byte_budget) break;
        auto it = entries_.find(key);
        total -= bytes_of(it->second);
        release(it->second);
        entries_.erase(it);
    }
}

SDL_Texture* TextureCache::upload(const PixelImage& image) const {
    if (image.width <= 0 || image.height <= 0) return nullptr;
    SDL_Texture* texture =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, image.width, image.height);
    if (!texture) return nullptr;
    // The pitch assumes rows packed without padding, four bytes to a pixel.
    SDL_UpdateTexture(texture, nullptr, image.rgba.data(), image.width * 4);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    return texture;
}

}  // namespace draw
