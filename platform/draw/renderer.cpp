/*
 * Replays a stored command on a back end by turning each variant alternative into the matching
 * virtual call. ClipPop falls to the last branch because it carries no data.
 */
#include "platform/draw/renderer.h"

namespace draw {

void Renderer::draw(const Command& command) {
    std::visit(
        [this](const auto& c) {
            using T = std::decay_t<decltype(c)>;
            if constexpr (std::is_same_v<T, SpriteCommand>) draw_sprite(c);
            else if constexpr (std::is_same_v<T, TextCommand>) draw_text(c);
            else if constexpr (std::is_same_v<T, PolylineCommand>) draw_polyline(c);
            else if constexpr (std::is_same_v<T, ClipPush>) push_clip(c.rect);
            else pop_clip();
        },
        command);
}

}  // namespace draw
