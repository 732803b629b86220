// Draws a match against a human on online level 1 into PNGs: mid-match after two words, with the
// opponent's cells and bar (match.png), and near the end with the clock flashing, the emoji panel
// open and a received emoji (match_clock_emoji.png), then the result pages of three more matches on
// the same board (result_win.png, result_draw.png, result_defeat.png), the card shortage opened from
// the Defeat page (not_enough_cards.png) and the play-again VS screen (play_again_vs.png), and the opponent's rematch invitation over a
// finished match (match_rematch_invitation.png):
//   match_screenshot FOLDER
#include <cstdio>
#include <filesystem>

#include "app/game_platform.h"
#include "online/match_builder.h"
#include "online/not_enough_cards_script.h"
#include "online/online_grid_ui_script.h"
#include "online/online_level_pop_up.h"
#include "online/online_ui_layout_manager.h"
#include "online/photon_lobby.h"
#include "online/photon_room.h"
#include "online/play_online_again.h"
#include "platform/platform_services.h"
#include "tools/common/offscreen_shot.h"
#include "tools/common/wheel_input.h"

namespace {

bool Save(tools::OffscreenShot& shot, const std::filesystem::path& file) {
    shot.ui.SetPainter(&shot.painter);
    shot.run.Step();
    shot.ui.SetPainter(nullptr);
    std::string error = shot.renderer.save_png(file.string());
    if (!error.empty()) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return false;
    }
    std::printf("%s\n", file.c_str());
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: match_screenshot FOLDER\n");
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::filesystem::create_directories(folder);
    auto services = tools::OpenShotServices("match_screenshot");
    if (!services) return 1;

    tools::OffscreenShot shot;
    if (!shot.ok()) return 1;
    auto gm = shot.AddGameManager();
    gm->SetMode(quabon::GameMode::Online);
    gm->IsOpponent = true;
    gm->onlineLevelType = "blue";
    gm->OnlineLevelWheel = gm->OnlineLevelLettersCount = 5;
    gm->OnlineBGChoosen = 1;
    auto room = engine::GameObject::Create("Room")->AddComponent<quabon::PhotonRoom>();
    auto o = quabon::BuildMatchScreen();
    shot.run.Step();
    o.board->PlayOnlineLevel(7, 8, "mosta",
                             "oat@0,3,4-mast@1,5,1-atoms@1,3,2-mat@0,5,1-most@0,1,6-soma@0,0,2-stoma@1,1,0-atom@1,7,0");
    shot.run.RunSeconds(1.2);
    tools::Spell(shot.run, "oat");
    shot.run.RunSeconds(1.5);
    tools::Spell(shot.run, "mast");
    shot.run.RunSeconds(1.5);
    for (const char* code : {"0,1", "1,1", "2,1", "3,1", "4,1", "2,0", "2,2"}) room->RecieveTileCode(code);
    room->SendCount(2);
    shot.run.RunSeconds(0.2);
    bool ok = Save(shot, folder / "match.png");

    shot.run.clock().Advance(170);
    shot.run.RunSeconds(0.3);
    o.screen->EmojiOnClick();
    room->RecieveEmojee(3);
    shot.run.RunSeconds(0.4);
    ok = Save(shot, folder / "match_clock_emoji.png") && ok;

    // One result per match: each page comes from a match of its own on the same board.
    const char* kWords = "oat@0,3,4-mast@1,5,1-atoms@1,3,2-mat@0,5,1-most@0,1,6-soma@0,0,2-stoma@1,1,0-atom@1,7,0";
    auto result = [&](const char* word, double seconds) {
        o.board->PlayOnlineLevel(7, 8, "mosta", kWords);
        shot.run.RunSeconds(1.2);
        o.popup->gameObject()->SetActive(true);
        o.popup->ShowSuitablePopup(word);
        shot.run.RunSeconds(seconds);
    };
    gm->PlayerName = "Ann";
    gm->OpponentName = "Bo";
    gm->playerStreakCount = 6;
    result("Win", 2.8);
    ok = Save(shot, folder / "result_win.png") && ok;
    shot.run.RunSeconds(6);  // the star's flight ends and the clock comes back
    result("Draw", 3.2);
    ok = Save(shot, folder / "result_draw.png") && ok;
    result("Defeat", 3.2);
    ok = Save(shot, folder / "result_defeat.png") && ok;
    gm->blueToken = 0;
    o.popup->PlayAgainDefeat->onClick().Invoke();
    shot.run.RunSeconds(0.6);
    ok = Save(shot, folder / "not_enough_cards.png") && ok;
    gm->coinsCount = 100;
    o.popup->NotEnoughTokens->PurchaseToken();
    shot.run.RunSeconds(0.6);
    o.popup->PlayAgainDefeat->onClick().Invoke();
    shot.run.RunSeconds(0.1);
    quabon::PhotonRoom::OnMatchingPlayers.Raise(true);
    shot.run.RunSeconds(1.3);
    ok = Save(shot, folder / "play_again_vs.png") && ok;
    // A fifth match ends on time, and the opponent asks for a rematch.
    o.board->PlayOnlineLevel(7, 8, "mosta", kWords);
    shot.run.RunSeconds(1.2);
    o.popup->gameObject()->SetActive(true);
    o.screen->EmojiOnClick();
    gm->OpponentName = "Orion";
    o.board->FinishGameAfterTimeIsUp();
    shot.run.RunSeconds(0.6);
    o.board->RecieveInviation("opponent-cloud-id");
    shot.run.RunSeconds(0.6);
    ok = Save(shot, folder / "match_rematch_invitation.png") && ok;

    engine::Tweens::KillAll();
    quabon::GamePlatform::Set(nullptr);
    return ok ? 0 : 1;
}
