#pragma once

#include "platform/draw/text_measurer.h"

namespace draw {

// Measures with the system fonts (estimates when there are none), exactly as the renderers lay out.
class FontTextMeasurer : public TextMeasurer {
public:
    TextSize measure(const TextBlock& block) const override;
};

}  // namespace draw
