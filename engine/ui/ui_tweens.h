#pragma once

#include "engine/math/color.h"
#include "engine/tween/tween_handle.h"

namespace ui {

class Graphic;
class Image;
class CanvasGroup;

// Tweens of the toolkit's properties, on top of the engine's setter tweens. Each stops silently when
// its graphic or group is destroyed.
class UITweens {
public:
    static engine::TweenHandle Color(Graphic* graphic, engine::Color to, float seconds);
    static engine::TweenHandle Fade(Graphic* graphic, float alpha, float seconds);
    static engine::TweenHandle Fade(CanvasGroup* group, float alpha, float seconds);
    static engine::TweenHandle FillAmount(Image* image, float to, float seconds);
};

}  // namespace ui
