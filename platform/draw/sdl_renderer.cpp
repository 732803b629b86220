/*
 * Draws sprites, text and lines through SDL, mapping design units to target pixels with one scale
 * and offset set by attach(). In direct mode a draw call paints at once. In incremental mode it is
 * recorded with the clip in force, and end_frame compares the recording with the previous frame
 * and repaints the rectangles that differ. Both modes share the paint functions, which send their
 * output through the emit functions; a flag makes those measure the touched pixels instead of
 * drawing. Textures and text layouts are cached across frames.
 */
#include "platform/draw/sdl_renderer.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/log.h"
#include "engine/resources.h"
#include "platform/image/image.h"
#include "platform/draw/sprite_rasteriser.h"

namespace draw {
namespace {

// A rect narrowed horizontally about x = centre_x to `squeeze` of its width.
Rect Narrowed(const Rect& r, float centre_x, float squeeze) {
    // Both edges move towards centre_x. With x 10, width 20, centre 40 and squeeze 0.5, the edges
    // 10 and 30 become 25 and 35. The min and fabs below keep the width positive when a negative
    // squeeze swaps the edges.
    if (squeeze == 1) return r;
    const float left = centre_x + (r.x - centre_x) * squeeze, right = centre_x + (r.right() - centre_x) * squeeze;
    return {std::min(left, right), r.y, std::fabs(right - left), r.h};
}

constexpr float kPi = 3.14159265f;

// Sizes are rounded up to a few steps per octave so that a sprite growing in a tween reuses
// textures instead of rasterising each frame.
int quantise(float pixels) {
    // Up to 16 the size is kept; above that the step is an eighth of the power of two below it.
    // For 100 the octave is 64 and the step 8, giving 104; for 17 the step is 2, giving 18. The
    // result is never smaller than the request.
    int v = std::max(1, static_cast<int>(std::ceil(pixels)));
    if (v <= 16) return v;
    int octave = 1;
    while (octave * 2 <= v) octave *= 2;
    int step = octave / 8;
    return (v + step - 1) / step * step;
}

// Returns null if the file cannot be read or converted; the caller then supplies a placeholder.
// RGBA32 means the byte order R, G, B, A on either endianness, which is what PixelImage holds.
std::shared_ptr<PixelImage> load_png(const std::string& path) {
    SDL_Surface* raw = IMG_Load(path.c_str());
    if (!raw) return nullptr;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    if (!rgba) return nullptr;
    auto image = std::make_shared<PixelImage>();
    image->width = rgba->w;
    image->height = rgba->h;
    image->rgba.resize(static_cast<std::size_t>(rgba->w) * rgba->h * 4);
    // Surface rows may be padded to the pitch, while PixelImage rows are tight, so the rows are
    // copied one at a time.
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(image->at(0, y), static_cast<std::uint8_t*>(rgba->pixels) + y * rgba->pitch, rgba->w * 4);
    SDL_FreeSurface(rgba);
    return image;
}

// Holds what the layout depends on: wrap width, spacing, and each run's size, style and text.
// Colour is left out on purpose, so a text that fades or changes colour keeps its cached layout;
// paint_text reads colours from the command instead. A new field that affects layout must be added
// here, or stale layouts will be reused.
std::string layout_key(const TextBlock& block) {
    std::string key = std::to_string(block.max_width) + "|" + std::to_string(block.line_spacing);
    for (const TextRun& run : block.runs) {
        key += '\x1f';
        key += std::to_string(run.size);
        key += run.bold ? 'b' : '-';
        key += run.italic ? 'i' : '-';
        key += run.text;
    }
    return key;
}

// The negated angle makes positive degrees turn anticlockwise as seen on screen. A point 10 to the
// right of the centre, turned by 90, ends up 10 above it, at c.y - 10.
SDL_FPoint rotate_about(SDL_FPoint p, SDL_FPoint c, float degrees_ccw) {
    float a = -degrees_ccw * kPi / 180;  // y points down on screen
    float s = std::sin(a), co = std::cos(a);
    float dx = p.x - c.x, dy = p.y - c.y;
    return {c.x + dx * co - dy * s, c.y + dx * s + dy * co};
}

// The whole pixels a float rect touches, with a pixel to spare for rounding and smoothing.
IntRect touched_by(float x0, float y0, float x1, float y1, int spare) {
    // Edges round outwards before the spare is added: 10.3 to 20.2 with one spare pixel gives 9 to
    // 22, a width of 13. Too large a result costs some repainting, too small a one would leave
    // stale pixels.
    int l = static_cast<int>(std::floor(x0)) - spare, t = static_cast<int>(std::floor(y0)) - spare;
    int r = static_cast<int>(std::ceil(x1)) + spare, b = static_cast<int>(std::ceil(y1)) + spare;
    return {l, t, r - l, b - t};
}

// The destination a software renderer blits a copy to: it truncates the float rect.
IntRect software_destination(const SDL_FRect& d) {
    // Must agree with SDL's own truncation, since emit_copy uses this size to decide whether a
    // copy is scaled. A width of 0.4 still counts as one pixel.
    return {static_cast<int>(d.x), static_cast<int>(d.y), std::max(static_cast<int>(d.w), 1),
            std::max(static_cast<int>(d.h), 1)};
}

SDL_Rect sdl_rect(const IntRect& r) { return {r.x, r.y, r.w, r.h}; }

}  // namespace

SdlRenderer::SdlRenderer(std::shared_ptr<const SpriteCatalogue> catalogue, DesignSize design)
    : catalogue_(catalogue ? std::move(catalogue) : std::make_shared<SpriteCatalogue>()), design_(design) {}

SdlRenderer::~SdlRenderer() { detach(); }

// Called with the same renderer and a new size, this keeps the cached textures; a different
// renderer drops them, because a texture belongs to the renderer that made it.
void SdlRenderer::attach(SDL_Renderer* renderer, int pixel_width, int pixel_height) {
    if (renderer != sdl_) {
        detach();
        sdl_ = renderer;
        sprites_ = std::make_unique<TextureCache>(renderer);
        texts_ = std::make_unique<TextureCache>(renderer);
    }
    // Kept bounds are in target pixels, so a new size makes them useless and the next frame is
    // painted in full.
    if (pixel_width != pixel_width_ || pixel_height != pixel_height_) kept_ = false;
    pixel_width_ = pixel_width;
    pixel_height_ = pixel_height;
    // The smaller ratio fits the whole design, and the offset centres what is left over. A 1920 by
    // 3416 design on 960 by 2000 pixels gets scale 0.5 and offset (0, 146).
    scale_ = std::min(pixel_width / design_.width, pixel_height / design_.height);
    offset_ = {(pixel_width - design_.width * scale_) * 0.5f, (pixel_height - design_.height * scale_) * 0.5f};
}

// Frees the textures while their renderer is still alive, so owners must call this before
// destroying it. The renderer itself is not destroyed here. Text layouts hold no textures and stay
// cached.
void SdlRenderer::detach() {
    sprites_.reset();
    texts_.reset();
    sdl_ = nullptr;
    kept_ = false;
    kept_frame_.clear();
}

// Forgets both the kept frame and a recording in progress, so the next incremental frame is
// painted in full. Switch between frames: commands already recorded for the current one are lost.
void SdlRenderer::set_incremental(bool on) {
    incremental_ = on;
    kept_ = false;
    kept_frame_.clear();
    recording_.clear();
}

std::size_t SdlRenderer::cached_textures() const {
    return (sprites_ ? sprites_->size() : 0) + (texts_ ? texts_->size() : 0);
}

std::size_t SdlRenderer::cached_bytes() const {
    return (sprites_ ? sprites_->bytes() : 0) + (texts_ ? texts_->bytes() : 0);
}

// The inverse of to_pixels. With scale 0.5 and offset (0, 146), pixel (480, 1000) is design point
// (960, 1708).
Point SdlRenderer::to_design(Point pixel) const {
    return {(pixel.x - offset_.x) / scale_, (pixel.y - offset_.y) / scale_};
}

Rect SdlRenderer::to_pixels(const Rect& r) const {
    return {offset_.x + r.x * scale_, offset_.y + r.y * scale_, r.w * scale_, r.h * scale_};
}

void SdlRenderer::begin_frame(Color clear) {
    if (!sdl_) return;
    // A push left without its pop in the last frame must not clip this one.
    clips_.clear();
    if (incremental_) {
        // Drawn at the end of the frame, where it differs from the last one.
        clear_ = clear;
        recording_.clear();
        return;
    }
    painted_pixels_ = static_cast<long long>(pixel_width_) * pixel_height_;
    painted_areas_ = {{0, 0, pixel_width_, pixel_height_}};
    SDL_RenderSetClipRect(sdl_, nullptr);
    // Without blending the fills replace what was there. The whole target goes black first, which
    // leaves the letterbox bars, then the design area takes the clear colour.
    SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(sdl_, 0, 0, 0, 255);
    SDL_RenderClear(sdl_);
    SDL_SetRenderDrawColor(sdl_, clear.r, clear.g, clear.b, 255);
    Rect area = to_pixels({0, 0, design_.width, design_.height});
    SDL_FRect frect{area.x, area.y, area.w, area.h};
    SDL_RenderFillRectF(sdl_, &frect);
    SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_BLEND);
}

void SdlRenderer::end_frame() {
    // Painting comes before the trimming below, so that the textures and layouts it uses carry
    // this frame's use.
    if (incremental_ && sdl_) paint_recorded();
    ++frame_;
    if (sprites_) sprites_->end_frame(600, 120, sprite_budget_);
    if (texts_) texts_->end_frame(1500, 120, text_budget_);
    // Layouts are trimmed once there are more than 1500, and then just those unused for over 120
    // frames go. References handed out by layout_for therefore hold until the end of the frame.
    if (layouts_.size() > 1500) {
        for (auto it = layouts_.begin(); it != layouts_.end();)
            it = frame_ - it->second.last_used > 120 ? layouts_.erase(it) : std::next(it);
    }
}

std::optional<IntRect> SdlRenderer::clip_in_force() const {
    if (clips_.empty()) return std::nullopt;
    const Rect& c = clips_.back();
    IntRect r{static_cast<int>(std::floor(c.x)), static_cast<int>(std::floor(c.y)), static_cast<int>(std::ceil(c.w)),
              static_cast<int>(std::ceil(c.h))};
    // SDL treats an empty clip rect as "no clip"; keep nothing visible instead.
    if (r.empty()) r = {-10, -10, 1, 1};
    return r;
}

void SdlRenderer::apply_clip() {
    std::optional<IntRect> clip = clip_in_force();
    if (!clip) {
        SDL_RenderSetClipRect(sdl_, nullptr);
        return;
    }
    SDL_Rect r = sdl_rect(*clip);
    SDL_RenderSetClipRect(sdl_, &r);
}

void SdlRenderer::push_clip(const Rect& rect) {
    if (!sdl_) return;
    Rect px = to_pixels(rect);
    // The stack stores clips already intersected, in pixels, so the top entry alone is the clip in
    // force and a pop restores the enclosing one.
    clips_.push_back(clips_.empty() ? px : clips_.back().intersect(px));
    if (!incremental_) apply_clip();
}

void SdlRenderer::pop_clip() {
    // A pop with nothing pushed is ignored.
    if (!sdl_ || clips_.empty()) return;
    clips_.pop_back();
    // In incremental mode SDL's clip is left alone, since the recorded commands carry their own.
    if (!incremental_) apply_clip();
}

// Names outside the catalogue are turned away before resolve() is called, so run-time pictures
// keep their rotation.
bool SdlRenderer::turns_into_itself(const SpriteCommand& command) const {
    // A plain disc or ring is drawn centred in its rect: turned about that centre it covers the same
    // pixels. A gradient, an offset shadow, a partial fill or a narrowing would turn with it.
    if (command.sprite.empty() || command.fill != FillMethod::None || command.squeeze != 1 ||
        !catalogue_->contains(command.sprite))
        return false;
    const SpriteSpec& spec = catalogue_->resolve(command.sprite);
    if (spec.shape != SpriteShape::Circle && spec.shape != SpriteShape::Ring) return false;
    return !spec.fill_to && (!spec.shadow || (spec.shadow_dx == 0 && spec.shadow_dy == 0));
}

void SdlRenderer::draw_sprite(const SpriteCommand& command) {
    if (command.rotation != 0 && turns_into_itself(command)) {
        // Drawn unturned: a plain copy in place of a turned one, and the same command from frame to
        // frame while only its turn changes. The rect of a turned object carries rounding noise of
        // the turn (a few millionths of a unit) that would make each frame's command new: a grid of
        // 1/256 of a design unit takes it out.
        SpriteCommand unturned = command;
        unturned.rotation = 0;
        // Steps of 1/256 are exact in binary, so snapped values compare equal between frames:
        // 100.00001 times 256 rounds to 25600 and comes back as exactly 100.
        for (float* v : {&unturned.rect.x, &unturned.rect.y, &unturned.rect.w, &unturned.rect.h})
            *v = std::round(*v * 256) / 256;
        // The recursion ends here, because the copy's rotation is zero.
        return draw_sprite(unturned);
    }
    if (incremental_) record(command);
    else paint_sprite(command);
}

void SdlRenderer::draw_text(const TextCommand& command) {
    if (incremental_) record(command);
    else paint_text(command);
}

void SdlRenderer::draw_polyline(const PolylineCommand& command) {
    if (incremental_) record(command);
    else paint_polyline(command);
}

// Clip commands need no branch: push_clip and pop_clip change the stack directly and are not
// recorded.
void SdlRenderer::paint(const Command& command) {
    if (auto* sprite = std::get_if<SpriteCommand>(&command)) paint_sprite(*sprite);
    else if (auto* text = std::get_if<TextCommand>(&command)) paint_text(*text);
    else if (auto* line = std::get_if<PolylineCommand>(&command)) paint_polyline(*line);
}

void SdlRenderer::record(Command command) {
    if (!sdl_) return;
    Recorded r;
    r.command = std::move(command);
    // The clip must be captured now, because by the time the frame is painted the stack has moved
    // on.
    r.clip = clip_in_force();
    recording_.push_back(std::move(r));
}

// Adds pixels to the running bounds of the command being measured, after cutting them to the
// target and the command's clip. A command may emit several copies, as text does for its pieces,
// so the results are united.
void SdlRenderer::measure(const IntRect& touched) {
    IntRect r = touched.intersect({0, 0, pixel_width_, pixel_height_});
    if (clip_of_command_) r = r.intersect(*clip_of_command_);
    measured_ = measured_.unite(r);
}

// The way out for textured copies, in measuring and painting alike. The destination is in target
// pixels, the angle is SDL's clockwise degrees, and the pivot is relative to the destination's
// corner, with null meaning its centre. The owner is the cache entry that may hold a prescaled
// copy; text passes null and goes straight to SDL.
void SdlRenderer::emit_copy(TextureCache::Entry* owner, int step, SDL_Texture* texture, const SDL_Rect* src,
                            const SDL_FRect& d, double angle, const SDL_FPoint* pivot, bool mirrored) {
    const SDL_RendererFlip flip = mirrored ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE;
    if (measuring_) {
        if (angle == 0) {
            measure(touched_by(d.x, d.y, d.x + d.w, d.y + d.h, 1));
        } else {
            // Turns the four corners as SDL will and takes their bounding box. rotate_about counts
            // anticlockwise, hence the negated angle, and the spare is two pixels instead of one.
            SDL_FPoint c{d.x + (pivot ? pivot->x : d.w / 2), d.y + (pivot ? pivot->y : d.h / 2)};
            SDL_FPoint corners[4] = {{d.x, d.y}, {d.x + d.w, d.y}, {d.x + d.w, d.y + d.h}, {d.x, d.y + d.h}};
            float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
            for (SDL_FPoint p : corners) {
                SDL_FPoint q = rotate_about(p, c, static_cast<float>(-angle));
                x0 = std::min(x0, q.x), y0 = std::min(y0, q.y), x1 = std::max(x1, q.x), y1 = std::max(y1, q.y);
            }
            measure(touched_by(x0, y0, x1, y1, 2));
        }
        if (angle == 0 && clip_of_command_) {
            // A software blit that is scaled and cut by a clip samples its source from the cut edge:
            // only the same cut gives the same pixels, so its repaint never cuts it again.
            int w = 0, h = 0;
            if (src) w = src->w, h = src->h;
            else SDL_QueryTexture(texture, nullptr, nullptr, &w, &h);
            IntRect to = software_destination(d);
            IntRect target{0, 0, pixel_width_, pixel_height_};
            // Three conditions make a copy uncuttable: it is scaled, it lies wholly on the target,
            // and its own clip cuts it. Copies reaching past the target's edge are left out, since
            // the software renderer scales those apart before cutting them.
            if ((w != to.w || h != to.h) && target.contains(to) && !clip_of_command_->contains(to)) measured_whole_ = true;
        }
        return;
    }
    // area_ is set just while paint_area runs, so direct mode skips this. Turned and mirrored
    // copies also go straight to SDL.
    if (area_ && angle == 0 && flip == SDL_FLIP_NONE && owner) {
        int w = 0, h = 0;
        if (src) w = src->w, h = src->h;
        else SDL_QueryTexture(texture, nullptr, nullptr, &w, &h);
        IntRect to = software_destination(d);
        // The part that would be visible in a full paint. If the repainted area holds all of it,
        // the area cuts nothing and the ordinary copy below gives the same pixels.
        IntRect shown = to.intersect({0, 0, pixel_width_, pixel_height_});
        if (clip_of_command_) shown = shown.intersect(*clip_of_command_);
        if ((w != to.w || h != to.h) && !area_->contains(shown)) {
            // Cut by the repainted area, a scaled blit would sample differently from the full
            // paint: scaled apart first, as the software renderer does for copies past the edge,
            // it is blitted one to one.
            SDL_Rect whole_src = src ? *src : SDL_Rect{0, 0, w, h};
            if (SDL_Texture* scaled = prescaled(*owner, texture, step, whole_src, to.w, to.h)) {
                // The caller put the tint and alpha on the source texture, so they have to be
                // carried over to the scaled one.
                Uint8 r = 255, g = 255, b = 255, a = 255;
                SDL_GetTextureColorMod(texture, &r, &g, &b);
                SDL_GetTextureAlphaMod(texture, &a);
                SDL_SetTextureColorMod(scaled, r, g, b);
                SDL_SetTextureAlphaMod(scaled, a);
                SDL_Rect dst = sdl_rect(to);
                SDL_RenderCopy(sdl_, scaled, nullptr, &dst);
                return;
            }
        }
    }
    // Also reached when no prescaled texture could be made, so a failure there still draws the
    // sprite.
    if (angle == 0 && flip == SDL_FLIP_NONE) SDL_RenderCopyF(sdl_, texture, src, &d);
    else SDL_RenderCopyExF(sdl_, texture, src, &d, angle, pivot, flip);
}

// Returns the source scaled to w by h, or null if the texture cannot be created. The entry keeps
// one such copy, reused while source, mask step and sizes stay the same. Must be called while
// area_ is set, because the clip is rebuilt from it at the end.
SDL_Texture* SdlRenderer::prescaled(TextureCache::Entry& owner, SDL_Texture* texture, int step, const SDL_Rect& src, int w,
                                    int h) {
    auto& p = owner.prescaled;
    // The pointer alone is not enough: a new radial mask may be allocated at the address of the
    // one it replaced, and the step tells them apart.
    if (p.texture && p.from == texture && p.step == step && p.src_x == src.x && p.src_y == src.y && p.src_w == src.w &&
        p.src_h == src.h && p.width == w && p.height == h)
        return p.texture;
    if (p.texture) SDL_DestroyTexture(p.texture);
    // Emptied before the attempt, so a failed creation does not leave a pointer to the destroyed
    // texture.
    p = {};
    SDL_Texture* scaled = SDL_CreateTexture(sdl_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!scaled) return nullptr;
    SDL_SetTextureScaleMode(scaled, SDL_ScaleModeLinear);
    SDL_Texture* target = SDL_GetRenderTarget(sdl_);
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    Uint8 r = 255, g = 255, b = 255, a = 255;
    SDL_GetTextureBlendMode(texture, &blend);
    SDL_GetTextureColorMod(texture, &r, &g, &b);
    SDL_GetTextureAlphaMod(texture, &a);
    // The raw pixels are wanted, with their alpha, so blending and tint are switched off for the
    // copy. They are put back afterwards because the source is a shared cached texture; otherwise
    // the tint would be applied once here and again when the scaled copy is drawn.
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
    SDL_SetRenderTarget(sdl_, scaled);
    SDL_RenderCopy(sdl_, texture, &src, nullptr);
    SDL_SetRenderTarget(sdl_, target);
    SDL_SetTextureBlendMode(texture, blend);
    SDL_SetTextureColorMod(texture, r, g, b);
    SDL_SetTextureAlphaMod(texture, a);
    SDL_SetTextureBlendMode(scaled, SDL_BLENDMODE_BLEND);
    // Changing the target drops the clip: the command's own within the area.
    IntRect clip = clip_of_command_ ? clip_of_command_->intersect(*area_) : *area_;
    SDL_Rect c = sdl_rect(clip);
    SDL_RenderSetClipRect(sdl_, &c);
    p = {scaled, texture, step, src.x, src.y, src.w, src.h, w, h};
    return scaled;
}

// The caller sets the draw colour beforehand; measuring needs just the rectangle.
void SdlRenderer::emit_fill(const SDL_FRect& r) {
    if (measuring_) return measure(touched_by(r.x, r.y, r.x + r.w, r.y + r.h, 1));
    SDL_RenderFillRectF(sdl_, &r);
}

// The bounds come from the vertices alone, so a vertex that no index uses would still enlarge
// them.
void SdlRenderer::emit_geometry(const SDL_Vertex* v, int count, const int* indices, int index_count) {
    if (measuring_) {
        if (count == 0) return;
        float x0 = v[0].position.x, y0 = v[0].position.y, x1 = x0, y1 = y0;
        for (int i = 1; i < count; ++i) {
            x0 = std::min(x0, v[i].position.x), y0 = std::min(y0, v[i].position.y);
            x1 = std::max(x1, v[i].position.x), y1 = std::max(y1, v[i].position.y);
        }
        return measure(touched_by(x0, y0, x1, y1, 1));
    }
    SDL_RenderGeometry(sdl_, nullptr, v, count, indices, index_count);
}

// Works in five steps: match commands with the kept frame, measure those that need it, collect the
// changed rectangles, merge them, and repaint them. It relies on the target still holding the
// previous frame's pixels outside the repainted areas.
void SdlRenderer::paint_recorded() {
    const IntRect target{0, 0, pixel_width_, pixel_height_};
    std::vector<IntRect> areas;
    // A new clear colour changes the background everywhere, so it forces a full paint just as a
    // missing kept frame does.
    const bool full = !kept_ || !(kept_clear_ == clear_);
    if (full) areas.push_back(target);

    // Each command is matched with the kept frame's at the same place in the order (counted from
    // the end past a change in the number of commands). A match of the same drawing and clip
    // touches the same pixels, so only the others are measured; pictures made at run time may
    // change under their name and are measured every frame.
    std::vector<const Recorded*> match(recording_.size(), nullptr);
    std::vector<bool> kept_matched(kept_frame_.size(), false);
    auto try_match = [&](std::size_t now, std::size_t before) {
        const Recorded& a = recording_[now];
        const Recorded& b = kept_frame_[before];
        if (!(a.clip == b.clip) || !(a.command == b.command)) return false;
        match[now] = &b;
        kept_matched[before] = true;
        return true;
    };
    if (!full) {
        const std::size_t n = std::min(kept_frame_.size(), recording_.size());
        if (kept_frame_.size() == recording_.size()) {
            for (std::size_t i = 0; i < n; ++i) try_match(i, i);
        } else {
            // With A B C D kept and A X B C D now, the head matches A and stops at X; the tail
            // then matches D, C and B. X alone stays unmatched, so X alone is repainted. Bounding
            // the tail by n - head stops a command from being paired twice.
            std::size_t head = 0;
            while (head < n && try_match(head, head)) ++head;
            for (std::size_t tail = 0; tail < n - head; ++tail)
                if (!try_match(recording_.size() - 1 - tail, kept_frame_.size() - 1 - tail)) break;
        }
    }
    // From here the paint functions run without drawing, but they do fill the texture and layout
    // caches, which the real painting then uses.
    measuring_ = true;
    for (std::size_t i = 0; i < recording_.size(); ++i) {
        Recorded& r = recording_[i];
        // Same drawing under the same clip, so the bounds found earlier still hold.
        if (match[i] && !match[i]->runtime) {
            r.bounds = match[i]->bounds;
            r.whole = match[i]->whole;
            continue;
        }
        measured_ = {};
        measured_whole_ = false;
        measured_version_ = 0;
        clip_of_command_ = r.clip;
        auto* sprite = std::get_if<SpriteCommand>(&r.command);
        // A name the catalogue does not know may be a picture registered at run time, whose
        // content can change while the command stays equal.
        r.runtime = sprite && !sprite->sprite.empty() && !catalogue_->contains(sprite->sprite);
        paint(r.command);
        r.bounds = measured_;
        r.whole = measured_whole_;
        r.version = measured_version_;
    }
    measuring_ = false;
    clip_of_command_.reset();

    // Where this frame differs from the one on the target: the old and new places of every
    // command that changed, appeared or went.
    auto changed = [&](const Recorded& r) {
        if (!r.bounds.empty()) areas.push_back(r.bounds);
    };
    if (!full) {
        for (std::size_t i = 0; i < recording_.size(); ++i) {
            const Recorded* before = match[i];
            // An unmatched command adds its new place here; the old place of a vanished or altered
            // one comes from the loop below. A matched command counts as changed when its
            // picture's version or its bounds differ, and then both places are repainted.
            if (!before) changed(recording_[i]);
            else if (before->version != recording_[i].version || !(before->bounds == recording_[i].bounds))
                changed(*before), changed(recording_[i]);
        }
        for (std::size_t i = 0; i < kept_frame_.size(); ++i)
            if (!kept_matched[i]) changed(kept_frame_[i]);
    }

    // An area grows over every copy that may not be cut. Two overlapping areas become one where
    // their bounding rect costs no more pixels than painting both (a repaint of an area is whole, so
    // painting an overlap twice shows the same); past kMaxAreas, the pair whose bounding rect adds
    // the fewest pixels becomes one. Merging never stops at a ring of overlapping areas' whole box.
    constexpr std::size_t kMaxAreas = 16;
    // The extra pixels a merge would cost. Two 10 by 10 areas 5 apart in x have a box of 150,
    // which is 50 less than painting both, so they merge. Offset by 9 in both directions the box
    // is 361, 161 more, so they stay apart although they overlap.
    auto added = [](const IntRect& a, const IntRect& b) { return a.unite(b).area() - a.area() - b.area(); };
    // Repeats until a pass changes nothing, because a grown area may now cut another whole copy or
    // overlap another area. It ends because areas grow no further than the target and merging
    // lowers their number.
    for (bool merged = true; merged;) {
        merged = false;
        for (IntRect& area : areas)
            for (const Recorded& r : recording_)
                if (r.whole && !area.intersect(r.bounds).empty() && !area.contains(r.bounds)) {
                    area = area.unite(r.bounds);
                    merged = true;
                }
        for (std::size_t i = 0; i < areas.size(); ++i)
            for (std::size_t j = i + 1; j < areas.size(); ++j)
                if (!areas[i].intersect(areas[j]).empty() && added(areas[i], areas[j]) <= 0) {
                    areas[i] = areas[i].unite(areas[j]);
                    areas.erase(areas.begin() + static_cast<std::ptrdiff_t>(j));
                    merged = true;
                    // The next area has slid into position j, so that position is checked again.
                    --j;
                }
        // Joins one pair per pass; setting merged brings the loop back until the limit is met.
        if (areas.size() > kMaxAreas) {
            std::size_t bi = 0, bj = 1;
            for (std::size_t i = 0; i < areas.size(); ++i)
                for (std::size_t j = i + 1; j < areas.size(); ++j)
                    if (added(areas[i], areas[j]) < added(areas[bi], areas[bj])) bi = i, bj = j;
            areas[bi] = areas[bi].unite(areas[bj]);
            areas.erase(areas.begin() + static_cast<std::ptrdiff_t>(bj));
            merged = true;
        }
    }

    painted_pixels_ = 0;
    painted_areas_.clear();
    // paint_area reads kept_frame_, so the new frame has to be moved in before painting. The
    // pointers in match refer to the old kept frame and must not be used after this.
    kept_frame_ = std::move(recording_);
    recording_.clear();
    kept_clear_ = clear_;
    kept_ = true;
    // The areas may still overlap, so painted_pixels_ can count a pixel more than once.
    for (const IntRect& area : areas) {
        IntRect a = area.intersect(target);
        if (a.empty()) continue;
        paint_area(a);
        painted_pixels_ += a.area();
        painted_areas_.push_back(a);
    }
    SDL_RenderSetClipRect(sdl_, nullptr);
}

// Repaints one rectangle from the background up, in recorded order, so that its pixels equal those
// of a full paint. Expects kept_frame_ and clear_ to be those of the frame being shown.
void SdlRenderer::paint_area(const IntRect& area) {
    // The frame's background, as a full paint lays it, then every command that reaches the area.
    SDL_Rect a = sdl_rect(area);
    SDL_RenderSetClipRect(sdl_, &a);
    SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_NONE);
    Rect design = to_pixels({0, 0, design_.width, design_.height});
    // The pixels wholly inside the design's rect, whatever way its fractional edges round.
    const int left = static_cast<int>(std::ceil(design.x)), top = static_cast<int>(std::ceil(design.y));
    // With the design at x 0.4 and 100.2 wide, the left rounds up to 1 and the right edge 100.6
    // down to 100, so the inside is 99 wide. Areas touching the fractional edge take the slower
    // branch, which repeats the two fills of a full paint.
    const IntRect inside{left, top, static_cast<int>(std::floor(design.x + design.w)) - left,
                         static_cast<int>(std::floor(design.y + design.h)) - top};
    if (!area.empty() && inside.contains(area)) {
        // Wholly inside the design's own rect: one fill of the area alone.
        SDL_SetRenderDrawColor(sdl_, clear_.r, clear_.g, clear_.b, 255);
        SDL_RenderFillRect(sdl_, &a);
    } else {
        SDL_SetRenderDrawColor(sdl_, 0, 0, 0, 255);
        SDL_RenderFillRect(sdl_, &a);
        SDL_SetRenderDrawColor(sdl_, clear_.r, clear_.g, clear_.b, 255);
        SDL_FRect frect{design.x, design.y, design.w, design.h};
        SDL_RenderFillRectF(sdl_, &frect);
    }
    SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_BLEND);
    // Tells emit_copy that copies may be cut by an area. The pointer is valid just for this call
    // and is cleared at the end.
    area_ = &area;
    for (const Recorded& r : kept_frame_) {
        if (r.bounds.intersect(area).empty()) continue;
        // SDL gets the command's clip cut to the area, while clip_of_command_ keeps the uncut one.
        // emit_copy needs that difference to tell a cut that belongs to the picture from one
        // caused by the repaint.
        IntRect clip = r.clip ? r.clip->intersect(area) : area;
        if (clip.empty()) continue;
        SDL_Rect c = sdl_rect(clip);
        SDL_RenderSetClipRect(sdl_, &c);
        clip_of_command_ = r.clip;
        paint(r.command);
    }
    clip_of_command_.reset();
    area_ = nullptr;
}

// Takes pixels and anticlockwise degrees, and turns about the rect's own centre. An unturned rect
// uses a plain fill with the renderer's draw colour.
void SdlRenderer::fill_rotated_rect(const Rect& px, float rotation, Color color) {
    if (rotation == 0) {
        SDL_SetRenderDrawColor(sdl_, color.r, color.g, color.b, color.a);
        SDL_FRect r{px.x, px.y, px.w, px.h};
        emit_fill(r);
        return;
    }
    SDL_FPoint c{px.x + px.w / 2, px.y + px.h / 2};
    SDL_FPoint corners[4] = {{px.x, px.y}, {px.right(), px.y}, {px.right(), px.bottom()}, {px.x, px.bottom()}};
    SDL_Vertex v[4];
    // Geometry takes its colour from the vertices, not from the draw colour. The indices below
    // split the rect into two triangles that share the diagonal from corner 0 to corner 2.
    for (int i = 0; i < 4; ++i) v[i] = {rotate_about(corners[i], c, rotation), {color.r, color.g, color.b, color.a}, {0, 0}};
    int indices[6] = {0, 1, 2, 0, 2, 3};
    emit_geometry(v, 4, indices, 6);
}

// PNG sprites have one entry per name at the file's own size, whatever size is asked for.
// Generated shapes have one per rounded size, so the returned entry may be larger than w by h and
// the copy scales it to fit.
TextureCache::Entry& SdlRenderer::sprite_entry(const std::string& name, const SpriteSpec& spec, int w, int h) {
    if (spec.shape == SpriteShape::Png) {
        return sprites_->get(name, [&] {
            TextureCache::Entry e;
            // The pixels stay with the entry because a radial fill masks a copy of them. A file
            // that fails to load gets the placeholder under the same key, so drawing goes on.
            e.pixels = load_png(spec.file);
            if (!e.pixels) {
                engine::Log::warning("draw: cannot load sprite \"" + name + "\" from " + spec.file + ": " + IMG_GetError());
                e.pixels = std::make_shared<PixelImage>(rasterise_sprite(SpriteCatalogue::placeholder(), 64, 64));
            }
            e.texture = sprites_->upload(*e.pixels);
            e.width = e.pixels->width;
            e.height = e.pixels->height;
            return e;
        });
    }
    int qw = quantise(static_cast<float>(w)), qh = quantise(static_cast<float>(h));
    // A request for 100 by 40 is stored under 104x40, and so is one for 98 by 39. The separator
    // keeps the name and the size from running together.
    std::string key = name + '\x1f' + std::to_string(qw) + 'x' + std::to_string(qh);
    return sprites_->get(key, [&] {
        // The raster is dropped once uploaded: it is made again only for sprites drawn with a
        // radial fill, which re-mask it.
        TextureCache::Entry e;
        e.texture = sprites_->upload(rasterise_sprite(spec, qw, qh));
        e.width = qw;
        e.height = qh;
        return e;
    });
}

// A newer picture registered under the same name gets a new key, so it is drawn instead.
TextureCache::Entry& SdlRenderer::picture_entry(const std::string& name, const platform::Sprite& picture) {
    const platform::Image& image = *picture.texture;
    auto& [shown, version] = picture_versions_[name];
    // Pictures are told apart by pointer, so replacing the texture object gives a new version,
    // while changing its pixels in place does not. The version also reaches paint_recorded, which
    // repaints when it differs.
    if (shown != picture.texture) {
        shown = picture.texture;
        ++version;
    }
    std::string key = "picture\x1f" + name + '\x1f' + std::to_string(version);
    return sprites_->get(key, [&] {
        TextureCache::Entry e;
        // The picture's rectangle is cut to the image: x 90 and width 30 in an image 100 wide
        // leave 10 columns. A width or height of zero or less means the rest of the image.
        int x0 = std::clamp(picture.x, 0, image.width), y0 = std::clamp(picture.y, 0, image.height);
        int w = picture.width > 0 ? std::min(picture.width, image.width - x0) : image.width - x0;
        int h = picture.height > 0 ? std::min(picture.height, image.height - y0) : image.height - y0;
        // An entry without a texture is returned for an empty cut or a short pixel buffer;
        // paint_sprite then draws nothing.
        if (w <= 0 || h <= 0 || image.rgba.size() < static_cast<std::size_t>(image.width) * image.height * 4) return e;
        PixelImage pixels;
        pixels.width = w;
        pixels.height = h;
        pixels.rgba.resize(static_cast<std::size_t>(w) * h * 4);
        for (int y = 0; y < h; ++y)
            std::memcpy(pixels.at(0, y), image.rgba.data() + (static_cast<std::size_t>(y0 + y) * image.width + x0) * 4,
                        static_cast<std::size_t>(w) * 4);
        e.texture = sprites_->upload(pixels);
        e.width = w;
        e.height = h;
        return e;
    });
}

// Makes a copy of the entry's pixels with the part beyond the fill angle made transparent, and
// keeps it on the entry. One mask is held at a time, so two users of a sprite with different
// amounts rebuild it in turn.
SDL_Texture* SdlRenderer::radial_texture(TextureCache::Entry& entry, float amount, bool anticlockwise) {
    // The amount is rounded to 256ths and the sign holds the direction: 0.25 gives 64, or -64
    // anticlockwise. Small changes within a step reuse the mask.
    int step = static_cast<int>(std::round(std::clamp(amount, 0.0f, 1.0f) * 256)) * (anticlockwise ? -1 : 1);
    if (entry.masked && entry.masked_step == step) return entry.masked;
    if (!entry.pixels) return entry.texture;
    PixelImage img = *entry.pixels;
    // Step 64 gives a quarter turn. A pixel straight right of the centre lies at about that angle,
    // and one straight below, at half a turn, loses its alpha.
    float limit = std::abs(step) / 256.0f * 2 * kPi;
    float cx = img.width * 0.5f, cy = img.height * 0.5f;
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x) {
            // Angle from twelve o'clock, clockwise on screen unless filling the other way.
            float a = std::atan2(x + 0.5f - cx, cy - (y + 0.5f));
            if (anticlockwise) a = -a;
            if (a < 0) a += 2 * kPi;
            if (a > limit) img.at(x, y)[3] = 0;
        }
    // The old mask is destroyed here, so pointers to it from earlier calls are no longer valid.
    if (entry.masked) SDL_DestroyTexture(entry.masked);
    entry.masked = sprites_->upload(img);
    entry.masked_step = step;
    return entry.masked;
}

// Draws a plain rectangle when no sprite is named and the fill is not radial; otherwise it picks a
// cached texture, cuts source and destination to the fill, and emits one copy. It runs while
// measuring too, so what it emits must depend on the command and the caches alone.
void SdlRenderer::paint_sprite(const SpriteCommand& cmd) {
    if (!sdl_ || cmd.color.a == 0 || cmd.rect.empty()) return;
    float amount = std::clamp(cmd.fill_amount, 0.0f, 1.0f);
    if (cmd.fill != FillMethod::None && amount <= 0) return;
    Rect px = to_pixels(cmd.rect);
    if (cmd.sprite.empty() && cmd.fill != FillMethod::Radial) {
        // An image without a sprite is a plain coloured rectangle (dark layers, tints).
        Rect r = px;
        // Fills start at the left or the bottom unless fill_from_end is set. At amount 0.25 a rect
        // 200 high keeps its lowest 50 pixels.
        if (cmd.fill == FillMethod::Horizontal) {
            r.w = px.w * amount;
            if (cmd.fill_from_end) r.x = px.right() - r.w;
        } else if (cmd.fill == FillMethod::Vertical) {
            r.h = px.h * amount;
            if (!cmd.fill_from_end) r.y = px.bottom() - r.h;
        }
        // Narrowed about the centre of the whole rect, not of the filled part, so a partial bar
        // stays in its place.
        fill_rotated_rect(Narrowed(r, px.x + px.w / 2, cmd.squeeze), cmd.rotation, cmd.color);
        return;
    }
    // Pictures made at run time (players' pictures) are registered as resources, not catalogued.
    std::shared_ptr<const platform::Sprite> picture;
    // The catalogue comes first: a resource registered under a catalogued name is not looked up.
    if (!cmd.sprite.empty() && !catalogue_->contains(cmd.sprite))
        picture = engine::Resources::Load<platform::Sprite>(cmd.sprite);
    const SpriteSpec& spec = cmd.sprite.empty() || (picture && picture->texture) ? SpriteCatalogue::placeholder()
                                                                                 : catalogue_->resolve(cmd.sprite);
    TextureCache::Entry& entry = picture && picture->texture
                                     ? picture_entry(cmd.sprite, *picture)
                                     : sprite_entry(cmd.sprite, spec, static_cast<int>(px.w), static_cast<int>(px.h));
    SDL_Texture* texture = entry.texture;
    if (!texture) return;
    int step = -1;  // the entry's own pixels, no radial mask

    Rect dst = px;
    // Fits the picture inside the rect and centres it. A 200 by 100 file in a 100 by 100 rect gets
    // scale 0.5 and is drawn 100 by 50, 25 pixels down.
    if (cmd.preserve_aspect && entry.width > 0 && entry.height > 0 && spec.shape == SpriteShape::Png) {
        float s = std::min(px.w / entry.width, px.h / entry.height);
        dst = {px.x + (px.w - entry.width * s) / 2, px.y + (px.h - entry.height * s) / 2, entry.width * s, entry.height * s};
    }
    // Taken before a fill cuts dst, so turning and narrowing stay about the centre of the whole
    // sprite.
    SDL_FPoint centre{dst.x + dst.w / 2, dst.y + dst.h / 2};
    SDL_Rect src{0, 0, entry.width, entry.height};
    // Source and destination are cut by the same share, so the picture is revealed and not
    // squashed. For a texture 200 wide drawn 100 wide, amount 0.25 takes 50 columns onto 25
    // pixels; from the end these are columns 150 on, drawn at 75. At least one column is kept, so
    // the source is never empty.
    if (cmd.fill == FillMethod::Horizontal) {
        src.w = std::max(1, static_cast<int>(std::round(entry.width * amount)));
        float w = dst.w * amount;
        if (cmd.fill_from_end) src.x = entry.width - src.w;
        // Flipped, the texture's start is on the screen's right.
        if (cmd.fill_from_end != cmd.mirrored) dst.x = dst.right() - w;
        dst.w = w;
    } else if (cmd.fill == FillMethod::Vertical) {
        src.h = std::max(1, static_cast<int>(std::round(entry.height * amount)));
        float h = dst.h * amount;
        if (!cmd.fill_from_end) {
            // Without fill_from_end the lower part of the texture is shown, against the lower edge
            // of the rect.
            src.y = entry.height - src.h;
            dst.y = dst.bottom() - h;
        }
        dst.h = h;
    } else if (cmd.fill == FillMethod::Radial && amount < 1 && !measuring_) {
        // Measured, the mask does not matter: the copy's place is the same.
        if (!entry.pixels) entry.pixels = std::make_shared<PixelImage>(rasterise_sprite(spec, entry.width, entry.height));
        texture = radial_texture(entry, amount, cmd.fill_from_end);
        step = entry.masked_step;
    }
    // Read after picture_entry, which is where a new picture raises the version.
    if (picture && picture->texture) measured_version_ = picture_versions_[cmd.sprite].second;
    // Tint and alpha are state of the shared texture, so they have to be set before each copy, or
    // the previous user's would show.
    SDL_SetTextureColorMod(texture, cmd.color.r, cmd.color.g, cmd.color.b);
    SDL_SetTextureAlphaMod(texture, cmd.color.a);
    // Rasterised at its full size, drawn narrowed: a picture turning keeps its look.
    dst = Narrowed(dst, centre.x, cmd.squeeze);
    SDL_FRect d{dst.x, dst.y, dst.w, dst.h};
    // SDL wants the pivot relative to the destination's corner. The rotation is negated in the
    // call because commands count anticlockwise and SDL clockwise.
    SDL_FPoint pivot{centre.x - dst.x, centre.y - dst.y};
    emit_copy(&entry, step, texture, &src, d, -cmd.rotation, cmd.rotation == 0 ? nullptr : &pivot, cmd.mirrored);
}

const TextLayout& SdlRenderer::layout_for(const TextBlock& block) {
    std::string key = layout_key(block);
    auto it = layouts_.find(key);
    if (it == layouts_.end()) it = layouts_.emplace(key, CachedLayout{layout_text(block, FontSet::shared()), 0}).first;
    // Stamped on hits and misses alike, which keeps layouts in use from being trimmed by
    // end_frame.
    it->second.last_used = frame_;
    return it->second.layout;
}

// Lays the block out in design units, then draws it piece by piece from cached textures, one for
// each font, pixel size and string. Without fonts nothing is drawn, although the measurer still
// gives estimates.
void SdlRenderer::paint_text(const TextCommand& cmd) {
    if (!sdl_ || cmd.alpha <= 0 || cmd.block.runs.empty()) return;
    FontSet& fonts = FontSet::shared();
    if (!fonts.has_fonts()) return;
    const TextLayout& layout = layout_for(cmd.block);
    float top = cmd.rect.y;
    // A layout 40 high in a rect 100 high starts 30 down when centred and 60 down at the bottom. A
    // layout taller than its rect gives a negative shift and sticks out.
    if (cmd.v_align == VAlign::Middle) top += (cmd.rect.h - layout.height) / 2;
    if (cmd.v_align == VAlign::Bottom) top += cmd.rect.h - layout.height;
    Rect rect_px = to_pixels(cmd.rect);
    SDL_FPoint centre{rect_px.x + rect_px.w / 2, rect_px.y + rect_px.h / 2};
    const bool squeezed = cmd.squeeze != 1 || cmd.mirrored;

    for (const LaidLine& line : layout.lines) {
        float left = cmd.rect.x;
        if (cmd.h_align == HAlign::Centre) left += (cmd.rect.w - line.width) / 2;
        if (cmd.h_align == HAlign::Right) left += cmd.rect.w - line.width;
        for (const LaidPiece& piece : line.pieces) {
            const TextRun& run = cmd.block.runs[piece.run];
            // A run scaled to nothing draws nothing, not a one-pixel smudge.
            if (run.color.a == 0 || run.size <= 0) continue;
            // Glyphs are rendered at their final pixel size rather than scaled, so the window's
            // scale is part of the texture key through this number.
            int pixel_size = std::max(1, static_cast<int>(std::lround(run.size * scale_)));
            TTF_Font* font = fonts.font(piece.font, pixel_size);
            if (!font) continue;
            std::string key = std::to_string(static_cast<int>(piece.font.family)) + (piece.font.bold ? "b" : "-") +
                              (piece.font.italic ? "i" : "-") + std::to_string(pixel_size) + '\x1f' + piece.text;
            TextureCache::Entry& entry = texts_->get(key, [&] {
                TextureCache::Entry e;
                // Rendered white once; colour and alpha are applied when drawing.
                SDL_Surface* s = TTF_RenderUTF8_Blended(font, piece.text.c_str(), SDL_Color{255, 255, 255, 255});
                // A failed render leaves an entry without a texture, which is skipped below.
                if (!s) return e;
                e.texture = SDL_CreateTextureFromSurface(sdl_, s);
                if (e.texture) SDL_SetTextureScaleMode(e.texture, SDL_ScaleModeLinear);
                e.width = s->w;
                e.height = s->h;
                SDL_FreeSurface(s);
                return e;
            });
            if (!entry.texture) continue;
            // Puts runs of different sizes on one baseline. In a line with ascent 40, a run with
            // ascent 25 starts 15 below the line's top.
            float y = top + line.top + line.ascent - fonts.ascent(piece.font, run.size);
            Point pos{offset_.x + (left + piece.x) * scale_, offset_.y + y * scale_};
            // Whole pixel positions and the texture's own size let unsqueezed text be copied one
            // to one, which keeps it sharp.
            SDL_FRect d{std::round(pos.x), std::round(pos.y), static_cast<float>(entry.width), static_cast<float>(entry.height)};
            if (squeezed) {
                // Narrowed about the rect's centre; mirrored, the piece lands on the other side.
                const float from_centre = (d.x + d.w / 2 - centre.x) * cmd.squeeze;
                d.w *= cmd.squeeze;
                d.x = centre.x + (cmd.mirrored ? -from_centre : from_centre) - d.w / 2;
            }
            SDL_SetTextureColorMod(entry.texture, run.color.r, run.color.g, run.color.b);
            // The run's own alpha and the command's multiply: 200 at 0.5 gives 100.
            SDL_SetTextureAlphaMod(entry.texture, static_cast<std::uint8_t>(run.color.a * std::clamp(cmd.alpha, 0.0f, 1.0f)));
            // The whole text turns about the rect's centre, so each piece gets that point relative
            // to its own corner.
            SDL_FPoint pivot{centre.x - d.x, centre.y - d.y};
            emit_copy(nullptr, -1, entry.texture, nullptr, d, -cmd.rotation, cmd.rotation == 0 ? nullptr : &pivot,
                      cmd.mirrored);
        }
    }
}

// Builds the stroke as one mesh, a quad for each segment and a disc for each point, and sends it
// in a single call. Fewer than two points draw nothing.
void SdlRenderer::paint_polyline(const PolylineCommand& cmd) {
    if (!sdl_ || cmd.points.size() < 2 || cmd.color.a == 0) return;
    // Half the stroke's width in pixels, held to at least 0.5 so that thin lines stay about one
    // pixel wide at small scales.
    float half = std::max(0.5f, cmd.width * scale_ * 0.5f);
    SDL_Color c{cmd.color.r, cmd.color.g, cmd.color.b, cmd.color.a};
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    auto px = [&](Point p) { return SDL_FPoint{offset_.x + p.x * scale_, offset_.y + p.y * scale_}; };
    auto add_quad = [&](SDL_FPoint a, SDL_FPoint b) {
        float dx = b.x - a.x, dy = b.y - a.y;
        float len = std::hypot(dx, dy);
        // Repeated points have no direction and would divide by zero; their discs are still drawn.
        if (len < 0.001f) return;
        // The segment's normal, as long as half the width. From (0, 0) to (10, 0) with half 2 it
        // is (0, 2), so the corners lie at y 2 and -2.
        float nx = -dy / len * half, ny = dx / len * half;
        int base = static_cast<int>(vertices.size());
        vertices.push_back({{a.x + nx, a.y + ny}, c, {0, 0}});
        vertices.push_back({{b.x + nx, b.y + ny}, c, {0, 0}});
        vertices.push_back({{b.x - nx, b.y - ny}, c, {0, 0}});
        vertices.push_back({{a.x - nx, a.y - ny}, c, {0, 0}});
        for (int i : {0, 1, 2, 0, 2, 3}) indices.push_back(base + i);
    };
    // Round joints, so bends read as one continuous stroke.
    auto add_disc = [&](SDL_FPoint p) {
        constexpr int kSides = 12;
        int base = static_cast<int>(vertices.size());
        vertices.push_back({p, c, {0, 0}});
        for (int i = 0; i < kSides; ++i) {
            float a = i * 2 * kPi / kSides;
            vertices.push_back({{p.x + std::cos(a) * half, p.y + std::sin(a) * half}, c, {0, 0}});
        }
        for (int i = 0; i < kSides; ++i) {
            indices.push_back(base);
            indices.push_back(base + 1 + i);
            // The remainder closes the fan: the last side joins rim point 11 back to rim point 0.
            indices.push_back(base + 1 + (i + 1) % kSides);
        }
    };
    for (std::size_t i = 0; i + 1 < cmd.points.size(); ++i) add_quad(px(cmd.points[i]), px(cmd.points[i + 1]));
    // The end points get discs too, so the stroke has round ends that reach half a width past
    // them.
    for (const Point& p : cmd.points) add_disc(px(p));
    if (!vertices.empty())
        emit_geometry(vertices.data(), static_cast<int>(vertices.size()), indices.data(), static_cast<int>(indices.size()));
}

}  // namespace draw
