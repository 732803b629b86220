/*
 * Drives buttons, an input field, texts and a scroll view through a headless engine and checks
 * what they report. Pointer, key and text input is only queued by the test; the next run.Step()
 * lets the widgets handle it, so checks on an input's effect follow a step. The widgets sit under
 * the fixture's canvas, and At() aims at points measured from that canvas's centre.
 */
#include "engine/ui/input_field.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "ui_fixture.h"

namespace uitest {
namespace {

class Widgets : public UiTest {
protected:
    Ref<GameObject> canvas = MakeCanvas("Canvas");

    // Queues the press and the release together, so one step sees both and a whole click happens
    // within it.
    void Tap(Vector2 p) {
        Press(1, p);
        Release(1, p);
        run.Step();
    }
};

struct Counter : engine::Behaviour {
    int hits = 0;
    void Hit() { ++hits; }
};

TEST_F(Widgets, ButtonListenersAddRemoveAndCount) {
    auto go = MakeBox("Button", canvas.get(), {0, 0}, {300, 300});
    auto button = go->AddComponent<ui::Button>();
    auto counter = go->AddComponent<Counter>();
    button->onClick().AddListener(counter.get(), &Counter::Hit);
    button->onClick().AddListener(counter.get(), &Counter::Hit);  // a second add changes nothing
    int lambda_hits = 0;
    button->onClick().AddListener([&] { ++lambda_hits; });
    // Two, not three: the repeated object and method pair counts once, and the lambda is the
    // other.
    EXPECT_EQ(button->onClick().ListenerCount(), 2);
    Tap(At(0, 0));
    EXPECT_EQ(counter->hits, 1);
    EXPECT_EQ(lambda_hits, 1);

    button->onClick().RemoveListener(counter.get(), &Counter::Hit);
    EXPECT_EQ(button->onClick().ListenerCount(), 1);
    button->SetInteractable(false);
    Tap(At(0, 0));
    EXPECT_EQ(lambda_hits, 1) << "not interactable";
    // Made interactable again so that the next silent tap is owed to the removed listeners, not to
    // a disabled button.
    button->SetInteractable(true);
    button->onClick().RemoveAllListeners();
    EXPECT_EQ(button->onClick().ListenerCount(), 0);
    Tap(At(0, 0));
    EXPECT_EQ(lambda_hits, 1);
    EXPECT_EQ(counter->hits, 1);
}

// The tint is kept apart from the graphic's own colour: a press takes tint().r below 1 while
// color() stays white.
TEST_F(Widgets, PressTransitionTintsOnlyWhileHeldAndNoneLeavesTheGraphicAlone) {
    auto go = MakeBox("Button", canvas.get(), {0, 0}, {300, 300});
    auto button = go->AddComponent<ui::Button>();
    auto image = go->GetComponent<ui::Image>();
    Press(1, At(0, 0));
    run.Step();
    EXPECT_LT(image->tint().r, 1);
    EXPECT_EQ(image->color(), engine::Color::white()) << "the game's colour is kept";
    Release(1, At(0, 0));
    run.Step();
    EXPECT_EQ(image->tint(), engine::Color::white());
    button->SetTransition(ui::Selectable::Transition::None);
    Press(1, At(0, 0));
    run.Step();
    EXPECT_EQ(image->tint(), engine::Color::white());
}

TEST_F(Widgets, InputFieldTakesTypedKeysUpToItsLimitAndReportsEdits) {
    auto go = MakeBox("Field", canvas.get(), {0, 0}, {800, 200});
    auto field = go->AddComponent<ui::InputField>();
    auto text = MakeBox("Text", go.get(), {0, 0}, {800, 200}, false)->AddComponent<ui::Text>();
    field->textComponent = text;
    field->SetCharacterLimit(5);
    std::vector<std::string> events;
    field->onSelect().AddListener([&](std::string s) { events.push_back("select " + s); });
    field->onValueChanged().AddListener([&](std::string s) { events.push_back("value " + s); });
    field->onEndEdit().AddListener([&](std::string s) { events.push_back("end " + s); });
    field->onDeselect().AddListener([&](std::string s) { events.push_back("deselect " + s); });

    Tap(At(0, 0));
    EXPECT_TRUE(field->isFocused());
    ui::Input::QueueText("ab\xC3\xA7");  // "abç"
    run.Step();
    // The backspace takes off the whole two-byte ç, leaving "ab"; d, e and f then fill the limit
    // of five, and g is dropped.
    ui::Input::QueueText("\bdefg");
    run.Step();
    EXPECT_EQ(field->text(), "abdef");
    EXPECT_EQ(text->text(), "abdef");
    ui::Input::QueueKey(ui::KeyCode::Return, true);
    run.Step();
    EXPECT_FALSE(field->isFocused());
    Tap(At(0, 1000));  // elsewhere
    // Each step's text gives a single value event, however many keys it held, and the select event
    // carries the still empty text.
    EXPECT_EQ(events, (std::vector<std::string>{"select ", "value ab\xC3\xA7", "value abdef", "end abdef", "deselect abdef"}));
}

TEST_F(Widgets, TextPreferredSizeGrowsWithTheStringAndWraps) {
    auto text = MakeBox("Text", canvas.get(), {0, 0}, {600, 100}, false)->AddComponent<ui::Text>();
    text->SetFontSize(80);
    float previous = 0;
    for (const char* s : {"I", "It", "It is", "It is a longer text"}) {
        text->SetText(s);
        EXPECT_GT(text->preferredWidth(), previous) << s;
        previous = text->preferredWidth();
    }
    text->SetText("one");
    float one_line = text->preferredHeight();
    text->SetText("one two three four five six seven");
    EXPECT_GT(text->preferredHeight(), one_line * 1.5f) << "wraps at the 600-unit width";
    text->SetHorizontalOverflow(ui::HorizontalWrapMode::Overflow);
    EXPECT_NEAR(text->preferredHeight(), one_line, 0.01f);
    // Tags take no room; bigger sizes do.
    text->SetText("<b>one</b>");
    float tagged = text->preferredWidth();
    text->SetText("one");
    // The slack of a fifth of the font size, 16 units at 80, leaves room for bold glyphs of
    // another width but not for the tags' own letters.
    EXPECT_NEAR(tagged, text->preferredWidth(), text->fontSize() * 0.2f);
    text->SetText("<size=160>one</size>");
    EXPECT_GT(text->preferredWidth(), tagged * 1.5f);
}

TEST_F(Widgets, ScrollViewDragsWithinItsBoundsAndReportsNormalizedPosition) {
    auto view = MakeBox("View", canvas.get(), {0, 0}, {600, 600});
    view->AddComponent<ui::RectMask2D>();
    // The content is 1800 high in a 600 view, which leaves 1200 units of travel. Pivot and anchors
    // at the top make y = 0 the top position, and y grows as the content is dragged up.
    auto content = MakeBox("Content", view.get(), {0, 0}, {600, 1800}, false);
    content->transform()->SetPivot({0.5f, 1});
    content->transform()->SetAnchorMin({0.5f, 1});
    content->transform()->SetAnchorMax({0.5f, 1});
    content->transform()->SetAnchoredPosition({0, 0});
    auto scroll = view->AddComponent<ui::ScrollRect>();
    scroll->content = content->transform();
    scroll->horizontal = false;
    // With inertia the content could glide on after the release and miss the exact positions
    // below.
    scroll->inertia = false;
    run.Step();
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1, 0.001f);

    Press(1, At(0, 0));
    run.Step();
    Move(1, At(0, 20));  // the drag starts here, past the threshold
    run.Step();
    Move(1, At(300, 620));
    run.Step();
    Release(1, At(300, 620));
    run.Step();
    // Counted from the drag's start at 20, the finger rose 620 - 20 = 600, so the normalized
    // position is 1 - 600 / 1200 = 0.5.
    EXPECT_NEAR(content->transform()->anchoredPosition().y, 600, 0.01f);
    EXPECT_NEAR(content->transform()->anchoredPosition().x, 0, 0.01f) << "horizontal scrolling is off";
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.5f, 0.001f);

    // Past the end it stops at the bottom edge.
    Press(1, At(0, 0));
    run.Step();
    Move(1, At(0, 20));
    run.Step();
    Move(1, At(0, 2000));
    run.Step();
    Release(1, At(0, 2000));
    run.Step();
    // From 600, the finger's further 2000 - 20 = 1980 would give 2580; the content is held at 1800
    // - 600 = 1200.
    EXPECT_NEAR(content->transform()->anchoredPosition().y, 1200, 0.01f);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0, 0.001f);
    scroll->SetVerticalNormalizedPosition(1);
    EXPECT_NEAR(content->transform()->anchoredPosition().y, 0, 0.01f);
}

}  // namespace
}  // namespace uitest
