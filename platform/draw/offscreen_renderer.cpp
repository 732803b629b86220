/*
 * Gives the SDL renderer a memory surface to draw on, so finished frames can be saved or read back
 * pixel by pixel. The constructor makes the surface, then a software renderer over it, and
 * attaches that to the base class. If either step fails, nothing is attached and the base class's
 * draw calls return early.
 */
#include "platform/draw/offscreen_renderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

#include "engine/log.h"

namespace draw {

OffscreenRenderer::OffscreenRenderer(int pixel_width, int pixel_height, std::shared_ptr<const SpriteCatalogue> catalogue,
                                     DesignSize design)
    : SdlRenderer(std::move(catalogue), design) {
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, pixel_width, pixel_height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface_) {
        engine::Log::error(std::string("draw: cannot create an off-screen surface: ") + SDL_GetError());
        return;
    }
    // The renderer draws straight into the surface, so the surface must outlive it.
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface_);
    if (!renderer) {
        engine::Log::error(std::string("draw: cannot create the software renderer: ") + SDL_GetError());
        SDL_FreeSurface(surface_);
        surface_ = nullptr;
        return;
    }
    attach(renderer, pixel_width, pixel_height);
}

OffscreenRenderer::~OffscreenRenderer() {
    // Fetched first, because detach() clears the pointer.
    SDL_Renderer* renderer = sdl();
    detach();  // textures go before their renderer
    if (renderer) SDL_DestroyRenderer(renderer);
    if (surface_) SDL_FreeSurface(surface_);
}

std::string OffscreenRenderer::save_png(const std::string& path) {
    if (!surface_) return "cannot write " + path + ": no off-screen surface";
    if (IMG_SavePNG(surface_, path.c_str()) != 0) return "cannot write " + path + ": " + IMG_GetError();
    return {};
}

Color OffscreenRenderer::pixel(int x, int y) const {
    // Out-of-range positions read as transparent black.
    if (!surface_ || x < 0 || y < 0 || x >= surface_->w || y >= surface_->h) return {0, 0, 0, 0};
    auto value = *reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface_->pixels) + y * surface_->pitch + x * 4);
    Color c;
    SDL_GetRGBA(value, surface_->format, &c.r, &c.g, &c.b, &c.a);
    return c;
}

std::vector<std::uint32_t> OffscreenRenderer::pixels() const {
    std::vector<std::uint32_t> out;
    if (!surface_) return out;
    out.resize(static_cast<std::size_t>(surface_->w) * surface_->h);
    // Copied by row because the pitch may exceed width times four; the result has no padding.
    for (int y = 0; y < surface_->h; ++y)
        std::memcpy(out.data() + static_cast<std::size_t>(y) * surface_->w,
                    static_cast<const Uint8*>(surface_->pixels) + y * surface_->pitch, static_cast<std::size_t>(surface_->w) * 4);
    return out;
}

}  // namespace draw
