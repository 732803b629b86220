#include "career/localised_text.h"

#include "app/game_manager_script.h"
#include "app/game_platform.h"
#include "platform/text/arabic_shaper.h"

namespace quabon {

std::string LocalisedText(const char* key) {
    auto* services = GamePlatform::GetOrNull();
    std::string text = services ? services->localization().text(key) : std::string(key);
    auto gm = GameManagerScript::Instance;
    if (gm && gm->AppLang() == "ar")
        text = platform::shape_rtl(platform::remove_rich_text_tags(text), platform::DigitStyle::Eastern);
    return text;
}

}  // namespace quabon
