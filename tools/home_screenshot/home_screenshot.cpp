// Draws the home screen of the player in a data folder, optionally in another app language, with
// a planet's map open or with one of the menus open, into a PNG:
//   home_screenshot OUT.png DATA_DIR [PLANET|-] [LANGUAGE|-] [VIEW]
// VIEW: menu, settings (the menu with music off and notifications on), profile, exit, locked
// (the online page of a player below its unlock level), rate, friends and requests (the friends
// screen's two tabs with sample players), leaderboard (sample players with pictures), facebook
// (the connect popup), online (the online page with its greeting and streak track), vs (the
// matching screen against the computer opponent), name (the online page's name prompt), prize (a
// streak chest's prize view), tutorial and tutorialdemo (the online tutorial's first page, and its
// carousel demonstration), picker (the word-length picker on 7 letters), friendpicker (the friend
// picker with sample friends), invitation (a friend's game invitation), rejection (the friend did not come).
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "app/game_manager_script.h"
#include "app/game_platform.h"
#include "app/game_session.h"
#include "app/ui_manageer.h"
#include "app/paging_controller.h"
#include "app/exit_game.h"
#include "engine/game_object.h"
#include "engine/headless_runner.h"
#include "engine/log.h"
#include "engine/ui/screen.h"
#include "engine/resources.h"
#include "engine/ui/ui_system.h"
#include "platform/image/image.h"
#include "social/firebase_script.h"
#include "social/friend_requests_script.h"
#include "social/friends_list_script.h"
#include "social/leader_board_script.h"
#include "online/photon_lobby.h"
#include "online/online_tutorial.h"
#include "online/online_ui_script.h"
#include "online/choose_difficulty_script.h"
#include "online/choose_friend_pop_up_script.h"
#include "online/online_invitation_rejection.h"
#include "online/round_invitation_script.h"
#include "platform/draw/offscreen_renderer.h"
#include "platform/draw/sprite_catalogue.h"
#include "platform/draw/ui_painter.h"

namespace {

using Summaries = quabon::CloneableDictionary<std::string, quabon::PlayerInfo>;

// A picture of one colour with a lighter disc, cached as the player's cloud picture.
void SamplePicture(const std::string& uri, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    auto image = std::make_shared<platform::Image>();
    image->width = image->height = 64;
    image->rgba.resize(64 * 64 * 4);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            bool disc = (x - 32) * (x - 32) + (y - 26) * (y - 26) < 14 * 14 || (y > 44 && std::abs(x - 32) < 22);
            std::uint8_t* p = &image->rgba[(y * 64 + x) * 4];
            p[0] = disc ? 255 : r, p[1] = disc ? 240 : g, p[2] = disc ? 220 : b, p[3] = 255;
        }
    std::string name = "Runtime/Sample/" + uri;
    engine::Resources::Register<platform::Sprite>(
        name, std::make_shared<const platform::Sprite>(platform::make_sprite(image)));
    if (quabon::FirebaseScript::Instance) quabon::FirebaseScript::Instance->UsersSprites[uri] = ui::Sprite(name);
}

std::shared_ptr<Summaries> SamplePlayers() {
    const char* names[] = {"Nova", "Orion", "Lyra", "Vega", "Altair", "Deneb", "Rigel", "Sirius", "", "Capella",
                           "Mira", "Polaris"};
    auto players = std::make_shared<Summaries>();
    for (int i = 0; i < 12; ++i) {
        std::string id = "user" + std::string(1, static_cast<char>('a' + i));
        quabon::PlayerInfo info;
        info.PlayerName = names[i];
        info.PlayerScore = 5200 - i * 370;
        info.PlayerImage = i % 4 == 3 ? "" : "pic-" + id;
        info.PhotonID = "photon-" + id;
        if (!info.PlayerImage.empty())
            SamplePicture(info.PlayerImage, static_cast<std::uint8_t>(60 + i * 15), static_cast<std::uint8_t>(90 + (i * 37) % 120),
                          static_cast<std::uint8_t>(200 - i * 10));
        players->emplace(id, info);
    }
    return players;
}

// The friends screen as the online page opens it, with friends, a pending request and requesters.
void OpenFriends(quabon::UI_Manageer& menu, engine::HeadlessRunner& run, bool requests) {
    auto& game = *quabon::GameManagerScript::Instance;
    game.UsersDetails = SamplePlayers();
    game.PlayerFriends = "usera;userb;userc;";
    game.SentRequests = "userd;";
    game.PendingRequests = "usere;userf;useri;";
    menu.BarStatus(false);
    menu.FriendPanel->gameObject()->SetActive(true);
    menu.FriendPanel->transform()->SetLocalScale({1, 1, 1});
    quabon::PhotonLobby::OnListIsReady.Raise(quabon::FriendStatusList{{"photon-usera", true}, {"photon-userb", false}, {"photon-userc", true}});
    auto requests_tab = menu.FriendPanel->RequestsPanel->GetComponent<quabon::FriendRequestsScript>();
    if (requests) menu.FriendPanel->ControlFriendsLayout(false);
    requests_tab->GetRequests(game.UsersDetails);
    run.RunSeconds(0.5);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: home_screenshot OUT.png DATA_DIR [PLANET|-] [LANGUAGE|-] [VIEW]\n");
        return 2;
    }
    engine::Log::set_min_level(engine::LogLevel::Error);
    quabon::GameSession::Options options;
    options.data_dir = argv[2];
    options.offline = true;
    auto session = quabon::GameSession::Open(options);
    if (!session) {
        std::fprintf(stderr, "%s\n", session.error().message.c_str());
        return 1;
    }
    auto catalogue = std::make_shared<draw::SpriteCatalogue>();
    catalogue->load_file(std::string(QUABON_SOURCE_DIR) + "/data/sprites/catalogue.json");
    draw::OffscreenRenderer renderer(540, 960, catalogue);
    if (!renderer.ok()) return 1;
    ui::Screen::SetSize(540, 960);
    engine::HeadlessRunner run;
    ui::UISystem ui(run.engine());
    draw::UiPainter painter(renderer);
    (*session)->Start();
    if (!run.RunUntil([] { return static_cast<bool>(engine::GameObject::Find("UI_Manager")); }, 3000)) {
        std::fprintf(stderr, "the home screen did not open (is the player past level 5?)\n");
        return 1;
    }
    run.RunSeconds(0.5);
    if (argc > 4 && std::string(argv[4]) != "-") {
        quabon::GameManagerScript::Instance->SetAppLang(argv[4]);
        (*session)->platform().localization().set_language(argv[4]);
    }
    std::string planet = argc > 3 ? argv[3] : "-";
    auto menu = engine::GameObject::Find("UI_Manager")->GetComponent<quabon::UI_Manageer>();
    if (planet != "-") menu->OpenPlanetMap(planet);
    run.RunSeconds(2);
    std::string view = argc > 5 ? argv[5] : "";
    double wait = 1.5;
    if (view == "menu" || view == "settings" || view == "profile" || view == "rate") {
        menu->Show_Menu_Animation();
        run.RunSeconds(1);
    }
    if (view == "settings") {
        menu->Music();
        menu->Notification();
    } else if (view == "profile") {
        menu->ShowPlayerDetails();
    } else if (view == "rate") {
        menu->RateUsOnClick();
    } else if (view == "exit") {
        menu->ExitScript->ShowExitGame();
    } else if (view == "locked") {
        quabon::GameManagerScript::Instance->OnlineTutorial = false;
        menu->Swiper->GoToSuitableMode(1, false, false);
    } else if (view == "friends" || view == "requests") {
        OpenFriends(*menu, run, view == "requests");
    } else if (view == "leaderboard") {
        menu->BarStatus(false);
        menu->LeaderboardScript->gameObject()->SetActive(true);
        menu->LeaderboardScript->FillTheLeaderBoard(SamplePlayers());
    } else if (view == "facebook") {
        menu->Facebook_Popup_On();
    } else if (view == "online" || view == "vs" || view == "name" || view == "prize") {
        auto& game = *quabon::GameManagerScript::Instance;
        game.OnlineTutorial = true;
        game.PlayerName = view == "name" ? "" : "Nova";
        quabon::OnlineUIScript& page = *menu->OnlineMain;
        page.SetStreakStatus(5);
        menu->Swiper->GoToSuitableMode(1, false, false);
        run.RunSeconds(0.8);
        page.UpdateFriendCount(2);
        if (view == "vs") {
            game.blueToken = 1;
            page.CheckAvailability(quabon::ChooseDifficultyScript::OnlineLevelType::Six);
            page.ShowMatchingScreen(false);
            wait = 1.3;  // the computer match loads its scene when the screen's sequence ends
        } else if (view == "prize") {
            page.ShowPrize("Red");
        }
    } else if (view == "tutorial" || view == "tutorialdemo") {
        quabon::GameManagerScript::Instance->OnlineTutorial = false;
        menu->Swiper->GoToSuitableMode(1, false, false);
        run.RunSeconds(0.8);
        if (view == "tutorialdemo") {
            auto tutorial = menu->OnlineTutorial->GetComponent<quabon::OnlineTutorial>();
            for (int i = 0; i < 4; ++i) tutorial->NextOnClick();
            run.RunSeconds(1.2);
        }
    } else if (view == "picker" || view == "friendpicker") {
        auto& game = *quabon::GameManagerScript::Instance;
        game.OnlineTutorial = true;
        game.purpleToken = 0;
        menu->Swiper->GoToSuitableMode(1, false, false);
        run.RunSeconds(1);
        menu->BarStatus(false);
        menu->Token->gameObject()->SetActive(true);
        run.RunSeconds(0.2);
        for (int i = 0; i < 2; ++i) {
            menu->Token->SlideDifficulty(false);
            run.RunSeconds(0.7);
        }
        if (view == "friendpicker") {
            game.UsersDetails = SamplePlayers();
            game.PlayerFriends = "usera;userb;userc;useri;";
            game.SentRequests = "userd;";
            menu->OnlineMain->FriendsToPickList->SetActive(true);
            run.RunSeconds(0.5);  // after the service's own answer
            quabon::PhotonLobby::OnListIsReady.Raise(
                quabon::FriendStatusList{{"photon-usera", true}, {"photon-userb", false}, {"photon-userc", true}});
        }
    } else if (view == "invitation") {
        SamplePicture("userb", 200, 90, 120);
        quabon::FirebaseScript::OnInvitationReceived.Raise("userb-Orion-purple");
    } else if (view == "rejection") {
        quabon::FirebaseScript::OnResponseReceived.Raise();
    } else if (!view.empty() && view != "menu") {
        std::fprintf(stderr, "unknown view %s\n", view.c_str());
        return 2;
    }
    run.RunSeconds(wait);
    ui.SetPainter(&painter);
    run.Step();
    std::string error = renderer.save_png(argv[1]);
    if (!error.empty()) std::fprintf(stderr, "%s\n", error.c_str());
    return error.empty() ? 0 : 1;
}
