#pragma once

// STAND-IN until the daily page lands: the locked-page message of the online and daily overlays,
// built each time its object is shown, from the unlock setting of its mode.

#include <string>

#include "app/app_language.h"
#include "app/game_manager_script.h"
#include "app/game_mode.h"
#include "engine/behaviour.h"
#include "engine/ui/text.h"

namespace quabon {

class ModeNotAvailable : public engine::Behaviour {
public:
    GameMode mode = GameMode::Online;
    engine::Ref<ui::Text> msg;

    void OnEnable() override {
        if (!msg) return;
        auto* game = GameManagerScript::Instance.get();
        bool daily = mode == GameMode::DailyChallenge;
        if (!game || (!daily && mode != GameMode::Online)) return msg->SetText("");
        std::string first = DisplayShaping(StringExtensions::Localize(daily ? "DailyNotMessage1" : "CompetitiveNotMessage1"));
        std::string second = DisplayShaping(StringExtensions::Localize(daily ? "DailyNotMessage2" : "CompetitiveNotMessage2"));
        std::string number = DisplayShaping(std::to_string(daily ? game->DailyChallengeUnlockLevel : game->OnlineUnlockLevel));
        msg->SetText(game->AppLang() == "ar" ? first + " " + second + " " + number : first + " " + number + " " + second);
    }
};

}  // namespace quabon
