#pragma once

#include <string>

#include "app/game_manager_script.h"
#include "engine/core.h"
#include "engine/ui/text.h"

namespace quabon {

// Smallest form of the in-game top bar's coin counter until the in-game screen lands.
class CoinsCounterStandIn : public engine::Behaviour {
public:
    engine::Ref<ui::Text> text;

    void OnEnable() override {
        GameManagerScript::OnUpdateCoins.Remove(this, &CoinsCounterStandIn::Refresh);
        GameManagerScript::OnUpdateCoins.Add(this, &CoinsCounterStandIn::Refresh);
        Refresh();
    }
    void OnDisable() override { GameManagerScript::OnUpdateCoins.Remove(this, &CoinsCounterStandIn::Refresh); }
    void Refresh() {
        if (text && GameManagerScript::Instance) text->SetText(std::to_string(GameManagerScript::Instance->coinsCount) + "$");
    }
};

}  // namespace quabon
