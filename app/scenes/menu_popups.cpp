/*
 * Builds two popups of the home and play screens as object trees and hands back what the caller
 * needs to drive them. Each builder creates a panel first, hangs the script on it or on its root,
 * then creates buttons and texts and stores them in the script's own fields or in the returned
 * parts. The script therefore has its references before the caller gets it.
 */
#include "app/scenes/menu_popups.h"

#include <array>
#include <string>

#include "app/scenes/home_parts.h"
#include "engine/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/selectable.h"

namespace quabon {

using namespace home;

RatePopupParts BuildRatePopup(engine::Transform* parent) {
    RatePopupParts parts;
    auto rate = MakePopup(parent, "RateUsPopup", {1500, 1300});
    ScaledPopup(rate);
    engine::Transform* panel = rate.panel->transform();
    parts.text = rate.title;
    parts.help = Label(panel, "Message", {0, 120}, {1300, 300}, 75, kSoftWhite);
    // Star centres run -440, -220, 0, 220, 440; at 180 wide that leaves gaps of 40.
    for (int i = 0; i < 5; ++i)
        AddImage(*Rect(panel, "Star" + std::to_string(i + 1), {-440.0f + i * 220, -120}, {180, 180}), "Star");
    parts.script = rate.root->AddComponent<RateUsScript>();
    // The script sits on the root, while Popup is the panel inside it, so the layer can fade while
    // the panel grows.
    parts.script->Popup = rate.panel;
    parts.script->RateUs = AddButton(panel, "RateUs", "GreenBtn", {340, -420}, {600, 200});
    parts.script->ExitBtn = AddButton(panel, "ExitBtn", "RedBtn", {-340, -420}, {600, 200});
    parts.sure = AddText(parts.script->RateUs->transform(), "Text", 75);
    parts.nope = AddText(parts.script->ExitBtn->transform(), "Text", 75);
    SetLocalizedText(parts.text, "RateText");
    SetLocalizedText(parts.help, "RateHelp");
    SetLocalizedText(parts.sure, "RateSure");
    SetLocalizedText(parts.nope, "RateNope");
    return parts;
}

engine::Ref<ChooseAppLanguage> BuildAppLanguagePopup(engine::Transform* parent) {
    auto popup = GrowingPanel(parent, "AppLangPopup", {1500, 2300});
    auto chooser = popup->AddComponent<ChooseAppLanguage>();
    SetLocalizedText(Label(popup->transform(), "Title", {0, 1010}, {1100, 180}, 100), "AppLanguage");
    chooser->Exit = AddButton(popup->transform(), "Exit", "Close", {-130, -130}, {150, 150}, {1, 1});
    // Pointers to the chooser's fields let the loop fill them in place. Both arrays need the same
    // order, since index i pairs a button with its label.
    std::array<engine::Ref<ui::Button>*, 7> buttons{&chooser->Arabic, &chooser->English, &chooser->Turkish, &chooser->French,
                                                    &chooser->Portugese, &chooser->German, &chooser->Spanish};
    std::array<engine::Ref<ui::Text>*, 7> labels{&chooser->arabicTxt, &chooser->englishTxt, &chooser->turkishTxt,
                                                 &chooser->frenchTxt, &chooser->portugeseTxt, &chooser->germanTxt,
                                                 &chooser->spanishTxt};
    for (int i = 0; i < 7; ++i) {
        *buttons[i] = AddButton(popup->transform(), "Lang" + std::to_string(i), "Panel", {0, 760 - i * 250.0f}, {1200, 210});
        *labels[i] = AddText((*buttons[i])->transform(), "Text", 80);
    }
    // Hidden once the tree is complete, so the caller receives a closed popup.
    popup->SetActive(false);
    return chooser;
}

}  // namespace quabon
