#pragma once

#include "engine/core.h"
#include "engine/ui/canvas.h"

namespace quabon {

class DictionaryTranslationPopUI;
class DictionaryManager;
class GoogleCloudTranslation;
class TranslationScript;

struct LookUpObjects {
    engine::Ref<DictionaryManager> dictionary;
    engine::Ref<GoogleCloudTranslation> translator;
    engine::Ref<TranslationScript> chooser;
};

// Completes a board's look-up popup (built with its strip, texts and close button): the two tabs,
// the definitions' scroll view, the translation label and hint, the loader, the no-internet note,
// the choose-language prompt, the language chooser over the canvas, and the dictionary client and
// translator on an object of their own that stays active while the popup closes.
LookUpObjects CompleteLookUpPopup(DictionaryTranslationPopUI& popup, engine::Transform* canvas);

// A language chooser under `parent`, hidden, one button per language of the table.
engine::Ref<TranslationScript> BuildLanguagesPanel(engine::Transform* parent, bool isMain);

}  // namespace quabon
