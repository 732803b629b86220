// The help popup's scene objects. The pages are pictures: each topic's strip lays its pages side by
// side, one page width apart.

#include "crossword/help_builder.h"

#include <vector>

#include "app/app_language.h"
#include "crossword/builder_parts.h"
#include "crossword/help_player_script.h"
#include "engine/ui/canvas.h"

namespace quabon {

using namespace building;

namespace {

// The picture and the button sit on the same object, because HelpPlayerScript::Create fetches the
// arrows' and the way back's images from their buttons. The optional icon is a child, a square of
// 60% of the button's height: 156 for a height of 260. A null icon adds no child.
Ref<ui::Button> PictureButton(Transform* parent, const char* name, const char* sprite, const char* icon, Vector2 at,
                              Vector2 size) {
    auto go = MakeRect(name, parent, at, size);
    AddImage(*go, sprite, true);
    if (icon) AddImage(*MakeRect("Icon", go->transform(), {0, 0}, {size.y * 0.6f, size.y * 0.6f}), icon);
    return go->AddComponent<ui::Button>();
}

struct HelpPage {
    const char* picture;
    const char* caption;  // the key of the text that explains it
};

// A strip of pages, each a picture over the text that explains it.
Ref<GameObject> Strip(Transform* parent, const char* name, const std::vector<HelpPage>& pages) {
    auto strip = MakeRect(name, parent, {0, 0}, {1928, 1900});
    for (std::size_t i = 0; i < pages.size(); ++i) {
        // Page i stands i page widths to the right. HelpPlayerScript::ShowPage moves the strip
        // left by the same product, so both must use PageWidth for a page to land in the middle.
        auto page = MakeRect("Page", strip->transform(), {i * HelpPlayerScript::PageWidth, 0}, {1500, 1700});
        AddImage(*page, "POPUP");
        AddImage(*MakeRect("Picture", page->transform(), {0, 250}, {640, 640}), pages[i].picture);
        // The text starts empty and is filled from the caption's key. Wrapping keeps a long
        // translation within the 1300 width.
        auto caption = AddText(MakeRect("Caption", page->transform(), {0, -450}, {1300, 500})->transform(), "Text", "",
                               80, Color::white());
        caption->SetHorizontalOverflow(ui::HorizontalWrapMode::Wrap);
        SetLocalizedText(caption, pages[i].caption);
    }
    // The closed state of a strip: inactive and at zero scale, from which OpenTopic grows it.
    strip->transform()->SetLocalScale({0, 0, 0});
    strip->SetActive(false);
    return strip;
}

// Used for titles and dots, which start inactive until the script shows those that belong to the
// open topic.
Ref<ui::Image> Picture(Transform* parent, const char* name, const char* sprite, Vector2 at, Vector2 size) {
    auto go = MakeRect(name, parent, at, size);
    auto image = AddImage(*go, sprite);
    go->SetActive(false);
    return image;
}

}  // namespace

Ref<HelpPlayerScript> BuildHelpPopup(Transform* canvas) {
    auto root = MakeRect("HelpPopup", canvas, {0, 0}, {0, 0});
    Stretch(root->transform());
    // Dark enough that the menu it opens over does not read through it.
    AddImage(*root, "", true, Color{0.02f, 0.01f, 0.08f, 0});
    // Above the settings menu, from which it opens.
    auto sorting = root->AddComponent<ui::Canvas>();
    sorting->SetOverrideSorting(true);
    sorting->SetSortingOrder(5);
    // The script sits on the same object as the dark layer, since Create looks for that image on
    // its own object. The layer starts at alpha 0 and Open fades it in.
    auto help = root->AddComponent<HelpPlayerScript>();
    Transform* t = root->transform();

    auto panel = MakeRect("HelpPopUp", t, {0, 0}, {1500, 1500});
    AddImage(*panel, "POPUP", true);
    help->HelpPopUp = panel;
    // The topic buttons and the exit are children of the panel, so they grow and shrink with it
    // when the popup opens and closes.
    help->HowToPlay = PictureButton(panel->transform(), "HowToPlay", "PurpleBtn", "Hint", {0, 400}, {1000, 260});
    help->DailyChallenge = PictureButton(panel->transform(), "DailyChallenge", "PurpleBtn", "Star", {0, 60}, {1000, 260});
    help->Other = PictureButton(panel->transform(), "Other", "PurpleBtn", "Meteor_Shower_Icon", {0, -280}, {1000, 260});
    help->ExitBtn = PictureButton(panel->transform(), "ExitBtn", "Close", nullptr, {650, 650}, {170, 170});

    // The page counts, 3, 1 and 2, are repeated as last page indexes 2, 0 and 1 in RightOnClick,
    // and for the two longer topics in ShowPage. Adding a page here means changing those and the
    // dots too.
    help->HowBG = Strip(t, "HowBG", {{"Hand", "CatMatch"}, {"Hint", "HintTutorial"}, {"Point", "PointTutorial"}});
    help->DailyBG = Strip(t, "DailyBG", {{"Alien", "DailyTryTutorial"}});
    help->OtherBG = Strip(t, "OtherBG", {{"Meteor", "AfterBeeTutorial"}, {"Rocket", "RocketTutorial"}});
    help->HowTitle = Picture(t, "HowTitle", "Hint", {0, 1150}, {260, 260});
    help->DailyTitle = Picture(t, "DailyTitle", "Star", {0, 1150}, {260, 260});
    help->OtherTitle = Picture(t, "OtherTitle", "Meteor_Shower_Icon", {0, 1150}, {260, 260});
    help->RightLeftAvailable = "RoundButton";
    help->RightLeftNotAvailable = "ProgressBack";
    help->OnLed = "ProgressFill";
    help->OffLed = "ProgressBack";

    // The arrows hang from the root and not from a strip, so they stay in place while the pages
    // slide.
    help->Right = PictureButton(t, "Right", "RoundButton", nullptr, {820, 0}, {180, 180});
    help->Left = PictureButton(t, "Left", "RoundButton", nullptr, {-820, 0}, {180, 180});
    AddText(help->Right->transform(), "Arrow", ">", 110, Color::white());
    AddText(help->Left->transform(), "Arrow", "<", 110, Color::white());
    help->Right->gameObject()->SetActive(false);
    help->Left->gameObject()->SetActive(false);
    // With the dots at -120, 0 and 120, a topic of two pages uses the outer pair and a topic of
    // one page the middle dot, so the row stays centred.
    help->Dot1 = Picture(t, "Dot1", "ProgressBack", {-120, -920}, {70, 70});
    help->Dot2 = Picture(t, "Dot2", "ProgressBack", {0, -920}, {70, 70});
    help->Dot3 = Picture(t, "Dot3", "ProgressBack", {120, -920}, {70, 70});
    // Leads back to the topic panel, whereas ExitBtn closes the whole popup.
    help->ExitHelpShot = PictureButton(t, "ExitHelpShot", "Close", nullptr, {0, -1300}, {200, 200});
    help->ExitHelpShot->gameObject()->SetActive(false);

    // Must follow the assignments above: Create skips buttons that are still null and does its
    // work once, so a button set later would stay without a listener.
    help->Create();
    root->SetActive(false);
    return help;
}

}  // namespace quabon
