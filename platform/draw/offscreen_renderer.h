#pragma once

#include <cstdint>
#include <vector>

#include "platform/draw/color.h"
#include "platform/draw/sdl_renderer.h"

struct SDL_Surface;

namespace draw {

// Draws into a memory surface with SDL's software renderer; needs no display.
class OffscreenRenderer : public SdlRenderer {
public:
    OffscreenRenderer(int pixel_width, int pixel_height, std::shared_ptr<const SpriteCatalogue> catalogue = nullptr,
                      DesignSize design = {});
    ~OffscreenRenderer() override;

    bool ok() const { return surface_ != nullptr; }
    std::string save_png(const std::string& path) override;
    // The pixel at a position of the target (for tests).
    Color pixel(int x, int y) const;
    // Every pixel of the target as stored, row after row (for tests).
    std::vector<std::uint32_t> pixels() const;
    int width() const { return pixel_width(); }
    int height() const { return pixel_height(); }

private:
    SDL_Surface* surface_ = nullptr;
};

}  // namespace draw
