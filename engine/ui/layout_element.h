#pragma once

#include "engine/behaviour.h"
#include "engine/ui/roles.h"

namespace ui {

// Overrides the sizes a layout group reads for its object; -1 leaves a size to the object.
class LayoutElement : public engine::Behaviour {
public:
    LayoutElement() { AddRoles(role::kLayoutElement); }

    bool ignoreLayout = false;
    float minWidth = -1;
    float minHeight = -1;
    float preferredWidth = -1;
    float preferredHeight = -1;
    float flexibleWidth = -1;
    float flexibleHeight = -1;
};

// Sizes its own rect to what its content needs.
class ContentSizeFitter : public engine::Behaviour {
public:
    ContentSizeFitter() { AddRoles(role::kLayoutController); }

    enum class FitMode { Unconstrained, MinSize, PreferredSize };
    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;
};

}  // namespace ui
