// Account deletion from the side menu of the home screen, against quabon-server.
#include <gtest/gtest.h>

#include <httplib.h>

#include "../app/game_fixture.h"
#include "app/game_manager_script.h"
#include "app/paging_controller.h"
#include "app/ui_loading.h"
#include "app/ui_manageer.h"
#include "cloud_client.h"
#include "engine/scene_manager.h"
#include "engine/ui/input.h"
#include "engine/ui/screen.h"
#include "engine/ui/ui_system.h"
#include "platform/device/network_status.h"
#include "platform/image/image.h"
#include "server_process.h"
#include "engine/ui/input_field.h"
#include "social/cloud_services.h"
#include "social/delete_user_account.h"
#include "social/facebook_manager_script.h"
#include "social/firebase_script.h"
#include "social/social_login_dialog.h"

namespace {

using quabon::FirebaseScript;
using quabon::GameManagerScript;

// The same string goes into the server's configuration and into the header PushTo sends, so the
// two must stay equal for a push to be accepted.
constexpr const char* kSenderToken = "push-sender-token-for-tests-Hq7Lm2Vx9Pw4Rk8Zc1Nb6";

// Server options whose server.json is supplied whole, with write_config off. It repeats the three
// test keys and adds the push sender's token, which PushTo depends on.
ServerProcess::Options WithPushSender() {
    ServerProcess::Options options;
    options.write_config = false;
    options.files = {{"server.json", std::string("{\"level_generator_token\": \"") + ServerProcess::kTestToken +
                                         "\", \"dictionary_api_key\": \"" + ServerProcess::kTestDictionaryKey +
                                         "\", \"translation_api_key\": \"" + ServerProcess::kTestTranslationKey +
                                         "\", \"push_sender_token\": \"" + kSenderToken + "\"}\n"}};
    return options;
}

// A small valid PNG. The buffer is 4 * 4 pixels of 4 channels, 64 bytes, and each is 180, so the
// picture is one half-transparent grey.
platform::Bytes SomePicture() {
    platform::Image image;
    image.width = 4;
    image.height = 4;
    image.rgba.assign(4 * 4 * 4, 180);
    return platform::encode_png(image).value();
}

// A player of the server with some progress, a picture and a push registration, on the home screen.
class AccountDeletion : public ::testing::Test {
protected:
    // The server has to be up before SetUp boots the game, because Boot passes its URL on.
    AccountDeletion() : server_(WithPushSender()) {}

    // Brings a new player to a known state that the server also holds: level 9, 400 coins, the
    // name Ann and a picture. The tests compare against these values, so each one is confirmed to
    // have arrived or is set directly here before the test body starts.
    void SetUp() override {
        ui::Input::Reset();
        ui::Screen::SetSize(ui::Screen::kReferenceWidth, ui::Screen::kReferenceHeight);
        Boot();
        ASSERT_TRUE(RunFor([] {
            return FirebaseScript::Instance && !FirebaseScript::Instance->FirebaseID.empty() &&
                   engine::SceneManager::GetActiveScene().name() == "InGame";
        })) << "a new player signs in and starts on the first level";
        ASSERT_TRUE(RunFor([&] { return !game().NotificationsToken.empty(); })) << "the device registers for push";
        // Kept because a successful deletion replaces the ID in the game, and the tests still have
        // to ask the server about the old one.
        old_id_ = FirebaseScript::Instance->FirebaseID;
        push_token_ = game().NotificationsToken;
        game().Current_Level = 9;
        game().coinsCount = 400;
        game().PlayerName = "Ann";
        game().SavePlayerImage(SomePicture());
        game().StartRoutine(game().LoadScene("MainScene"));
        ASSERT_TRUE(RunFor([] { return static_cast<bool>(engine::GameObject::Find("UI_Manager")); }));
        // The name is saved over the network in its own time, so the record is polled until it
        // shows up. Without this a deletion could start before there was anything to delete.
        ASSERT_TRUE(RunFor([&] { return Record(old_id_).value("PlayerName", "") == "Ann"; })) << Record(old_id_).dump();
        ASSERT_EQ(Picture(old_id_), 200) << "the picture reached the server";
        Settle(1);
        // Belongs to the scene just loaded. Whoever loads the home screen again has to look it up
        // again, as DeleteAndComeBack does.
        menu_ = engine::GameObject::Find("UI_Manager")->GetComponent<quabon::UI_Manageer>();
    }
    // The UI system was built on the run's engine, so it goes first.
    void TearDown() override {
        ui_.reset();
        run_.reset();
        ui::Input::Reset();
    }

    // Starts the game, or restarts it when called again. The data directory and the server stay
    // the same between calls, so a second call behaves like closing and reopening the game on one
    // device.
    void Boot() {
        ui_.reset();
        run_.reset();
        // Set only while the run is constructed and removed right after, so the address doesn't
        // leak into later tests of the same process.
        setenv("QUABON_SETTING_CLOUD_HOST", server_.url().c_str(), 1);
        run_ = std::make_unique<GameRun>(dir_.path(), "http://127.0.0.1:9", "server");
        unsetenv("QUABON_SETTING_CLOUD_HOST");
        // The UI system is in place before Start, so the first scene already finds it.
        ui_ = std::make_unique<ui::UISystem>(run_->runner->engine());
        run_->Start();
    }

    // Steps the game until the condition holds or the time is up. The limit is real time and not
    // game time, since the server answers from a process of its own. The short sleep gives that
    // process room to run.
    bool RunFor(const std::function<bool()>& condition, double seconds = 20) {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (std::chrono::steady_clock::now() < deadline) {
            if (condition()) return true;
            run_->runner->Step();
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        // One last look, for a condition that came true in the final step.
        return condition();
    }
    void Settle(double seconds = 0.5) { run_->runner->RunSeconds(seconds); }
    // Taps the middle of an object as a finger would: its canvas position is turned into screen
    // coordinates, then down and up are handled in separate steps. Whatever lies on top at that
    // point receives the tap.
    void Tap(const engine::GameObject& object) {
        auto p = object.transform()->position();
        auto at = ui::Screen::CanvasToScreen({p.x, p.y});
        ui::Input::QueuePointer(1, ui::PointerPhase::Down, at);
        run_->runner->Step();
        ui::Input::QueuePointer(1, ui::PointerPhase::Up, at);
        run_->runner->Step();
    }
    void Tap(const engine::Ref<ui::Button>& button) { Tap(*button->gameObject()); }

    // Side menu, Delete Account, Delete, then "confirm" typed into the field.
    quabon::DeleteUserAccount& OpenConfirmation() {
        // The side menu must be open before its delete button can be tapped; each Settle lets the
        // previous panel finish moving, since Tap aims at where the object is now.
        Tap(*menu_->Swiper->MenuTopBar->gameObject());
        Settle();
        Tap(menu_->DeleteAccountAndroid);
        Settle();
        auto dialog = menu_->DeleteAcountPopup->GetComponent<quabon::DeleteUserAccount>();
        EXPECT_TRUE(dialog);
        EXPECT_FLOAT_EQ(dialog->CautionMessage->transform()->localScale().x, 1);
        Tap(dialog->Delete);
        Settle();
        EXPECT_FLOAT_EQ(dialog->DeleteMessage->transform()->localScale().x, 1);
        // The final button stays disabled until the word is typed, which the check after the
        // typing confirms.
        EXPECT_FALSE(dialog->PermanetDelete->interactable());
        // The tap gives the field the focus, without which the queued text would have nowhere to
        // go.
        Tap(*dialog->InputTxt->gameObject());
        ui::Input::QueueText("confirm");
        run_->runner->Step();
        EXPECT_TRUE(dialog->PermanetDelete->interactable());
        // The dialog lives in the home scene, so the reference must not be used after Refresh has
        // led to another scene.
        return *dialog;
    }

    // Deletes the account from the side menu and comes back to the home screen as the new player.
    void DeleteAndComeBack() {
        // Runs the whole round trip: confirm, wait for the success panel, refresh into the first
        // level, then load the home screen again. The caller ends up with a new player and default
        // values, for example 50 coins.
        auto& dialog = OpenConfirmation();
        Tap(dialog.PermanetDelete);
        ASSERT_TRUE(RunFor([&] { return Scale(dialog.ResponseDeletedMessage) == 1; }));
        Tap(dialog.Refresh);
        // The scene's name alone is not enough: the level must also report itself loaded before
        // another scene load is started.
        ASSERT_TRUE(RunFor([&] { return engine::SceneManager::GetActiveScene().name() == "InGame" && game().IsGameSceneLoaded; }));
        Settle(1);
        game().StartRoutine(game().LoadScene("MainScene"));
        ASSERT_TRUE(RunFor([] { return static_cast<bool>(engine::GameObject::Find("UI_Manager")); }));
        Settle(1);
        // The old menu went with its scene, so the pointer is taken from the new one.
        menu_ = engine::GameObject::Find("UI_Manager")->GetComponent<quabon::UI_Manageer>();
    }
    // Registers a user with the social network through the admin call. The password is the name
    // plus "-secret"; Connect and the reward test build it by the same rule, so a change here has
    // to be made there too.
    std::string AddSocialUser(const std::string& name) {
        CloudClient admin(server_.port());
        admin.token = server_.AdminToken();
        EXPECT_EQ(admin.Post("/social/admin/add-user", {{"name", name}, {"password", name + "-secret"}}).status, 200) << name;
        return name + "-secret";
    }
    void Type(const engine::Ref<ui::InputField>& field, const std::string& text) {
        Tap(*field->gameObject());
        ui::Input::QueueText(text);
        run_->runner->Step();
    }
    // Side menu, the connect popup, Connect, and the social network's log-in as `name`; the coins
    // and the counter's text once the reward has had its time.
    std::pair<int, std::string> Connect(const std::string& name) {
        Tap(*menu_->Swiper->MenuTopBar->gameObject());
        Settle();
        EXPECT_TRUE(menu_->Menu_Facebook_Button->gameObject()->activeInHierarchy()) << "the connect button is offered";
        Tap(menu_->Menu_Facebook_Button);
        Settle();
        Tap(menu_->ConnectToFacebookBtn);
        auto dialog = quabon::FacebookManagerScript::Instance->LoginDialog;
        EXPECT_TRUE(dialog->IsOpen());
        Settle();
        Type(dialog->NameField, name);
        Type(dialog->PasswordField, name + "-secret");
        Tap(dialog->LogInButton);
        EXPECT_TRUE(RunFor([&] { return !dialog->IsOpen(); })) << name << " logs in";
        // Closing the dialog only ends the log-in. The hidden connect button shows that the
        // account is linked, and the popup layer goes after that, so the three waits follow this
        // order.
        EXPECT_TRUE(RunFor([&] { return !menu_->Menu_Facebook_Button->gameObject()->activeSelf(); })) << name << " is connected";
        EXPECT_TRUE(RunFor([&] { return !menu_->FacebookPopUPLayer->gameObject()->activeSelf(); }));
        // The counter's text is read as well as the number, so the coin animation needs time to
        // finish.
        Settle(5);
        return {game().coinsCount, menu_->CoinsTxtFB->text()};
    }

    // The coins of the player's own record on the server, as the game reads them; -1 unread.
    int OwnCoins() {
        // Shared with the callback, which may still arrive after the wait below has timed out and
        // this function has returned. Empty means no answer yet; a failed read or a value that
        // isn't an integer becomes -1.
        auto coins = std::make_shared<std::optional<int>>();
        quabon::CloudServices::Database()->get_value("users/" + FirebaseScript::Instance->FirebaseID + "/coinsCount")
            ->then([coins](const services::CloudDatabase::ValueResult& value) {
                *coins = value && value->is_number_integer() ? value->get<int>() : -1;
            });
        RunFor([&] { return coins->has_value(); });
        return coins->value_or(-1);
    }
    // As another player reads it: the record's public part, empty when there is no record.
    nlohmann::json Record(const std::string& uid) {
            // A separate client signs in for each read, so the answer doesn't depend on the game's
            // own session or on anything it has cached.
            CloudClient reader(server_.port());
        reader.SignIn();
        auto answer = reader.Post("/cloud/db/get", {{"path", "users/" + uid}});
        // A failed call gives the same empty object as a missing record, which lets callers poll
        // with value() and a default.
        if (answer.status != 200 || !answer.body.is_object()) return nlohmann::json::object();
        auto value = answer.body.value("value", nlohmann::json());
        return value.is_object() ? value : nlohmann::json::object();
    }
    // Returns the bare HTTP status: 200 when the picture is there, 404 when it is gone and 0 when
    // the server didn't answer.
    int Picture(const std::string& uid) {
        CloudClient reader(server_.port());
        reader.SignIn();
        return reader.Post("/cloud/files/get", {{"path", "Image/" + uid}}).status;
    }
    // How many live connections a push to the token reached; -1 when the server knows no such token.
    int PushTo(const std::string& token) {
        httplib::Client client("127.0.0.1", server_.port());
        // Authorised by the sender's token and not by a player's, since pushes come from outside
        // the game.
        auto answer = client.Post("/cloud/push/send", {{"Authorization", std::string("Bearer ") + kSenderToken}},
                                  nlohmann::json{{"token", token}, {"data", nlohmann::json::object()}}.dump(), "application/json");
        // No answer at all also counts as -1, so a caller waiting for 1 or more simply keeps
        // trying.
        if (!answer || answer->status != 200) return -1;
        return nlohmann::json::parse(answer->body).value("delivered", 0);
    }
    // The dialog's panels are shown and hidden by scale: 1 is fully open and 0 closed.
    static float Scale(const engine::Ref<engine::GameObject>& panel) { return panel->transform()->localScale().x; }
    GameManagerScript& game() { return *GameManagerScript::Instance; }

    // Declared first and so destroyed last: the server and then the directory outlive the game
    // that uses them.
    ServerProcess server_;
    TempDir dir_;
    std::unique_ptr<GameRun> run_;
    std::unique_ptr<ui::UISystem> ui_;
    engine::Ref<quabon::UI_Manageer> menu_;
    std::string old_id_, push_token_;
};

// Follows one deletion through the server, the device, the first level and a restart.
TEST_F(AccountDeletion, TakesTheAccountRecordPictureAndPushRegistrationAndTheNextStartIsANewPlayer) {
    // Proves the token was registered, so that the later push says something about the new player.
    ASSERT_GE(PushTo(push_token_), 1) << "the device's registration stands before the deletion";
    auto& dialog = OpenConfirmation();
    Tap(dialog.PermanetDelete);
    ASSERT_TRUE(RunFor([&] { return Scale(dialog.ResponseDeletedMessage) == 1; }));
    EXPECT_EQ(Scale(dialog.ResponseNotDeletedMessage), 0);
    EXPECT_EQ(Scale(dialog.DeleteMessage), 0);

    // On the server nothing of the old account is left.
    EXPECT_EQ(Record(old_id_), nlohmann::json::object()) << "the record is gone and nothing wrote it again";
    EXPECT_EQ(Picture(old_id_), 404);

    // The device holds a new player, whose record is the default one.
    const std::string new_id = FirebaseScript::Instance->FirebaseID;
    // The deletion has already signed a new player in by the time the success panel is open.
    EXPECT_NE(new_id, old_id_);
    EXPECT_EQ(game().Current_Level, 1);
    EXPECT_EQ(game().coinsCount, 50);
    EXPECT_TRUE(game().PlayerImage.empty());
    EXPECT_FALSE(std::filesystem::exists(dir_.path() / GameManagerScript::AvatarFileName()));
    // The default "unread" tells the cases apart: a missing record would give that word, while the
    // new player's record gives an empty name.
    EXPECT_EQ(Record(new_id).value("PlayerName", "unread"), "");
    // The device's push registration went with the old account and now names the new player,
    // whose live connection a push reaches.
    EXPECT_TRUE(RunFor([&] { return PushTo(push_token_) >= 1; }));

    // The fresh start plays the first level, as for any new player.
    Tap(dialog.Refresh);
    ASSERT_TRUE(RunFor([&] { return engine::SceneManager::GetActiveScene().name() == "InGame" && game().IsGameSceneLoaded; }));
    Settle(2);
    EXPECT_FALSE(game().Loader->LoadingPlanets->activeInHierarchy()) << "the loading planets went with the load";

    // The next start is the new player, not the deleted one.
    Boot();
    // The ID must come from what the device stored, so it is compared with new_id and not just
    // checked for being present.
    ASSERT_TRUE(RunFor([] { return FirebaseScript::Instance && !FirebaseScript::Instance->FirebaseID.empty(); }));
    EXPECT_EQ(FirebaseScript::Instance->FirebaseID, new_id);
    ASSERT_TRUE(RunFor([] { return engine::SceneManager::GetActiveScene().name() == "InGame"; }));
    EXPECT_EQ(game().Current_Level, 1);
    // Asked again because a restart could have saved leftovers of the old profile.
    EXPECT_EQ(Record(old_id_), nlohmann::json::object());
}

TEST_F(AccountDeletion, AFailureKeepsTheProfileOnTheDeviceAndInTheCloudAndRetryDeletes) {
    auto& dialog = OpenConfirmation();
    // Stopped only after the dialog is open, so the deletion request is the call that fails.
    server_.Stop();
    Tap(dialog.PermanetDelete);
    ASSERT_TRUE(RunFor([&] { return Scale(dialog.ResponseNotDeletedMessage) == 1; }));
    EXPECT_EQ(Scale(dialog.ResponseDeletedMessage), 0);
    // Nothing on the device may be cleared before the server has confirmed the deletion; ID,
    // level, coins and picture all stand for that.
    EXPECT_EQ(FirebaseScript::Instance->FirebaseID, old_id_);
    EXPECT_EQ(game().Current_Level, 9) << "nothing was reset";
    EXPECT_EQ(game().coinsCount, 400);
    EXPECT_EQ(game().PlayerImage, "SavedLocally");

    // Back online, the next save pushes the kept profile: the cloud record is whole.
    server_.Restart();
    game().SaveDataLocally();
    ASSERT_TRUE(RunFor([&] { return Record(old_id_).value("PlayerName", "") == "Ann"; })) << Record(old_id_).dump();

    // Retry asks for no word and deletes.
    dialog.InputTxt->SetText("");
    // The field was emptied just above, so this shows that Retry doesn't depend on the typed word.
    Tap(dialog.Retry);
    ASSERT_TRUE(RunFor([&] { return Scale(dialog.ResponseDeletedMessage) == 1; }));
    EXPECT_NE(FirebaseScript::Instance->FirebaseID, old_id_);
    EXPECT_EQ(Record(old_id_), nlohmann::json::object());
}

// The connect reward is the social-network account's, once: not again after a deletion, nor from
// another device, while an account never paid gets it on a device that was paid before.
TEST_F(AccountDeletion, TheConnectRewardIsPaidOncePerSocialNetworkAccount) {
    AddSocialUser("ana");
    AddSocialUser("ben");
    // The reward is 250: 400 + 250 = 650 here, and 50 + 250 = 300 for ben below.
    EXPECT_EQ(Connect("ana"), std::make_pair(650, std::string("650$"))) << "400 coins and the reward";
    EXPECT_FALSE(menu_->CoinsForFacebook->activeSelf()) << "the flying coins are done";
    // Read from the server, because the deletion that follows would wipe a balance held only on
    // the device.
    ASSERT_TRUE(RunFor([&] { return OwnCoins() == 650; })) << "the paid coins are saved at once";

    DeleteAndComeBack();
    ASSERT_EQ(game().coinsCount, 50);
    EXPECT_EQ(Connect("ana"), std::make_pair(50, std::string("50$"))) << "the same social account is not paid twice";
    EXPECT_FALSE(menu_->CoinsForFacebook->activeSelf()) << "no coins fly for a reward not paid";

    DeleteAndComeBack();
    // Ben stays linked to the game's current account from here on, which the refusal further down
    // relies on.
    EXPECT_EQ(Connect("ben"), std::make_pair(300, std::string("300$"))) << "an account never paid is paid on this device";

    // Another device linked with a paid account is refused; one never paid is paid once.
    auto claim = [&](CloudClient& device, const std::string& name) {
        CloudClient network(server_.port());
        auto token = network.Post("/social/login", {{"name", name}, {"password", name + "-secret"}}).body.value("access_token", "");
        nlohmann::json credential = {{"provider", "facebook"}, {"access_token", token}};
        // The link's answer is not checked: the reward call decides, and cleo's second round links
        // an account that is linked already.
        device.Post("/cloud/auth/link", credential);
        return device.Post("/cloud/auth/connect-reward", credential);
    };
    AddSocialUser("cleo");
    CloudClient other(server_.port());
    ASSERT_TRUE(other.SignIn());
    EXPECT_EQ(claim(other, "ben").status, 409) << "ben's social account belongs to the game's account";
    // Ana's game account was deleted, so she can be linked again, but the payment is still
    // remembered.
    auto ana = claim(other, "ana");
    EXPECT_EQ(ana.status, 200);
    // The default is the opposite of what is expected, so an answer without the field fails.
    EXPECT_EQ(ana.body.value("paid", true), false);
    CloudClient third(server_.port());
    ASSERT_TRUE(third.SignIn());
    for (bool first : {true, false}) {
        // The first round expects paid to be true and the second false, with the default reversed
        // each time.
        auto cleo = claim(third, "cleo");
        EXPECT_EQ(cleo.status, 200);
        EXPECT_EQ(cleo.body.value("paid", !first), first);
    }
}

}  // namespace
