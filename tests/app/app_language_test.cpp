// The app language: start-up language, the two shaping forms, the app-language popup and re-filling
// texts when the language changes.
#include <gtest/gtest.h>

#include "app/app_language.h"
#include "app/game_manager_script.h"
#include "app/local_storage_manager.h"
#include "engine/game_object.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "../platform/utf8_text.h"
#include "game_fixture.h"

namespace {

using quabon::ChooseAppLanguage;
using quabon::GameManagerScript;
using quabon::LocalStorageManager;

const std::string kBackArabic = "\xD8\xB1\xD8\xAC\xD9\x88\xD8\xB9";                  // reh jeem waw ain
// The shaped form is in display order, so the last letter, ain, comes first. Reh and waw do not
// join to the letter after them, which leaves reh and ain isolated, jeem in its initial form and
// waw in its final form.
const std::string kBackArabicShaped = utf8({0xFEC9, 0xFEEE, 0xFE9F, 0xFEAD});  // as displayed

// A game manager on a fresh data folder, awake but never started, with the stored app language
// given before it wakes.
class AppLanguage : public ::testing::Test {
protected:
    AppLanguage() : run(dir.path()) {}
    // A null code stores nothing. The code must be stored before AddComponent, because the manager
    // reads it as it wakes. Disabling the component right afterwards keeps its Start from running.
    void Wake(const char* stored) {
        if (stored) LocalStorageManager::SetString("AppLang", stored);
        object = engine::GameObject::Create("GameManager");
        game = object->AddComponent<GameManagerScript>();
        game->SetEnabled(false);
    }
    platform::Localization& library() { return run.session->platform().localization(); }
    engine::Ref<ui::Text> NewText(const std::string& text) {
        auto t = engine::GameObject::Create("Text")->AddComponent<ui::Text>();
        t->SetText(text);
        return t;
    }

    // The folder is declared before the run because members are built in this order and destroyed
    // in reverse: the run needs the path when it is built and must end before the folder goes.
    TempDir dir;
    GameRun run;
    engine::Ref<engine::GameObject> object;
    engine::Ref<GameManagerScript> game;
};

// "ja" stands for a stored code that the library does not offer. Each case gets its own folder and
// run, so no language carries over from the case before.
TEST(AppLanguageStart, TheLibraryStartsInTheStoredLanguageElseItsFirst) {
    struct Case {
        const char* stored;
        const char* started;
    } cases[] = {{"tr", "tr"}, {"ar", "ar"}, {"ja", "en"}};
    for (const auto& c : cases) {
        TempDir dir;
        GameRun run(dir.path());
        auto& library = run.session->platform().localization();
        // No case expects "de", so a manager that left the library's language alone would fail all
        // three.
        library.start("de");
        LocalStorageManager::SetString("AppLang", c.stored);
        engine::GameObject::Create("GameManager")->AddComponent<GameManagerScript>()->SetEnabled(false);
        EXPECT_EQ(library.current_language(), c.started) << c.stored;
    }
}

TEST_F(AppLanguage, DisplayShapingChangesTextsOnlyInArabic) {
    Wake("en");
    // Filled texts keep their tags outside Arabic and change in nothing.
    EXPECT_EQ(quabon::DisplayShaping("<i>\"Confirm\"</i> 12"), "<i>\"Confirm\"</i> 12");
    // The forced form shapes an Arabic text whatever the language, digits in Eastern form.
    EXPECT_EQ(quabon::DisplayShaping(kBackArabic, true), kBackArabicShaped);
    // Only the app language changes here, not the library's, so the checks below show that shaping
    // follows the app language.
    game->SetAppLang("ar");
    // In Arabic this form drops the tags: the expected text is the bare shaped word.
    EXPECT_EQ(quabon::DisplayShaping("<i>" + kBackArabic + "</i>"), kBackArabicShaped);
    EXPECT_EQ(quabon::DisplayShaping("12"), utf8({0x0661, 0x0662}));
    // Player names keep their digits in every language.
    EXPECT_EQ(quabon::PlainShaping("Ada12"), "Ada12");
    // The digit was typed last, so it comes first in display order, and it stays a Western digit.
    EXPECT_EQ(quabon::PlainShaping(kBackArabic + "7"), "7" + kBackArabicShaped);
}

// Localize gives the library's text in typed order, and LocalizedText gives the same text shaped
// for display. Both follow the language stored before the manager woke.
TEST_F(AppLanguage, LocalizedTextIsTheShapedTextOfTheCurrentLanguage) {
    Wake("ar");
    EXPECT_EQ(quabon::StringExtensions::Localize("Back"), kBackArabic);
    EXPECT_EQ(quabon::LocalizedText("Back"), kBackArabicShaped);
    auto text = NewText("");
    quabon::SetLocalizedText(text, "Play");
    EXPECT_EQ(text->text(), quabon::DisplayShaping(quabon::StringExtensions::Localize("Play")));
    quabon::SetLocalizedText({}, "Play");  // a missing element is left alone
}

// A text filled by its key follows every change of the language, shown or not; once its component
// writes a text of its own there, the change leaves it to the component.
TEST_F(AppLanguage, ABoundTextFollowsTheLanguageUntilItsComponentWritesItsOwn) {
    Wake("en");
    auto hidden = NewText("");
    hidden->gameObject()->SetActive(false);
    quabon::SetLocalizedText(hidden, "Back");
    auto owned = NewText("");
    quabon::SetLocalizedText(owned, "Back");
    // Writing directly after binding is what releases this text from its key.
    owned->SetText("3 / 15");
    auto rebound = NewText("");
    quabon::SetLocalizedText(rebound, "Play");
    quabon::SetLocalizedText(rebound, "Back");
    game->SetAppLang("ar");
    // Both calls are needed: the first decides how texts are shaped, the second which language
    // they are looked up in. The refill is then called by hand, since no popup is there to do it.
    library().set_language("ar");
    quabon::RefillLocalizedTexts();
    EXPECT_EQ(hidden->text(), kBackArabicShaped);
    EXPECT_EQ(owned->text(), "3 / 15");
    EXPECT_EQ(rebound->text(), kBackArabicShaped) << "the newest key binds";
    // Going back to English shows that the hidden text is looked up again by its key, as the
    // shaped Arabic could not be turned back into "Back".
    game->SetAppLang("en");
    library().set_language("en");
    quabon::RefillLocalizedTexts();
    EXPECT_EQ(hidden->text(), "Back");
}

// The object stays inactive until its texts are assigned, so the component does not start with
// empty references. The step after activation lets it start.
TEST_F(AppLanguage, TheFontCheckShapesItsTextsInEveryLanguage) {
    Wake("en");
    auto root = engine::GameObject::Create("FontCheck");
    root->SetActive(false);
    auto check = root->AddComponent<quabon::TestTheFont>();
    check->txt1 = NewText(kBackArabic);
    check->txt2 = NewText("12");
    check->txt4 = NewText("<b>" + kBackArabic + "</b>");
    root->SetActive(true);
    run.runner->Step();
    EXPECT_EQ(check->txt1->text(), kBackArabicShaped);
    EXPECT_EQ(check->txt2->text(), utf8({0x0661, 0x0662}));  // Eastern digits, though the language is "en"
    EXPECT_EQ(check->txt4->text(), quabon::DisplayShaping("<b>" + kBackArabic + "</b>", true));
    // Without this check the line above would also pass if both sides had lost their tags. The
    // unforced Arabic form does drop them.
    EXPECT_NE(check->txt4->text().find("<b>"), std::string::npos);  // tags stay in this form
}

// Opens the popup in English with its seven buttons and labels. The popup is built inactive and
// switched on only when every reference is set, because it wires its buttons as it starts.
class LanguagePopup : public AppLanguage {
protected:
    void SetUp() override {
        Wake("en");
        auto root = engine::GameObject::Create("AppLanguagePopup");
        root->SetActive(false);  // filled in first, as the scene would be
        popup = root->AddComponent<ChooseAppLanguage>();
        popup->Exit = engine::GameObject::Create("Exit")->AddComponent<ui::Button>();
        // The two arrays list the languages in the same order, so index i fills the button and the
        // label of one language.
        engine::Ref<ui::Button>* buttons[] = {&popup->Arabic, &popup->English, &popup->Turkish, &popup->French,
                                              &popup->Portugese, &popup->German, &popup->Spanish};
        engine::Ref<ui::Text>* labels[] = {&popup->arabicTxt, &popup->englishTxt, &popup->turkishTxt, &popup->frenchTxt,
                                           &popup->portugeseTxt, &popup->germanTxt, &popup->spanishTxt};
        for (int i = 0; i < 7; ++i) {
            *buttons[i] = engine::GameObject::Create("Language")->AddComponent<ui::Button>();
            *labels[i] = NewText("label");
        }
        root->SetActive(true);
        run.runner->Step();  // the popup starts and wires its buttons
    }
    // Comparing red alone is enough to tell the colours apart: 213 / 255 is about 0.84, while a
    // plain label has 1.
    bool Marked(const engine::Ref<ui::Text>& label) {
        return label->fontSize() == 120 && label->fontStyle() == ui::FontStyle::Bold &&
               label->color().r == engine::Color::FromBytes(213, 127, 244).r;
    }
    bool Plain(const engine::Ref<ui::Text>& label) {
        return label->fontSize() == 100 && label->fontStyle() == ui::FontStyle::Normal &&
               label->color().r == 1 && label->color().g == 1 && label->color().b == 1;
    }
    std::vector<engine::Ref<ui::Text>> Labels() {
        return {popup->arabicTxt, popup->englishTxt, popup->turkishTxt, popup->frenchTxt,
                popup->portugeseTxt, popup->germanTxt, popup->spanishTxt};
    }
    engine::Ref<ChooseAppLanguage> popup;
};

TEST_F(LanguagePopup, OpeningMarksTheCurrentLanguage) {
    auto labels = Labels();
    EXPECT_TRUE(Marked(popup->englishTxt));
    for (const auto& label : labels)
        if (label != popup->englishTxt) { EXPECT_TRUE(Plain(label)); }
}

// English is marked when the popup opens, so this also shows that an unknown code clears the old
// mark.
TEST_F(LanguagePopup, ACodeOutsideTheSevenLeavesEveryLabelPlain) {
    popup->SetCurrentLangEffect("ja");
    for (const auto& label : Labels()) EXPECT_TRUE(Plain(label));
}

// The cases hold pointers to members, so one loop can press each button and find its label on the
// same popup. Arabic comes first, which makes the English press that follows a real change from
// another language.
TEST_F(LanguagePopup, EachButtonSwitchesToItsLanguage) {
    struct Case {
        engine::Ref<ui::Button> ChooseAppLanguage::*button;
        engine::Ref<ui::Text> ChooseAppLanguage::*label;
        const char* code;
    } cases[] = {
        {&ChooseAppLanguage::Arabic, &ChooseAppLanguage::arabicTxt, "ar"},
        {&ChooseAppLanguage::English, &ChooseAppLanguage::englishTxt, "en"},
        {&ChooseAppLanguage::Turkish, &ChooseAppLanguage::turkishTxt, "tr"},
        {&ChooseAppLanguage::French, &ChooseAppLanguage::frenchTxt, "fr"},
        {&ChooseAppLanguage::Portugese, &ChooseAppLanguage::portugeseTxt, "pt"},
        {&ChooseAppLanguage::German, &ChooseAppLanguage::germanTxt, "de"},
        {&ChooseAppLanguage::Spanish, &ChooseAppLanguage::spanishTxt, "es"},
    };
    for (const auto& c : cases) {
        ((*popup).*c.button)->onClick().Invoke();
        EXPECT_EQ(LocalStorageManager::GetString("AppLang"), c.code);
        EXPECT_EQ(library().current_language(), c.code);
        // All seven labels are checked after each press, so a mark left on the previous language
        // would fail the test.
        for (const auto& label : Labels()) {
            if (label == (*popup).*c.label) EXPECT_TRUE(Marked(label)) << c.code;
            else EXPECT_TRUE(Plain(label)) << c.code;
        }
    }
}

TEST_F(LanguagePopup, SwitchingRefillsSubscribedTextsAtOnceInTheNewLanguage) {
    auto title = NewText("");
    std::vector<std::string> seen;
    // The id 0 stands for no subscription yet; the returned id is what later replaces or removes
    // this listener. The listener records the app language at the moment it is called, which shows
    // whether the code was stored before the change was announced.
    int id = quabon::SubscribeLanguageChanged(0, [&] {
        seen.push_back(game->AppLang());
        quabon::SetLocalizedText(title, "Back");
    });
    quabon::SetLocalizedText(title, "Back");
    EXPECT_EQ(title->text(), "Back");
    popup->Arabic->onClick().Invoke();
    // The code is stored before the library switches, so the refilled text is already shaped.
    EXPECT_EQ(title->text(), kBackArabicShaped);
    popup->ChangeAppLanguage("ar");  // the current language again: the same steps
    EXPECT_EQ(seen, (std::vector<std::string>{"ar", "ar"}));
    popup->English->onClick().Invoke();
    EXPECT_EQ(title->text(), "Back");
    // A second subscription under the same id replaces the first.
    id = quabon::SubscribeLanguageChanged(id, [&] { seen.push_back("again"); });
    popup->ChangeAppLanguage("tr");
    EXPECT_EQ(seen.back(), "again");
    // The four entries are "ar", "ar", "en" and "again". Had the replaced listener still been
    // called for "tr", there would be five.
    EXPECT_EQ(seen.size(), 4u);
    quabon::UnsubscribeLanguageChanged(id);
    // Unsubscribing also sets the caller's id back to 0.
    EXPECT_EQ(id, 0);
    EXPECT_FALSE(library().has_language_changed_listeners());
}

TEST_F(LanguagePopup, ExitClosesThePopupAfterItsScaleDown) {
    popup->Exit->onClick().Invoke();
    // The popup must still be active right after the tap, or its scale-down would not be seen.
    EXPECT_TRUE(popup->gameObject()->activeSelf());
    ASSERT_TRUE(run.RunUntil([&] { return !popup->gameObject()->activeSelf(); }, 60));
    EXPECT_EQ(popup->transform()->localScale().x, 0);
}

}  // namespace
