#pragma once

#include <memory>
#include <string>
#include <vector>

#include "../app/home_fixture.h"
#include "online/online_ui_script.h"
#include "online/choose_difficulty_script.h"
#include "online/choose_friend_pop_up_script.h"
#include "online/multiplayer_service.h"
#include "online/online_invitation_rejection.h"
#include "online/round_invitation_script.h"
#include "social/cloud_services.h"
#include "social/firebase_script.h"
#include "tests/services/doubles/controlled_cloud_database.h"
#include "tests/services/doubles/recording_cloud_friends.h"
#include "tests/services/doubles/recording_multiplayer.h"
#include "tests/services/doubles/recording_social_network.h"

// A returning player on the home screen whose cloud friend changes and multiplayer calls are
// recorded: what the pickers and the invitation popups ask of the server and of the rooms.
class InvitationHomeTest : public HomeTest {
protected:
    void SetUp() override {
        before_start = [this] {
            database = std::make_unique<services::testing::ControlledCloudDatabase>(*quabon::CloudServices::Database());
            quabon::CloudServices::Set(quabon::CloudServices::Auth(), database.get());
            quabon::CloudServices::SetSocial(&friends, &network);
            quabon::MultiplayerService::Set(&multiplayer);
        };
        StartAt(40);
    }
    // The game goes before the doubles it holds.
    void TearDown() override {
        ui.reset();
        run.reset();
        quabon::MultiplayerService::Set(nullptr);
    }

    int Played(const std::string& clip) {
        int n = 0;
        for (const auto& e : run->audio().events())
            if (e.clip == clip) ++n;
        return n;
    }
    bool Asked(const std::string& call) const {
        for (const auto& c : multiplayer.calls)
            if (c == call) return true;
        return false;
    }
    void Wait(double seconds) { run->runner->RunSeconds(seconds); }

    services::testing::RecordingMultiplayer multiplayer;
    services::testing::RecordingCloudFriends friends;
    services::testing::RecordingSocialNetwork network;
    std::unique_ptr<services::testing::ControlledCloudDatabase> database;
};
