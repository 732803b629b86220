// Draws the social network's log-in dialog: social_screenshot OUT_DIR.
#include <cstdio>
#include <filesystem>

#include "app/app_language.h"
#include "app/game_platform.h"
#include "app/scenes/scene_parts.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"
#include "platform/platform_services.h"
#include "services/social/remote_social_network.h"
#include "social/cloud_services.h"
#include "social/facebook_manager_script.h"
#include "social/social_login_dialog.h"
#include "tools/common/offscreen_shot.h"

// Opens the log-in dialog on a headless canvas and saves it in four states: empty, filled in, with
// the wrong log-in message, and reopened in Arabic. Simulated time is run before each picture, and
// a failed save makes the exit code 1.
int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: social_screenshot OUT_DIR\n");
        return 2;
    }
    const std::filesystem::path out = argv[1];
    std::filesystem::create_directories(out);
    auto data_dir = std::filesystem::temp_directory_path() / "social_screenshot";
    // Starting from an empty data directory keeps anything stored by an earlier run out of the
    // pictures.
    std::filesystem::remove_all(data_dir);
    platform::PlatformOptions options;
    options.data_dir = data_dir;
    options.headless = true;
    auto services = platform::PlatformServices::open(options);
    if (!services.ok()) return 1;
    quabon::GamePlatform::Set(services.value().get());
    // Nothing is asked of the network: only the dialog is drawn.
    services::RemoteSocialNetwork network("http://127.0.0.1:9", services.value()->http(), services.value()->secure_store());
    quabon::CloudServices::SetSocial(nullptr, &network);

    tools::OffscreenShot shot;
    if (!shot.ok()) return 1;
    shot.AddGameManager();
    auto canvas = quabon::MakeCanvasObject("GameManager", 100);
    auto manager = canvas->AddComponent<quabon::FacebookManagerScript>();
    quabon::BuildSocialLoginDialog(*manager, *canvas);
    manager->Initialize();
    shot.run.Step();
    shot.ui.SetPainter(&shot.painter);
    // Runs 0.4 simulated seconds so that the last change is drawn, then saves the frame; returns
    // false after printing the error.
    auto shoot = [&](const char* name) {
        shot.run.RunSeconds(0.4);
        std::string error = shot.renderer.save_png((out / name).string());
        if (!error.empty()) std::fprintf(stderr, "%s: %s\n", name, error.c_str());
        return error.empty();
    };
    quabon::FacebookManagerScript::LogIn();
    bool ok = shoot("social_login_empty.png");
    auto dialog = manager->LoginDialog;
    dialog->NameField->SetText("ana.social");
    dialog->PasswordField->SetText("secret-pw");
    // The call stands before `&& ok` so that it is made even after an earlier failure, and every
    // picture is tried.
    ok = shoot("social_login_filled.png") && ok;
    // The message is set directly on the dialog, so no log-in attempt has to fail first.
    quabon::SetLocalizedText(dialog->Message, "SocialLoginWrong");
    ok = shoot("social_login_wrong.png") && ok;
    dialog->CancelOnClick();
    shot.run.RunSeconds(0.4);
    // The language changes while the dialog is closed, and the LogIn below opens it again under
    // the new one.
    services.value()->localization().set_language("ar");
    quabon::FacebookManagerScript::LogIn();
    ok = shoot("social_login_ar.png") && ok;
    shot.ui.SetPainter(nullptr);
    // The network and the services are owned by this function, so the global pointers to them are
    // cleared before they are destroyed.
    quabon::CloudServices::SetSocial(nullptr, nullptr);
    quabon::GamePlatform::Set(nullptr);
    return ok ? 0 : 1;
}
