// The sign-in roads beyond the first start, the own-record listeners and the profile push.
#include <gtest/gtest.h>

#include "engine/ui/image.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "platform/json/json_record.h"
#include "social/cloud_services.h"
#include "tests/social/cloud_start_fixture.h"

namespace quabon::testing {
namespace {

// Shared by every test here. The account it leads to is created in a test's own data folder, so
// each test starts with the credential linked to nobody.
const services::SocialCredential kCredential{"facebook", "token-of-ann", ""};

class CloudAccountTest : public CloudStartFixture {
protected:
    void SetUp() override {
        CloudStartFixture::SetUp();
        // Added once per test and not per run, so it lasts through EndRun and StartRun. For the
        // same reason logged_in_ adds up over runs, while EndRun clears ready_events_.
        FirebaseScript::OnLoggedIn.Add(static_cast<const void*>(this), "test",
                                       [this](bool is_new) { logged_in_.push_back(is_new); });
    }
    void TearDown() override {
        // The event is static and the callback captures this fixture, so it must be gone before
        // the fixture is destroyed.
        FirebaseScript::OnLoggedIn.Remove(static_cast<const void*>(this), "test");
        CloudStartFixture::TearDown();
    }

    // A signed-in new player whose record is in the cloud, at the given career level.
    std::string SignedInPlayerAt(int level) {
        StartRun();
        // EXPECT and not ASSERT, because ASSERT can't be used in a function that returns a value.
        // The wait ends on the first ready event, whichever status it carries.
        EXPECT_TRUE(RunUntil([&] { return !ready_events_.empty(); }));
        game().Current_Level = level;
        game().SaveDataLocally();
        // The save pushes the record to the cloud over the next frames. Without them a test could
        // read the node before the level is in it.
        runner_->RunFrames(3);
        return firebase().FirebaseID;
    }

    nlohmann::json Node(const std::string& path) {
        // Reads the cloud's own database and not the controlled double, so what a test does to the
        // double can't change the answer. A read that failed or is not done after two frames gives
        // "unreadable", which can't be mistaken for the null of a missing record.
        auto value = cloud_->database->get_value(path);
        runner_->RunFrames(2);
        return value->done() && value->value().ok() ? value->value().value() : nlohmann::json("unreadable");
    }

    // Another device's write into the database.
    void WriteAsOtherDevice(const std::string& path, const nlohmann::json& value) {
        // Goes around the double that the game uses, then runs frames so that the game's listeners
        // can report the change.
        cloud_->database->set_value(path, value);
        runner_->RunFrames(3);
    }

    // The flag of each OnLoggedIn event, in order: the tests expect true when the credential was
    // linked to this device's account and false when it already had an account of its own.
    std::vector<bool> logged_in_;
};

TEST_F(CloudAccountTest, LinkingACredentialWithNoAccountKeepsTheIdAndTheProgress) {
    std::string id = SignedInPlayerAt(4);
    firebase().SignInFacebookToFirebase(kCredential, "fb-1");
    ASSERT_TRUE(RunUntil([&] { return !logged_in_.empty(); }));
    // Comparing the whole list also proves that the event came just once so far.
    EXPECT_EQ(logged_in_, std::vector<bool>{true});
    EXPECT_EQ(firebase().FirebaseID, id);
    // Linking keeps the uid, so the previous and the current id are the same here. They differ
    // only on the road where the credential brings its own account.
    EXPECT_EQ(firebase().previousPlayerID, id);
    ASSERT_TRUE(auth_->current_user());
    EXPECT_EQ(auth_->current_user()->uid, id);
    EXPECT_EQ(Node("users/" + id)["Current_Level"], 4);
}

// Sign-in whose links fail for a reason other than another account (a refused credential, a
// connection lost mid-call), while everything else works.
class FailingLinkAuth final : public services::CloudAuth {
public:
    // Keeps a reference, so the wrapped sign-in must outlive this object.
    explicit FailingLinkAuth(services::CloudAuth& inner) : inner_(inner) {}
    engine::AsyncResultPtr<services::DependencyStatus> check_and_fix_dependencies() override {
        return inner_.check_and_fix_dependencies();
    }
    std::optional<services::CloudUser> current_user() const override { return inner_.current_user(); }
    engine::AsyncResultPtr<platform::Result<services::CloudUser>> sign_in_anonymously() override {
        return inner_.sign_in_anonymously();
    }
    engine::AsyncResultPtr<platform::Status> delete_user() override { return inner_.delete_user(); }
    engine::AsyncResultPtr<services::LinkResult> link_with_credential(const services::SocialCredential&) override {
        auto result = engine::make_async_result<services::LinkResult>();
        // The result is complete before the caller gets it, so the failure is there without a
        // frame in between.
        result->complete({services::LinkOutcome::Failed, "refused on purpose"});
        return result;
    }
    // Still works on purpose: a caller that took any failed link for "another account" would get
    // through here and show up as a changed uid.
    engine::AsyncResultPtr<platform::Result<services::CloudUser>> sign_in_with_credential(
        const services::SocialCredential& credential) override {
        return inner_.sign_in_with_credential(credential);
    }
    engine::AsyncResultPtr<platform::Result<bool>> claim_connect_reward(const services::SocialCredential& credential) override {
        return inner_.claim_connect_reward(credential);
    }

private:
    services::CloudAuth& inner_;
};

TEST_F(CloudAccountTest, AFailedLinkDeletesNothing) {
    // The offline pass keeps the normal doubles and cuts the network. The refused pass stays
    // online and swaps in the failing sign-in.
    for (bool offline : {true, false}) {
        SCOPED_TRACE(offline ? "offline" : "refused");
        std::string id = SignedInPlayerAt(4);
        FailingLinkAuth refusing(*auth_);
        if (offline) SetOnline(false);
        else CloudServices::Set(&refusing, database_.get());
        firebase().SignInFacebookToFirebase(kCredential, "fb-1");
        // A failed link raises no event to wait for, so a fixed time gives a wrong deletion or
        // login the chance to happen.
        runner_->RunSeconds(2);
        SetOnline(true);
        // Back online for a second before the checks, so that work held up by the lost connection
        // would show its effect too.
        runner_->RunSeconds(1);
        // `refusing` lives only for this pass, so the services must stop pointing at it before it
        // goes out of scope.
        CloudServices::Set(auth_.get(), database_.get());
        EXPECT_TRUE(logged_in_.empty());
        ASSERT_TRUE(auth_->current_user()) << "the anonymous account was deleted";
        EXPECT_EQ(auth_->current_user()->uid, id);
        EXPECT_EQ(firebase().FirebaseID, id);
        EXPECT_EQ(Node("users/" + id)["Current_Level"], 4);
        EXPECT_EQ(game().Current_Level, 4);
        EndRun();
        // The run has to end before its folder goes. With the folder empty, the second pass starts
        // as a new player and not as the one of the first pass.
        std::filesystem::remove_all(dir_);
    }
}

// The credential already has an account ("Ann", level 40); the device's own account is at level 3.
class PreviousDataTest : public CloudAccountTest, public ::testing::WithParamInterface<bool> {
protected:
    // Uses a run of its own to create the account, then ends it. The data folder stays, so the
    // next StartRun finds the account in the cloud but no signed-in user on the device.
    std::string MakeAccountOfTheCredential() {
        StartRun();
        auto signed_in = auth_->sign_in_with_credential(kCredential);
        EXPECT_TRUE(RunUntil([&] { return signed_in->done(); }));
        std::string owner = signed_in->value().value().uid;
        PlayerData ann;
        ann.Current_Level = 40;
        ann.PlayerName = "Ann";
        ann.coinsCount = 900;
        // Writes a full PlayerData, so the fields not set above are stored with their defaults.
        cloud_->database->set_raw_json("users/" + owner, platform::json::write(ann));
        auto deleted = auth_->delete_user();  // this device forgets the user; the credential keeps it
        EXPECT_TRUE(RunUntil([&] { return deleted->done(); }));
        EndRun();
        return owner;
    }
};

TEST_P(PreviousDataTest, TheChoiceRemovesThePreviousRecordAndKeepsTheChosenProgress) {
    bool keep_old = GetParam();
    std::string owner = MakeAccountOfTheCredential();
    std::string device_id = SignedInPlayerAt(3);
    ASSERT_NE(device_id, owner);

    firebase().SignInFacebookToFirebase(kCredential, "fb-1");
    // The popup opens only after the credential's sign-in and the read of its record, so its layer
    // being active marks the end of that road.
    ASSERT_TRUE(RunUntil([&] { return firebase().OldDataLayer->gameObject()->activeSelf(); }));
    // Gives the popup time to grow to its full scale, which is checked below.
    runner_->RunSeconds(0.5);
    EXPECT_EQ(logged_in_, std::vector<bool>{false});
    EXPECT_EQ(firebase().OldLevelIndex->text(), "Saved: level 40");
    EXPECT_EQ(firebase().CurrentLevelIndex->text(), "This device: level 3");
    EXPECT_EQ(firebase().GetOldDataPopUp->transform()->localScale().x, 1);
    EXPECT_EQ(firebase().FacebookData.PlayerName, "Ann");
    EXPECT_EQ(firebase().AnonymousData.Current_Level, 3);
    ASSERT_TRUE(auth_->current_user());
    // The account has already switched when the popup shows. The choice decides only whose
    // progress the account keeps.
    EXPECT_EQ(auth_->current_user()->uid, owner);

    (keep_old ? firebase().ChooseOld : firebase().ChooseNew)->onClick().Invoke();
    // No frame has run since the click, so both buttons must be off within the click itself. A
    // second click can't start the other choice.
    EXPECT_FALSE(firebase().ChooseOld->interactable());
    EXPECT_FALSE(firebase().ChooseNew->interactable());
    ASSERT_TRUE(RunUntil([&] { return !firebase().OldDataLayer->gameObject()->activeSelf(); }));
    runner_->RunFrames(5);
    EXPECT_EQ(firebase().FirebaseID, owner);
    // Null means that no record exists under the device's old id. It must go with either choice.
    EXPECT_TRUE(Node("users/" + device_id).is_null()) << "the previous record stays";
    int level = keep_old ? 40 : 3;
    EXPECT_EQ(Node("users/" + owner)["Current_Level"], level);
    EXPECT_EQ(game().Current_Level, level);
    // KeepSynced gives Ann's 900 coins with level 40. KeepCurrent gives level 3 with 50, the coins
    // the device's player has without the test setting them.
    EXPECT_EQ(game().coinsCount, keep_old ? 900 : 50);
}

INSTANTIATE_TEST_SUITE_P(Choice, PreviousDataTest, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "KeepSynced" : "KeepCurrent"; });

TEST_F(CloudAccountTest, APreviousRecordThatCannotBeReadEndsTheRoadWithoutThePopup) {
    StartRun();
    auto signed_in = auth_->sign_in_with_credential(kCredential);
    ASSERT_TRUE(RunUntil([&] { return signed_in->done(); }));
    auto deleted = auth_->delete_user();  // the credential's account has no record at all
    ASSERT_TRUE(RunUntil([&] { return deleted->done(); }));
    EndRun();
    SignedInPlayerAt(3);
    firebase().SignInFacebookToFirebase(kCredential, "fb-1");
    // The popup must not appear, so there is nothing to wait for but time.
    runner_->RunSeconds(1);
    // The login is still reported, with false because the account existed, even though its record
    // could not be read.
    EXPECT_EQ(logged_in_, std::vector<bool>{false});
    EXPECT_FALSE(firebase().OldDataLayer->gameObject()->activeSelf());
}

TEST_F(CloudAccountTest, OwnRecordListenersApplyAnotherDevicesChanges) {
    std::string id = SignedInPlayerAt(2);
    std::vector<int> requests;
    std::vector<std::string> invitations;
    int refusals = 0;
    // These callbacks capture locals of the test by reference, so they are removed again at its
    // end.
    FirebaseScript::OnFriendRequestReceived.Add(static_cast<const void*>(this), "t", [&](int n) { requests.push_back(n); });
    FirebaseScript::OnInvitationReceived.Add(static_cast<const void*>(this), "t",
                                             [&](std::string e) { invitations.push_back(e); });
    FirebaseScript::OnResponseReceived.Add(static_cast<const void*>(this), "t", [&] { ++refusals; });
    std::string record = "users/" + id + "/";

    WriteAsOtherDevice(record + "PendingRequests", "bob;bob;cy;");
    EXPECT_EQ(game().PendingRequests, "bob;bob;cy;");
    // The event carries the number of different senders: "bob;bob;cy;" has three entries but two
    // names, so 2.
    EXPECT_EQ(requests, std::vector<int>{2});

    WriteAsOtherDevice(record + "PlayerFriends", "dee;");
    EXPECT_EQ(game().PlayerFriends, "dee;");

    WriteAsOtherDevice(record + "ReceivedInvitation", "bob-Bob-blue;cy-Cy-purple;");
    // Of two waiting invitations only the last is announced. The field is then emptied in the
    // profile and in the cloud, which drops bob's as well.
    EXPECT_EQ(invitations, std::vector<std::string>{"cy-Cy-purple"});
    EXPECT_EQ(game().ReceivedInvitation, "");
    EXPECT_EQ(Node(record + "ReceivedInvitation"), "") << "the handled invitation stays in the cloud";

    WriteAsOtherDevice(record + "InvitationReponse", "yes");
    // "yes" does not raise the event; only the "no" below does, and that answer is cleared in both
    // places once handled.
    EXPECT_EQ(refusals, 0);
    WriteAsOtherDevice(record + "InvitationReponse", "no");
    EXPECT_EQ(refusals, 1);
    EXPECT_EQ(game().InvitationReponse, "");
    EXPECT_EQ(Node(record + "InvitationReponse"), "");

    // A restart gets them too: the profile keeps what the listeners copied.
    Restart();
    // EndRun cleared ready_events_, so this waits for the second run's own event.
    ASSERT_TRUE(RunUntil([&] { return !ready_events_.empty(); }));
    runner_->RunFrames(5);
    EXPECT_EQ(game().PendingRequests, "bob;bob;cy;");
    EXPECT_EQ(game().PlayerFriends, "dee;");
    FirebaseScript::OnFriendRequestReceived.Remove(static_cast<const void*>(this), "t");
    FirebaseScript::OnInvitationReceived.Remove(static_cast<const void*>(this), "t");
    FirebaseScript::OnResponseReceived.Remove(static_cast<const void*>(this), "t");
}

TEST_F(CloudAccountTest, TheProfilePushKeepsKeysOtherPlayersWroteSinceTheLastCopy) {
    std::string id = SignedInPlayerAt(2);
    std::string record = "users/" + id + "/";
    // Written by another player, with no listener on it: the profile still holds "".
    WriteAsOtherDevice(record + "SentRequests", "zed;");
    // And one whose listener report is still on its way when the save pushes.
    cloud_->database->set_value(record + "PendingRequests", "amy;");
    // No frame has run since the write above, so the profile still holds the old PendingRequests
    // when this save starts its push.
    game().coinsCount = 77;
    game().SaveDataLocally();
    runner_->RunFrames(5);
    auto node = Node("users/" + id);
    EXPECT_EQ(node["coinsCount"], 77);
    // A push of the whole profile would have put "" over "zed;".
    EXPECT_EQ(node["SentRequests"], "zed;");
    EXPECT_EQ(node["PendingRequests"], "amy;");
    // The exact size catches a push that drops keys or adds a stray one.
    EXPECT_EQ(node.size(), 30u);

    // A change the device made itself still goes out.
    game().SentRequests = "zed;amy;";
    game().SaveDataLocally();
    runner_->RunFrames(5);
    EXPECT_EQ(Node(record + "SentRequests"), "zed;amy;");
}

TEST_F(CloudAccountTest, ThePushTokenIsStoredAndCarriedByTheNextPush) {
    std::string id = SignedInPlayerAt(2);
    // The token arrives some frames after the start, so the test waits for it before it compares
    // anything.
    ASSERT_TRUE(RunUntil([&] { return !game().NotificationsToken.empty(); }));
    std::string token = game().NotificationsToken;
    EXPECT_EQ(platform_->store().get_string("NotificationsToken"), token);
    // A record applied later (here the new player's defaults again) keeps the device's token.
    game().GetDataFromCloud(PlayerData{});
    EXPECT_EQ(game().NotificationsToken, token);
    game().SaveDataLocally();
    runner_->RunFrames(3);
    EXPECT_EQ(Node("users/" + id + "/NotificationsToken"), token);
}

}  // namespace
}  // namespace quabon::testing
