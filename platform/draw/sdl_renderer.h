#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <unordered_map>
#include <vector>

#include "platform/draw/font_text_measurer.h"
#include "platform/draw/renderer.h"
#include "platform/draw/sprite_catalogue.h"
#include "platform/draw/text_layout.h"
#include "platform/draw/texture_cache.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Rect;
struct SDL_FRect;
struct SDL_FPoint;
struct SDL_Vertex;

namespace platform {
struct Image;
struct Sprite;
}  // namespace platform

namespace draw {

// Draws commands with an SDL renderer; the off-screen and window back ends supply the renderer
// and the pixel size of the target.
class SdlRenderer : public Renderer {
public:
    SdlRenderer(std::shared_ptr<const SpriteCatalogue> catalogue, DesignSize design);
    ~SdlRenderer() override;

    void begin_frame(Color clear) override;
    void draw_sprite(const SpriteCommand& command) override;
    void draw_text(const TextCommand& command) override;
    void draw_polyline(const PolylineCommand& command) override;
    void push_clip(const Rect& rect) override;
    void pop_clip() override;
    void end_frame() override;

    const TextMeasurer& text_measurer() const override { return measurer_; }
    DesignSize design_size() const override { return design_; }

    // Pixels per design unit and where the design area starts (the letterbox offset).
    float scale() const { return scale_; }
    Point offset() const { return offset_; }
    // Converts a pixel position of the target into design units.
    Point to_design(Point pixel) const;

    std::size_t cached_textures() const;
    std::size_t cached_bytes() const;
    // Bytes of sprite and text textures kept between frames; what the last frame drew always stays.
    void set_texture_budget(std::size_t sprite_bytes, std::size_t text_bytes) {
        sprite_budget_ = sprite_bytes;
        text_budget_ = text_bytes;
    }
    // Size of the target in pixels.
    int pixel_width() const { return pixel_width_; }
    int pixel_height() const { return pixel_height_; }

    // Keeps the picture between frames and paints only where a frame's commands differ from the
    // last frame's, pixel for pixel what a full paint would show. Only for a software renderer
    // onto a target whose pixels stay between frames (a memory surface, a target texture).
    void set_incremental(bool on);
    bool incremental() const { return incremental_; }
    // Pixels the last frame painted: the whole target for a full paint, none when nothing changed.
    long long painted_pixels() const { return painted_pixels_; }
    // The parts of the target the last frame painted.
    const std::vector<IntRect>& painted_areas() const { return painted_areas_; }

protected:
    // Called by back ends once their SDL renderer exists and whenever the target size changes.
    void attach(SDL_Renderer* renderer, int pixel_width, int pixel_height);
    void detach();
    SDL_Renderer* sdl() const { return sdl_; }
    // The target lost its picture: the next frame paints in full.
    void invalidate() { kept_ = false; }

private:
    // A command of the frame as recorded for an incremental paint.
    struct Recorded {
        Command command;
        std::optional<IntRect> clip;  // the clip in force, in target pixels
        int version = 0;              // of a picture made at run time
        IntRect bounds;               // the pixels it can touch
        bool whole = false;           // a scaled copy cut by its own clip: painted all or not at all
        bool runtime = false;         // a sprite that is not in the catalogue (a picture made at run time)
    };

    // Whether a sprite turned about its centre draws what it draws unturned.
    bool turns_into_itself(const SpriteCommand& command) const;
    Rect to_pixels(const Rect& r) const;
    std::optional<IntRect> clip_in_force() const;
    void apply_clip();
    void paint(const Command& command);
    void paint_sprite(const SpriteCommand& command);
    void paint_text(const TextCommand& command);
    void paint_polyline(const PolylineCommand& command);
    void record(Command command);
    void paint_recorded();
    void paint_area(const IntRect& area);
    // The last steps of every drawing: measured, drawn, or drawn within the area being repainted.
    void emit_copy(TextureCache::Entry* owner, int step, SDL_Texture* texture, const SDL_Rect* src, const SDL_FRect& dst,
                   double angle, const SDL_FPoint* pivot, bool mirrored = false);
    void emit_fill(const SDL_FRect& rect);
    void emit_geometry(const SDL_Vertex* vertices, int count, const int* indices, int index_count);
    void measure(const IntRect& touched);
    SDL_Texture* prescaled(TextureCache::Entry& owner, SDL_Texture* texture, int step, const SDL_Rect& src, int w, int h);
    TextureCache::Entry& sprite_entry(const std::string& name, const SpriteSpec& spec, int w, int h);
    TextureCache::Entry& picture_entry(const std::string& name, const platform::Sprite& picture);
    SDL_Texture* radial_texture(TextureCache::Entry& entry, float amount, bool anticlockwise);
    const TextLayout& layout_for(const TextBlock& block);
    void fill_rotated_rect(const Rect& px, float rotation, Color color);

    std::shared_ptr<const SpriteCatalogue> catalogue_;
    DesignSize design_;
    FontTextMeasurer measurer_;
    SDL_Renderer* sdl_ = nullptr;
    int pixel_width_ = 0;
    int pixel_height_ = 0;
    float scale_ = 1;
    Point offset_;
    std::vector<Rect> clips_;  // pixel rects
    std::unique_ptr<TextureCache> sprites_;
    // The picture last drawn under each run-time name, and how many it has had.
    std::unordered_map<std::string, std::pair<std::shared_ptr<const platform::Image>, int>> picture_versions_;
    std::unique_ptr<TextureCache> texts_;
    struct CachedLayout {
        TextLayout layout;
        std::uint64_t last_used = 0;
    };
    std::unordered_map<std::string, CachedLayout> layouts_;
    std::uint64_t frame_ = 0;
    bool incremental_ = false;
    bool kept_ = false;  // the target shows the last frame's picture
    Color clear_;
    Color kept_clear_;
    std::vector<Recorded> recording_;
    std::vector<Recorded> kept_frame_;
    long long painted_pixels_ = 0;
    std::vector<IntRect> painted_areas_;
    // While measuring a recorded command: what it touches, and its clip.
    bool measuring_ = false;
    IntRect measured_;
    bool measured_whole_ = false;
    int measured_version_ = 0;
    std::optional<IntRect> clip_of_command_;
    // While repainting an area: the area.
    const IntRect* area_ = nullptr;
    // Room for every sprite of a screen at 1080 x 1920 and its texts, with some to spare.
    std::size_t sprite_budget_ = 48u << 20;
    std::size_t text_budget_ = 16u << 20;
};

}  // namespace draw
