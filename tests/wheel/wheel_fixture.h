#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "crossword/letter.h"
#include "crossword/letter_spawner.h"
#include "crossword/line_manager.h"
#include "crossword/wheel_builder.h"
#include "crossword/word_board.h"
#include "engine/core.h"
#include "engine/headless_runner.h"
#include "engine/ui/canvas.h"
#include "engine/ui/input.h"
#include "engine/ui/screen.h"
#include "engine/ui/ui_system.h"

namespace wheeltest {

using engine::GameObject;
using engine::Ref;
using engine::Vector2;
using quabon::Letter;
using quabon::Letter_Spawner;
using quabon::Line_Manager;

// A board that writes down what the wheel hands it.
struct RecordingBoard : engine::Behaviour, quabon::WordBoard {
    bool match = false;
    std::string filledWord;
    std::vector<std::string> words;
    int firstLetters = 0;

    bool isMatchBoard() const override { return match; }
    void SetFilledWord(const std::string& word) override { filledWord = word; }
    void FillTheWord() override { words.push_back(filledWord); }
    void FirstLetterIsPressed() override { ++firstLetters; }
};

// A headless play screen with a canvas, the wheel and a recording board tagged "Container". The
// screen is the reference canvas, so screen pixels and canvas units coincide.
class WheelTest : public ::testing::Test {
protected:
    engine::HeadlessRunner run;
    ui::UISystem ui{run.engine()};
    Ref<GameObject> canvas;
    Ref<RecordingBoard> board;
    quabon::LetterWheelObjects wheel;

    static constexpr float kWheelY = -793.51f;

    WheelTest() {
        ui::Input::Reset();
        ui::Screen::SetSize(ui::Screen::kReferenceWidth, ui::Screen::kReferenceHeight);
        engine::Random::InitState(7);
        canvas = GameObject::Create("GridCanvas");
        canvas->AddComponent<ui::Canvas>();
        auto container = GameObject::Create("Board");
        container->SetTag("Container");
        board = container->AddComponent<RecordingBoard>();
        wheel = quabon::BuildLetterWheel(*canvas->GetComponent<ui::Canvas>(), kWheelY);
    }
    ~WheelTest() override { ui::Input::Reset(); }

    // Lays the wheel out for the letters, as the board does when a level loads.
    void Spawn(std::vector<std::string> letters) {
        wheel.spawner->Letters = std::move(letters);
        wheel.spawner->Remove_All();
        wheel.spawner->Generate_Circle();
        run.Step();
    }

    std::vector<Ref<Letter>> letters() const {
        std::vector<Ref<Letter>> out;
        for (auto& go : GameObject::FindGameObjectsWithTag("Letter")) out.push_back(go->GetComponent<Letter>());
        return out;
    }
    // The letter whose button shows `text` (upper case).
    Ref<Letter> letter(const std::string& text) const {
        for (auto& l : letters())
            if (l->letterText()->text() == text) return l;
        ADD_FAILURE() << "no letter " << text;
        return nullptr;
    }
    Vector2 centreOf(const std::string& text) const { return Vector2(letter(text)->button()->position()); }
    Vector2 wheelCentre() const { return Vector2(wheel.spawner->transform()->position()); }

    void Press(Vector2 p, int finger = 1) { ui::Input::QueuePointer(finger, ui::PointerPhase::Down, p); run.Step(); }
    void MoveTo(Vector2 p, int finger = 1) { ui::Input::QueuePointer(finger, ui::PointerPhase::Move, p); run.Step(); }
    void Release(Vector2 p, int finger = 1) { ui::Input::QueuePointer(finger, ui::PointerPhase::Up, p); run.Step(); }
    // Slides the finger in small steps, as a real drag reports it.
    void SlideTo(Vector2 from, Vector2 to, int finger = 1) {
        const int steps = 8;
        for (int i = 1; i <= steps; ++i) MoveTo(Vector2::Lerp(from, to, static_cast<float>(i) / steps), finger);
    }
    // Presses the first letter, slides across the others and keeps the finger down on the last.
    void DragAcross(const std::vector<std::string>& word) {
        Press(centreOf(word.front()));
        for (std::size_t i = 1; i < word.size(); ++i) SlideTo(centreOf(word[i - 1]), centreOf(word[i]));
    }

    std::string boxText() const { return Line_Manager::Writed_Word_Text->text(); }
    float boxWidth() const { return wheel.box->sizeDelta().x; }
    std::vector<Ref<engine::Transform>> linePoints() const {
        return wheel.line->GetComponent<ui::UILineConnector>()->transforms;
    }
};

}  // namespace wheeltest
