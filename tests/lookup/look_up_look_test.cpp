// What the look-up popup draws, as rules over the drawn objects of the real play screen: its word
// strip's pills hold their words inside the panel and clear of the tabs, the Translate tab asks for
// a language, the chooser's names fit their buttons, and nothing of a level's result shows over it.
// QUABON_TEST_SHOTS=DIR writes the frames looked at.
#include <gtest/gtest.h>

#include "../ui/drawn_frame.h"
#include "app/app_language.h"
#include "app/game_platform.h"
#include "crossword/grid_word_list.h"
#include "crossword/reward_popups_manager.h"
#include "engine/ui/event_system.h"
#include "engine/ui/input.h"
#include "engine/ui/text.h"
#include "look_up_fixture.h"
#include "lookup/translation_script.h"
#include "rewards/xp_bar.h"

namespace lookuptest {
namespace {

class LookUpLook : public LookUpTest {
protected:
    drawn::Camera camera{ui};

    engine::GameObject& panel() const { return *popup().POPUP->gameObject(); }
    engine::GameObject& view() const { return *popup().wordsParent->transform()->parent()->gameObject(); }
    engine::GameObject& tabs() const { return *popup().DictionaryBtn->transform()->parent()->gameObject(); }

    // The level's words on the strip, found as the board lists them, and the popup opened.
    void OpenOn(int level) {
        PlayCareer(level);
        popup().IninilizeTheWordPanel({}, 0);
        for (const auto& word : quabon::crossword::ParseGridWordList(boardtest::CareerLevel(level).GridWords))
            popup().UpdateList(word.word);
        OpenPopup();
        Wait(0.6);
    }
    void Language(const std::string& code) {
        gm->SetAppLang(code);
        quabon::GamePlatform::Get().localization().set_language(code);
        quabon::RefillLocalizedTexts();
        run.Step();
    }
    void BackKey() {
        ui::Input::QueueKey(ui::KeyCode::Escape, true);
        run.Step();
        ui::Input::QueueKey(ui::KeyCode::Escape, false);
        run.Step();
        Wait(0.4);
    }

    // Every shown pill holds its word, is drawn inside the panel, and stays clear of the tabs; its
    // word reads light on the purple pill.
    void ExpectStripReads(const drawn::Frame& frame) {
        engine::Transform* strip = popup().wordsParent->transform();
        auto tab_items = frame.Below(tabs());
        int seen = 0;
        for (int i = 0; i < strip->childCount(); ++i) {
            engine::GameObject& pill = *strip->GetChild(i)->gameObject();
            if (!pill.activeInHierarchy() || frame.Of(pill).empty()) continue;
            ++seen;
            SCOPED_TRACE(pill.name());
            ui::Text* word = pill.GetComponentInChildren<ui::Text>(true).get();
            EXPECT_TRUE(frame.PanelHolds(pill));
            EXPECT_TRUE(frame.PanelHolds(panel(), &pill, drawn::Frame::What::All, 0));
            EXPECT_GT(word->color().r + word->color().g + word->color().b, 2.0f) << "a light word on the purple pill";
            for (const drawn::Item* tab : tab_items)
                EXPECT_TRUE(drawn::Frame::Apart({frame.Of(pill).front(), tab}, 0));
        }
        EXPECT_GT(seen, 0) << "the strip shows its words";
    }
};

// A look-up opened over the level's result popup takes the popup away: nothing of it shows over the
// look-up's dim layer, and closing the look-up brings it back.
TEST_F(LookUpLook, NothingOfTheLevelsResultShowsOverTheLookUp) {
    quabon::Reward_Popups_Manager::Popup_Index = 2;
    PlayCareer(1);
    Wait(1.1);
    Spell("cat");
    Wait(0.4);
    Spell("act");
    Wait(7);
    engine::GameObject& result = *popups.levelCompletePopup;
    ASSERT_TRUE(result.activeInHierarchy());
    Tap(*o.dictionaryBtn->transform());
    Wait(0.8);
    drawn::Frame frame = camera.Take("look_up_over_result");
    ASSERT_TRUE(popup().gameObject()->activeInHierarchy());
    EXPECT_TRUE(frame.NothingOver(*popup().gameObject(), panel(), {popups.xp ? popups.xp->gameObject() : nullptr}));
    EXPECT_TRUE(frame.Below(result).empty()) << drawn::Describe(*frame.Below(result).front());

    Tap(*popup().exitButoon->transform());
    Wait(0.6);
    EXPECT_FALSE(camera.Take().Below(result).empty()) << "the result popup is back";
}

// The strip of a level of few words and of one with more than the view holds, on both tabs: the
// pills and their words stay put when the tab changes, and the last word scrolls into the panel.
TEST_F(LookUpLook, TheWordStripsPillsHoldTheirWordsInsideThePanel) {
    for (int level : {1, 12}) {
        SCOPED_TRACE(level);
        OpenOn(level);
        drawn::Frame dictionary = camera.Take("look_up_strip_" + std::to_string(level));
        ExpectStripReads(dictionary);
        engine::GameObject& first = *popup().wordsParent->transform()->GetChild(0)->gameObject();
        ASSERT_FALSE(dictionary.Of(first).empty());
        const engine::Rect before = dictionary.Of(first).front()->rect;

        Tap(*popup().TranslationBtn->transform());
        Wait(0.4);
        drawn::Frame translate = camera.Take("look_up_strip_translate_" + std::to_string(level));
        ExpectStripReads(translate);
        ASSERT_FALSE(translate.Of(first).empty());
        EXPECT_NEAR(translate.Of(first).front()->rect.xMin(), before.xMin(), 1) << "the strip stays where it was";

        // Dragged to its end, the last word shows whole.
        engine::Transform* strip = popup().wordsParent->transform();
        engine::GameObject& last = *strip->GetChild(popup().count - 1)->gameObject();
        const auto at = ui::Screen::CanvasToScreen(engine::Vector2(view().transform()->position()));
        ui::Input::QueuePointer(1, ui::PointerPhase::Down, at);
        run.Step();
        for (int step = 1; step <= 10; ++step) {
            ui::Input::QueuePointer(1, ui::PointerPhase::Move, {at.x - 60.f * step, at.y});
            run.Step();
        }
        ui::Input::QueuePointer(1, ui::PointerPhase::Up, {at.x - 600, at.y});
        run.Step();
        Wait(1);
        drawn::Frame end = camera.Take("look_up_strip_end_" + std::to_string(level));
        ExpectStripReads(end);
        ASSERT_FALSE(end.Of(last).empty()) << "the last word shows";
        EXPECT_TRUE(end.PanelHolds(last, nullptr, drawn::Frame::What::All, 0));
        EXPECT_TRUE(drawn::Frame::Inside(end.Of(last).front()->rect,
                                         end.Of(view()).empty() ? end.Of(panel()).front()->rect : end.Of(view()).front()->rect, 0));

        Tap(*popup().exitButoon->transform());
        Wait(0.6);
        ClearWheel();
    }
}

// On the Translate tab with no language chosen, the popup asks for one and its button says what it
// opens; the chooser's names fit their buttons, the chosen one too; the back key closes it.
TEST_F(LookUpLook, TheTranslateTabAsksForALanguageAndItsChooserFitsItsNames) {
    for (const std::string language : {"en", "pt", "ar"}) {
        SCOPED_TRACE(language);
        Language(language);
        gm->TranslatorLanguage = "";
        OpenOn(1);
        Tap(*popup().TranslationBtn->transform());
        Wait(0.5);
        drawn::Frame frame = camera.Take("look_up_translate_" + language);
        auto& table = *quabon::GamePlatform::Get().localization().table(language);
        auto shown = [&](const std::string& key) {
            for (const drawn::Item& item : frame.items)
                if (item.text && item.object && item.object->GetComponent<ui::Text>() &&
                    item.content == quabon::LocalizedText(key))
                    return true;
            return false;
        };
        ASSERT_TRUE(table.count("DictionarySelect"));
        EXPECT_TRUE(shown("DictionarySelect")) << "the prompt for a language";
        EXPECT_FALSE(shown("DictionaryChoose")) << "no prompt for a word";
        engine::GameObject& button = *popup().ChooseLanguageBtn->gameObject();
        EXPECT_TRUE(frame.PanelHolds(button));
        EXPECT_TRUE(frame.PanelHolds(panel(), &button));

        Tap(*popup().ChooseLanguageBtn->transform());
        Wait(0.5);
        auto& chooser = *look.chooser;
        ASSERT_TRUE(chooser.gameObject()->activeInHierarchy());
        ui::EventSystem::current()->SetSelectedGameObject(chooser.Languages[3]->gameObject());
        chooser.LanguageButtonOnClick();
        Wait(0.2);
        drawn::Frame list = camera.Take("look_up_chooser_" + language);
        for (const auto& choice : chooser.Languages) {
            SCOPED_TRACE(choice->gameObject()->name());
            EXPECT_TRUE(list.PanelHolds(*choice->gameObject(), nullptr, drawn::Frame::What::All, 0));
        }
        EXPECT_TRUE(list.NothingOver(*chooser.gameObject(), *chooser.BG));

        BackKey();
        EXPECT_FALSE(chooser.gameObject()->activeInHierarchy()) << "one back press closes the chooser";
        EXPECT_TRUE(popup().gameObject()->activeInHierarchy()) << "and leaves the look-up open";
        BackKey();
        EXPECT_FALSE(popup().gameObject()->activeInHierarchy());
        ClearWheel();
    }
    Language("en");
}

}  // namespace
}  // namespace lookuptest
