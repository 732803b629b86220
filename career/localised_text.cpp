/*
 * Passes the key straight to LocalizedText and returns its result.
 */
#include "career/localised_text.h"

#include "app/app_language.h"

namespace quabon {

std::string LocalisedText(const char* key) { return LocalizedText(key); }

}  // namespace quabon
