#pragma once

#include <memory>
#include <vector>

#include "platform/draw/font_text_measurer.h"
#include "platform/draw/renderer.h"
#include "platform/draw/sprite_catalogue.h"

namespace draw {

// Draws nothing. It still measures text with the real fonts, reports sprite names missing from
// the catalogue, and can keep the last frame's commands for tests to read.
class HeadlessRenderer : public Renderer {
public:
    explicit HeadlessRenderer(std::shared_ptr<const SpriteCatalogue> catalogue = nullptr, DesignSize design = {});

    void set_recording(bool on) { recording_ = on; }
    // The commands of the last finished frame (while recording).
    const std::vector<Command>& last_frame() const { return last_frame_; }
    int frames() const { return frames_; }

    void begin_frame(Color clear) override;
    void draw_sprite(const SpriteCommand& command) override;
    void draw_text(const TextCommand& command) override;
    void draw_polyline(const PolylineCommand& command) override;
    void push_clip(const Rect& rect) override;
    void pop_clip() override;
    void end_frame() override;
    std::string save_png(const std::string& path) override;
    const TextMeasurer& text_measurer() const override { return measurer_; }
    DesignSize design_size() const override { return design_; }

private:
    std::shared_ptr<const SpriteCatalogue> catalogue_;
    DesignSize design_;
    FontTextMeasurer measurer_;
    bool recording_ = false;
    std::vector<Command> current_;
    std::vector<Command> last_frame_;
    int frames_ = 0;
};

}  // namespace draw
