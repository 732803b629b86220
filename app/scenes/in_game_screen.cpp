/*
 * Puts together the play screen: the board first, then the career reward popups, then the links
 * between them. The board's objects are packed into a links struct that the popup builder reads,
 * and the popups that come back are handed to the level-complete manager, the in-game shell, the
 * tutorial, the daily challenge popup and the look-up. The menu popups and the rating prompt come
 * last. Links that point back from the board to the popups can be set only after both exist.
 */
#include "app/scenes/in_game_screen.h"

#include "career/career_level_reward_pop_up.h"
#include "app/localization_in_game.h"
#include "app/scenes/menu_popups.h"

#include "crossword/grid_ui_script.h"
#include "crossword/in_game_ui_script.h"
#include "crossword/reward_popups_manager.h"
#include "crossword/tutorial_script.h"
#include "daily/custom_mode_popup.h"
#include "daily/daily_challenge_pop_up.h"
#include "lookup/dictionary_translation_pop_ui.h"
#include "rewards/rewarded_ad_gift.h"
#include "rewards/spinner_in_game.h"
#include "rewards/xp_bar.h"
#include "social/rate_prompt_builder.h"

namespace quabon {

namespace {

// The menu's rate-us and language popups over the menu, and the scene's text filler.
void BuildMenuPopups(InGameUIScript& shell, const InGameBoardObjects& o) {
    // The popups become children of the menu object, so they show only while the menu itself is
    // active.
    engine::Transform* menu = shell.Menu->transform();
    shell.RateUsLayer = BuildRatePopup(menu).script;
    shell.AppLangPopup = BuildAppLanguagePopup(menu);
    auto texts = engine::GameObject::Create("LocalizationInGame")->AddComponent<LocalizationInGame>();
    texts->XPTxt = o.xpTop.level;
    texts->AppLangPopup = shell.AppLangPopup;
    // Gives null for a missing button or for one without a text, so the matching field below stays
    // empty instead of the build failing here.
    auto caption = [](const engine::Ref<ui::Button>& button) {
        auto text = button ? button->GetComponentInChildren<ui::Text>(true) : nullptr;
        // Aligned to a side, the caption keeps clear of the button's rounded ends.
        if (text) text->transform()->SetSizeDelta({-200, 0});
        return text;
    };
    texts->AppLangBtn = caption(shell.AppLangBtn);
    texts->PrivacyBtn = caption(shell.PrivacyPolicyButton);
    texts->RateUsBtn = caption(shell.RateUsButtonMenu);
    texts->TermsBtn = caption(shell.TermsBtn);
}

}  // namespace

// Returns the board and the popups together. The local names o and p refer to parts of the
// returned struct, so what is stored through them is what the caller receives.
InGameScreen BuildInGameScreen() {
    InGameScreen screen;
    InGameBoardObjects& o = screen.board;
    // Everything below dereferences parts of this result. The reward manager, the board, the shell
    // and the popups' parent are used without a check and must exist, while the coin text, the
    // tutorial and the look-up may be absent.
    o = BuildInGameBoard();
    Reward_Popups_Manager& manager = *o.rewardPopups;
    GridUIScript& board = *o.board;

    CareerRewardPopupLinks links;
    links.background = manager.Background;
    links.coinsBar = board.CoinPanel;
    // Converted to a game object only when the icon exists; otherwise the link stays at its
    // default value. The guarded links below work the same way.
    if (board.CoinsInCoinsBar) links.coinsInCoinsBar = board.CoinsInCoinsBar->gameObject();
    if (o.coinsText) links.coinsText = o.coinsText->GetComponent<ui::Text>();
    links.gridCanvas = o.gridCanvas;
    links.container = board.transform();
    links.lettersParent = o.wheel.lettersParent;
    links.dictionaryBtn = o.dictionaryBtn;
    links.dailyChallengeIsReady = manager.DailyChallengeIsReady;
    links.xpTop = o.xpTop.root;
    if (manager.GoTo) links.dailyBtn = manager.GoTo->GetComponent<ui::Button>();
    links.tutorial = o.tutorial;
    links.modeManager = o.modeManager;
    screen.popups = BuildCareerRewardPopups(*o.careerPopupsParent, links);

    const CareerRewardPopups& p = screen.popups;
    // The same five popups go to two owners: the manager, which gets them for level completion,
    // and the shell, which knows them under shorter names. A new kind of result popup needs a link
    // in both.
    manager.Already_Played_Level = p.alreadyPlayedLevel;
    manager.Level_Complete_Popup = p.levelCompletePopup;
    manager._10_Level_Complete_Popup = p.tenLevelCompletePopup;
    manager.Planet_Complete_Popup = p.planetCompletePopup;
    manager.Galaxy_Complete_Popup = p.galaxyCompletePopup;
    InGameUIScript& shell = *o.inGameUI;
    shell.Already = p.alreadyPlayedLevel;
    shell.Normal = p.levelCompletePopup;
    shell.Ten = p.tenLevelCompletePopup;
    shell.Planet = p.planetCompletePopup;
    shell.Galaxy = p.galaxyCompletePopup;
    if (auto& xp = p.xp) {
        // Connects the XP popup to the XP display above the board, the same four parts that the
        // board builder returned in xpTop.
        xp->XpInTop = o.xpTop.root;
        xp->RankInTop = o.xpTop.rank;
        xp->ProgressInTop = o.xpTop.progress;
        xp->xpTxtInTop = o.xpTop.level;
        shell.xpBar = xp;
        shell.Xp = xp->gameObject();
    }
    // Level 20, a tenth level, teaches the spin card and the wheel it opens.
    if (o.tutorial) {
        // The tutorial needs the spin card of the tenth-level popup and the wheel's shuffle
        // button. Each is linked on its own, so a missing wheel still leaves the card linked.
        if (auto ten = p.tenLevelCompletePopup->GetComponent<CareerLevelRewardPopUp>()) o.tutorial->SpinnerCard = ten->Spinner;
        if (p.spinnerPanel && p.spinnerPanel->Shuffle_Button)
            o.tutorial->ShuffleButton = engine::Ref<engine::GameObject>(p.spinnerPanel->Shuffle_Button->gameObject());
    }
    // The conditional yields null when there is no daily popup, so the whole block is skipped both
    // for a missing object and for one without the component.
    if (auto popup = manager.DailyChallengePopUp ? manager.DailyChallengePopUp->GetComponent<DailyChallengePopUp>() : nullptr) {
        popup->CoinsBar = board.CoinPanel;
        if (board.CoinsInCoinsBar) popup->CoinsInCoinsBar = board.CoinsInCoinsBar->gameObject();
        popup->XPBar = o.xpTop.root;
        popup->XPScript = p.xp;
        popup->Tutorial = o.tutorial;
        popup->DictionaryBtn = o.dictionaryBtn;
        if (p.adPopup) {
            popup->ADPopUp = p.adPopup->gameObject();
            // The link runs both ways: the daily popup can open the ad, and the ad popup can find
            // the daily popup again. The custom result popup below is tied to the same ad popup in
            // the same manner.
            p.adPopup->DailyChallengePopup = manager.DailyChallengePopUp;
        }
        if (o.tutorial && popup->GetYourPrize) o.tutorial->Gift = popup->GetYourPrize->gameObject();
    }
    // The custom result popup's coin ads go through the scene's rewarded-ad popup, built with the
    // level-complete popups after the board.
    if (o.board && o.board->Popup && p.adPopup)
        if (auto custom = o.board->Popup->GetComponent<CustomModePopup>()) {
            custom->ADPopup = p.adPopup->gameObject();
            custom->ADPopupScript = p.adPopup;
            p.adPopup->CustomPopup = o.board->Popup;
        }
    // A look-up opened over a level's result takes the result popup away until it closes.
    if (o.lookUp) {
        auto& finished = o.lookUp->FinishGamePopups;
        // The list ends up with the career popups, then the daily popup, then the board's own
        // result popup. A result popup left out of it would not be known to the look-up.
        for (const auto& popup : p.all()) finished.push_back(popup);
        finished.push_back(manager.DailyChallengePopUp);
        finished.push_back(board.Popup);
    }
    BuildMenuPopups(shell, o);
    // This prompt hangs on the canvas, apart from the menu's rate-us popup, and is built only when
    // there is an XP popup to hold it.
    if (auto& xp = p.xp) xp->RateUs = engine::Ref<engine::GameObject>(BuildAdaptiveRatePrompt(o.canvas->transform())->gameObject());
    return screen;
}

}  // namespace quabon
