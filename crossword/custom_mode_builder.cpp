/*
 * Builds a custom level's timer bar and its win and lose popup, then ties them together: the timer
 * points to the popup component, the popup to the timer bar, and the board to the popup's root
 * object. Both roots are left inactive. The board in `o` must exist before the call, because it is
 * used unchecked, and inGameUI and coinsText are read from `o` here, so values set later do not
 * reach the popup.
 */
#include "crossword/board_parts.h"

#include "app/app_language.h"
#include "crossword/builder_parts.h"
#include "crossword/game_mode_manager.h"
#include "crossword/grid_ui_script.h"
#include "daily/custom_mode_popup.h"
#include "daily/custom_mode_timer.h"

namespace quabon {

using namespace building;

void BuildCustomModeObjects(InGameBoardObjects& o, Transform* canvas, Transform* top_bar) {
    const Color gold = Color::FromBytes(255, 215, 80);
    auto timer_bar = MakeRect("TimerTopBar", top_bar, {150, 0}, {700, 170});
    AddImage(*timer_bar, "ProgressBack");
    auto timer = timer_bar->AddComponent<CustomModeTimer>();
    // One leaf on each side of the centre, left one first in TimerLeaves. At 90 wide, the right
    // leaf spans 255 to 345, just inside the bar's half width of 350.
    for (float x : {-300.0f, 300.0f}) {
        auto leaf = MakeRect("Leaf", timer_bar->transform(), {x, 0}, {90, 90});
        timer->TimerLeaves.push_back(AddImage(*leaf, "Star", false, Color::FromBytes(120, 220, 140)));
    }
    auto effect = MakeRect("Effect", timer_bar->transform(), {0, 0}, {700, 170});
    timer->Effect = AddImage(*effect, "Highlight", false, Color::FromBytes(255, 80, 80));
    effect->SetActive(false);
    timer->timeText = AddText(timer_bar->transform(), "TimeText", "", 110, Color::white());
    timer_bar->SetActive(false);

    auto holder = MakeRect("CustomModePopup", canvas, {0, 0}, {0, 0});
    // Overrides the zero size given above so the dark layer fills the canvas; its image takes
    // pointer hits.
    Stretch(holder->transform());
    AddImage(*holder, "PopLayer", true, Color{0.02f, 0.01f, 0.08f, 0.7f});
    auto popup = holder->AddComponent<CustomModePopup>();
    // Each result panel starts both inactive and at zero scale, so showing one takes activating it
    // and scaling it up.
    auto side = [&](const char* name) {
        auto panel = MakeRect(name, holder->transform(), {0, 0}, {1500, 1300});
        AddImage(*panel, "Popup", true);
        panel->transform()->SetLocalScale({0, 0, 0});
        panel->SetActive(false);
        return panel;
    };
    // Returns the text inside a placed box, not the box itself: to move a line, move the text's
    // parent.
    auto text = [&](Transform* parent, const char* name, Vector2 at, float size, Color color = Color::white()) {
        auto box = MakeRect(name, parent, at, {1300, 200});
        return AddText(box->transform(), "Text", "", size, color);
    };
    auto win = side("WinPopup");
    popup->WinTitle = text(win->transform(), "WinTitle", {0, 460}, 140, gold);
    popup->WinUpMsg = text(win->transform(), "WinUpMsg", {0, 250}, 80);
    auto reward = MakeRect("CoinReward", win->transform(), {0, 40}, {400, 200});
    AddImage(*MakeRect("Coin", reward->transform(), {-90, 0}, {150, 150}), "Coin");
    popup->rewardAmountText = AddText(reward->transform(), "Amount", "", 110, gold);
    // Moves only the left edge in by 100, so the amount is centred in the right 300 of the 400
    // wide box, 50 right of its middle and clear of the coin's centre at -90.
    popup->rewardAmountText->transform()->SetOffsetMin({100, 0});
    popup->CoinReward = reward;
    // The coin that flies into the coin bar when an ad pays, hidden between payments.
    auto flying = MakeRect("Coin", win->transform(), {-90, 40}, {150, 150});
    // It starts exactly over the still coin: the reward box at {0, 40} plus its coin at {-90, 0}
    // gives {-90, 40}.
    AddImage(*flying, "Coin");
    flying->SetActive(false);
    popup->Coin = flying;
    popup->Midpoint = MakeRect("Midpoint", holder->transform(), {300, 900}, {10, 10});
    popup->WinDownMsg = text(win->transform(), "WinDownMsg", {0, -150}, 70);
    popup->ShowAd = MakeTextButton(win->transform(), "ShowAd", "", {-300, -450}, {520, 210}, "GreenBtn");
    // The caption is child 0 because MakeTextButton gives the button a single child.
    popup->Claim = popup->ShowAd->transform()->GetChild(0)->gameObject()->GetComponent<ui::Text>();
    popup->BackWin = MakeTextButton(win->transform(), "BackWin", "", {300, -450}, {520, 210});
    popup->WinBack = popup->BackWin->transform()->GetChild(0)->gameObject()->GetComponent<ui::Text>();
    auto lose = side("LosePopup");
    popup->DefeatTitle = text(lose->transform(), "DefeatTitle", {0, 460}, 140, Color::FromBytes(255, 110, 110));
    popup->DefeatTimeIsUp = text(lose->transform(), "DefeatTimeIsUp", {0, 200}, 100);
    popup->DefeatMsg = text(lose->transform(), "DefeatMsg", {0, 0}, 70);
    popup->BackLose = MakeTextButton(lose->transform(), "BackLose", "", {0, -450}, {600, 210});
    popup->DefeatBack = popup->BackLose->transform()->GetChild(0)->gameObject()->GetComponent<ui::Text>();
    popup->WinPopup = win;
    popup->LosePopup = lose;
    popup->TimerObj = timer_bar;
    popup->InGameScript = o.inGameUI;
    // The coin bar draws over the popup while an ad's coins land in it.
    if (o.board->CoinPanel) {
        auto bar = o.board->CoinPanel->GetComponent<ui::Canvas>();
        // An existing canvas is reused, so the coin panel does not get a second one.
        popup->CoinBarCanvas = bar ? bar : o.board->CoinPanel->AddComponent<ui::Canvas>();
    }
    popup->CoinsInCoinsBar = o.board->CoinsInCoinsBar;
    if (o.coinsText) popup->CoinsText = o.coinsText->GetComponent<ui::Text>();
    holder->SetActive(false);
    timer->Popup = popup;
    o.board->Popup = holder;

    o.timerTopBar = timer_bar;
}

}  // namespace quabon
