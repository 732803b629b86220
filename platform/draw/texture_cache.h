#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>

struct SDL_Renderer;
struct SDL_Texture;

namespace draw {

struct PixelImage;

// Textures made for one SDL renderer, keyed by text, dropped when unused for a while so that
// animated sizes and changing texts do not pile up.
class TextureCache {
public:
    struct Entry {
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
        std::uint64_t last_used = 0;
        // Kept for entries whose pixels are re-masked (radial fill); empty otherwise.
        std::shared_ptr<PixelImage> pixels;
        SDL_Texture* masked = nullptr;
        int masked_step = -1;
    };

    explicit TextureCache(SDL_Renderer* renderer) : renderer_(renderer) {}
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;
    ~TextureCache();

    // The entry for a key, made by `make` when absent (make may return an entry without texture).
    Entry& get(const std::string& key, const std::function<Entry()>& make);

    // Ends a frame: entries unused for `max_idle_frames` go once the cache holds over `soft_limit`.
    void end_frame(std::size_t soft_limit, std::uint64_t max_idle_frames);

    std::size_t size() const { return entries_.size(); }
    std::uint64_t misses() const { return misses_; }

    SDL_Texture* upload(const PixelImage& image) const;

private:
    SDL_Renderer* renderer_;
    std::unordered_map<std::string, Entry> entries_;
    std::uint64_t frame_ = 1;
    std::uint64_t misses_ = 0;
};

}  // namespace draw
