// The experience bar's picture of a player connected to the social network, against quabon-server:
// connected from the home screen's side menu, the player's social picture is downloaded, shown in the
// experience popup, and saved as the player's picture.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "../app/game_fixture.h"
#include "app/game_manager_script.h"
#include "app/paging_controller.h"
#include "app/ui_manageer.h"
#include "cloud_client.h"
#include "engine/resources.h"
#include "engine/scene_manager.h"
#include "engine/ui/input.h"
#include "engine/ui/input_field.h"
#include "engine/ui/screen.h"
#include "engine/ui/ui_system.h"
#include "platform/image/image.h"
#include "rewards/xp_bar.h"
#include "server_process.h"
#include "social/facebook_manager_script.h"
#include "social/firebase_script.h"
#include "social/social_login_dialog.h"
#include "social_command.h"

namespace {

using quabon::FirebaseScript;
using quabon::GameManagerScript;

// The sides differ, so the size check at the end would also notice a picture with width and height
// swapped.
constexpr int kPictureWidth = 8, kPictureHeight = 6;

// A player past the first levels on the home screen, with a social-network account to connect.
class XpBarPicture : public ::testing::Test {
protected:
    void SetUp() override {
        ui::Input::Reset();
        ui::Screen::SetSize(ui::Screen::kReferenceWidth, ui::Screen::kReferenceHeight);
        // The variable points the game at this test's server and is set only while GameRun is
        // built. Removing it straight afterwards keeps it from reaching later tests in the same
        // process.
        setenv("QUABON_SETTING_CLOUD_HOST", server_.url().c_str(), 1);
        run_ = std::make_unique<GameRun>(dir_.path(), "http://127.0.0.1:9", "server");
        unsetenv("QUABON_SETTING_CLOUD_HOST");
        ui_ = std::make_unique<ui::UISystem>(run_->runner->engine());
        run_->Start();
        // The first start ends in the level scene, and the player has no id until the server has
        // given one; the test needs both before it can go on to the home screen.
        ASSERT_TRUE(RunFor([] {
            return FirebaseScript::Instance && !FirebaseScript::Instance->FirebaseID.empty() &&
                   engine::SceneManager::GetActiveScene().name() == "InGame";
        }));
        game().Current_Level = 9;
        GoHome();
    }
    // The UI system was built on the run's engine, so it has to go before the run does.
    void TearDown() override {
        ui_.reset();
        run_.reset();
        ui::Input::Reset();
    }

    // A social account made on the server's command line, with a green picture or none.
    std::string AddAccount(const std::string& name, bool with_picture) {
        std::vector<std::string> words{"add-user", name};
        if (with_picture) {
            platform::Image image;
            image.width = kPictureWidth;
            image.height = kPictureHeight;
            // Four bytes are added per pixel in the order red, green, blue, alpha, which makes
            // byte 1 of the whole picture the first pixel's green, 200.
            for (int i = 0; i < kPictureWidth * kPictureHeight; ++i) image.rgba.insert(image.rgba.end(), {20, 200, 40, 255});
            const auto file = dir_.path() / "picture.png";
            const auto png = platform::encode_png(image).value();
            // The stream is a temporary, so the file is flushed and closed at the end of this
            // statement, before the command below reads it.
            std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
            words.insert(words.end(), {"--picture", file.string()});
        }
        auto [status, out] = SocialCommand(server_, words);
        EXPECT_EQ(status, 0) << out;
        // This function returns a value and so cannot use ASSERT; the tests check for an empty
        // password themselves.
        return PrintedPassword(out);
    }

    // Side menu, the social-network entry, Connect, then the log-in dialog filled in.
    void Connect(const std::string& name, const std::string& password) {
        // Each tap is followed by half a second of running, so that the next button is there to be
        // hit. A failed ASSERT in here ends only this helper, not the test that called it.
        auto menu = Menu();
        Tap(*menu->Swiper->MenuTopBar->gameObject());
        Settle();
        Tap(*menu->Menu_Facebook_Button->gameObject());
        Settle();
        Tap(*menu->ConnectToFacebookBtn->gameObject());
        Settle();
        auto dialog = quabon::FacebookManagerScript::Instance->LoginDialog;
        ASSERT_TRUE(dialog && dialog->IsOpen());
        dialog->NameField->SetText(name);
        dialog->PasswordField->SetText(password);
        Tap(*dialog->LogInButton->gameObject());
        ASSERT_TRUE(RunFor([] { return quabon::FacebookManagerScript::LoggedIn() && !FirebaseScript::Instance->FirebaseID.empty(); }));
        // Being logged in is not the end of it: requests may still be under way, and the home
        // screen should not be reloaded in the middle of them.
        ASSERT_TRUE(RunFor([&] { return run_->session->platform().http().in_flight() == 0; }));
    }

    // The home screen loaded again, as coming back from a level does.
    void GoHome() {
        game().StartRoutine(game().LoadScene("MainScene"));
        ASSERT_TRUE(RunFor([] { return static_cast<bool>(engine::GameObject::Find("UI_Manager")); }));
        Settle(1);
    }

    // The bar is found anew on each call. GoHome loads the scene again, so a reference taken
    // before it would belong to the earlier screen.
    engine::Ref<quabon::XpBar> Bar() { return Menu()->XP; }
    engine::Ref<quabon::UI_Manageer> Menu() { return engine::GameObject::Find("UI_Manager")->GetComponent<quabon::UI_Manageer>(); }
    // The picture a sprite shows, when it is one made at run time.
    static std::shared_ptr<const platform::Image> PictureOf(const ui::Image& image) {
        // The lookup goes by the sprite's name and gives null when nothing is found under it.
        auto sprite = engine::Resources::Load<platform::Sprite>(image.sprite().name);
        return sprite ? sprite->texture : nullptr;
    }

    // The limit is in real time, because the answers come from another process. The condition is
    // tested before each step, so one that already holds costs no frame, and once more after the
    // deadline, so a change made by the last step still counts.
    bool RunFor(const std::function<bool()>& condition, double seconds = 20) {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (std::chrono::steady_clock::now() < deadline) {
            if (condition()) return true;
            run_->runner->Step();
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        return condition();
    }
    void Settle(double seconds = 0.5) { run_->runner->RunSeconds(seconds); }
    // Press and release go into separate steps, so that the UI sees the pointer go down in one
    // frame and up in a later one. The object's position is in canvas units and has to be
    // converted to screen units first.
    void Tap(const engine::GameObject& object) {
        auto p = object.transform()->position();
        auto at = ui::Screen::CanvasToScreen({p.x, p.y});
        ui::Input::QueuePointer(1, ui::PointerPhase::Down, at);
        run_->runner->Step();
        ui::Input::QueuePointer(1, ui::PointerPhase::Up, at);
        run_->runner->Step();
    }
    // Asks as a newly signed-in client, not as the player, and returns the HTTP status: 200 means
    // the server has a file for that id.
    int StoredPicture(const std::string& uid) {
        CloudClient reader(server_.port());
        reader.SignIn();
        return reader.Post("/cloud/files/get", {{"path", "Image/" + uid}}).status;
    }
    GameManagerScript& game() { return *GameManagerScript::Instance; }

    // Members are destroyed in reverse order, so the server and the folder outlive the game that
    // uses them.
    ServerProcess server_;
    TempDir dir_;
    std::unique_ptr<GameRun> run_;
    std::unique_ptr<ui::UISystem> ui_;
};

TEST_F(XpBarPicture, AConnectedPlayersSocialPictureIsShownInTheBarAndSaved) {
    const std::string password = AddAccount("ana", true);
    ASSERT_FALSE(password.empty());
    ASSERT_TRUE(Bar());
    // The picture shown before connecting is noted by name, to be compared with the one shown
    // afterwards.
    const std::string helmet = Bar()->PersonalImage->sprite().name;
    Connect("ana", password);
    GoHome();
    ASSERT_TRUE(RunFor([&] { return game().PlayerImage == "SavedLocally"; })) << "the picture was never saved";

    // Opened from the top bar, the experience popup shows the account's picture.
    auto bar = Bar();
    Tap(*Menu()->Swiper->XpTopBar->gameObject());
    Settle(1);
    ASSERT_TRUE(bar->gameObject()->activeInHierarchy());
    EXPECT_NE(bar->PersonalImage->sprite().name, helmet);
    auto picture = PictureOf(*bar->PersonalImage);
    ASSERT_TRUE(picture) << "the bar shows " << bar->PersonalImage->sprite().name;
    EXPECT_EQ(picture->width, kPictureWidth);
    EXPECT_EQ(picture->height, kPictureHeight);
    // Byte 1 is the first pixel's green, which AddAccount set to 200.
    EXPECT_EQ(picture->rgba[1], 200) << "not the account's green picture";
    // The upload is waited for separately, as the picture being saved on the device does not show
    // that it has reached the server.
    ASSERT_TRUE(RunFor([&] { return StoredPicture(FirebaseScript::Instance->FirebaseID) == 200; })) << "never uploaded";
}

TEST_F(XpBarPicture, AnAccountWithoutAPictureKeepsTheHelmet) {
    const std::string password = AddAccount("bo", false);
    ASSERT_FALSE(password.empty());
    const std::string helmet = Bar()->PersonalImage->sprite().name;
    Connect("bo", password);
    GoHome();
    // Nothing marks the moment when a picture fails to arrive, so the game simply runs for two
    // seconds before its absence is checked.
    Settle(2);
    EXPECT_NE(game().PlayerImage, "SavedLocally");
    EXPECT_EQ(Bar()->PersonalImage->sprite().name, helmet);
    EXPECT_FALSE(PictureOf(*Bar()->PersonalImage));
}

}  // namespace
