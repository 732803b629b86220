/*
 * Builds the demo scene in code and connects its events. BuildDemoScreen makes the canvas, then
 * the board, wheel, bars and popup, and each step stores in the shared DemoScreen the handles that
 * the handlers use later. A word spelled on the wheel is looked up in the word map, whose indexes
 * point into the cell vector, and Reveal fills those cells. The handlers are attached last, since
 * they need the wheel and the buttons to exist.
 */
#include "app/demo/demo_screen.h"

#include <cmath>

#include "engine/tween/tweens.h"
#include "engine/ui/canvas.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/ui_line_renderer.h"

namespace demo {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Ref;
using engine::Vector2;

// The grid string must hold kRows * kColumns characters, 12 here, because it is read at r *
// kColumns + c: row 1, column 2 gives index 6, the 'E' of the second row.
constexpr int kRows = 3;
constexpr int kColumns = 4;
// Row by row; '.' is no cell.
constexpr const char* kGrid = "CASE"
                              "A.EA"
                              "T.AT";
const Color kRevealedLetter = Color::FromBytes(171, 80, 0);

// The centre is an anchored position, so it counts from the anchors; a caller that moves the
// anchors afterwards, as BuildBars does, changes what it is measured from.
Ref<GameObject> Rect(const std::string& name, GameObject* parent, Vector2 centre, Vector2 size) {
    auto go = GameObject::Create(name);
    go->transform()->SetParent(parent->transform(), false);
    go->transform()->SetAnchoredPosition(centre);
    go->transform()->SetSizeDelta(size);
    return go;
}

// Fills the parent: with the anchors in opposite corners, a size delta of 0 adds nothing to the
// parent's own size.
void Stretch(GameObject& go) {
    go.transform()->SetAnchorMin({0, 0});
    go.transform()->SetAnchorMax({1, 1});
    go.transform()->SetSizeDelta({0, 0});
    go.transform()->SetAnchoredPosition({0, 0});
}

Ref<ui::Image> AddImage(GameObject& go, const char* sprite, Color color = Color::white()) {
    auto image = go.AddComponent<ui::Image>();
    image->SetSprite(sprite);
    image->SetColor(color);
    return image;
}

Ref<ui::Text> AddText(GameObject* parent, const std::string& text, float size, Color color, bool bold = true,
                      ui::TextAnchor anchor = ui::TextAnchor::MiddleCenter) {
    auto go = GameObject::Create("Text");
    go->transform()->SetParent(parent->transform(), false);
    Stretch(*go);
    auto t = go->AddComponent<ui::Text>();
    t->SetText(text);
    t->SetFontSize(size);
    t->SetColor(color);
    t->SetFontStyle(bold ? ui::FontStyle::Bold : ui::FontStyle::Normal);
    t->SetAlignment(anchor);
    // A label covers its whole parent, so it is kept out of hit tests and the pointer meets the
    // button or disc image under it.
    t->SetRaycastTarget(false);
    return t;
}

// An empty label creates no text object, and label_size is then not used; the icon buttons rely on
// this.
Ref<ui::Button> MakeButton(GameObject* parent, const std::string& name, const char* sprite, Vector2 centre, Vector2 size,
                           const std::string& label = {}, float label_size = 0) {
    auto go = Rect(name, parent, centre, size);
    AddImage(*go, sprite);
    auto button = go->AddComponent<ui::Button>();
    if (!label.empty()) AddText(go.get(), label, label_size, Color::white());
    return button;
}

// A revealed cell returns at once, so words that cross can pass their shared cells again without
// repeating the animation. The build passes animate as false to fill cells without the pop.
void Reveal(DemoCell& cell, bool animate) {
    if (cell.revealed) return;
    cell.revealed = true;
    cell.image->SetSprite("Collision_Sprite");
    cell.letter->SetText(std::string(1, cell.value));
    cell.letter->SetColor(kRevealedLetter);
    if (!animate) return;
    auto seq = engine::Tweens::Sequence();
    engine::Transform* t = cell.image->transform();
    // Appended steps run one after the other: up to 1.25 in 0.1 s, then back to 1 in another 0.1
    // s.
    seq.Append(engine::Tweens::Scale(t, 1.25f, 0.1f));
    seq.Append(engine::Tweens::Scale(t, 1.0f, 0.1f));
}

void BuildBoard(DemoScreen& s, GameObject* canvas) {
    const float cell = 340, gap = 26;
    // The gaps number one less than the cells: the width is 4 * 340 + 3 * 26 = 1438 and the height
    // is 3 * 340 + 2 * 26 = 1072.
    auto board = Rect("Board", canvas, {0, 640}, {kColumns * cell + (kColumns - 1) * gap, kRows * cell + (kRows - 1) * gap});
    // Two levels of grid: the board stacks its rows in one column, each as wide as the board, and
    // each row lays out its square cells in a single line.
    auto rows = board->AddComponent<ui::GridLayoutGroup>();
    rows->constraint = ui::GridLayoutGroup::Constraint::FixedColumnCount;
    rows->constraintCount = 1;
    rows->cellSize = {board->transform()->sizeDelta().x, cell};
    rows->spacing = {0, gap};
    for (int r = 0; r < kRows; ++r) {
        // The 10 by 10 size is only a start; the board's layout group gives the row its cellSize.
        auto row = Rect("Row " + std::to_string(r + 1), board.get(), {0, 0}, {10, 10});
        auto line = row->AddComponent<ui::GridLayoutGroup>();
        line->constraint = ui::GridLayoutGroup::Constraint::FixedRowCount;
        line->constraintCount = 1;
        line->cellSize = {cell, cell};
        line->spacing = {gap, 0};
        line->childAlignment = ui::TextAnchor::MiddleCenter;
        for (int c = 0; c < kColumns; ++c) {
            char value = kGrid[r * kColumns + c];
            auto go = Rect("Cell " + std::to_string(c + 1), row.get(), {0, 0}, {cell, cell});
            DemoCell d;
            d.value = value;
            // A hole still gets an object, with a clear image. Leaving it out would move the later
            // cells of the row to the left and shift every index after it.
            d.image = AddImage(*go, "Cell", value == '.' ? Color::clear() : Color::white());
            d.letter = AddText(go.get(), "", cell * 0.5f, kRevealedLetter);
            go->SetTag(value == '.' ? "Untagged" : "Used");
            // Cells are added row by row, so a cell's place in the vector equals index(r, c)
            // below.
            s.cells.push_back(d);
        }
    }
    auto index = [](int r, int c) { return r * kColumns + c; };
    // The indexes must spell the word in the grid and avoid holes. CAT runs down the first column
    // as 0, 4, 8, and shares cell 0 with CASE.
    s.words["CASE"] = {index(0, 0), index(0, 1), index(0, 2), index(0, 3)};
    s.words["CAT"] = {index(0, 0), index(1, 0), index(2, 0)};
    s.words["SEA"] = {index(0, 2), index(1, 2), index(2, 2)};
    s.words["EAT"] = {index(0, 3), index(1, 3), index(2, 3)};
    s.words["AT"] = {index(2, 2), index(2, 3)};
    // CAT is open from the start, which leaves seven of the ten letter cells to find. The first
    // status text in BuildBars names the same word, so change them together.
    for (int i : s.words["CAT"]) Reveal(s.cells[i], false);
    s.found.push_back("CAT");
}

void BuildWheel(DemoScreen& s, GameObject* canvas) {
    const std::string letters = "CATSE";
    const float radius = 415, button = 320, font = 170;
    auto holder = Rect("Letter_Spawner", canvas, {0, -790}, {1100, 1100});
    AddImage(*holder, "LetterWheel");
    // The backdrop spans the whole wheel, so it is kept out of hit tests, leaving the discs to
    // receive the pointer.
    holder->GetComponent<ui::Image>()->SetRaycastTarget(false);
    s.wheel = holder->AddComponent<DemoWheel>();

    auto line_go = Rect("Line_Renderer", holder.get(), {0, 0}, {0, 0});
    auto line = line_go->AddComponent<ui::UILineRenderer>();
    line->SetColor(Color::blue());
    line->SetLineThickness(36);
    s.wheel->line = line;

    // Whole degrees: five letters give exactly 72. A count that does not divide 360 leaves a wider
    // last gap, for example 51 degrees for seven letters and 54 at the end.
    int angle = 360 / static_cast<int>(letters.size());
    for (std::size_t i = 0; i < letters.size(); ++i) {
        float a = static_cast<float>(i * angle) * 3.14159265f / 180;
        // Angle 0 is the top, and the negated sine makes the letters run counter-clockwise: 'C'
        // lands at (0, 415) and 'A' at about (-395, 128).
        auto go = Rect(std::string(1, letters[i]), holder.get(), {-std::sin(a) * radius, std::cos(a) * radius}, {button, button});
        auto letter = go->AddComponent<DemoLetter>();
        letter->wheel = s.wheel;
        letter->disc = AddImage(*go, "Normal");
        letter->label = AddText(go.get(), std::string(1, letters[i]), font, Color::FromBytes(77, 77, 77));
        go->SetTag("Letter");
        s.wheel->letters.push_back(letter);
        // The map is keyed by the character, so the wheel's letters must differ; a repeated one
        // would leave only its last disc to be found here.
        s.letters[letters[i]] = letter;
    }

    auto box = Rect("Writed_Word_Background", canvas, {0, -160}, {292, 135});
    s.wheel->word_box = AddImage(*box, "WrittenBg_3");
    s.wheel->word_box->SetRaycastTarget(false);
    s.wheel->word_text = AddText(box.get(), "", 95, Color::FromBytes(248, 215, 76));
    // Hidden until a letter is chosen; DemoWheel::Refresh then shows the box and sets the sprite
    // and width for the word's length.
    box->SetActive(false);
}

void BuildBars(DemoScreen& s, GameObject* canvas) {
    auto top = Rect("TopBar", canvas, {0, 0}, {0, 230});
    // Anchored to both top corners with a width delta of 0, the bar spans the canvas, and the
    // pivot on its upper edge makes its 230 units hang down from there.
    top->transform()->SetAnchorMin({0, 1});
    top->transform()->SetAnchorMax({1, 1});
    top->transform()->SetPivot({0.5f, 1});
    AddImage(*top, "TopBar");
    AddText(top.get(), "Level <color=#ffd24c>12</color>", 110, Color::white());
    auto coins = Rect("CoinsBar", top.get(), {-230, 0}, {330, 120});
    // Anchored to the right edge of the bar, so the -230 counts leftwards from that edge.
    coins->transform()->SetAnchorMin({1, 0.5f});
    coins->transform()->SetAnchorMax({1, 0.5f});
    AddImage(*coins, "ProgressBack");
    auto coin = Rect("Coin", coins.get(), {-150, 0}, {130, 130});
    AddImage(*coin, "Coin");
    AddText(coins.get(), "250$", 70, Color::white());
    s.settings = MakeButton(top.get(), "Settings", "Settings", {0, 0}, {150, 150});
    s.settings->transform()->SetAnchorMin({0, 0.5f});
    s.settings->transform()->SetAnchorMax({0, 0.5f});
    // Set again after the anchors have moved to the bar's left edge, so that the 130 counts from
    // there.
    s.settings->transform()->SetAnchoredPosition({130, 0});

    s.shuffle = MakeButton(canvas, "Shuffle", "Shuffle", {-760, -560}, {210, 210});
    s.hint = MakeButton(canvas, "Hint", "Hint", {760, -560}, {210, 210});
    auto badge = Rect("Badge", s.hint->gameObject(), {70, 70}, {90, 90});
    AddImage(*badge, "AbilityAvailable");
    AddText(badge.get(), "3", 60, Color::white());
    auto rocket = MakeButton(canvas, "Rocket", "Rocket", {760, -1020}, {210, 210});
    (void)rocket;
    auto extra = MakeButton(canvas, "Extra", "ExtraEmpty", {-760, -1020}, {210, 210});
    (void)extra;
    s.status = AddText(canvas, "Found: CAT", 64, Color{1, 1, 1, 0.8f}, false, ui::TextAnchor::MiddleCenter);
    // AddText stretched the label over the canvas; these calls replace that with a strip 120 high,
    // as wide as the canvas and 40 above its lower edge.
    s.status->transform()->SetAnchorMin({0, 0});
    s.status->transform()->SetAnchorMax({1, 0});
    s.status->transform()->SetPivot({0.5f, 0});
    s.status->transform()->SetSizeDelta({0, 120});
    s.status->transform()->SetAnchoredPosition({0, 40});
}

void BuildPopup(DemoScreen& s, GameObject* canvas) {
    auto root = Rect("Popup", canvas, {0, 0}, {0, 0});
    Stretch(*root);
    auto popup_canvas = root->AddComponent<ui::Canvas>();
    // A canvas with its own sorting order puts the popup above the screen's other content,
    // whatever its place among the siblings.
    popup_canvas->SetOverrideSorting(true);
    popup_canvas->SetSortingOrder(10);
    auto layer_go = Rect("PopLayer", root.get(), {0, 0}, {0, 0});
    Stretch(*layer_go);
    AddImage(*layer_go, "", Color{0.02f, 0.01f, 0.08f, 0.7f});
    auto panel = Rect("POPUP", root.get(), {0, 150}, {1500, 1100});
    AddImage(*panel, "Popup");
    auto title = Rect("Title", panel.get(), {0, 330}, {1300, 200});
    s.popup_title = AddText(title.get(), "Well done!", 130, Color::FromBytes(255, 215, 80));
    auto body = Rect("Body", panel.get(), {0, 60}, {1250, 300});
    auto body_text = AddText(body.get(), "You found <b>every word</b> of this little grid.", 70, Color::white(), false);
    (void)body_text;
    s.close = MakeButton(panel.get(), "Continue", "GreenBtn", {0, -330}, {700, 220}, "Continue", 90);
    s.popup = root->AddComponent<DemoPopup>();
    // The group sits on the layer and not on the root, so the fade leaves the panel alone. Its
    // alpha multiplies the image's 0.7, which is therefore the darkest the layer gets.
    s.popup->layer = layer_go->AddComponent<ui::CanvasGroup>();
    s.popup->panel = panel->transform();
    // Starts inactive; Show activates the root and sets the starting alpha and scale itself, so
    // nothing is prepared here.
    root->SetActive(false);
}

}  // namespace

// Reads the disc's present position, so the result moves during a shuffle. An unknown letter or a
// disc that is gone gives a zero vector, which a caller cannot tell from a real place.
engine::Vector2 LetterPosition(const DemoScreen& screen, char letter) {
    auto it = screen.letters.find(letter);
    if (it == screen.letters.end() || !it->second) return {};
    return it->second->transform()->position();
}

std::shared_ptr<DemoScreen> BuildDemoScreen() {
    auto s = std::make_shared<DemoScreen>();
    s->canvas = GameObject::Create("Canvas");
    s->canvas->AddComponent<ui::Canvas>();
    GameObject* canvas = s->canvas.get();

    auto background = Rect("Background", canvas, {0, 0}, {0, 0});
    Stretch(*background);
    AddImage(*background, "Background")->SetRaycastTarget(false);
    AddImage(*Rect("Saturn", canvas, {560, 1330}, {720, 720}), "Saturn")->SetRaycastTarget(false);
    AddImage(*Rect("Earth", canvas, {-720, 1390}, {280, 280}), "Earth")->SetRaycastTarget(false);
    AddImage(*Rect("Mars", canvas, {-820, -20}, {150, 150}), "Mars")->SetRaycastTarget(false);

    BuildBoard(*s, canvas);
    BuildWheel(*s, canvas);
    BuildBars(*s, canvas);
    BuildPopup(*s, canvas);

    // Handlers hold the screen weakly: the objects own their components, the screen owns nothing.
    std::weak_ptr<DemoScreen> weak = s;
    s->wheel->on_word = [weak](const std::string& word) {
        auto screen = weak.lock();
        if (!screen) return;
        auto it = screen->words.find(word);
        // A word outside the map is ignored and changes nothing on the screen.
        if (it == screen->words.end()) return;
        bool new_word = false;
        // Must run before Reveal, which sets the flags tested here; afterwards no word would count
        // as new. A word whose cells are all open already is not listed: once SEA and EAT have
        // opened cells 10 and 11, AT adds nothing.
        for (int i : it->second) new_word = new_word || !screen->cells[i].revealed;
        for (int i : it->second) Reveal(screen->cells[i], true);
        if (!new_word) return;
        screen->found.push_back(word);
        std::string text = "Found:";
        for (auto& w : screen->found) text += " " + w;
        screen->status->SetText(text);
        bool all = true;
        // Holes are never revealed, so they are left out of the test; otherwise the board could
        // not be completed.
        for (auto& c : screen->cells) all = all && (c.value == '.' || c.revealed);
        if (all) screen->popup->Show();
    };
    s->shuffle->onClick().AddListener([weak] {
        if (auto screen = weak.lock()) screen->wheel->Shuffle();
    });
    s->hint->onClick().AddListener([weak] {
        auto screen = weak.lock();
        if (!screen) return;
        // Takes the first hidden letter in row order. With only CAT open, that is cell 1, the 'A'
        // of CASE.
        for (auto& c : screen->cells)
            if (c.value != '.' && !c.revealed) {
                Reveal(c, true);
                return;
            }
    });
    s->settings->onClick().AddListener([weak] {
        if (auto screen = weak.lock()) {
            screen->popup_title->SetText("Paused");
            screen->popup->Show();
        }
    });
    s->close->onClick().AddListener([weak] {
        if (auto screen = weak.lock()) screen->popup->Hide();
    });
    // The caller must keep this pointer: once the last copy goes, the objects may still be shown,
    // but the handlers above do nothing.
    return s;
}

}  // namespace demo
