#pragma once

#include "engine/core.h"
#include "engine/ui/event_handlers.h"
#include "engine/ui/image.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_line_renderer.h"

namespace quabon {

class Letter_Spawner;
class Line_Manager;
class WordBoard;

// One letter of the wheel, on the letter object (child 1 of its button; child 0 is the text). A
// press starts a word, entering adds this letter, and the release of the pressing pointer, wherever
// it ends, hands the spelled word, lower-cased, to the board of the current mode.
class Letter : public engine::Behaviour,
               public ui::IPointerDownHandler,
               public ui::IPointerEnterHandler,
               public ui::IPointerUpHandler {
public:
    // A press may start a word; false while the wrong-word shake runs.
    static inline bool Clickable = true;
    // The letter tone to play: 0 for the first letter, one more per added letter, one less per removed.
    static inline int Sound_ton = 0;

    bool Connected = false;
    ui::Sprite Normal = "Normal";
    ui::Sprite Pressed = "Pressed";
    // The boards on the object tagged "Container" (either may be missing).
    engine::Ref<engine::Component> Grid_Drawer;
    engine::Ref<engine::Component> OnlineGrid;
    engine::Ref<Line_Manager> line_Manager;
    engine::Ref<ui::UILineConnector> line;
    engine::Ref<ui::UILineRenderer> lineRenderer;
    engine::Ref<engine::Transform> Current_Letter_Pos;
    engine::Ref<engine::Transform> Pointer;
    engine::Ref<engine::Transform> Delete_Tool;
    engine::Ref<Letter_Spawner> CircleScript;

    static constexpr engine::Color kChosenColor = engine::Color::FromBytes(129, 64, 28);
    static constexpr engine::Color kRestingColor = engine::Color::FromBytes(77, 77, 77);
    // Where the line waits between words.
    static constexpr engine::Vector3 kLineOutOfSight = {0, 10000, 0};

    void Awake() override;
    void OnPointerDown(ui::PointerEventData& e) override;
    void OnPointerEnter(ui::PointerEventData& e) override;
    void OnPointerUp(ui::PointerEventData& e) override;

    // Takes this letter off the word (the finger moved back).
    void Reset_Button();

    // The button's parts.
    engine::Transform* button() const;
    ui::Image* buttonImage() const;
    ui::Text* letterText() const;

private:
    void Choose();
    WordBoard* BoardOfCurrentMode() const;
};

}  // namespace quabon
