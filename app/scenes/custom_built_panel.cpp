/*
 * Lays out the custom challenge builder: a top bar, four letter wheels, a play button, a keyboard
 * and two popups, with the parts stored in the CustomGridUI that drives them. The wheels are
 * filled from arrays whose length sets the number of slots, and the keyboard from three strings of
 * letters. Both popups come from one helper and differ in one text. The panel is set inactive at
 * the end, so the caller has to activate it.
 */
#include "app/scenes/custom_built_panel.h"

#include <cmath>
#include <numbers>
#include <string>

#include "app/scenes/home_parts.h"
#include "daily/custom_grid_ui.h"

namespace quabon {

namespace {

using namespace home;

// The rows hold 10, 9 and 7 letters, the whole alphabet once. Each character also picks an index
// in Letters, so anything but a capital from A to Z would write outside that array's letter range.
constexpr const char* kKeyRows[] = {"QWERTYUIOP", "ASDFGHJKL", "ZXCVBNM"};
const Color kSlotGrey = Color::FromBytes(77, 77, 77);

// A letter wheel: its image and `N` letter slots on a circle, filled in slot order clockwise from the top.
template <std::size_t N>
Ref<ui::Image> BuildWheel(Transform* parent, const std::string& name, std::array<Ref<ui::Text>, N>& slots) {
    auto wheel = Rect(parent, name, {0, 100}, {1000, 1000});
    // A light disc: the slots' grey letters must read on it.
    auto image = AddImage(*wheel, "BuilderWheel");
    for (std::size_t i = 0; i < N; ++i) {
        // The angle starts at a quarter turn and shrinks with i, which makes the order clockwise.
        // With N of 8, slot 0 stands at (0, 330), slot 2 has angle 0 and stands at (330, 0), and
        // slot 4 is at the bottom.
        const double angle = std::numbers::pi / 2 - 2 * std::numbers::pi * static_cast<double>(i) / N;
        Vector2 at{static_cast<float>(330 * std::cos(angle)), static_cast<float>(330 * std::sin(angle))};
        auto slot = Rect(wheel->transform(), "Slot" + std::to_string(i), at, {220, 220});
        slots[i] = AddText(slot->transform(), "Letter", 170, kSlotGrey);
    }
    return image;
}

// A dim layer (alpha 0 until shown) whose first child is a panel of scale 0 with three texts and a back button.
struct BuilderPopup {
    Ref<ui::Image> layer;
    Ref<ui::Button> back;
    Ref<ui::Text> up, message, down, backText;
};
// Without with_lower the returned down stays empty, so a caller must not use it then. The layer is
// the image on the popup's root, which makes that root reachable through it. The root is left
// inactive in addition to the clear layer and the shrunken panel.
BuilderPopup MakeBuilderPopup(Transform* parent, const std::string& name, bool with_lower) {
    BuilderPopup p;
    auto root = Stretched(parent, name);
    p.layer = AddImage(*root, "DarkLayer", true, Color{1, 1, 1, 0});
    auto panel = Rect(root->transform(), "Panel", {0, 0}, {1500, 1100});
    AddImage(*panel, "Popup", true);
    panel->transform()->SetLocalScale({0, 0, 0});
    p.up = Label(panel->transform(), "Up", {0, 350}, {1300, 200}, 110);
    p.message = Label(panel->transform(), "Message", {0, 80}, {1300, 300}, 75);
    if (with_lower) p.down = Label(panel->transform(), "Down", {0, -140}, {1300, 160}, 70);
    p.back = AddButton(panel->transform(), "Back", "Button", {0, -380}, {600, 200});
    p.backText = AddText(p.back->transform(), "Text", 80);
    root->SetActive(false);
    return p;
}

}  // namespace

Ref<CustomGridUI> BuildCustomBuiltPanel(Transform* parent) {
    auto panel = Stretched(parent, "CustomBuiltUI");
    AddImage(*panel, "OnlineBackground", true);
    auto ui = panel->AddComponent<CustomGridUI>();
    ui->Parent = panel;

    auto top = Rect(panel->transform(), "TopBarImg", {0, -150}, {1920, 300}, {0.5f, 1});
    ui->TopBarImg = AddImage(*top, "BlueTopBar");
    ui->BackBtn = AddButton(top->transform(), "BackBtn", "Back", {170, 0}, {200, 200}, {0, 0.5f});
    auto coins = Rect(top->transform(), "Coins", {-330, 0}, {520, 160}, {1, 0.5f});
    AddImage(*coins, "BlueBtn");
    AddImage(*Rect(coins->transform(), "Coin", {-260, 0}, {170, 170}), "Coin");
    ui->BlueCoinsTxt = AddText(coins->transform(), "BlueCoinsTxt", 80);

    ui->LevelType = AddText(Rect(panel->transform(), "LevelType", {0, -480}, {1200, 200}, {0.5f, 1})->transform(),
                            "LevelTypeText", 120);

    // The four wheels are built at the same spot and size, one over the other.
    auto wheels = Rect(panel->transform(), "WheelsParent", {0, 0}, {1920, 1200});
    ui->WheelsParent = wheels;
    ui->Five = BuildWheel(wheels->transform(), "Five", ui->FiveTextsOnCircle);
    ui->Six = BuildWheel(wheels->transform(), "Six", ui->SixTextsOnCircle);
    ui->Seven = BuildWheel(wheels->transform(), "Seven", ui->SevenTextsOnCircle);
    ui->Eight = BuildWheel(wheels->transform(), "Eight", ui->EightTextsOnCircle);
    // The names don't match the sides: LeftBtn stands at the right edge with the next picture,
    // RightBtn at the left edge with the back picture.
    ui->LeftBtn = AddButton(panel->transform(), "LeftBtn", "NextBtnSprite", {820, 500}, {180, 180});
    ui->RightBtn = AddButton(panel->transform(), "RightBtn", "BackBtnSprite", {-820, 500}, {180, 180});

    ui->PlayBtn = AddButton(panel->transform(), "PlayBtn", "PlayOff", {0, -300}, {640, 220});
    ui->PlayImg = ui->PlayBtn->GetComponent<ui::Image>();
    ui->AbleToPlay = "PlayOn";
    ui->UnAbleToPlay = "PlayOff";
    ui->PlayBtnTxt = AddText(ui->PlayBtn->transform(), "PlayBtnTxt", 100);

    // The keyboard, in the lower half where a drag never slides the carousel.
    auto keyboard = Rect(panel->transform(), "Keyboard", {0, 520}, {1920, 760}, {0.5f, 0});
    for (int row = 0; row < 3; ++row) {
        const std::string keys = kKeyRows[row];
        // Keys repeat every 185 units. The first row is 1850 wide and its keys run from -832.5 to
        // 832.5. The last row counts 1.6 extra keys for DEL: 8.6 times 185 is 1591, so M ends at
        // 492 and DEL, 280 wide, begins at 515.5.
        const float width = 185.0f * static_cast<float>(keys.size() + (row == 2 ? 1.6f : 0));
        for (std::size_t i = 0; i < keys.size(); ++i) {
            const float x = -width / 2 + 92.5f + 185.0f * static_cast<float>(i);
            auto key = AddButton(keyboard->transform(), std::string(1, keys[i]), "Button", {x, 250.0f - 250.0f * row},
                                 {170, 220});
            AddText(key->transform(), "Text", 110)->SetText(std::string(1, keys[i]));
            // Stored by letter and not by place on the keyboard: Q, the first key made, goes to
            // index 16.
            ui->Letters[static_cast<std::size_t>(keys[i] - 'A')] = key;
        }
        if (row == 2) {
            ui->Del = AddButton(keyboard->transform(), "Del", "RedBtn", {width / 2 - 140, -250}, {280, 220});
            AddText(ui->Del->transform(), "Text", 90)->SetText("DEL");
        }
    }

    // Built without the lower text, so there is no down to hand over, unlike the popup after it.
    auto no_net = MakeBuilderPopup(panel->transform(), "NoNet", false);
    ui->NoNet = no_net.layer;
    ui->BackNoNet = no_net.back;
    ui->NoNetUp = no_net.up;
    ui->NoNetMsg = no_net.message;
    ui->BackTxtNoNet = no_net.backText;
    auto cannot = MakeBuilderPopup(panel->transform(), "CanNotBuildGridBG", true);
    ui->CanNotBuildGridBG = cannot.layer;
    ui->BackUnAble = cannot.back;
    ui->RetryUp = cannot.up;
    ui->RetryMsg = cannot.message;
    ui->RetryDown = cannot.down;
    ui->BackTxt = cannot.backText;
    panel->SetActive(false);
    return ui;
}

}  // namespace quabon
