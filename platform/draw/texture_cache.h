#pragma once

#include <cstdint>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>

struct SDL_Renderer;
struct SDL_Texture;

namespace draw {

struct PixelImage;

// Textures made for one SDL renderer, keyed by text, dropped when unused for a while so that
// animated sizes and changing texts do not pile up, and held to a budget of bytes.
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
        // The texture (or its mask) scaled to one size, for blits that must not be scaled as they are cut.
        struct Prescaled {
            SDL_Texture* texture = nullptr;
            SDL_Texture* from = nullptr;
            int step = -1;
            int src_x = 0, src_y = 0, src_w = 0, src_h = 0;
            int width = 0, height = 0;
        } prescaled;
    };

    explicit TextureCache(SDL_Renderer* renderer) : renderer_(renderer) {}
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;
    ~TextureCache();

    // The entry for a key, made by `make` when absent (make may return an entry without texture).
    Entry& get(const std::string& key, const std::function<Entry()>& make);

    // Ends a frame: entries unused for `max_idle_frames` go once the cache holds over `soft_limit`
    // entries or `byte_budget` bytes; if it still holds over the budget, the least recently used
    // go too, all but those drawn in the frame that ends.
    void end_frame(std::size_t soft_limit, std::uint64_t max_idle_frames, std::size_t byte_budget = SIZE_MAX);

    std::size_t size() const { return entries_.size(); }
    // Pixel bytes the entries hold (textures, masks and kept rasters).
    std::size_t bytes() const;
    std::uint64_t misses() const { return misses_; }

    SDL_Texture* upload(const PixelImage& image) const;

private:
    static std::size_t bytes_of(const Entry& e);
    static void release(Entry& e);
    SDL_Renderer* renderer_;
    std::unordered_map<std::string, Entry> entries_;
    std::uint64_t frame_ = 1;
    std::uint64_t misses_ = 0;
};

}  // namespace draw
