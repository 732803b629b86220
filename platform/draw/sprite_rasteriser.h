#pragma once

#include "platform/draw/pixel_image.h"
#include "platform/draw/sprite_spec.h"

namespace draw {

// Draws a catalogue entry into pixels at the given size (anti-aliased, straight alpha).
// PNG entries are not handled here: they are loaded, not drawn.
PixelImage rasterise_sprite(const SpriteSpec& spec, int width, int height);

}  // namespace draw
