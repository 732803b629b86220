/*
 * Runs whole game starts against a cloud that the fixture lets a test slow down, fail or silence,
 * and checks how the player's profile becomes ready, is pushed, or gives way to the connection
 * popup. A test usually sets the cloud's behaviour through prepare_ or the gate, calls StartRun,
 * and steps frames with RunUntil until ready_events_ has an entry. In that list true means the
 * game has a profile to play with and false means the start failed. Tests that loop over cases end
 * the run and delete dir_, so that the next case begins on a new device. The last test needs no
 * run and works on a bare store.
 */
#include <gtest/gtest.h>

#include "app/local_storage_manager.h"
#include "engine/ui/image.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "platform/text/arabic_shaper.h"
#include "platform/json/json_record.h"
#include "social/cloud_sync_marker.h"
#include "tests/platform/temp_dir.h"
#include "tests/social/cloud_start_fixture.h"

namespace quabon::testing {
namespace {

// Reads the live singleton, so it can be called only while a run exists. Being a plain function,
// it can also be handed to RunUntil as the condition itself.
bool PopupActive() { return FirebaseScript::Instance->FixInternetLayer->gameObject()->activeSelf(); }

class CloudStartTest : public CloudStartFixture {
protected:
    // The mark is read from the device's own store and not from the cloud, so it can be asked
    // offline and directly after a save.
    bool Unpushed() { return CloudSyncMarker::HasUnpushedSave(platform_->store()); }
};

TEST_F(CloudStartTest, FirstStartSignsInAnonymouslyAndTheFirstOnlineSaveWritesThe30MembersInOrder) {
    StartRun();
    // Checked before RunUntil steps a frame, so a ready event raised synchronously by the start
    // would be caught here.
    EXPECT_TRUE(ready_events_.empty()) << "the profile was declared ready inside InitFirebase";
    ASSERT_TRUE(RunUntil([&] { return !ready_events_.empty(); }));
    EXPECT_EQ(ready_events_, std::vector<bool>{true});
    EXPECT_EQ(firebase().FirebaseID.size(), 28u);
    EXPECT_TRUE(FirebaseScript::IsFirebaseInitialized);
    EXPECT_EQ(game().coinsCount, 50);
    EXPECT_TRUE(CloudRecord().is_null()) << "no record before a save with internet";

    game().coinsCount = 64;
    game().SaveDataLocally();
    // No frame is stepped between the save and this check, so the write has to be issued within
    // SaveDataLocally itself.
    ASSERT_FALSE(database_->written_json.empty());
    // ordered_json keeps the members in the order of the text. The plain json type sorts its keys,
    // which would hide a wrong order.
    auto written = nlohmann::ordered_json::parse(database_->written_json.back());
    std::vector<std::string> order;
    for (const auto& [key, value] : written.items()) order.push_back(key);
    std::vector<std::string> expected;
    // The fold over the comma operator runs from left to right, so expected lists the names in the
    // order of the json_fields tuple.
    std::apply([&](const auto&... f) { (expected.emplace_back(f.name), ...); }, PlayerData::json_fields());
    EXPECT_EQ(order, expected);
    EXPECT_EQ(CloudRecord()["coinsCount"], 64);
    EXPECT_FALSE(Unpushed());

    // The second start has to find the stored user again: the same id, the 64 coins saved above,
    // and no sign-in call in the new run.
    std::string id = firebase().FirebaseID;
    Restart();
    ASSERT_TRUE(RunUntil([&] { return !ready_events_.empty(); }));
    EXPECT_EQ(firebase().FirebaseID, id);
    EXPECT_EQ(game().coinsCount, 64);
    EXPECT_EQ(auth_->sign_in_calls, 0);
}

TEST_F(CloudStartTest, OfflineFirstStartShowsTheRetryPopupUntilTheDeviceIsOnline) {
    SetOnline(false);
    StartRun();
    ASSERT_TRUE(RunUntil([&] { return !ready_events_.empty(); }));
    EXPECT_EQ(ready_events_, std::vector<bool>{false});
    EXPECT_FALSE(FirebaseScript::IsFirebaseInitialized);
    EXPECT_TRUE(PopupActive());
    ASSERT_TRUE(firebase().Retry->interactable());

    // Pressing Retry while offline starts a wait and not a sign-in. The button locks at once, and
    // three seconds of frames must leave the call count and the popup as they are.
    firebase().RetrySigninNewUser();
    EXPECT_FALSE(firebase().Retry->interactable());
    int calls = auth_->sign_in_calls;
    runner_->RunSeconds(3);
    EXPECT_EQ(auth_->sign_in_calls, calls) << "signed in again while offline";
    EXPECT_TRUE(PopupActive());

    // Coming online is enough for the waiting retry to go on without a second press: exactly one
    // more sign-in within a second, after which the popup closes.
    SetOnline(true);
    ASSERT_TRUE(RunUntil([&] { return ready_events_.back(); }, 1));
    EXPECT_EQ(auth_->sign_in_calls, calls + 1);
    EXPECT_FALSE(firebase().FirebaseID.empty());
    EXPECT_TRUE(RunUntil([&] { return !PopupActive(); }, 1));
}

TEST_F(CloudStartTest, ProgressSavedOfflineIsPushedNotRolledBack) {
    StartRun();
    ASSERT_TRUE(RunUntil([&] { return !ready_events_.empty(); }));
    game().coinsCount = 60;
    game().SaveDataLocally();
    // These frames let the online save of 60 be answered. The cloud then holds an older value than
    // the 99 saved offline below, and a start that preferred the cloud would bring it back.
    runner_->RunFrames(2);
    SetOnline(false);
    game().coinsCount = 99;
    game().Current_Level = 4;
    game().SaveDataLocally();
    EXPECT_TRUE(Unpushed());

    SetOnline(true);
    Restart();
    // The ready event and the end of the push are separate moments, so both are awaited before the
    // cloud's record is read.
    ASSERT_TRUE(RunUntil([&] { return !ready_events_.empty() && !Unpushed(); }));
    EXPECT_EQ(game().coinsCount, 99);
    EXPECT_EQ(game().Current_Level, 4);
    EXPECT_EQ(CloudRecord()["coinsCount"], 99);
}

TEST_F(CloudStartTest, ASignedInUserWhoseFirstRunEndedBeforeAnySaveStartsWithANewPlayersValues) {
    StartRun();
    ASSERT_TRUE(RunUntil([&] { return !ready_events_.empty(); }));
    std::string id = firebase().FirebaseID;
    // The run ends (killed) before its first save: the cloud keeps the user, the device no profile.
    platform_->store().delete_all();
    // The wipe must be committed before the restart. A profile still on disk would make this a
    // returning device, and the starting values checked below would prove nothing.
    ASSERT_TRUE(platform_->store().save().ok());
    Restart();
    ASSERT_TRUE(RunUntil([&] { return !ready_events_.empty(); }));
    // The unchanged id shows that the user is an existing one, so 50 coins and level 1 come from a
    // signed-in user without a record and not from a second account.
    EXPECT_EQ(firebase().FirebaseID, id);
    EXPECT_EQ(game().coinsCount, 50);
    EXPECT_EQ(game().Current_Level, 1);
}

TEST_F(CloudStartTest, AFailedWriteLeavesTheSaveUnpushed) {
    StartRun();
    ASSERT_TRUE(RunUntil([&] { return !ready_events_.empty(); }));
    // Writes begin to fail after the start has settled, so it is the save that fails and not the
    // sign-in. The frames that follow give the failure time to arrive, and the mark must outlast
    // it.
    database_->fail_writes = true;
    game().SaveDataLocally();
    runner_->RunFrames(3);
    EXPECT_TRUE(Unpushed());
}

TEST_F(CloudStartTest, TheOwnRecordKeepsSavedProgressOnlyWhileItsLevelIsCurrent) {
    // The device saves its progress at level 3. A cloud record at level 3 leaves SavedCareer in
    // place, while one at level 5 makes the progress belong to a level that is no longer current,
    // so the key has to go.
    struct Case {
        int cloud_level;
        bool progress_kept;
    } cases[] = {{3, true}, {5, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cloud_level);
        StartRun();
        ASSERT_TRUE(RunUntil([&] { return !ready_events_.empty(); }));
        game().Current_Level = 3;
        game().SaveDataLocally();
        LocalStorageManager::SetString("SavedCareer", "1-1-C,");
        LocalStorageManager::Save();
        runner_->RunFrames(2);
        // A precondition of the case: with a save still unpushed, the next start would push the
        // device's values instead of taking the record that is put into the cloud below.
        ASSERT_FALSE(Unpushed());
        // Another device of the same account moved on, or not.
        PlayerData other = game().MakePlayerData();
        other.Current_Level = c.cloud_level;
        // Seven differs from a new player's 50 coins, so waiting for it after the restart proves
        // that the cloud's record was loaded.
        other.coinsCount = 7;
        cloud_->database->set_raw_json("users/" + firebase().FirebaseID, platform::json::write(other));
        runner_->RunFrames(2);

        Restart();
        ASSERT_TRUE(RunUntil([&] { return game().coinsCount == 7; }));
        EXPECT_EQ(game().Current_Level, c.cloud_level);
        EXPECT_EQ(LocalStorageManager::HasKey("SavedCareer"), c.progress_kept);
        EndRun();
        std::filesystem::remove_all(dir_);
    }
}

TEST_F(CloudStartTest, AStartTheCloudNeverSettlesEndsInThePopupOrTheLocalProfile) {
    // dependency_unavailable chooses between a check that answers with a failure and one that
    // gives no answer. local_profile says whether an earlier run left a save. The ready event must
    // equal local_profile, and the popup must show exactly when it is false.
    struct Case {
        const char* name;
        bool dependency_unavailable;
        bool local_profile;
    } cases[] = {{"unavailable, returning", true, true},
                 {"unavailable, new", true, false},
                 {"never answers, returning", false, true},
                 {"never answers, new", false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.local_profile) {
            StartRun();
            ASSERT_TRUE(RunUntil([&] { return !ready_events_.empty(); }));
            game().coinsCount = 321;
            game().SaveDataLocally();
            EndRun();
        }
        // Set after the run that seeds the profile, so that run still has a working cloud. The
        // lambda takes effect at the StartRun below.
        prepare_ = [&] {
            if (c.dependency_unavailable) auth_->dependency_status = services::DependencyStatus::UnavailableOther;
            else auth_->dependency_never_answers = true;
        };
        StartRun();
        // When no answer comes, only the watch can end the start, so the limit is its timeout with
        // one second to spare.
        ASSERT_TRUE(RunUntil([&] { return !ready_events_.empty(); }, FirebaseScript::ProfileSettleTimeout + 1));
        EXPECT_EQ(ready_events_, std::vector<bool>{c.local_profile});
        EXPECT_EQ(PopupActive(), !c.local_profile);
        EXPECT_FALSE(FirebaseScript::IsFirebaseInitialized);
        if (c.local_profile) {
            EXPECT_EQ(game().coinsCount, 321);
        }
        EndRun();
        // The lambda refers to this iteration's case, so it is dropped before the next seeding run
        // could call it.
        prepare_ = nullptr;
        std::filesystem::remove_all(dir_);
    }
}

TEST_F(CloudStartTest, AnAnswerThatHangsBringsThePopupAndIsIgnoredWhenItComesAfterARetry) {
    // 0 frames: the dependency check hangs; 1 frame: the check answered and the sign-in hangs.
    for (int frames_before_hold : {0, 1}) {
        SCOPED_TRACE(frames_before_hold);
        StartRun();
        runner_->RunFrames(frames_before_hold);
        auth_->gate().hold(true);
        ASSERT_TRUE(RunUntil([&] { return !ready_events_.empty(); }, FirebaseScript::ProfileSettleTimeout + 1));
        EXPECT_EQ(ready_events_, std::vector<bool>{false});
        EXPECT_TRUE(PopupActive());

        // Opening the gate lets new answers through but does not deliver the one already held. The
        // retry can therefore finish first, and the old answer arrives after it, at release_all.
        auth_->gate().hold(false);
        firebase().RetrySigninNewUser();
        ASSERT_TRUE(RunUntil([&] { return ready_events_.back(); }));
        std::string id = firebase().FirebaseID;
        ASSERT_TRUE(auth_->current_user());
        EXPECT_EQ(id, auth_->current_user()->uid);

        auth_->gate().release_all();  // the stale answer
        runner_->RunFrames(3);
        EXPECT_EQ(firebase().FirebaseID, id);
        // Exactly two events, the timeout and the retry: a stale answer may neither raise a third
        // nor replace the id.
        EXPECT_EQ(ready_events_, (std::vector<bool>{false, true}));
        EndRun();
        std::filesystem::remove_all(dir_);
    }
}

TEST_F(CloudStartTest, ARetriedSignInThatHangsAgainBringsThePopupBack) {
    StartRun();
    runner_->RunFrames(1);
    auth_->gate().hold(true);
    ASSERT_TRUE(RunUntil([&] { return !ready_events_.empty(); }, FirebaseScript::ProfileSettleTimeout + 1));
    ASSERT_TRUE(PopupActive());

    firebase().RetrySigninNewUser();
    // The popup must be seen to close first. Otherwise the next wait, which asks for an active
    // popup, would be met at once by the old one.
    ASSERT_TRUE(RunUntil([&] { return !PopupActive(); }, 1)) << "the retry closes the popup while it signs in";
    ASSERT_TRUE(RunUntil(PopupActive, FirebaseScript::ProfileSettleTimeout + 1));
    EXPECT_EQ(ready_events_, (std::vector<bool>{false, false}));
    EXPECT_TRUE(firebase().Retry->interactable());
    EXPECT_FALSE(FirebaseScript::IsFirebaseInitialized);
}

// The watch on the cloud's first answer counts seconds of the network clock, not of the frames: a
// headless run racing through its frames against a real server still waits for its answer.
TEST_F(CloudStartTest, TheStartWatchCountsTheNetworkClock) {
    // This clock moves only through Advance, so frame seconds and network seconds can be told
    // apart: timeout + 5 of the former change nothing, timeout + 0.5 of the latter end the watch.
    engine::TestClock network;
    prepare_ = [&] { runner_->engine().SetNetworkClock(&network); };
    StartRun();
    runner_->RunFrames(1);
    auth_->gate().hold(true);  // the sign-in is under way and its answer has not come
    runner_->RunSeconds(FirebaseScript::ProfileSettleTimeout + 5);
    EXPECT_TRUE(ready_events_.empty()) << "frame seconds are no wait on the server";
    EXPECT_FALSE(PopupActive());
    network.Advance(FirebaseScript::ProfileSettleTimeout + 0.5);
    runner_->RunFrames(2);
    EXPECT_EQ(ready_events_, std::vector<bool>{false}) << "the watch ends on the network clock";
    EXPECT_TRUE(PopupActive());
    // The engine holds a pointer to the local clock and the run lasts beyond the test body, so the
    // clock is detached before it goes out of scope.
    runner_->engine().SetNetworkClock(nullptr);
}

// The cloud host answers every sign-in with a failure at once: each Retry brings the popup back,
// whole and pressable, however fast the failure comes.
TEST_F(CloudStartTest, EveryFailedRetryShowsThePopupAgain) {
    // Three failures cover the start's own sign-in and the two retries of the loop.
    prepare_ = [this] { auth_->failing_sign_ins = 3; };
    StartRun();
    ASSERT_TRUE(RunUntil([&] { return !ready_events_.empty(); }));
    ASSERT_TRUE(PopupActive());
    for (int retry = 1; retry <= 2; ++retry) {
        SCOPED_TRACE(retry);
        firebase().RetrySigninNewUser();
        runner_->RunSeconds(1);
        // The first start left one event and each retry adds one, so retry 1 expects 2 and retry 2
        // expects 3.
        EXPECT_EQ(ready_events_.size(), static_cast<std::size_t>(retry + 1)) << "the retried sign-in failed";
        EXPECT_TRUE(PopupActive());
        // An active object can still be shrunk or faded, so scale and alpha are checked besides
        // activeSelf.
        EXPECT_FLOAT_EQ(firebase().FixYourNetPopUp->transform()->localScale().x, 1);
        EXPECT_FLOAT_EQ(firebase().FixInternetLayer->color().a, 1);
        EXPECT_TRUE(firebase().Retry->interactable());
    }
}

// With no user id the record write becomes a sign-in, but only while the cloud services run.
TEST_F(CloudStartTest, ARecordWithoutUserIdSignsInOnlyWhileTheServicesRun) {
    for (bool available : {false, true}) {
        SCOPED_TRACE(available ? "available" : "unavailable");
        // Both branches leave the game without a user, but in one the services run and merely
        // refused the first sign-in, while in the other they did not start.
        prepare_ = [&] {
            if (available) auth_->failing_sign_ins = 1;  // no user: the first sign-in fails
            else auth_->dependency_status = services::DependencyStatus::UnavailableOther;
        };
        StartRun();
        ASSERT_TRUE(RunUntil([&] { return !ready_events_.empty(); }));
        ASSERT_FALSE(auth_->current_user());
        int calls = auth_->sign_in_calls;
        // The empty id is what turns the write into a sign-in. The count is read with no frame in
        // between, so the call must be made inside RefreshUserData.
        firebase().RefreshUserData(PlayerData{}, "");
        EXPECT_EQ(auth_->sign_in_calls, calls + (available ? 1 : 0));
        EndRun();
        prepare_ = nullptr;
        std::filesystem::remove_all(dir_);
    }
}

// The popup's texts follow the app language while it is shown, shaped for Arabic.
TEST_F(CloudStartTest, ThePopupTextsFollowTheLanguage) {
    SetOnline(false);
    StartRun();
    ASSERT_TRUE(RunUntil([&] { return !ready_events_.empty(); }));
    ASSERT_TRUE(PopupActive());
    // The languages are added while the popup is already open, so the new texts can come only from
    // the language change and not from opening it.
    auto& localization = platform_->localization();
    localization.add_language("fr", {{"ReconnectUpper", "Pas de connexion"},
                                     {"ReconnectDown", "Vérifiez votre connexion"},
                                     {"ReconnectRetry", "Réessayer"}});
    localization.add_language("ar", {{"ReconnectUpper", "لا اتصال"}, {"ReconnectDown", "تحقق"}, {"ReconnectRetry", "إعادة"}});
    auto texts = [&] {
        return std::vector<std::string>{firebase().ReconnectUp->text(), firebase().ReconnectDown->text(),
                                        firebase().ReconnectRetry->text()};
    };
    localization.set_language("fr");
    EXPECT_EQ(texts(), (std::vector<std::string>{"Pas de connexion", "Vérifiez votre connexion", "Réessayer"}));
    EXPECT_TRUE(PopupActive());
    localization.set_language("ar");
    EXPECT_EQ(texts(), (std::vector<std::string>{platform::shape_rtl("لا اتصال", platform::DigitStyle::Keep),
                                                 platform::shape_rtl("تحقق", platform::DigitStyle::Keep),
                                                 platform::shape_rtl("إعادة", platform::DigitStyle::Keep)}));
    // Guards the comparison above: if shaping returned its input unchanged, that comparison would
    // also pass for unshaped text.
    EXPECT_NE(texts()[0], "لا اتصال") << "Arabic is shown shaped";
}

// The kept copy of the own record names its player; anything else stored there reads as no copy.
TEST(CloudSyncedCopy, IsReadBackOnlyForItsOwnPlayer) {
    // Declared before the store and so destroyed after it, which keeps the folder in place for as
    // long as the store's file is in use.
    TempDir dir;
    auto store = platform::KeyValueStore::open(dir / "prefs.db");
    ASSERT_TRUE(store.ok());
    CloudSyncMarker::NoteSyncedCopy(**store, "u1", {{"SentRequests", "b;"}});
    EXPECT_EQ(CloudSyncMarker::SyncedCopy(**store, "u1"), nlohmann::json({{"SentRequests", "b;"}}));
    EXPECT_EQ(CloudSyncMarker::SyncedCopy(**store, "u2"), nlohmann::json::object()) << "another player's copy";
    // These values are not JSON, not an object, lack the uid or the record, or give one of them
    // the wrong type. Reading them must yield an empty object and not throw.
    for (const char* stored : {"", "not json", "[1]", R"({"uid":"u1"})", R"({"uid":"u1","record":"x"})",
                               R"({"uid":1,"record":{}})", R"({"record":{"a":1}})"}) {
        SCOPED_TRACE(stored);
        (*store)->set_string(CloudSyncMarker::SyncedCopyKey, stored);
        EXPECT_EQ(CloudSyncMarker::SyncedCopy(**store, "u1"), nlohmann::json::object());
    }
}

}  // namespace
}  // namespace quabon::testing
