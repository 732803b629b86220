#pragma once

#include <string>

namespace quabon {

// A board the letter wheel hands its words to. It sits on the object tagged "Container": the
// crossword board outside online play, the match board in an online match.
class WordBoard {
public:
    virtual ~WordBoard() = default;

    // True for the match board of an online match.
    virtual bool isMatchBoard() const = 0;
    // The word last spelled on the wheel, lower case and never empty; FillTheWord follows at once.
    virtual void SetFilledWord(const std::string& word) = 0;
    virtual void FillTheWord() = 0;
    // A word has been started on the wheel (called outside online play only).
    virtual void FirstLetterIsPressed() {}
};

}  // namespace quabon
