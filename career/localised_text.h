#pragma once

#include <string>

namespace quabon {

// The text of a localisation key in the app language, in its right-to-left display form when that
// language is Arabic.
std::string LocalisedText(const char* key);

}  // namespace quabon
