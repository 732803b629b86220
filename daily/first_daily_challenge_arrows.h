#pragma once

#include "engine/core.h"
#include "engine/ui/image.h"

namespace quabon {

// The three arrows of the first daily tutorial, lit one after another without end while shown.
class FirstDailyChallengeArrows : public engine::Behaviour {
public:
    engine::Ref<ui::Image> Arrow1, Arrow2, Arrow3;

    void OnEnable() override;
    void OnDisable() override;

private:
    void Pulse();
};

}  // namespace quabon
