#pragma once

#include <string>

#include "platform/draw/commands.h"
#include "platform/draw/text_measurer.h"

namespace draw {

struct DesignSize {
    float width = 1920;
    float height = 3416;
};

// The one drawing interface. A frame is begin_frame, commands in back-to-front order, end_frame.
// Every back end scales the design area uniformly to its pixels and centres it (letterbox).
class Renderer {
public:
    virtual ~Renderer() = default;

    virtual void begin_frame(Color clear) = 0;
    virtual void draw_sprite(const SpriteCommand& command) = 0;
    virtual void draw_text(const TextCommand& command) = 0;
    virtual void draw_polyline(const PolylineCommand& command) = 0;
    // Clips nest: each push intersects with the clip in force.
    virtual void push_clip(const Rect& rect) = 0;
    virtual void pop_clip() = 0;
    virtual void end_frame() = 0;

    // Writes the last finished frame as a PNG. Returns an error message, empty on success.
    virtual std::string save_png(const std::string& path) = 0;

    virtual const TextMeasurer& text_measurer() const = 0;
    virtual DesignSize design_size() const = 0;

    void draw(const Command& command);
};

}  // namespace draw
