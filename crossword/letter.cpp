/*
 * Turns a press, drag and release over the letter wheel into a spelled word. OnPointerDown opens
 * the word and OnPointerEnter extends it, both through Choose; OnPointerUp clears the wheel and
 * passes the word to a WordBoard found in Awake. The letters act as one through static state:
 * Line_Manager::First tells whether a word may start, Writed_Word collects the text and Sound_ton
 * the tone, while each letter's own Connected keeps it from being added twice.
 */
#include "crossword/letter.h"

#include <cctype>

#include "app/audio_manager_script.h"
#include "app/game_manager_script.h"
#include "crossword/letter_spawner.h"
#include "crossword/line_manager.h"
#include "crossword/word_board.h"
#include "engine/ui/screen.h"

namespace quabon {
namespace {

bool InOnlineMatch() {
    GameManagerScript* game = GameManagerScript::Instance.get();
    return game && game->Mode() == GameMode::Online;
}

void PlayTone(int i) {
    if (AudioManagerScript::Instance) AudioManagerScript::Instance->PlayLetter(i);
}

engine::Ref<engine::Transform> TransformTagged(const char* tag) {
    auto go = engine::GameObject::FindWithTag(tag);
    return go ? engine::Ref<engine::Transform>(go->transform()) : nullptr;
}

// Works byte by byte, so "CAT" becomes "cat". The cast is needed because std::tolower is undefined
// for negative values other than EOF, which a plain char may hold.
std::string Lowered(std::string word) {
    for (char& c : word) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return word;
}

}  // namespace

// Clickable and Sound_ton are static, so each letter that wakes resets them for the whole wheel,
// not just for itself.
void Letter::Awake() {
    Clickable = true;
    Sound_ton = 0;
    Connected = false;
    Current_Letter_Pos = transform();
    if (auto container = engine::GameObject::FindWithTag("Container")) {
        for (const auto& c : container->components()) {
            auto* board = dynamic_cast<WordBoard*>(c.get());
            if (!board) continue;
            if (board->isMatchBoard()) OnlineGrid = c.get();
            else Grid_Drawer = c.get();
        }
    }
    if (auto line_object = engine::GameObject::FindWithTag("Line_Renderer")) {
        line_Manager = line_object->GetComponent<Line_Manager>();
        line = line_object->GetComponent<ui::UILineConnector>();
        lineRenderer = line_object->GetComponent<ui::UILineRenderer>();
    }
    Pointer = TransformTagged("Pointer");
    Delete_Tool = TransformTagged("Delete_Tool");
    if (auto wheel = engine::GameObject::FindWithTag("Letter_Spawner")) CircleScript = wheel->GetComponent<Letter_Spawner>();
    if (line) line->transforms = {Delete_Tool};
}

engine::Transform* Letter::button() const { return transform()->parent(); }

ui::Image* Letter::buttonImage() const {
    engine::Transform* b = button();
    return b ? b->gameObject()->GetComponent<ui::Image>().get() : nullptr;
}

ui::Text* Letter::letterText() const {
    engine::Transform* b = button();
    engine::Transform* text = b ? b->GetChild(0) : nullptr;
    return text ? text->gameObject()->GetComponent<ui::Text>().get() : nullptr;
}

// First is cleared below and set again on release, so a second press during a word is ignored.
void Letter::OnPointerDown(ui::PointerEventData&) {
    if (Connected || !Line_Manager::First || !Clickable) return;
    if (line) {
        engine::GameObject* line_object = line->gameObject();
        line_object->transform()->SetPosition(
            engine::Vector3(ui::Screen::ScreenToCanvas({ui::Screen::width() / 2, ui::Screen::height() / 2})));
        line_object->SetActive(true);
        line->transforms.clear();
    }
    if (lineRenderer) {
        lineRenderer->SetEnabled(true);
        lineRenderer->SetPoints({});
    }
    Sound_ton = 0;
    Connected = true;
    Line_Manager::First = false;
    // The letters of this wheel, for the line's every-letter mode.
    if (line_Manager) line_Manager->Letters = engine::GameObject::FindGameObjectsWithTag("Letter");
    if (line) line->transforms = {Current_Letter_Pos, Pointer};
    Line_Manager::Writed_Word = std::string();
    Choose();
    if (!InOnlineMatch())
        if (WordBoard* board = BoardOfCurrentMode()) board->FirstLetterIsPressed();
}

// Counts only while a word is open, and once per letter. Sound_ton rises before Choose plays it,
// so three letters sound 0, 1 and 2.
void Letter::OnPointerEnter(ui::PointerEventData&) {
    if (Connected || Line_Manager::First) return;
    ++Sound_ton;
    if (line) {
        auto& points = line->transforms;
        if (!points.empty()) points.back() = Current_Letter_Pos;
        points.push_back(Current_Letter_Pos);
    }
    Choose();
}

void Letter::Choose() {
    PlayTone(Sound_ton);
    if (ui::Image* image = buttonImage()) {
        image->SetEnabled(true);
        image->SetSprite(Pressed);
    }
    ui::Text* text = letterText();
    if (text) text->SetColor(kChosenColor);
    // Writed_Word is an optional that is dereferenced below even when the button has no text, so
    // it must hold a string from here on.
    if (!Line_Manager::Writed_Word) Line_Manager::Writed_Word = std::string();
    if (text) *Line_Manager::Writed_Word += text->text();
    if (Line_Manager::Writed_Word_Text) Line_Manager::Writed_Word_Text->SetText(*Line_Manager::Writed_Word);
    if (line_Manager) line_Manager->Change_Writed_Word_Background(static_cast<int>(Line_Manager::Writed_Word->size()));
    Connected = true;
}

// Stepping the tone down before playing it gives the tone of the letter that is now last: removing
// the third letter goes from 2 to 1. The spelled text and the line's points are not changed here.
void Letter::Reset_Button() {
    --Sound_ton;
    PlayTone(Sound_ton);
    if (ui::Image* image = buttonImage()) image->SetSprite(Normal);
    if (ui::Text* text = letterText()) text->SetColor(kRestingColor);
    Connected = false;
}

void Letter::OnPointerUp(ui::PointerEventData&) {
    if (line) line->gameObject()->transform()->SetPosition(kLineOutOfSight);
    Sound_ton = 0;
    if (ui::Text* text = letterText()) text->SetColor(kRestingColor);

    auto letters = engine::GameObject::FindGameObjectsWithTag("Letter");
    ui::Sprite resting = line_Manager ? line_Manager->Normal_Letter : Normal;
    // Resets all tagged letters, not just this one, since one letter gets the release while the
    // word may have marked several.
    for (auto& go : letters) {
        auto letter = go->GetComponent<Letter>();
        if (!letter) continue;
        if (ui::Text* text = letter->letterText()) text->SetColor(kRestingColor);
        letter->Connected = false;
        if (ui::Image* image = letter->buttonImage()) image->SetSprite(resting);
    }
    if (line_Manager) line_Manager->Letters = std::move(letters);
    if (line) line->transforms = {Delete_Tool};
    if (lineRenderer) lineRenderer->SetPoints({});

    // The wheel is idle again before the board reacts, so a board that fails cannot leave it stuck.
    std::optional<std::string> spelled = std::move(Line_Manager::Writed_Word);
    // Moving from an optional leaves it engaged with a moved-from string, so this reset is what
    // marks that no word is open.
    Line_Manager::Writed_Word.reset();
    Line_Manager::First = true;
    // No word was open, for example because the press was refused while Clickable was false.
    if (!spelled) return;
    std::string word = Lowered(*spelled);
    if (word.empty()) return;
    if (WordBoard* board = BoardOfCurrentMode()) {
        board->SetFilledWord(word);
        board->FillTheWord();
    } else {
        engine::Log::warning("Letter: no board on the object tagged \"Container\" takes the word");
    }
}

// Null when the slot for the current mode is empty, because a dynamic_cast of a null pointer gives
// null; callers test for it.
WordBoard* Letter::BoardOfCurrentMode() const {
    engine::Component* board = InOnlineMatch() ? OnlineGrid.get() : Grid_Drawer.get();
    return dynamic_cast<WordBoard*>(board);
}

}  // namespace quabon
