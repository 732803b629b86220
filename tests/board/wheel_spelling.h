#pragma once

#include <string>

#include "engine/headless_runner.h"

namespace boardtest {

// Spells the word on the wheel with the pointer: a press on its first letter, a move onto each next
// one, and the release; a frame for each (each) or all of them within one frame.
void SpellOnWheel(engine::HeadlessRunner& run, const std::string& word, bool each = true);

}  // namespace boardtest
