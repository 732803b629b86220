// The play screen's menu and what follows a level's end, reached from the home screen as a player
// does: the language popup and its texts in the play scenes, the rate popup, and the adaptive rate
// prompt after a level up.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "../board/wheel_spelling.h"
#include "app/app_language.h"
#include "app/game_platform.h"
#include "app/level_manager_script.h"
#include "app/local_storage_manager.h"
#include "career/career_level_reward_pop_up.h"
#include "career/career_levels_manager.h"
#include "crossword/grid_ui_script.h"
#include "crossword/grid_word_list.h"
#include "crossword/in_game_ui_script.h"
#include "crossword/reward_popups_manager.h"
#include "engine/ui/image.h"
#include "home_fixture.h"
#include "lookup/language_table.h"
#include "language_sweep.h"
#include "online/online_grid_ui_script.h"
#include "platform/text/arabic_shaper.h"
#include "rewards/xp_bar.h"
#include "social/rate_us.h"

namespace {

using quabon::InGameUIScript;

class PlayScreenMenuTest : public HomeTest {
protected:
    // A returning player with a name, at `level`, with `xp` and `stars` of experience.
    void Open(int level, int xp = 0, int stars = 0) {
        StartAt(level, [xp, stars](platform::KeyValueStore& store) {
            store.set_string("PlayerName", "Sam");
            store.set_int("PlayerXP", xp);
            store.set_int("CollectedStars", stars);
        });
        game().OnlineTutorial = true;
        names = Names();
    }
    void Settle(double seconds = 0.6) { run->runner->RunSeconds(seconds); }

    // The home screen's play button, into the current career level.
    void PlayTheCurrentLevel() {
        Tap(*menu->PlayCurrentLevelButton->gameObject());
        ASSERT_TRUE(run->RunUntil([] {
            auto manager = quabon::LevelManagerScript::Instance;
            return manager && manager->Grid && manager->Grid->numberOfWordsInTheGrid > 0;
        }));
        Settle(1.5);
        shell = engine::GameObject::Find("InGameUI")->GetComponent<InGameUIScript>();
        ASSERT_TRUE(shell);
    }
    void OpenTheMenu() {
        Tap(*shell->Home_Screen_Menu_Button->gameObject());
        Settle();
        ASSERT_TRUE(shell->isMenu);
    }
    // The home screen's side menu, its language entry and a language of the popup.
    void ChooseOnTheHomeScreen(int language) {
        Tap(*swiper().MenuTopBar->gameObject());
        Settle();
        Tap(*menu->AppLanguage->gameObject());
        Settle();
        auto chooser = menu->AppLangPopup->GetComponent<quabon::ChooseAppLanguage>();
        Tap(*LanguageButton(*chooser, language)->gameObject());
        Tap(*chooser->Exit->gameObject());
        Settle();
        BackKey();
        Settle();
    }
    static engine::Ref<ui::Button> LanguageButton(quabon::ChooseAppLanguage& chooser, int index) {
        const std::array<engine::Ref<ui::Button>*, 7> buttons{&chooser.Arabic, &chooser.English,  &chooser.Turkish,
                                                              &chooser.French, &chooser.Portugese, &chooser.German,
                                                              &chooser.Spanish};
        return *buttons[index];
    }
    // Every word of the current career level, spelled on the wheel.
    void SolveTheLevel() {
        const auto* level = quabon::CareerLevelsManager::Instance->GetCareerLevelByID(game().Current_Level);
        ASSERT_NE(level, nullptr);
        for (const auto& word : quabon::crossword::ParseGridWordList(level->GridWords)) {
            boardtest::SpellOnWheel(*run->runner, word.word);
            Settle(1.2);
        }
    }
    static std::string Shaped(const std::string& key) {
        const auto* arabic = quabon::GamePlatform::Get().localization().table("ar");
        return platform::shape_rtl(platform::remove_rich_text_tags(arabic->at(key)), platform::DigitStyle::Eastern);
    }

    // Texts that are no table's: the player's name, the builder's delete key, the version line, and
    // the translation chooser's languages that have no key, which keep their English names.
    static std::set<std::string> Names() {
        std::set<std::string> names{"Sam", "DEL", "Version"};
        const auto* english = quabon::GamePlatform::Get().localization().table("en");
        for (const auto& language : quabon::kTranslationLanguages) {
            const std::string name(language.name);
            if (!english->count(name) && name != "Dutch" && name != "Portuguese") names.insert(name);
        }
        return names;
    }
    std::set<std::string> names;
    engine::Ref<InGameUIScript> shell;
};

TEST_F(PlayScreenMenuTest, TheLanguageChosenInAPlaySceneRewritesItAndTheNextScenesStartInIt) {
    Open(40);
    ChooseOnTheHomeScreen(0);
    PlayTheCurrentLevel();
    // The scene came in the stored language.
    EXPECT_TRUE(languagesweep::NothingLeftBehind("en", names));

    OpenTheMenu();
    Tap(*shell->AppLangBtn->gameObject());
    Settle(0.3);
    ASSERT_TRUE(Shown(shell->AppLangPopup->gameObject()));
    EXPECT_EQ(shell->AppLangPopup->germanTxt->text(), "Deutsch");
    Tap(*shell->AppLangPopup->English->gameObject());
    run->runner->Step();
    EXPECT_EQ(game().AppLang(), "en");
    EXPECT_TRUE(languagesweep::NothingLeftBehind("ar", names));
    EXPECT_EQ(engine::GameObject::Find("Sound_ButtonLabel")->GetComponentInChildren<ui::Text>()->text(), "Sound");
    Tap(*shell->AppLangPopup->Arabic->gameObject());
    run->runner->Step();
    EXPECT_TRUE(languagesweep::NothingLeftBehind("en", names));
    // The menu's labels, from the table; its entries line up on the right.
    auto caption = [](const engine::Ref<ui::Button>& button) { return button->GetComponentInChildren<ui::Text>(); };
    EXPECT_EQ(caption(shell->Menu_Home_Button)->text(), Shaped("Home"));
    EXPECT_EQ(caption(shell->Menu_Back_Button)->text(), Shaped("Back"));
    EXPECT_EQ(caption(shell->TermsBtn)->text(), Shaped("Terms"));
    EXPECT_EQ(caption(shell->RateUsButtonMenu)->alignment(), ui::TextAnchor::MiddleRight);
    // The experience label: the level's number after the table's text, in the reading order.
    EXPECT_EQ(engine::GameObject::Find("XPTop")->GetComponentInChildren<ui::Text>()->text(),
              platform::shape_rtl("المستوى 0", platform::DigitStyle::Eastern));
    // Its number, at the left end of the right-to-left text, stays clear of the star and inside the pill.
    {
        engine::GameObject* xp = engine::GameObject::Find("XPTop").get();
        auto* level = xp->GetComponentInChildren<ui::Text>().get();
        const auto box = level->transform()->GetWorldCorners();
        const float scale = (box[2].x - box[0].x) / level->transform()->rect().width;
        const float mid = (box[0].x + box[2].x) / 2, half = level->preferredWidth() * scale / 2;
        const auto star = xp->transform()->Find("Rank")->GetWorldCorners();
        const auto pill = xp->transform()->GetWorldCorners();
        EXPECT_GE(mid - half, star[2].x) << "the number is not under the star";
        EXPECT_LE(mid + half, pill[2].x) << "the text ends inside the pill";
    }

    // The back key closes the popup over the menu, then the menu.
    BackKey();
    Settle(0.4);
    EXPECT_FALSE(Shown(shell->AppLangPopup->gameObject()));
    EXPECT_TRUE(shell->isMenu);
    BackKey();
    EXPECT_FALSE(shell->isMenu);

    // A match loads in the language chosen in the play scene.
    game().IsOpponent = false;
    game().onlineLevelType = "blue";
    game().OnlineLevelWheel = game().OnlineLevelLettersCount = 5;
    game().LoadOnlineLevel(7, 8, "mosta",
                           "oat@0,3,4-mast@1,5,1-atoms@1,3,2-mat@0,5,1-most@0,1,6-soma@0,0,2-stoma@1,1,0-atom@1,7,0");
    ASSERT_TRUE(run->RunUntil([] {
        auto board = quabon::OnlineGridUIScript::Instance;
        return board && !board->Rows.empty();
    }));
    Settle(1.1);
    EXPECT_TRUE(languagesweep::NothingLeftBehind("en", names));
}

TEST_F(PlayScreenMenuTest, TheMenusRatePopupOpensOverItAndTheBackKeyClosesItFirst) {
    Open(40);
    PlayTheCurrentLevel();
    OpenTheMenu();
    Tap(*shell->RateUsButtonMenu->gameObject());
    Settle(0.3);
    auto layer = shell->RateUsLayer->gameObject()->GetComponent<ui::Image>();
    ASSERT_TRUE(Shown(layer->gameObject()));
    EXPECT_FLOAT_EQ(layer->color().a, 1);
    EXPECT_FLOAT_EQ(shell->RateUsLayer->Popup->transform()->localScale().x, 1);
    BackKey();
    Settle(0.3);
    EXPECT_FALSE(Shown(layer->gameObject()));
    EXPECT_TRUE(shell->isMenu);
    BackKey();
    EXPECT_FALSE(shell->isMenu);
}

struct PromptCase {
    const char* name;
    int xp, stars;       // before the level, whose end adds one star and so one level
    int min, frequency;  // the remote settings
    bool rated;          // the player rated the game from an earlier prompt
    bool comes;
};

class AdaptivePrompt : public PlayScreenMenuTest, public ::testing::WithParamInterface<PromptCase> {};

// Through the game's own road: the level's last word, the level-complete popup, its star, the
// experience bar's level up, and then the prompt in the popup's place or the popup's buttons back.
TEST_P(AdaptivePrompt, ComesAfterTheLevelUpsOfItsSettingsAndNotNowGivesThePopupBack) {
    const PromptCase& c = GetParam();
    Open(41, c.xp, c.stars);
    game().MinXpToRateUS = c.min;
    game().RateUsXPFrequency = c.frequency;
    if (c.rated) quabon::MarkPlayerRated();
    PlayTheCurrentLevel();
    SolveTheLevel();
    auto xp = shell->xpBar;
    ASSERT_TRUE(run->RunUntil([&] { return game().PlayerXP == c.xp + 1; }, 1500)) << "the level's star levels up";
    ASSERT_TRUE(run->RunUntil([&] { return !xp->isAnimationPlaying; }, 2000));
    auto result = engine::GameObject::Find("Level_Complete_Popup");
    ASSERT_TRUE(result);
    auto career = result->GetComponent<quabon::CareerLevelRewardPopUp>();
    auto prompt = engine::GameObject::Find("AdaptiveRateUS");
    ASSERT_EQ(static_cast<bool>(prompt), c.comes);
    if (c.comes) {
        Settle(0.45);
        auto rate = prompt->GetComponent<quabon::AdaptiveRateUS>();
        EXPECT_FLOAT_EQ(result->transform()->localScale().x, 0) << "the prompt takes the popup's place";
        EXPECT_FLOAT_EQ(rate->Popup->transform()->localScale().x, 1);
        EXPECT_EQ(rate->UpText->text(), "Do you like Quabon!?");
        Settle(1.2);
        for (const auto& star : rate->Stars) EXPECT_FLOAT_EQ(star->fillAmount(), 1);
        // After the 5 s pause the loop starts again from empty stars.
        Settle(0.6 + 5);
        EXPECT_LT(rate->Stars[4]->fillAmount(), 1);
        Tap(*rate->NotNow->gameObject());
        Settle(0.5);
        EXPECT_FALSE(Shown(prompt.get()));
        EXPECT_FALSE(rate->starSeq.IsActive());
        EXPECT_FLOAT_EQ(result->transform()->localScale().x, 1);
    }
    // The popup takes taps again: Next puts it away and lays the next level out.
    Tap(*career->NextLevelButton->gameObject());
    EXPECT_FLOAT_EQ(result->transform()->localScale().x, 0) << "Next goes on to the next level";
}

INSTANTIATE_TEST_SUITE_P(
    Settings, AdaptivePrompt,
    ::testing::Values(PromptCase{"AtTheMinimum", 2, 14, 3, 2, false, true},
                      PromptCase{"BetweenTwoSteps", 3, 19, 3, 2, false, false},
                      PromptCase{"OneStepOn", 4, 24, 3, 2, false, true},
                      PromptCase{"BelowTheMinimum", 1, 9, 3, 2, false, false},
                      PromptCase{"OnlyTheMinimumWithoutAFrequency", 3, 19, 4, 0, false, true},
                      PromptCase{"PastTheMinimumWithoutAFrequency", 4, 24, 4, 0, false, false},
                      PromptCase{"OnceRated", 2, 14, 3, 2, true, false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
