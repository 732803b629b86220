#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "engine/core.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_line_renderer.h"

namespace quabon {

// The line over the letter wheel. Each frame it puts the finger marker under the finger, keeps the
// line's last point on it and takes the last letter off when the finger comes back toward the one
// before; it also sizes and colours the spelled-word box.
class Line_Manager : public engine::Behaviour {
public:
    // True while no word is being spelled.
    static inline bool First = true;
    // The letters spelled so far as the buttons show them (upper case); absent between words.
    static inline std::optional<std::string> Writed_Word;
    static inline engine::Ref<ui::Text> Writed_Word_Text;
    static inline engine::Ref<ui::Image> Writed_Word_Background;

    std::vector<engine::Ref<engine::GameObject>> Letters;  // the letter objects (tag "Letter")
    engine::Ref<engine::Transform> image;                 // the finger marker
    engine::Ref<ui::Canvas> canvas;                        // whose local space the finger is read in
    bool Limit_Line = false;
    int Retreat_Distance = 120;
    float distance = 0;
    std::array<ui::Sprite, 8> WrittenBg = {"WrittenBg_1", "WrittenBg_2", "WrittenBg_3", "WrittenBg_4",
                                           "WrittenBg_5", "WrittenBg_6", "WrittenBg_7", "WrittenBg_8"};
    ui::Sprite Normal_Letter = "Normal_Letter";
    engine::Color Line_Matarial = engine::Color::blue();
    engine::Ref<engine::Transform> wordRect;

    static constexpr engine::Color kSpellingWordColor = engine::Color::FromBytes(248, 215, 76);

    void Awake() override;
    void Update() override;

    // Restyles the spelled-word box for a word of `length` letters.
    void Change_Writed_Word_Background(int length);
    void SetTheWordBG(int length);

    // The line's points: the chosen letters in order, then the trailing point.
    std::vector<engine::Ref<engine::Transform>>& points();

private:
    void FollowFinger();
    // Measures the distance to the letter before the last; true when the finger is back on it.
    bool BackOnLetterBeforeLast(const std::vector<engine::Ref<engine::Transform>>& line) ;
    void TakeOffLetterAt(std::size_t index);
    void DropLastSpelledLetter();
};

}  // namespace quabon
