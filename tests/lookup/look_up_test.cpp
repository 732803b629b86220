/*
 * Drives the look-up popup on the play screen through finding a word, opening, switching tabs,
 * choosing a language and closing, and checks both what it shows and what it requests. Many tests
 * start from FindCatAndOpen and wait with RunUntil, because the answers come from another process.
 * That server lives as long as the suite, so a test that watches for a new request takes a count
 * first and compares against it. Unusable dictionary answers come from FixedAnswer instead, an
 * HTTP server on a thread of the test itself, whose address replaces the dictionary's URL.
 */
#include <gtest/gtest.h>

#include <thread>

#include <httplib.h>

#include "crossword/grid_word_list.h"
#include "engine/ui/event_system.h"
#include "look_up_fixture.h"
#include "lookup/dictionary_manager.h"
#include "lookup/google_cloud_translation.h"
#include "lookup/translation_script.h"
#include "platform/device/network_status.h"
#include "platform/text/arabic_shaper.h"

namespace lookuptest {
namespace {

// WordNet 3.0's first three senses of cat, as the definitions text numbers them.
constexpr const char* kCatDefinitions =
    "1- (noun).\n- Definition: feline mammal usually having thick soft fur and no ability to roar: domestic cats; "
    "wildcats.\n"
    "2- (noun).\n- Definition: an informal term for a youth or man.\n- Example: a nice guy.\n"
    "3- (noun).\n- Definition: a spiteful woman gossip.\n- Example: what a cat she is!.\n";

class LookUp : public LookUpTest {
protected:
    // Career level 1 with its word "cat" found on the wheel, and the popup open on it.
    void FindCatAndOpen() {
        PlayCareer(1);
        Spell("cat");
        // A failed ASSERT here leaves just this helper, not the calling test, so the caller's own
        // checks may then fail as well; the first failure is the one to read.
        ASSERT_EQ(popup().wordsInLevel, (std::vector<std::string>{"cat"}));
        OpenPopup();
        ASSERT_TRUE(RunUntil([&] { return !popup().DictionaryText->text().empty(); })) << "no definitions arrived";
        // A fast answer can come before the popup has grown in, and a tap on a popup still
        // opening does not land: let it stand first, as a player's eye would.
        Wait(0.5);
    }
};

TEST_F(LookUp, CatFoundInLevelOneShowsNumberedWordNetDefinitions) {
    FindCatAndOpen();
    const std::string& text = popup().DictionaryText->text();
    // Compares just the opening of the text, as long as the constant, because the real entry goes
    // on past these three noun senses; the ninth is checked on its own below.
    EXPECT_EQ(text.substr(0, std::string(kCatDefinitions).size()), kCatDefinitions);
    EXPECT_NE(text.find("9- (verb).\n- Definition: beat with a cat-o'-nine-tails.\n"), std::string::npos) << text;
    EXPECT_FALSE(popup().Loader->activeSelf()) << "the shown result hides the loader";
    EXPECT_TRUE(popup().DictionaryTextObj->activeSelf());
    EXPECT_EQ(popup().wordPressed, "cat");
}

TEST_F(LookUp, ASecondLookUpOfTheSameWordComesFromTheCache) {
    const int before = Requests("/v4/word.json/cat/definitions");
    FindCatAndOpen();
    const std::string first = popup().DictionaryText->text();
    // Taken after the definitions arrived, so it includes the first request; the second look-up
    // must leave the count at this value.
    const int asked = Requests("/v4/word.json/cat/definitions");
    ASSERT_EQ(asked, before + 1);
    int started = 0;
    // The event passes false when a load starts, so those are what the handler counts. It is
    // registered after the first load, which therefore does not add to the count.
    quabon::DictionaryManager::OnWordnikLoaded.Add(this, "count", [&](bool status) { started += status ? 0 : 1; });
    popup().DictionaryOnClick();
    EXPECT_EQ(popup().DictionaryText->text(), first) << "shown at once from the cache";
    run.RunSeconds(0.5);
    // The half second of frames gives a wrongly sent request time to reach the server's log before
    // the count is compared.
    EXPECT_EQ(Requests("/v4/word.json/cat/definitions"), asked) << "no second request";
    EXPECT_EQ(started, 0) << "no started event";
    // The event is static and outlives this test, while the handler refers to a local counter, so
    // it has to be removed before the test returns.
    quabon::DictionaryManager::OnWordnikLoaded.Remove(this, "count");
}

// One language case: the code stored as the player's choice, the name expected in the heading, the
// server's word, and whether that word must pass through right-to-left shaping before it is
// compared.
struct Translation {
    const char* code;
    const char* language;
    const char* entry;  // the server's answer
    bool shaped;
};
class Translated : public LookUp, public ::testing::WithParamInterface<Translation> {};

TEST_P(Translated, CatShowsTheServersTranslationLabelledWithTheLanguage) {
    const Translation& t = GetParam();
    FindCatAndOpen();
    // Set before the tab is tapped: with a language already stored, opening the tab translates the
    // selected word instead of prompting for a language.
    gm->TranslatorLanguage = t.code;
    Tap(*popup().TranslationBtn->transform());
    ASSERT_TRUE(RunUntil([&] { return !popup().TranslatorText->text().empty(); })) << "no translation arrived";
    EXPECT_TRUE(popup().Note->activeInHierarchy()) << "a career level's translation carries the note";
    // The popup puts a dash and a space before the entry, so French "chat" is expected as "-
    // chat". The Arabic entry is shaped first and prefixed afterwards, with its digits kept as
    // they are.
    std::string expected = std::string("- ") + (t.shaped ? platform::shape_rtl(t.entry, platform::DigitStyle::Keep) : t.entry);
    const std::string& shown = popup().TranslatorText->text();
    EXPECT_EQ(shown, expected);
    EXPECT_EQ(look.translator->Origin->text(), std::string(t.language) + " Translation");
    std::string drawn;
    // Joining the drawn runs gives back what reaches the screen. Had a part been taken as a tag,
    // it would be missing here although text() still held it.
    for (const auto& run : popup().TranslatorText->runs()) drawn += run.text;
    EXPECT_EQ(drawn, shown) << "the answer is drawn as text, never read as markup";
    EXPECT_FALSE(popup().Loader->activeSelf());
    // The cache is keyed by the word and holds the finished display string, dash and shaping
    // included, not the server's raw entry.
    EXPECT_EQ(look.translator->TranslatorCache.at("cat"), shown);
    Tap(*popup().DictionaryBtn->transform());
    EXPECT_FALSE(popup().Note->activeInHierarchy()) << "the dictionary tab has no note";
}

INSTANTIATE_TEST_SUITE_P(
    FreeDict, Translated,
    ::testing::Values(Translation{"fr", "French", "chat", false}, Translation{"de", "German", "Katze", false},
                      Translation{"es", "Spanish", "gato", false}, Translation{"ar", "Arabic", "القطّة", true},
                      Translation{"hi", "Hindi", "बिल्ली", false}, Translation{"is", "Icelandic", "köttur, kisa, læða", false}),
    [](const auto& info) { return std::string(info.param.code); });


TEST_F(LookUp, ATranslationIsShownAsTextNeverAsMarkup) {
    PlayCareer(1);
    gm->TranslatorLanguage = "fr";
    // The answer is built by hand and given straight to the success handler, so the tag-like text
    // needs no server and the result can be checked at once, without waiting.
    services::TranslateResponse answer;
    answer.request.q = "cat";
    answer.data.translations = {{"<color=red>chat</color> <b>m</b>"}};
    look.translator->TranslateSuccessEventHandler(answer);
    std::string drawn;
    for (const auto& run : popup().TranslatorText->runs()) drawn += run.text;
    EXPECT_EQ(drawn, "- <color=red>chat</color> <b>m</b>");
}

TEST_F(LookUp, TheWordGoesIntoThePathPercentEncoded) {
    PlayCareer(1);
    OpenPopup();
    // Asks for the word directly, since a phrase with a space is not spelled on the wheel here.
    // The space must arrive as %20, which is the form the server's log is searched for.
    quabon::DictionaryManager::Wordnik->GetWordInDictionary("ice cream");
    ASSERT_TRUE(RunUntil([&] { return !popup().DictionaryText->text().empty(); }));
    EXPECT_EQ(popup().DictionaryText->text(), "1- (noun).\n- Definition: frozen dessert containing cream and sugar and flavoring.\n");
    EXPECT_GT(Requests("/v4/word.json/ice%20cream/definitions"), 0);
}

// A dictionary host that answers every request with one fixed body.
class FixedAnswer {
public:
    // The port is bound before the thread starts, so url() is valid as soon as the constructor
    // returns, and a request sent before the thread is listening waits for it. The handler
    // captures this, so the object must stay where it was built.
    explicit FixedAnswer(std::string body) : body_(std::move(body)) {
        server_.Get(R"(/v4/word\.json/.*)", [this](const httplib::Request&, httplib::Response& response) {
            response.set_content(body_, "application/json");
        });
        server_.set_keep_alive_max_count(1);  // so stopping waits for no idle connection
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
    }
    // Stopping makes the listening call return, which lets the join finish. The join has to come
    // before the members go, because the handler reads body_ and a std::thread destroyed while
    // joinable ends the program.
    ~FixedAnswer() {
        server_.stop();
        thread_.join();
    }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(port_); }

private:
    std::string body_;
    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
};

// One unusable answer. The name becomes the test's suffix, so it must be unique and made of
// characters that a test name allows.
struct BadAnswer {
    const char* name;
    std::string body;
};
class UnexpectedAnswer : public LookUp, public ::testing::WithParamInterface<BadAnswer> {};

TEST_P(UnexpectedAnswer, ShowsTheFailureAndCachesNothing) {
    FixedAnswer host(GetParam().body);
    // The URL is changed before the popup opens, because opening it on a found word is what sends
    // the request.
    look.dictionary->URL = host.url() + quabon::DictionaryManager::kPath;
    PlayCareer(1);
    Spell("cat");
    OpenPopup();
    ASSERT_TRUE(popup().Loader->activeSelf()) << "the request started";
    // An empty text is also the state before any answer, so the test first waits until no request
    // is in flight; otherwise the checks below would pass too early.
    ASSERT_TRUE(RunUntil([&] { return services->http().in_flight() == 0; })) << "the answer came";
    // A few more frames let a late handler run, so that text shown after the request ended would
    // still be caught.
    run.RunSeconds(0.2);
    EXPECT_EQ(popup().DictionaryText->text(), "");
    EXPECT_TRUE(popup().Loader->activeSelf()) << "no shown event";
    EXPECT_TRUE(look.dictionary->DictionaryWords.empty());
}

// Builds a well-formed array of 8000 equal entries, so its size is what sets it apart from a
// usable answer: 63 characters each, 7999 commas and two brackets make 512001 bytes.
std::string LargeAnswer() {
    std::string body = "[";
    for (int i = 0; i < 8000; ++i) body += std::string(i ? "," : "") + R"({"partOfSpeech": "noun", "text": "a definition of some length"})";
    return body + "]";
}

INSTANTIATE_TEST_SUITE_P(Answers, UnexpectedAnswer,
                         ::testing::Values(BadAnswer{"Object", R"({"statusCode": 200, "text": "cat"})"},
                                           BadAnswer{"Cut", R"([{"partOfSpeech": "noun", "text": "feline)"},
                                           BadAnswer{"WrongTypes", R"([{"partOfSpeech": "noun", "exampleUses": "none"}])"},
                                           BadAnswer{"TooLarge", LargeAnswer()}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LookUp, ALanguageWithoutADictionaryShowsTheFailure) {
    FindCatAndOpen();
    gm->TranslatorLanguage = "he";
    const int before = Requests("/api/translate");
    popup().TranslationOnClick(true);
    // The log shows that the request arrived, not that its answer is back, so half a second of
    // frames follows before the empty result is checked.
    ASSERT_TRUE(RunUntil([&] { return Requests("/api/translate") > before; }));
    run.RunSeconds(0.5);
    EXPECT_EQ(popup().TranslatorText->text(), "") << "nothing is shown";
    EXPECT_TRUE(popup().Loader->activeSelf()) << "the loader stays until the player switches tab";
    EXPECT_TRUE(look.translator->TranslatorCache.empty());
    popup().DictionaryOnClick();
    EXPECT_FALSE(popup().Loader->activeSelf());
}

TEST_F(LookUp, TheChooserStoresTheCodeLocallyAndInThePlayerRecord) {
    FindCatAndOpen();
    const int before = Requests("/api/translate");
    popup().TranslationOnClick(true);
    EXPECT_TRUE(popup().ChooseLanguageBtn->gameObject()->activeSelf()) << "no language yet: the prompt";
    popup().ShowTranslator();
    run.RunSeconds(0.3);
    auto& chooser = *look.chooser;
    ASSERT_TRUE(chooser.gameObject()->activeSelf());
    ui::Button* persian = nullptr;
    // Finds the button by its object's name, so the test does not depend on the order of the
    // chooser's list.
    for (auto& button : chooser.Languages)
        if (button->gameObject()->name() == "Persian") persian = button.get();
    ASSERT_NE(persian, nullptr);
    // The click handler takes no argument and learns the language from the event system's selected
    // object, so the selection must be made first.
    ui::EventSystem::current()->SetSelectedGameObject(persian->gameObject());
    chooser.LanguageButtonOnClick();
    // The choice must reach three places: the running game, the local store and the player record
    // built from the game's state.
    EXPECT_EQ(gm->TranslatorLanguage, "fa");
    EXPECT_EQ(services->store().get_string("TranslatorLanguage"), "fa");
    EXPECT_EQ(gm->MakePlayerData().TranslatorLanguage, "fa");
    chooser.ExitTranslator(false);
    ASSERT_TRUE(RunUntil([&] { return Requests("/api/translate") > before; })) << "closing translates the selected word";
    EXPECT_FALSE(popup().ChooseLanguageBtn->gameObject()->activeSelf());
}

TEST_F(LookUp, OfflineShowsTheNoInternetNoteAndAsksNothing) {
    const int before = Requests("/v4/word.json/");
    PlayCareer(1);
    Spell("cat");
    // Switched off after the word is found and before the popup opens, so the opening itself meets
    // the missing connection with a word already on the strip.
    platform::NetworkStatus::shared().set_offline(true);
    OpenPopup();
    run.RunSeconds(0.5);
    EXPECT_TRUE(popup().NoInternetAccess->gameObject()->activeInHierarchy());
    EXPECT_FLOAT_EQ(popup().NoInternetAccess->color().a, 1);
    EXPECT_EQ(popup().DictionaryText->text(), "");
    EXPECT_EQ(Requests("/v4/word.json/"), before);
}

TEST_F(LookUp, EveryWordOfLevel969IsOnTheStrip) {
    const auto& level = boardtest::CareerLevel(969);
    std::vector<std::string> words;
    for (const auto& word : quabon::crossword::ParseGridWordList(level.GridWords)) words.push_back(word.word);
    // Extra words follow the grid words, and the strip is filled in this same order, which is why
    // words[i] can be compared with child i below.
    for (const auto& extra : quabon::crossword::ParseExtraWords(level.ExtraWords)) words.push_back(extra);
    ASSERT_EQ(words.size(), 123u);
    popup().IninilizeTheWordPanel({}, 0);
    for (const auto& word : words) popup().UpdateList(word);
    OpenPopup();
    engine::Transform* strip = popup().wordsParent->transform();
    // The strip may hold more buttons than words, but fewer would make GetChild(i) below run past
    // the end, so this check stops the test first.
    ASSERT_GE(strip->childCount(), 123);
    for (int i = 0; i < 123; ++i) {
        engine::Transform* button = strip->GetChild(i);
        EXPECT_TRUE(button->gameObject()->activeSelf()) << i;
        EXPECT_EQ(button->gameObject()->GetComponentInChildren<ui::Text>(true)->text(), words[i]) << i;
    }
    EXPECT_EQ(popup().count, 123);
}

// The popup's own controls: the dim layer comes in with the panel, the close button takes both away
// and gives the board's look-up button back, and the next level starts on an empty strip.
TEST_F(LookUp, TheCloseButtonTakesTheLayerAwayAndTheNextLevelEmptiesTheStrip) {
    PlayCareer(1);
    Spell("cat");
    OpenPopup();
    Wait(0.3);
    EXPECT_FLOAT_EQ(popup().PopLayer->color().a, 0.8f);
    EXPECT_FLOAT_EQ(popup().POPUP->localScale().x, 1);
    ASSERT_FALSE(popup().DictionaryButtonImg->raycastTarget()) << "the look-up button rests while the popup is open";
    // The same label is read again after closing, to see its font size go from 111 when selected
    // back to 96.
    ui::Text* first = popup().wordsParent->transform()->GetChild(0)->gameObject()->GetComponentInChildren<ui::Text>(true).get();
    ASSERT_EQ(first->fontSize(), 111) << "the first word opens selected";

    Tap(*popup().exitButoon->transform());
    Wait(0.3);
    EXPECT_FALSE(popup().gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(popup().PopLayer->color().a, 0);
    EXPECT_EQ(popup().DictionaryButtonImg->sprite().name, popup().UnPressedBtn);
    EXPECT_TRUE(popup().DictionaryButtonImg->raycastTarget());
    EXPECT_EQ(first->fontSize(), 96) << "the selection is reset for the next opening";

    // Shows that closing alone leaves the word on the strip; without this, the loop at the end
    // could pass without the next level having emptied anything.
    ASSERT_TRUE(popup().wordsParent->transform()->GetChild(0)->gameObject()->activeSelf());
    ClearWheel();
    PlayCareer(2);
    EXPECT_TRUE(popup().wordsInLevel.empty());
    engine::Transform* strip = popup().wordsParent->transform();
    for (int i = 0; i < strip->childCount(); ++i) EXPECT_FALSE(strip->GetChild(i)->gameObject()->activeSelf()) << i;
}

}  // namespace
}  // namespace lookuptest
