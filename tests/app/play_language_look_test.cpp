// Every play screen a player reaches, in each language of the game: a career level with its menu,
// help, extras, look-up, level-complete and level-up popups, a daily level, the custom builder and a
// match against the computer. Each text drawn stays inside the button, pill or panel behind it, and
// none is left in English. QUABON_TEST_SHOTS=DIR writes the frames looked at.
#include <cctype>
#include <set>
#include <string>

#include "../board/wheel_spelling.h"
#include "../ui/drawn_frame.h"
#include "app/app_language.h"
#include "app/game_platform.h"
#include "app/level_manager_script.h"
#include "career/career_levels_manager.h"
#include "crossword/grid_ui_script.h"
#include "crossword/grid_word_list.h"
#include "crossword/in_game_ui_script.h"
#include "engine/scene_manager.h"
#include "home_fixture.h"
#include "language_sweep.h"
#include "lookup/language_table.h"
#include "online/online_grid_ui_script.h"
#include "online/online_levels_manager.h"
#include "rewards/xp_bar.h"

namespace {

class PlayLanguageLookTest : public HomeTest, public ::testing::WithParamInterface<const char*> {
protected:
    std::string language = GetParam();
    std::unique_ptr<drawn::Camera> camera;
    std::set<std::string> words;  // the level's own words, English in every language

    void Words(const std::vector<std::string>& found) {
        for (std::string word : found) {
            words.insert(word);
            word[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(word[0])));
            words.insert(word);
        }
    }

    void Open(int level, int xp = 0, int stars = 0) {
        StartAt(level, [&](platform::KeyValueStore& store) {
            store.set_string("AppLang", language);
            store.set_string("PlayerName", "Sam");
            store.set_int("OnlineTutorial", 1);
            store.set_int("PlayerXP", xp);
            store.set_int("CollectedStars", stars);
        });
        game().MinXpToRateUS = 1000;  // no rate prompt in place of the level's popup
        camera = std::make_unique<drawn::Camera>(*ui);
    }
    void Settle(double seconds = 0.8) { run->runner->RunSeconds(seconds); }
    // The active object of that name, tapped.
    void TapNamed(const std::string& name) {
        auto* object = Find(name);
        ASSERT_TRUE(Shown(object)) << name;
        Tap(*object);
    }
    // The frame as it stands: its texts inside their backings and, but in English, none in English.
    drawn::Frame Look(const std::string& screen) {
        SCOPED_TRACE(screen);
        drawn::Frame frame = camera->Take(screen + "_" + language);
        EXPECT_TRUE(frame.TextsFitTheirBackings({"Amount"}));
        if (language != "en") {
            auto allowed = Names();
            allowed.insert(words.begin(), words.end());
            EXPECT_TRUE(languagesweep::NothingLeftBehind("en", allowed));
        }
        return frame;
    }
    // Texts that are no table's: the player's name, the builder's delete key, the version line, and
    // the translation chooser's languages that have no key, which keep their English names.
    static std::set<std::string> Names() {
        std::set<std::string> names{"Sam", "DEL", "Version"};
        const auto* english = quabon::GamePlatform::Get().localization().table("en");
        for (const auto& entry : quabon::kTranslationLanguages) {
            const std::string name(entry.name);
            if (!english->count(name) && name != "Dutch" && name != "Portuguese") names.insert(name);
        }
        return names;
    }
    void PlayTheCurrentLevel() {
        TapNamed("PlayCurrentLevel");
        ASSERT_TRUE(run->RunUntil([] {
            auto manager = quabon::LevelManagerScript::Instance;
            return manager && manager->Grid && manager->Grid->numberOfWordsInTheGrid > 0;
        }));
        Settle(1.5);
    }
};

// Level 40 of a player one star short of the next experience level: the board, its menu, its help,
// two extra words and their popup, then every word, the level's popup, the level up and the look-up.
TEST_P(PlayLanguageLookTest, EveryTextFitsItsBackingInACareerLevelAndItsPopups) {
    Open(40, 1, 9);
    PlayTheCurrentLevel();
    auto shell = engine::GameObject::Find("InGameUI")->GetComponent<quabon::InGameUIScript>();
    ASSERT_TRUE(shell);
    Look("level");
    Tap(*shell->Home_Screen_Menu_Button->gameObject());
    Settle();
    Look("level_menu");
    Tap(*shell->HelpButton->gameObject());
    Settle();
    Look("level_help");
    BackKey();
    Settle();
    Tap(*shell->Menu_Back_Button->gameObject());
    Settle();
    const auto* level = quabon::CareerLevelsManager::Instance->GetCareerLevelByID(40);
    ASSERT_NE(level, nullptr);
    const auto grid = quabon::crossword::ParseGridWordList(level->GridWords);
    Words({"its", "sip"});
    for (const auto& word : grid) Words({word.word});
    for (const char* extra : {"its", "sip"}) {
        boardtest::SpellOnWheel(*run->runner, extra);
        Settle(1.2);
    }
    Tap(*shell->Grid->ExtraWords->gameObject());
    Settle();
    Look("level_extras");
    BackKey();
    Settle();
    Tap(*shell->DictionaryBtn->gameObject());
    Settle(1.2);
    Look("level_look_up");
    BackKey();
    Settle();

    for (const auto& word : grid) {
        boardtest::SpellOnWheel(*run->runner, word.word);
        Settle(1.2);
    }
    auto xp = shell->xpBar;
    ASSERT_TRUE(run->RunUntil([&] { return xp->gameObject()->activeInHierarchy() && xp->isAnimationPlaying; }, 900));
    Settle(2.6);  // its banner has come
    {
        // Nothing but the popup over its dim layer, the coin counter and the look-up button aside,
        // which the level's popup lifts over every popup on purpose; the day's offer stays under.
        drawn::Frame frame = Look("level_up");
        engine::GameObject& layer = *xp->transform()->Find("Layer")->gameObject();
        EXPECT_TRUE(frame.NothingOver(layer, *xp->gameObject(),
                                      {Find("CoinsBar"), shell->DictionaryBtn->gameObject()}));
    }
    ASSERT_TRUE(run->RunUntil([&] { return !xp->isAnimationPlaying; }, 2000));
    Settle(1);
    Look("level_complete");
    Tap(*shell->DictionaryBtn->gameObject());
    Settle(1.2);
    Look("level_complete_look_up");
}

// The custom builder with letters typed, the daily page with its shake panel, and its level from
// its Play button.
TEST_P(PlayLanguageLookTest, EveryTextFitsItsBackingInADailyLevelAndTheCustomBuilder) {
    Open(40);
    TapNamed("OnlineBtn");
    Settle(1.5);
    TapNamed("CustomBuilt");
    Settle(1.5);
    for (const char* letter : {"P", "L", "A", "N", "E"}) {
        TapNamed(letter);
        Settle(0.3);
    }
    Look("custom_builder");
    BackKey();
    Settle(1.5);
    TapNamed("DailyBtn");
    Settle(1.5);
    drawn::Frame page = Look("daily_page");
    // The shake panel's caption stands on its panel, clear of its gift.
    auto* shake = Find("ShakePanel");
    ASSERT_TRUE(Shown(shake));
    engine::GameObject& caption = *shake->transform()->Find("ShakeTxt")->gameObject();
    EXPECT_TRUE(page.PanelHolds(*shake, &caption, drawn::Frame::What::Texts));
    auto gift = page.Of(*shake->transform()->Find("PrizeBox")->gameObject());
    ASSERT_FALSE(gift.empty() || page.Texts(caption).empty());
    EXPECT_TRUE(drawn::Frame::Apart({gift.front(), page.Texts(caption).front()}));
    TapNamed("PlayButton");
    ASSERT_TRUE(run->RunUntil([] {
        auto manager = quabon::LevelManagerScript::Instance;
        return manager && manager->Grid && manager->Grid->numberOfWordsInTheGrid > 0;
    }));
    Settle(2);
    Look("daily_level");
}

// A match against the computer, as the online page launches one, and its look-up before any word:
// the look-up says what it is for.
TEST_P(PlayLanguageLookTest, EveryTextFitsItsBackingInAMatchAgainstTheComputer) {
    Open(40);
    game().IsOpponent = false;
    const auto* level = quabon::OnlineLevelsManager::Instance->DrawLevelWithWheel(5);
    ASSERT_NE(level, nullptr);
    game().LoadOnlineLevel(level->GridLength, level->GridWidth, level->LevelCharacters, level->GridWords);
    ASSERT_TRUE(run->RunUntil([] {
        auto board = quabon::OnlineGridUIScript::Instance;
        return board && !board->Rows.empty();
    }));
    Settle(1.5);
    Look("match");
    TapNamed("DictionaryBtn");
    Settle(1.2);
    drawn::Frame frame = Look("match_look_up");
    auto* note = Find("Note");
    ASSERT_TRUE(Shown(note)) << "the look-up's note";
    auto texts = frame.Texts(*note);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts.front()->content, quabon::LocalizedText("DictionaryNote"));
    EXPECT_TRUE(frame.PanelHolds(*note->transform()->parent()->gameObject(), note, drawn::Frame::What::Texts));
}

INSTANTIATE_TEST_SUITE_P(Languages, PlayLanguageLookTest, ::testing::Values("en", "ar", "tr", "fr", "pt", "de", "es"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
