#pragma once

// The overlay now lives in crossword/tutorial_script.h; this path stays until its last includer moves.
#include "crossword/tutorial_script.h"
