/*
 * Builds each tween from a getter and a setter that share a Ref to the target instead of a raw
 * pointer. Once the target is gone the getter answers a default and the setter does nothing, so a
 * late call does not touch a destroyed object.
 */
#include "engine/ui/ui_tweens.h"

#include "engine/tween/tweens.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"

namespace ui {

engine::TweenHandle UITweens::Color(Graphic* graphic, engine::Color to, float seconds) {
    engine::Ref<Graphic> g(graphic);
    return engine::Tweens::ColorTo(
        graphic, [g] { return g ? g->color() : engine::Color{}; }, [g](engine::Color c) { if (g) g->SetColor(c); }, to,
        seconds);
}

engine::TweenHandle UITweens::Fade(Graphic* graphic, float alpha, float seconds) {
    engine::Ref<Graphic> g(graphic);
    // Alpha is part of the graphic's colour, so the lambdas carry the whole colour while the
    // target is a bare number.
    return engine::Tweens::AlphaTo(
        graphic, [g] { return g ? g->color() : engine::Color{}; }, [g](engine::Color c) { if (g) g->SetColor(c); },
        alpha, seconds);
}

engine::TweenHandle UITweens::Fade(CanvasGroup* group, float alpha, float seconds) {
    engine::Ref<CanvasGroup> cg(group);
    return engine::Tweens::Float(
        group, [cg] { return cg ? cg->alpha() : 0.0f; }, [cg](float a) { if (cg) cg->SetAlpha(a); }, alpha, seconds);
}

engine::TweenHandle UITweens::FillAmount(Image* image, float to, float seconds) {
    engine::Ref<Image> img(image);
    return engine::Tweens::Float(
        image, [img] { return img ? img->fillAmount() : 0.0f; }, [img](float v) { if (img) img->SetFillAmount(v); }, to,
        seconds);
}

}  // namespace ui
