#pragma once

#include "platform/draw/commands.h"

namespace draw {

struct TextSize {
    float width = 0;
    float height = 0;
};

// Measures text in design units, the same way the renderer lays it out.
class TextMeasurer {
public:
    virtual ~TextMeasurer() = default;
    virtual TextSize measure(const TextBlock& block) const = 0;
};

}  // namespace draw
