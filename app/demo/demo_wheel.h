#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/behaviour.h"
#include "engine/ref.h"
#include "engine/ui/event_handlers.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_line_renderer.h"

namespace demo {

class DemoWheel;

// One letter disc of the demo wheel: a press starts a word, entering adds the letter, the release
// (wherever it happens) ends the word.
class DemoLetter : public engine::Behaviour,
                   public ui::IPointerDownHandler,
                   public ui::IPointerEnterHandler,
                   public ui::IPointerUpHandler {
public:
    engine::Ref<DemoWheel> wheel;
    engine::Ref<ui::Image> disc;
    engine::Ref<ui::Text> label;
    bool connected = false;

    void OnPointerDown(ui::PointerEventData& e) override;
    void OnPointerEnter(ui::PointerEventData& e) override;
    void OnPointerUp(ui::PointerEventData& e) override;
    void SetChosen(bool chosen);
};

// The letter wheel of the demo: spells a word from the letters dragged across, with a line from
// letter to letter and on to the finger; moving back to the letter before the last takes the last
// one off.
class DemoWheel : public engine::Behaviour {
public:
    std::vector<engine::Ref<DemoLetter>> letters;
    engine::Ref<ui::UILineRenderer> line;
    engine::Ref<ui::Text> word_text;
    engine::Ref<ui::Image> word_box;
    float retreat_distance = 110;
    std::function<void(const std::string&)> on_word;  // the spelled word, upper case

    bool spelling() const { return !chosen_.empty(); }
    std::string word() const;

    void Begin(DemoLetter* letter);
    void Add(DemoLetter* letter);
    void End();
    void Update() override;
    // Turns the letters one place round the circle.
    void Shuffle();

private:
    void Refresh();
    std::vector<engine::Ref<DemoLetter>> chosen_;
};

}  // namespace demo
