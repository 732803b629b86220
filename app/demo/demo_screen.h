#pragma once

#include <map>
#include <string>
#include <vector>

#include "app/demo/demo_popup.h"
#include "app/demo/demo_wheel.h"
#include "engine/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"

namespace demo {

// One crossword cell of the demo board.
struct DemoCell {
    engine::Ref<ui::Image> image;
    engine::Ref<ui::Text> letter;
    char value = 0;
    bool revealed = false;
};

// The toolkit's demo: a small crossword over a starry background, a letter wheel to spell its
// words on, buttons, and a popup that scales in. Shown until the game's own start-up exists.
struct DemoScreen {
    engine::Ref<engine::GameObject> canvas;
    engine::Ref<DemoWheel> wheel;
    std::map<char, engine::Ref<DemoLetter>> letters;
    std::vector<DemoCell> cells;                       // row by row
    std::map<std::string, std::vector<int>> words;     // word -> cell indexes
    engine::Ref<DemoPopup> popup;
    engine::Ref<ui::Text> popup_title;
    engine::Ref<ui::Button> shuffle, hint, settings, close;
    engine::Ref<ui::Text> status;
    std::vector<std::string> found;
};

// Builds the screen in the active scene. The returned handles stay valid while its objects live.
std::shared_ptr<DemoScreen> BuildDemoScreen();

// Where a letter of the wheel is, in canvas units.
engine::Vector2 LetterPosition(const DemoScreen& screen, char letter);

}  // namespace demo
