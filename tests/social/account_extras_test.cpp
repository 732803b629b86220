// Account deletion with its dialog, pictures in the file store, analytics and reminders.
#include <gtest/gtest.h>

#include "engine/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/selectable.h"
#include "platform/image/image.h"
#include "platform/json/json_record.h"
#include "social/analytic_events.h"
#include "social/delete_user_account.h"
#include "social/local_notification_sender.h"
#include "social/sign_in_with_apple_manager.h"
#include "tests/social/cloud_start_fixture.h"

namespace quabon::testing {
namespace {

class AccountExtrasTest : public CloudStartFixture {
protected:
    std::string SignedInPlayer() {
        StartRun();
        EXPECT_TRUE(RunUntil([&] { return !ready_events_.empty(); }));
        return firebase().FirebaseID;
    }
    nlohmann::json Node(const std::string& path) {
        auto value = cloud_->database->get_value(path);
        runner_->RunFrames(2);
        return value->done() && value->value().ok() ? value->value().value() : nlohmann::json("unreadable");
    }
};

// The dialog with its four panels and buttons, as a scene would hold it.
struct DeletionDialog {
    engine::Ref<engine::GameObject> object;
    engine::Ref<DeleteUserAccount> dialog;

    DeletionDialog() {
        object = engine::GameObject::Create("DeleteAccountPopup");
        auto panel = [&](const char* name) {
            auto go = engine::GameObject::Create(name);
            go->transform()->SetParent(object->transform(), false);
            go->transform()->SetLocalScale({0, 0, 1});
            return go;
        };
        auto button = [&](const char* name) { return engine::GameObject::Create(name)->AddComponent<ui::Button>(); };
        // Inactive while it is set up, so it wakes with its references in place.
        object->SetActive(false);
        dialog = object->AddComponent<DeleteUserAccount>();
        dialog->CautionMessage = panel("CautionMessage");
        dialog->DeleteMessage = panel("DeleteMessage");
        dialog->ResponseDeletedMessage = panel("ResponseDeletedMessage");
        dialog->ResponseNotDeletedMessage = panel("ResponseNotDeletedMessage");
        dialog->Cancel = button("Cancel");
        dialog->Delete = button("Delete");
        dialog->PermanetCancel = button("PermanetCancel");
        dialog->PermanetDelete = button("PermanetDelete");
        dialog->Refresh = button("Refresh");
        dialog->Quit = button("Quit");
        dialog->Retry = button("Retry");
        dialog->CancelNotDeleted = button("CancelNotDeleted");
        dialog->InputTxt = engine::GameObject::Create("InputTxt")->AddComponent<ui::InputField>();
        object->SetActive(true);
    }
    float Scale(const engine::Ref<engine::GameObject>& panel) const { return panel->transform()->localScale().x; }
};

TEST_F(AccountExtrasTest, TheConfirmationWordEnablesTheDeleteButton) {
    SignedInPlayer();
    DeletionDialog d;
    struct Case {
        const char* typed;
        bool enabled;
    } cases[] = {{"confirm", true}, {"CONFIRM", true}, {"Confirm", true}, {"confirm ", false}, {"confirmed", false}, {"", false}};
    d.dialog->Show();
    d.dialog->Delete->onClick().Invoke();
    runner_->RunSeconds(0.5);
    EXPECT_EQ(d.Scale(d.dialog->CautionMessage), 0);
    EXPECT_EQ(d.Scale(d.dialog->DeleteMessage), 1);
    EXPECT_FALSE(d.dialog->PermanetDelete->interactable());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        d.dialog->InputTxt->SetText(c.typed);
        EXPECT_EQ(d.dialog->PermanetDelete->interactable(), c.enabled);
    }
    // A wrong word deletes nothing, even when pressed.
    std::string id = firebase().FirebaseID;
    d.dialog->InputTxt->SetText("nope");
    d.dialog->DeletePermenant(true);
    runner_->RunSeconds(0.5);
    ASSERT_TRUE(auth_->current_user());
    EXPECT_EQ(auth_->current_user()->uid, id);
    // Cancel closes, and reopening starts at the caution panel with an empty field.
    d.dialog->PermanetCancel->onClick().Invoke();
    runner_->RunSeconds(0.5);
    EXPECT_FALSE(d.object->activeSelf());
    d.object->SetActive(true);
    d.dialog->Show();
    d.dialog->Delete->onClick().Invoke();
    runner_->RunSeconds(0.5);
    EXPECT_EQ(d.dialog->InputTxt->text(), "");
}

TEST_F(AccountExtrasTest, DeletionRunsItsWholeRoadAndAFailureShowsItsPanelWithARetry) {
    std::string old_id = SignedInPlayer();
    game().coinsCount = 400;
    game().Current_Level = 9;
    game().SaveDataLocally();
    runner_->RunFrames(3);
    std::vector<bool> results;
    FirebaseScript::OnAccountDeleted.Add(static_cast<const void*>(this), "t", [&](bool r) { results.push_back(r); });
    DeletionDialog d;
    d.dialog->Show();
    d.dialog->Delete->onClick().Invoke();
    runner_->RunSeconds(0.5);
    d.dialog->InputTxt->SetText("Confirm");

    // Offline the deletion fails: the same user keeps the profile and is told.
    SetOnline(false);
    d.dialog->PermanetDelete->onClick().Invoke();
    runner_->RunSeconds(1);
    EXPECT_EQ(results, (std::vector<bool>{false}));
    EXPECT_EQ(d.Scale(d.dialog->ResponseNotDeletedMessage), 1);
    EXPECT_EQ(d.Scale(d.dialog->ResponseDeletedMessage), 0);
    ASSERT_TRUE(auth_->current_user());
    EXPECT_EQ(auth_->current_user()->uid, old_id);
    EXPECT_EQ(game().coinsCount, 400);
    EXPECT_EQ(game().Current_Level, 9);

    // Retry, online now, asks for no word and deletes.
    SetOnline(true);
    d.dialog->InputTxt->SetText("");
    results.clear();
    d.dialog->Retry->onClick().Invoke();
    ASSERT_TRUE(RunUntil([&] { return !results.empty(); }));
    runner_->RunSeconds(0.5);
    EXPECT_EQ(results, (std::vector<bool>{true})) << "once, when the new player is in place";
    EXPECT_EQ(d.Scale(d.dialog->ResponseDeletedMessage), 1);
    ASSERT_TRUE(auth_->current_user());
    std::string new_id = auth_->current_user()->uid;
    EXPECT_NE(new_id, old_id);
    EXPECT_EQ(firebase().FirebaseID, new_id);
    EXPECT_TRUE(FirebaseScript::IsFirebaseInitialized);
    auto fresh = Node("users/" + new_id);
    EXPECT_EQ(fresh, nlohmann::json::parse(platform::json::write(PlayerData{})));
    EXPECT_EQ(game().Current_Level, 1);

    // The new account's listeners are in place.
    int requests = 0;
    FirebaseScript::OnFriendRequestReceived.Add(static_cast<const void*>(this), "t", [&](int) { ++requests; });
    cloud_->database->set_value("users/" + new_id + "/PendingRequests", "kim;");
    runner_->RunFrames(3);
    EXPECT_EQ(requests, 1);
    FirebaseScript::OnFriendRequestReceived.Remove(static_cast<const void*>(this), "t");
    FirebaseScript::OnAccountDeleted.Remove(static_cast<const void*>(this), "t");
}

TEST_F(AccountExtrasTest, DeletingWithNoSignedInUserAnswersFalseAtOnce) {
    SetOnline(false);
    StartRun();  // the first sign-in fails: nobody is signed in
    ASSERT_TRUE(RunUntil([&] { return !ready_events_.empty(); }));
    std::vector<bool> results;
    FirebaseScript::OnAccountDeleted.Add(static_cast<const void*>(this), "t", [&](bool r) { results.push_back(r); });
    firebase().DeleteAccount();
    EXPECT_EQ(results, std::vector<bool>{false});
    FirebaseScript::OnAccountDeleted.Remove(static_cast<const void*>(this), "t");
}

platform::Bytes TinyPng() {
    platform::Image image;
    image.width = 2;
    image.height = 3;
    image.rgba.assign(2 * 3 * 4, 200);
    return platform::encode_png(image).value();
}

struct PictureSlot {
    engine::Ref<ui::Image> img = engine::GameObject::Create("img")->AddComponent<ui::Image>();
    engine::Ref<ui::Image> mask = engine::GameObject::Create("mask")->AddComponent<ui::Image>();
    engine::Ref<ui::Image> hemlet = engine::GameObject::Create("hemlet")->AddComponent<ui::Image>();
    PictureSlot() { mask->gameObject()->SetActive(false); }
    bool Shown() const { return mask->gameObject()->activeSelf() && !hemlet->gameObject()->activeSelf(); }
};

TEST_F(AccountExtrasTest, AnUploadedPictureIsDownloadedIntoASlotAndCached) {
    std::string id = SignedInPlayer();
    game().SavePlayerImage(TinyPng());
    EXPECT_EQ(game().ImageURL, "") << "the reference is published only after the upload";
    ASSERT_TRUE(RunUntil([&] { return game().ImageURL == id; }));
    runner_->RunFrames(3);
    EXPECT_EQ(Node("users/" + id + "/ImageURL"), id);

    PictureSlot slot;
    firebase().GetUserImage(game().ImageURL, id, slot.img, slot.mask, slot.hemlet);
    EXPECT_FALSE(slot.Shown()) << "shown inside the call";
    ASSERT_TRUE(RunUntil([&] { return slot.Shown(); }));
    EXPECT_FALSE(slot.img->sprite().name.empty());
    ASSERT_TRUE(firebase().UsersSprites.count(id));
    int gets = files_->gets;

    PictureSlot again;
    firebase().GetUserImage(id, id, again.img, again.mask, again.hemlet);
    EXPECT_TRUE(again.Shown()) << "a cached picture is shown at once";
    EXPECT_EQ(again.img->sprite(), slot.img->sprite());
    EXPECT_EQ(files_->gets, gets);
}

TEST_F(AccountExtrasTest, PictureFailuresLeaveThePlaceholderAndTheReference) {
    std::string id = SignedInPlayer();
    files_->fail = true;
    game().SavePlayerImage(TinyPng());
    runner_->RunSeconds(1);
    EXPECT_EQ(game().ImageURL, "");
    EXPECT_EQ(game().PlayerImage, "SavedLocally");
    files_->fail = false;

    PictureSlot none;  // a player with no picture
    firebase().GetUserImage("", "nobody", none.img, none.mask, none.hemlet);
    runner_->RunSeconds(1);
    EXPECT_FALSE(none.Shown());
    EXPECT_TRUE(none.hemlet->gameObject()->activeSelf());
    EXPECT_FALSE(firebase().UsersSprites.count("nobody"));

    // Not cached, so the next showing tries again and succeeds once the picture is there.
    game().SavePlayerImage(TinyPng());
    ASSERT_TRUE(RunUntil([&] { return game().ImageURL == id; }));
    PictureSlot later;
    firebase().GetUserImage(id, id, later.img, later.mask, later.hemlet);
    EXPECT_TRUE(RunUntil([&] { return later.Shown(); }));
}

struct EventCase {
    const char* label;
    AnalyticEvent event;
    services::AnalyticsEvent expected;
};

TEST_F(AccountExtrasTest, EveryEventOfTheTableIsLoggedWithItsParametersInOrder) {
    SignedInPlayer();
    using namespace analytic_events;
    const EventCase cases[] = {
        {"career", FinishCareerLevel(12), {"finish_career_level", {{"Mode", "Career"}}, {{"Level_ID", 12}}, {}}},
        {"planet", *FinishPlanet(485), {"finish_planet", {{"Planet", "Jupiter"}}, {}, {}}},
        {"planet first", *FinishPlanet(55), {"finish_planet", {{"Planet", "Mercury"}}, {}, {}}},
        {"planet last", *FinishPlanet(835), {"finish_planet", {{"Planet", "Uranus"}}, {}, {}}},
        {"daily", FinishDailyLevel(7), {"finish_daily_level", {{"Mode", "Daily_Challenge"}}, {{"Level_ID", 7}}, {}}},
        {"leave career", *LeaveInGame(false, 33), {"leave_in_game", {{"Mode", "Career"}}, {{"Level_ID", 33}}, {}}},
        {"leave daily", *LeaveInGame(true, 4), {"leave_in_game", {{"Mode", "Daily_Challenge"}}, {{"Level_ID", 4}}, {}}},
        {"leave match", LeaveOnlineMatch("Draw", 0),
         {"leave_in_game", {{"Mode", "Online"}, {"Status", "Draw"}}, {{"Level_ID", 0}}, {}}},
        {"friend", PlayVsFriend(MatchPayment::Card), {"play_vs_friend", {{"Mode", "Friend"}, {"Payment_Method", "Card"}}, {}, {}}},
        {"random", PlayVsRandom(MatchPayment::Gems), {"play_vs_random", {{"Mode", "Random"}, {"Payment_Method", "Gems"}}, {}, {}}},
        {"rewarded", ShowRewarded(), {"show_rewarded", {}, {}, {}}},
        {"request", SendFriendRequest(), {"send_friend_request", {}, {}, {}}},
        {"accept", AcceptFriendRequest(), {"accept_friend_request", {}, {}, {}}},
        {"reminder", LocalNotification("Come back"), {"Local Notification", {{"Content", "Come back"}}, {}, {}}},
    };
    for (const EventCase& c : cases) {
        SCOPED_TRACE(c.label);
        analytics_.events.clear();
        c.event.Log();
        ASSERT_EQ(analytics_.events.size(), 1u);
        EXPECT_EQ(analytics_.events[0], c.expected);
    }
    EXPECT_FALSE(FinishPlanet(1035)) << "the last level logs no planet";
    EXPECT_FALSE(FinishPlanet(56));
    EXPECT_FALSE(LeaveInGame(false, 0));

    // The manager hands each map over in its own order, floats widened.
    analytics_.events.clear();
    StringParameters strings{{"b", "2"}, {"a", "1"}};
    IntParameters ints{{"z", 9}, {"y", 8}};
    FloatParameters floats{{"f", 0.5f}};
    AnalyticManager::Instance->LogEvent("ordered", &strings, &ints, &floats);
    AnalyticManager::Instance->LogEvent("bare");
    ASSERT_EQ(analytics_.events.size(), 2u);
    EXPECT_EQ(analytics_.events[0], (services::AnalyticsEvent{"ordered", {{"b", "2"}, {"a", "1"}}, {{"z", 9}, {"y", 8}}, {{"f", 0.5}}}));
    EXPECT_EQ(analytics_.events[1], (services::AnalyticsEvent{"bare", {}, {}, {}}));
}

TEST_F(AccountExtrasTest, AReminderThatOpenedTheGameIsReportedOnlyWhenTheProfileIsReadyAtStart) {
    // First start: the sign-in is still running when analytics start, so nothing is switched on.
    opened_from_ = "Your planets miss you";
    StartRun();
    ASSERT_TRUE(RunUntil([&] { return !ready_events_.empty(); }));
    runner_->RunFrames(3);
    EXPECT_FALSE(analytics_.collecting);
    EXPECT_TRUE(analytics_.events.empty());

    // A returning player's start reports it once.
    Restart();
    ASSERT_TRUE(RunUntil([&] { return !ready_events_.empty(); }));
    runner_->RunFrames(3);
    EXPECT_TRUE(analytics_.collecting);
    ASSERT_EQ(analytics_.events.size(), 1u);
    EXPECT_EQ(analytics_.events[0], (services::AnalyticsEvent{"Local Notification", {{"Content", "Your planets miss you"}}, {}, {}}));

    // Opened normally: nothing is reported.
    opened_from_.reset();
    Restart();
    ASSERT_TRUE(RunUntil([&] { return !ready_events_.empty(); }));
    runner_->RunFrames(3);
    EXPECT_TRUE(analytics_.events.empty());
}

TEST_F(AccountExtrasTest, FocusLossSchedulesTheTwoRemindersAndFocusGainCancelsThem) {
    using services::ScheduledNotification;
    SignedInPlayer();
    int starts = notifications_->initializations;
    EXPECT_GE(starts, 1) << "the start cancels what is pending";
    LocalNotificationSender::Draw = [] { return 1; };
    runner_->engine().SetApplicationFocus(false);
    ASSERT_EQ(notifications_->pending.size(), 2u);
    EXPECT_EQ(notifications_->pending[0], (ScheduledNotification{"Quabon", "The planets miss you! Solve a few words today.",
                                                                 std::chrono::minutes(5), "small", "large",
                                                                 "The planets miss you! Solve a few words today."}));
    EXPECT_EQ(notifications_->pending[1], (ScheduledNotification{"Quabon", "It's been a while! Continue your journey through space.",
                                                                 std::chrono::minutes(10), "small", "large",
                                                                 "It's been a while! Continue your journey through space."}));
    runner_->engine().SetApplicationFocus(true);
    EXPECT_TRUE(notifications_->pending.empty());
    EXPECT_EQ(notifications_->cancelled, 2);
    EXPECT_EQ(notifications_->initializations, starts + 1);

    // The other draw and remote delays.
    LocalNotificationSender::Draw = [] { return 0; };
    game().Notification_1 = 30;
    game().Notification_2 = 45;
    runner_->engine().SetApplicationFocus(false);
    ASSERT_EQ(notifications_->pending.size(), 2u);
    EXPECT_EQ(notifications_->pending[0].text, "Your next word is waiting! Come back and play.");
    EXPECT_EQ(notifications_->pending[0].delay, std::chrono::minutes(30));
    EXPECT_EQ(notifications_->pending[1].text, "A new daily challenge is ready for you!");
    EXPECT_EQ(notifications_->pending[1].delay, std::chrono::minutes(45));
    LocalNotificationSender::Draw = nullptr;
}

TEST_F(AccountExtrasTest, TheAppleComponentSwitchesItselfOff) {
    SignedInPlayer();
    int changes = 0;
    SignInWithAppleManager::OnAppleChangeState.Add(static_cast<const void*>(this), "t", [&](bool) { ++changes; });
    auto object = engine::GameObject::Create("SignInWithApple");
    object->AddComponent<SignInWithAppleManager>();
    runner_->RunFrames(3);
    EXPECT_FALSE(object->activeSelf());
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(game().AppleId, "");
    SignInWithAppleManager::OnAppleChangeState.Remove(static_cast<const void*>(this), "t");
}

}  // namespace
}  // namespace quabon::testing
