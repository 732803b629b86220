/*
 * Assembles the letter wheel in code: disc, shuffle button, spelled-word box, line, letter parent,
 * finger marker and parked point. Objects are created inactive, given their components and
 * references, and then activated in a fixed order, the wheel before the line that looks up the
 * wheel's box. BuildLetterWheel returns refs to the parts its callers need, while
 * LetterButtonPrefab supplies the template from which the spawner makes letters.
 */
#include "crossword/wheel_builder.h"

#include "crossword/letter.h"
#include "crossword/letter_spawner.h"
#include "crossword/line_manager.h"
#include "crossword/wheel_geometry.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_line_renderer.h"

namespace quabon {
namespace {

// Half the disc is 620. The largest layout, for 7 or 8 letters, reaches 430 + 150 = 580 along the
// radius, so the buttons stay inside. The box's rest height of 640 puts its centre 20 units beyond
// the rim.
constexpr float kWheelDiscSize = 1240;
constexpr float kShuffleButtonSize = 190;
constexpr float kBoxRestY = 640;  // above the wheel's centre, between the top letter and the grid
constexpr float kLineThickness = 42;
constexpr float kPointerSize = 60;

// A centred rect under `parent`, inactive until the builder has set it up.
engine::Ref<engine::GameObject> MakeRect(const char* name, engine::Transform* parent, engine::Vector2 at,
                                         engine::Vector2 size, const char* tag = nullptr) {
    auto go = engine::GameObject::Create(name);
    // Switched off before any component is added, so components wake only when the builder
    // activates the object, with their fields already filled.
    go->SetActive(false);
    go->transform()->SetParent(parent, false);
    go->transform()->SetAnchoredPosition(at);
    go->transform()->SetSizeDelta(size);
    if (tag) go->SetTag(tag);
    return go;
}

// Anchors on opposite corners with a zero size delta make the child fill its parent and follow it
// when the parent is resized.
void Stretch(engine::Transform* t) {
    t->SetAnchorMin({0, 0});
    t->SetAnchorMax({1, 1});
    t->SetSizeDelta({0, 0});
    t->SetAnchoredPosition({0, 0});
}

engine::Ref<ui::Image> AddImage(engine::GameObject& go, const char* sprite, bool hit = false) {
    auto image = go.AddComponent<ui::Image>();
    image->SetSprite(sprite);
    image->SetRaycastTarget(hit);
    return image;
}

void BuildLetterButton(engine::GameObject& root) {
    // The starting size is that of a three-letter wheel: button 332, font 200.
    const WheelGeometry g = WheelGeometryFor(3);
    root.transform()->SetSizeDelta({g.buttonSize, g.buttonSize});
    AddImage(root, "Normal");

    auto text_go = engine::GameObject::Create("Text");
    text_go->transform()->SetParent(root.transform(), false);
    Stretch(text_go->transform());
    auto text = text_go->AddComponent<ui::Text>();
    text->SetFontSize(g.fontSize);
    text->SetFontStyle(ui::FontStyle::Bold);
    text->SetAlignment(ui::TextAnchor::MiddleCenter);
    text->SetHorizontalOverflow(ui::HorizontalWrapMode::Overflow);
    text->SetColor(Letter::kRestingColor);
    text->SetRaycastTarget(false);

    // The letter object covers the button, so a touch anywhere on the button reaches its `Letter`.
    auto letter_go = engine::GameObject::Create("Letter");
    letter_go->SetTag("Letter");
    letter_go->transform()->SetParent(root.transform(), false);
    Stretch(letter_go->transform());
    auto hit = letter_go->AddComponent<ui::Image>();
    // The clear image is there to be hit, not seen; the button's own image and the text have their
    // raycasts off.
    hit->SetColor(engine::Color::clear());
    letter_go->AddComponent<Letter>();
}

}  // namespace

// The prefab is made on the first call, and every later call returns the same one. It holds a
// pointer to BuildLetterButton, not a finished button.
engine::PrefabRef LetterButtonPrefab() {
    static const engine::PrefabRef prefab = std::make_shared<const engine::Prefab>(
        engine::Prefab{"Wheel/Letter_Button", "Letter_Button", &BuildLetterButton});
    return prefab;
}

LetterWheelObjects BuildLetterWheel(ui::Canvas& canvas, float wheel_y) {
    engine::Transform* root = canvas.transform();
    LetterWheelObjects out;

    auto wheel = MakeRect("Letter_Wheel", root, {0, wheel_y}, {kWheelDiscSize, kWheelDiscSize}, "Letter_Spawner");
    auto disc = MakeRect("Wheel_Disc", wheel->transform(), {0, 0}, {kWheelDiscSize, kWheelDiscSize});
    AddImage(*disc, "LetterWheel");
    auto spawn = MakeRect("Spawn_Point", wheel->transform(), {0, 0}, {0, 0});
    auto shuffle = MakeRect("Shuffle_Button", wheel->transform(), {0, 0}, {kShuffleButtonSize, kShuffleButtonSize});
    auto shuffle_image = AddImage(*shuffle, "Shuffle", true);
    // Touches reach the button through its image, which is why that one is made with the hit flag
    // on.
    out.shuffleButton = shuffle->AddComponent<ui::Button>();
    out.shuffleButton->targetGraphic = shuffle_image;

    auto box = MakeRect("Writed_Word", wheel->transform(), {0, kBoxRestY}, {0, kSpelledWordBoxRestHeight},
                        "Writed_Word_Background");
    AddImage(*box, "WrittenBg_1");
    auto word = MakeRect("Writed_Word_Text", box->transform(), {0, 0}, {0, kSpelledWordBoxRestHeight}, "Writed_Word");
    auto word_text = word->AddComponent<ui::Text>();
    word_text->SetFontSize(100);
    word_text->SetFontStyle(ui::FontStyle::Bold);
    word_text->SetAlignment(ui::TextAnchor::MiddleCenter);
    // The text's rect starts with width 0, so a word has to be allowed to run past it instead of
    // wrapping.
    word_text->SetHorizontalOverflow(ui::HorizontalWrapMode::Overflow);
    word_text->SetColor(engine::Color::black());
    word_text->SetRaycastTarget(false);
    out.box = box->transform();

    auto line = MakeRect("Line", root, {0, 0}, {0, 0}, "Line_Renderer");
    line->transform()->SetPosition(Letter::kLineOutOfSight);
    auto renderer = line->AddComponent<ui::UILineRenderer>();
    renderer->SetLineThickness(kLineThickness);
    line->AddComponent<ui::UILineConnector>();

    auto letters = MakeRect("Letters", root, {0, 0}, {0, 0});
    out.lettersParent = letters->transform();
    auto pointer = MakeRect("Pointer", root, {0, 0}, {kPointerSize, kPointerSize}, "Pointer");
    AddImage(*pointer, "Pointer");
    out.pointer = pointer->transform();
    auto park = MakeRect("Delete_Tool", root, {0, 0}, {0, 0}, "Delete_Tool");
    out.deleteTool = park->transform();

    // The wheel wakes first (it takes Instance and wires its shuffle button), then the line, which
    // finds the spelled-word box by its tag.
    for (auto* go : {disc.get(), spawn.get(), shuffle.get(), box.get(), word.get()}) go->SetActive(true);
    // Added while the wheel is still inactive, so the fields below are set before activation wakes
    // the spawner and it wires Shuffle_Button.
    out.spawner = wheel->AddComponent<Letter_Spawner>();
    out.spawner->LetterParent = LetterButtonPrefab();
    out.spawner->Spawn_Point = spawn->transform();
    out.spawner->LettersParent = letters->transform();
    out.spawner->Writed_Word = box->transform();
    out.spawner->Shuffle_Button = out.shuffleButton;
    wheel->SetActive(true);

    for (auto* go : {letters.get(), pointer.get(), park.get()}) go->SetActive(true);
    // Comes after the wheel's activation, since the box is inactive in the hierarchy until its
    // parent is on. The marker and the canvas are likewise assigned before the line wakes.
    out.line = line->AddComponent<Line_Manager>();
    out.line->image = pointer->transform();
    out.line->canvas = &canvas;
    line->SetActive(true);
    return out;
}

}  // namespace quabon
