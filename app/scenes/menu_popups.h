#pragma once

#include "app/app_language.h"
#include "engine/ref.h"
#include "engine/transform.h"
#include "engine/ui/text.h"
#include "social/rate_us.h"

namespace quabon {

// The popups that the side menus of the home screen and of the play screen open.

// The simple rate popup: a dark layer (its own image, faded in on opening) over a panel that grows
// from 0, with the rate and close buttons. Its texts are bound to their keys.
struct RatePopupParts {
    engine::Ref<RateUsScript> script;
    engine::Ref<ui::Text> text, help, nope, sure;
};
RatePopupParts BuildRatePopup(engine::Transform* parent);

// The app-language popup: a panel that grows from 0 with its title, close button and the seven
// language buttons in the order of AppLanguageCodes.
engine::Ref<ChooseAppLanguage> BuildAppLanguagePopup(engine::Transform* parent);

}  // namespace quabon
