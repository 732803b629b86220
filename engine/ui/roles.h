#pragma once

#include <cstdint>

namespace ui::role {

// Kind bits the toolkit's components carry (engine::Component::roles()): the draw list and the
// layout find them without RTTI, and the engine counts their enabling as a change of what is drawn.
inline constexpr std::uint8_t kGraphic = 1 << 0;
inline constexpr std::uint8_t kCanvas = 1 << 1;
inline constexpr std::uint8_t kCanvasGroup = 1 << 2;
inline constexpr std::uint8_t kMask = 1 << 3;
inline constexpr std::uint8_t kLayoutController = 1 << 4;  // layout groups and content size fitters
inline constexpr std::uint8_t kLayoutElement = 1 << 5;

}  // namespace ui::role
