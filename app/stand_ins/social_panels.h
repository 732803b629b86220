#pragma once

// STAND-IN until the translation screens land: the translation-language chooser, reduced to its
// closing operation.

#include "app/stand_ins/stand_in_panel.h"

namespace quabon {

class TranslationChooserStandIn : public StandInPanel {
public:
    void ExitTranslator(bool click) { Close(click ? "ExitTranslator(true)" : "ExitTranslator(false)"); }
};

}  // namespace quabon
