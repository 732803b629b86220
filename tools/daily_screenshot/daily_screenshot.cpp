// Plays the daily challenge of a returning player at level 20 on a fresh data folder and draws,
// into OUT_DIR: the daily page, a daily level, its result popup, the page's countdown, the
// milestone prize panel, the track after the reward, and a milestone view:
//   daily_screenshot OUT_DIR DATA_DIR
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "app/game_manager_script.h"
#include "app/game_session.h"
#include "app/paging_controller.h"
#include "app/ui_manageer.h"
#include "crossword/grid_ui_script.h"
#include "daily/daily_challenge_pop_up.h"
#include "daily/daily_challenge_ui.h"
#include "daily/milestone.h"
#include "daily/prize_script.h"
#include "engine/game_object.h"
#include "engine/headless_runner.h"
#include "engine/instantiate.h"
#include "engine/log.h"
#include "engine/ui/screen.h"
#include "engine/ui/ui_system.h"
#include "platform/draw/offscreen_renderer.h"
#include "platform/draw/sprite_catalogue.h"
#include "platform/draw/ui_painter.h"
#include "platform/storage/key_value_store.h"

namespace {

// Plays one daily challenge from the home screen to its milestone reward, saving a picture at each
// stage. Run bundles a session with the runner and UI that drive it, and main uses it twice on the
// same folder. The first start creates the player and is stopped, the progress is written into
// prefs.db, and the second start plays from those values. After that, main alternates between
// calling the game's own handlers, letting time run until the animation reaches the wanted moment,
// and taking a shot.
struct Run {
    std::unique_ptr<quabon::GameSession> session;
    std::unique_ptr<engine::HeadlessRunner> runner;
    std::unique_ptr<ui::UISystem> ui;

    bool Start(const std::filesystem::path& dir, bool offline) {
        quabon::GameSession::Options options;
        options.data_dir = dir;
        // A first start signs in before it plays: on the embedded cloud, with no server needed. The
        // later start is offline, so the profile edited on the device is the one it plays.
        setenv("QUABON_SETTING_CLOUD_BACKEND", "local", 1);
        options.offline = offline;
        auto opened = quabon::GameSession::Open(options);
        if (!opened) return false;
        session = std::move(*opened);
        session->platform().settings().set("ads_app_open", "0");
        runner = std::make_unique<engine::HeadlessRunner>();
        ui = std::make_unique<ui::UISystem>(runner->engine());
        session->Start();
        return true;
    }
    // The UI is built on the runner's engine, so it goes first, and the session outlives both.
    // Call this before a second Start, which would otherwise replace the session while the old
    // runner and UI still exist.
    void Stop() {
        ui.reset();
        runner.reset();
        session.reset();
    }
};

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: daily_screenshot OUT_DIR DATA_DIR\n");
        return 2;
    }
    engine::Log::set_min_level(engine::LogLevel::Error);
    const std::filesystem::path out = argv[1], dir = argv[2];
    std::filesystem::create_directories(out);
    auto catalogue = std::make_shared<draw::SpriteCatalogue>();
    catalogue->load_file(std::string(QUABON_SOURCE_DIR) + "/data/sprites/catalogue.json");
    draw::OffscreenRenderer renderer(540, 960, catalogue);
    if (!renderer.ok()) return 1;
    ui::Screen::SetSize(540, 960);
    draw::UiPainter painter(renderer);

    Run run;
    // A first start makes the player; then the player is put past the daily unlock.
    if (!run.Start(dir, false)) return 1;
    run.runner->RunUntil([] { return static_cast<bool>(engine::GameObject::Find("GridCanvas")); }, 3000);
    run.runner->RunSeconds(0.5);
    run.Stop();
    {
        // The first session is stopped by now and the block closes the store before the next
        // Start, so the edit and the game do not hold the file at the same time.
        auto store = platform::KeyValueStore::open(dir / "prefs.db");
        if (!store) return 1;
        (*store)->set_int("Current_Level", 20);
        (*store)->set_int("CurrentMilestoneIndex", 2);
        (*store)->set_int("CollectedAliens", 4);
        (*store)->save();
    }
    if (!run.Start(dir, true)) return 1;
    if (!run.runner->RunUntil([] { return static_cast<bool>(engine::GameObject::Find("UI_Manager")); }, 3000)) return 1;
    run.runner->RunSeconds(0.6);

    int failures = 0;
    // Attaches the painter for one step only, so the long waits between pictures are not drawn. A
    // picture that cannot be saved is counted and the run goes on; the count decides the exit
    // code.
    auto shot = [&](const char* name) {
        run.ui->SetPainter(&painter);
        run.runner->Step();
        run.ui->SetPainter(nullptr);
        std::string error = renderer.save_png((out / name).string());
        if (!error.empty()) {
            std::fprintf(stderr, "%s: %s\n", name, error.c_str());
            ++failures;
        }
    };
    // Looks the menu up on each call, because the play scene replaces the home scene and a
    // reference kept from before the level would not be the menu found after it.
    auto menu = [] { return engine::GameObject::Find("UI_Manager")->GetComponent<quabon::UI_Manageer>(); };
    menu()->Swiper->GoToSuitableMode(2, false, false);
    run.runner->RunSeconds(1.5);
    shot("daily_page.png");

    menu()->DailyUI->PlayOnClick();
    // The board can exist before it is ready, so this also waits for its words and for the end of
    // its scale-in.
    run.runner->RunUntil([] {
        auto board = engine::FindObjectOfType<quabon::GridUIScript>();
        return board && !board->gridWords.empty() && !board->scalingIn();
    }, 3000);
    run.runner->RunSeconds(1.5);
    auto board = engine::FindObjectOfType<quabon::GridUIScript>();
    // A copy, so both loops below walk the same list whatever the board does with its own.
    const auto words = board->gridWords;
    // Leaves the last two words open, so the picture shows a level in progress: with 6 words, i
    // runs from 0 to 3. Adding 2 to i, rather than taking 2 from the unsigned size, keeps a list
    // of fewer than two words from wrapping round.
    for (std::size_t i = 0; i + 2 < words.size() && !board->levelCompleted(); ++i) {
        board->SetFilledWord(words[i].word);
        board->FillTheWord();
        run.runner->RunSeconds(0.4);
    }
    run.runner->RunSeconds(1);
    shot("daily_level.png");
    // Starts again from the first word, so words already filled are handed in once more before the
    // two left open; the loop ends as soon as the level is complete.
    for (const auto& w : words) {
        if (board->levelCompleted()) break;
        board->SetFilledWord(w.word);
        board->FillTheWord();
        run.runner->RunSeconds(0.4);
    }
    run.runner->RunUntil([] {
        auto popup = engine::FindObjectOfType<quabon::DailyChallengePopUp>();
        return popup && popup->creditShown();
    }, 3000);
    run.runner->RunSeconds(1);
    shot("daily_result.png");

    engine::FindObjectOfType<quabon::DailyChallengePopUp>()->GoToDailyChallengeUI();
    run.runner->RunUntil([] { return static_cast<bool>(engine::GameObject::Find("UI_Manager")); }, 3000);
    run.runner->RunSeconds(3);
    shot("daily_countdown.png");

    // Enough aliens for milestone 2: the prize panel opens on landing on the page.
    auto gm = quabon::GameManagerScript::Instance;
    gm->CollectedAliens = 12;
    // The panel opens on arrival, so the pager has to leave the daily page and come back to it.
    menu()->Swiper->GoToSuitableMode(0, false, false);
    run.runner->RunSeconds(1.5);
    menu()->Swiper->GoToSuitableMode(2, false, false);
    run.runner->RunSeconds(1.5);
    shot("milestone_panel.png");
    auto prize = menu()->DailyUI->MilestoneReward->transform()->Find("Gift")->gameObject()->GetComponent<quabon::PrizeScript>();
    // The next two pictures come from one running animation: about 1.2 s after this call, then 4.5
    // s later. Changing the first wait shifts the second picture as well.
    prize->GivePrize();
    run.runner->RunSeconds(1.2);
    shot("milestone_burst.png");
    run.runner->RunSeconds(4.5);
    shot("milestone_summary.png");
    menu()->DailyUI->ContinueBtnOnClick();
    run.runner->RunSeconds(2);
    shot("milestone_completing.png");
    run.runner->RunSeconds(7);
    shot("milestone_track.png");

    // Children count from 0, so this is the second tile of the track.
    auto tile = menu()->DailyUI->MileStoneScroll->transform()->GetChild(1)->gameObject()->GetComponent<quabon::Milestone>();
    tile->MileStoneClicked();
    run.runner->RunSeconds(2);
    shot("milestone_view.png");
    menu()->DailyUI->ShowNextGift();
    run.runner->RunSeconds(1);
    run.Stop();
    return failures == 0 ? 0 : 1;
}
