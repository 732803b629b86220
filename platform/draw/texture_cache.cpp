#include "platform/draw/texture_cache.h"

#include <SDL.h>

#include "platform/draw/pixel_image.h"

namespace draw {

TextureCache::~TextureCache() {
    for (auto& [key, entry] : entries_) {
        if (entry.texture) SDL_DestroyTexture(entry.texture);
        if (entry.masked) SDL_DestroyTexture(entry.masked);
    }
}

TextureCache::Entry& TextureCache::get(const std::string& key, const std::function<Entry()>& make) {
    auto it = entries_.find(key);
    if (it == entries_.end()) {
        ++misses_;
        it = entries_.emplace(key, make()).first;
    }
    it->second.last_used = frame_;
    return it->second;
}

void TextureCache::end_frame(std::size_t soft_limit, std::uint64_t max_idle_frames) {
    ++frame_;
    if (entries_.size() <= soft_limit) return;
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (frame_ - it->second.last_used > max_idle_frames) {
            if (it->second.texture) SDL_DestroyTexture(it->second.texture);
            if (it->second.masked) SDL_DestroyTexture(it->second.masked);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

SDL_Texture* TextureCache::upload(const PixelImage& image) const {
    if (image.width <= 0 || image.height <= 0) return nullptr;
    SDL_Texture* texture =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, image.width, image.height);
    if (!texture) return nullptr;
    SDL_UpdateTexture(texture, nullptr, image.rgba.data(), image.width * 4);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    return texture;
}

}  // namespace draw
