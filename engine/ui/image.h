#pragma once

#include "engine/ui/graphic.h"
#include "engine/ui/sprite.h"

namespace ui {

// A sprite (or a plain coloured rectangle when it has none), optionally filled part-way.
class Image : public Graphic {
public:
    enum class Type { Simple, Filled };
    enum class Origin { Start = 0, End = 1 };  // horizontal: left/right; vertical: bottom/top

    const Sprite& sprite() const { return sprite_; }
    void SetSprite(Sprite sprite) { Change(sprite_, sprite); }
    Type type() const { return type_; }
    void SetType(Type type) { Change(type_, type); }
    FillMethod fillMethod() const { return fill_method_; }
    void SetFillMethod(FillMethod method) { Change(fill_method_, method); }
    float fillAmount() const { return fill_amount_; }
    void SetFillAmount(float amount);
    // Horizontal and vertical fills grow from the start (left, bottom) or the end (right, top).
    Origin fillOrigin() const { return fill_origin_; }
    void SetFillOrigin(Origin origin) { Change(fill_origin_, origin); }
    // Radial fills start at twelve o'clock.
    bool fillClockwise() const { return fill_clockwise_; }
    void SetFillClockwise(bool on) { Change(fill_clockwise_, on); }
    bool preserveAspect() const { return preserve_aspect_; }
    void SetPreserveAspect(bool on) { Change(preserve_aspect_, on); }

    void Paint(Painter& painter, float group_alpha) const override;

private:
    Sprite sprite_;
    Type type_ = Type::Simple;
    FillMethod fill_method_ = FillMethod::Radial360;
    float fill_amount_ = 1;
    Origin fill_origin_ = Origin::Start;
    bool fill_clockwise_ = true;
    bool preserve_aspect_ = false;
};

}  // namespace ui
