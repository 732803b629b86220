#pragma once

#include "engine/behaviour.h"
#include "engine/math/rect.h"
#include "engine/ref.h"
#include "engine/transform.h"

namespace quabon {

// Keeps a panel inside the screen's safe area and follows every change of it.
class SafeAreaSolution : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> SafePanel;
    engine::Rect LastSafe{0, 0, 0, 0};

    void Awake() override;
    void LateUpdate() override;

private:
    void Refresh();
    void ApplySafeArea(engine::Rect area);
};

}  // namespace quabon
