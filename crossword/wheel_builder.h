#pragma once

#include "engine/core.h"
#include "engine/ui/canvas.h"
#include "engine/ui/selectable.h"

namespace quabon {

class Letter_Spawner;
class Line_Manager;

// The scene objects of one letter wheel, as BuildLetterWheel made them.
struct LetterWheelObjects {
    engine::Ref<Letter_Spawner> spawner;           // "Letter_Wheel", tagged "Letter_Spawner"
    engine::Ref<Line_Manager> line;                // "Line", tagged "Line_Renderer"
    engine::Ref<engine::Transform> lettersParent;  // "Letters": the buttons Generate_Circle makes
    engine::Ref<engine::Transform> box;            // the spelled-word box, tagged "Writed_Word_Background"
    engine::Ref<engine::Transform> pointer;        // the finger marker, tagged "Pointer"
    engine::Ref<engine::Transform> deleteTool;     // the parked point, tagged "Delete_Tool"
    engine::Ref<ui::Button> shuffleButton;         // in the wheel's centre
};

// One letter button: an image (child 0 the letter's text, child 1 the letter object with `Letter`).
engine::PrefabRef LetterButtonPrefab();

// Builds the letter wheel, its line, finger marker and spelled-word box under a root canvas, drawn
// in the space theme. The wheel's centre sits `wheel_y` canvas units above the canvas centre (the
// board moves it per level, before Generate_Circle). The letters come with Generate_Circle.
LetterWheelObjects BuildLetterWheel(ui::Canvas& canvas, float wheel_y);

}  // namespace quabon
