#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/ui/graphic.h"

namespace ui {

enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };
enum class HorizontalWrapMode { Wrap, Overflow };

// A text on the canvas. Right-to-left strings arrive already shaped and are drawn as given.
class Text : public Graphic {
public:
    Text() { color_ = {0.196f, 0.196f, 0.196f, 1}; }

    const std::string& text() const { return text_; }
    void SetText(std::string text) { Change(text_, text); }
    float fontSize() const { return font_size_; }
    void SetFontSize(float size) { Change(font_size_, size); }
    FontStyle fontStyle() const { return font_style_; }
    void SetFontStyle(FontStyle style) { Change(font_style_, style); }
    TextAnchor alignment() const { return alignment_; }
    void SetAlignment(TextAnchor anchor) { Change(alignment_, anchor); }
    bool supportRichText() const { return rich_text_; }
    void SetSupportRichText(bool on) { Change(rich_text_, on); }
    HorizontalWrapMode horizontalOverflow() const { return overflow_; }
    void SetHorizontalOverflow(HorizontalWrapMode mode) { Change(overflow_, mode); }
    float lineSpacing() const { return line_spacing_; }
    void SetLineSpacing(float spacing) { Change(line_spacing_, spacing); }
    // A text that needs more room than its rect draws smaller, to fit it (a rect of no size is
    // left alone: its text overflows it on purpose).
    bool shrinkToFit() const { return shrink_to_fit_; }
    void SetShrinkToFit(bool on) { Change(shrink_to_fit_, on); }

    // The size the text needs: the width of its longest line unwrapped, and its height when wrapped
    // to the current width.
    float preferredWidth() const;
    float preferredHeight() const;

    // The runs after rich-text tags are applied.
    std::vector<TextRun> runs() const;
    void Paint(Painter& painter, float group_alpha) const override;

private:
    std::string text_;
    float font_size_ = 14;
    FontStyle font_style_ = FontStyle::Normal;
    TextAnchor alignment_ = TextAnchor::UpperLeft;
    bool rich_text_ = true;
    HorizontalWrapMode overflow_ = HorizontalWrapMode::Wrap;
    float line_spacing_ = 1;
    bool shrink_to_fit_ = false;

    // The room the text last needed to fit, kept while it draws the same: measuring lays the text out.
    struct Fitted {
        const TextMeasurer* measurer = nullptr;
        std::vector<TextRun> runs;
        float width = 0, line_spacing = 0;
        engine::Vector2 need;
    };
    mutable std::optional<Fitted> fitted_;
};

}  // namespace ui
