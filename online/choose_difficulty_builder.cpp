/*
 * Builds the word-length picker and the friend picker as object trees under the pop-up layer and
 * fills in the references their scripts work with. BuildChooseDifficulty puts the top bar,
 * carousel and stake area together through helpers, then links picker, online page and menu to
 * each other. BuildFriendPicker copies links that the first function stores in the menu and the
 * page, so it has to run second. Both need menu.OnlineMain to be set, and both leave their root
 * inactive until something opens it.
 */
#include "online/choose_difficulty_builder.h"

#include <array>
#include <string>

#include "app/app_language.h"
#include "app/paging_controller.h"
#include "app/scenes/home_parts.h"
#include "online/online_ui_script.h"
#include "online/online_invitation_rejection.h"
#include "app/ui_manageer.h"
#include "engine/ui/canvas.h"
#include "online/choose_difficulty_script.h"
#include "online/choose_friend_pop_up_script.h"
#include "online/round_invitation_script.h"
#include "online/token_drag.h"
#include "social/friends_screens_builder.h"

namespace quabon {

namespace {

using namespace home;

// Rows made in advance; a longer friend list grows through AddRow.
constexpr int kFriendRows = 20;
constexpr float kRowWidth = 1556;
constexpr float kListStart = 6500;

// One sprite serves all directions: the angle turns it, so 180 gives a down arrow.
Ref<ui::Image> Arrow(Transform* parent, const std::string& name, Vector2 at, float size, float angle) {
    auto arrow = Rect(parent, name, at, {size, size});
    arrow->transform()->SetLocalRotationZ(angle);
    return AddImage(*arrow, "UpArrow");
}

// A coin balance of the picker's top bar.
Ref<GameObject> CoinBalance(Transform* bar, const std::string& name, const char* button, Ref<ui::Text>& text) {
    // Both balances are built at the same spot in the bar. They don't clash because the picker's
    // SetupLayout shows the blue one or the purple one, not both.
    auto balance = AddButton(bar, name, button, {-330, -150}, {520, 160}, {1, 1});
    text = AddText(balance->transform(), "Text", 80);
    AddImage(*Rect(balance->transform(), "Coin", {-260, 0}, {170, 170}), "Coin");
    return Ref<GameObject>(balance->gameObject());
}

void BuildTopBar(ChooseDifficultyScript& picker, Transform* root) {
    auto bar = Rect(root, "TokensTopBar", {0, 0}, {1920, 300}, {0.5f, 1});
    // With the pivot on its top edge, the bar hangs down from its anchor, so position 0 keeps it
    // flush with the top.
    bar->transform()->SetPivot({0.5f, 1});
    picker.TokensBar = bar;
    picker.TopBarImg = AddImage(*bar, "BlueTopBar", true);
    picker.BackBtn = AddButton(bar->transform(), "BackBtn", "Back", {160, -150}, {170, 170}, {0, 1});
    picker.BackImg = picker.BackBtn->GetComponent<ui::Image>();
    picker.BlueCoins = CoinBalance(bar->transform(), "BlueCoins", "BlueBtn", picker.BlueCoinsTxt);
    picker.PurpleCoins = CoinBalance(bar->transform(), "PurpleCoins", "PurpleBtn", picker.PurpleCoinsTxt);
}

void BuildCarousel(ChooseDifficultyScript& picker, Transform* root) {
    picker.LevelType = Label(root, "LevelType", {0, 1220}, {1400, 180}, 120);
    // The parent has no size and only carries the wheels; SetParents later moves it by a share of
    // the panel's height.
    auto wheels = Rect(root, "WheelsParent", {0, 0}, {0, 0});
    picker.WheelsParent = wheels;
    picker.Selector = AddImage(*Rect(wheels->transform(), "Selector", {0, 100}, {760, 960}), "Highlight");
    // Pointers to the picker's own fields let the loop fill them. Their order must match
    // wheelCount, where 0 is five letters and 3 is eight.
    const std::array<Ref<ui::Image>*, 4> cards{&picker.Five, &picker.Six, &picker.Seven, &picker.Eight};
    for (int i = 0; i < 4; ++i) {
        // All four cards start on the same spot; the picker spreads them out when it is enabled.
        // Index 0 becomes "Card5" with a blue token, index 3 "Card8" with a purple one.
        auto card = Rect(wheels->transform(), "Card" + std::to_string(5 + i), {0, 100}, {640, 840});
        *cards[i] = AddImage(*card, i < 2 ? "BlueToken" : "PurpleToken");
        AddText(card->transform(), "Letters", 200, Color::FromBytes(70, 40, 130))->SetText(std::to_string(5 + i));
    }
    // The button starts without a picture and gets the arrow through its image, which is kept as
    // Right so that SetupLayout can change the sprite with the colour.
    picker.RightBtn = AddButton(root, "RightBtn", "", {800, 500}, {200, 200});
    picker.Right = picker.RightBtn->GetComponent<ui::Image>();
    picker.Right->SetSprite("UpArrow");
    picker.RightBtn->transform()->SetLocalRotationZ(-90);
    picker.LeftBtn = AddButton(root, "LeftBtn", "", {-800, 500}, {200, 200});
    picker.Left = picker.LeftBtn->GetComponent<ui::Image>();
    picker.Left->SetSprite("UpArrow");
    picker.LeftBtn->transform()->SetLocalRotationZ(90);
}

// Lays out the card, the arrows, the slot and the button, and hands the page the three pieces it
// needs for the stake: the card, its flying copy and the slot.
void BuildStake(ChooseDifficultyScript& picker, OnlineUIScript& page, Transform* root) {
    auto pay = Rect(root, "PayTokensParent", {0, 0}, {0, 0});
    picker.PayTokensParent = pay;
    Transform* p = pay->transform();
    picker.DownText = Label(p, "DownText", {0, 700}, {1500, 130}, 80);
    picker.NotChoosenHighlight = AddImage(*Rect(p, "NotChoosenHighlight", {-560, 420}, {260, 330}), "Highlight");
    picker.NotChoosenToken = AddImage(*Rect(p, "NotChoosenToken", {-560, 420}, {170, 220}), "PurpleToken");
    picker.ChoosenHighlight = AddImage(*Rect(p, "ChoosenHighlight", {0, 420}, {400, 500}), "Highlight");
    auto slot = Rect(p, "TokenDestination", {0, -190}, {300, 120});
    AddImage(*slot, "ProgressBack");
    // The card and its flying copy share position and size, so the copy appears exactly over the
    // card when it is switched on. Change both together.
    auto token = Rect(p, "Token", {0, 420}, {300, 390});
    picker.ChoosenToken = AddImage(*token, "BlueToken", true);
    picker.ChoosenCount = Label(p, "ChoosenCount", {400, 470}, {300, 120}, 90);
    auto price = Rect(p, "ChoosenPrice", {400, 350}, {300, 120});
    picker.ChoosenPrice = price;
    picker.ChoosenPriceTxt = AddText(price->transform(), "Text", 80, kLabelGold);
    const std::array<Ref<ui::Image>*, 4> downs{&picker.Down1, &picker.Down2, &picker.Down3, &picker.Down4};
    // The arrows stand at y 170, 110, 50 and -10, leading from the card at 420 to the slot at
    // -190. Their numbering from top to bottom is the order in which TurnOnRows lights them.
    for (int i = 0; i < 4; ++i) *downs[i] = Arrow(p, "Down" + std::to_string(i + 1), {0, 170.0f - i * 60}, 110, 180);
    picker.InsertOrBuyBtn = AddButton(p, "InsertOrBuyBtn", "GreenBtn", {0, -420}, {760, 190});
    picker.InsertOrBuyBtnImg = picker.InsertOrBuyBtn->GetComponent<ui::Image>();
    // Both captions fill the same button; SetupLayout shows the insert caption when a card is held
    // and the buy caption when none is.
    auto insert = Stretched(picker.InsertOrBuyBtn->transform(), "InsertParent");
    SetLocalizedText(AddText(insert->transform(), "Text", 80), "InsertToken");
    auto buy = Stretched(picker.InsertOrBuyBtn->transform(), "BuyParent");
    SetLocalizedText(AddText(buy->transform(), "Text", 80), "BuyToken");
    picker.InsertParent = insert;
    picker.BuyParent = buy;
    // The flying copy sits over the card and shows only while it flies.
    auto spent = Rect(p, "SpentToken", {0, 420}, {300, 390});
    auto spent_image = AddImage(*spent, "BlueToken");
    spent->SetActive(false);

    // The drag's link back to the picker is not set here; BuildChooseDifficulty adds it once this
    // function has returned.
    auto drag = token->AddComponent<TokenDrag>();
    drag->Spent = spent;
    drag->img = picker.ChoosenToken;
    drag->OnlineMain = Ref<OnlineUIScript>(&page);
    drag->Blue = "BlueToken";
    drag->Purple = "PurpleToken";
    page.Token = picker.ChoosenToken;
    page.SpentToken = spent_image;
    page.TokenDestination = slot;
}

// Selector, arrow, highlight and back button use one sprite for both colours, so SetupLayout's
// swap changes nothing visible for them. To give a colour its own picture, split the assignment
// here.
void SetSprites(ChooseDifficultyScript& picker) {
    picker.BlueBg = "Blue";
    picker.PurpleBg = "Purple";
    picker.BlueSelector = picker.PurpleSelector = "Highlight";
    picker.BlueArrow = picker.PurrpleArrow = "UpArrow";
    picker.BlueToken = "BlueToken";
    picker.PurpleToken = "PurpleToken";
    picker.BlueHighlight = picker.PurpleHighlight = "Highlight";
    picker.BlueBack = picker.PurpleBack = "Back";
    picker.BlueTopBar = "BlueTopBar";
    picker.PurpleTopBar = "PurpleTopBar";
    picker.Insert = "GreenBtn";
    picker.Buy = "YellowBtn";
}

}  // namespace

Ref<ChooseDifficultyScript> BuildChooseDifficulty(Transform* popups, UI_Manageer& menu) {
    auto root = Stretched(popups, "ChooseDifficulty");
    auto picker = root->AddComponent<ChooseDifficultyScript>();
    // A dim layer over the page behind, then the picker's own rounded panel.
    AddImage(*root, "DarkLayer", true);
    picker->BG = AddImage(*Stretched(root->transform(), "BG"), "Blue", true);
    picker->Parent = root;
    BuildTopBar(*picker, root->transform());
    BuildCarousel(*picker, root->transform());
    // Dereferenced without a check, so the online page has to exist by now.
    OnlineUIScript& page = *menu.OnlineMain;
    BuildStake(*picker, page, root->transform());
    picker->TokensBar->transform()->SetAsLastSibling();  // the top bar over the cards
    SetSprites(*picker);
    // Finds the TokenDrag that BuildStake put on the card, so it must stay after that call.
    if (auto drag = root->GetComponentInChildren<TokenDrag>()) drag->DifficultyScript = picker;
    picker->OnlineMain = Ref<OnlineUIScript>(&page);
    picker->NavBar = menu.NavBar;
    picker->TopBar = menu.TopBar;
    // The swiper is optional; without it the reference stays empty and the picker skips it when it
    // brings the bars back.
    if (menu.Swiper) picker->Swiper = Ref<GameObject>(menu.Swiper->gameObject());
    page.ChooseTokens = root;
    // BuildFriendPicker reads this field and menu.ChooseDifficulty, so both must be set before it
    // runs.
    page.TokensTopBar = picker->TokensBar;
    menu.ChooseDifficulty = root;
    // The menu's Token is the picker script, while the page's Token is the card's image.
    menu.Token = picker;
    if (menu.Invitation) menu.Invitation->TokensSelector = root;
    // Hidden only after everything is linked, so the next time it is shown OnEnable finds all its
    // references.
    root->SetActive(false);
    return picker;
}

Ref<ChooseFriendPopUpScript> BuildFriendPicker(Transform* popups, UI_Manageer& menu) {
    auto root = DarkLayer(popups, "FriendsToPickList");
    auto panel = Rect(root->transform(), "Panel", {0, -60}, {1800, 2800});
    AddImage(*panel, "Panel", true);
    auto picker = root->AddComponent<ChooseFriendPopUpScript>();
    Transform* p = panel->transform();
    SetLocalizedText(Label(p, "Title", {0, 1260}, {1300, 180}, 100), "ChooseFriendTitle");
    picker->BackBtn = AddButton(p, "BackBtn", "Back", {130, -130}, {150, 150}, {0, 1});

    auto content = friend_rows::ScrollList(p, "FriendsList", -100, kListStart, {kRowWidth, 180}, 20);
    picker->Content = content;

    // One row of the list; the picker asks for more when its entries outnumber the rows built here.
    Ref<ChooseFriendPopUpScript> owner = picker;
    // The captures are by value because the picker keeps this function as AddRow after the builder
    // has returned; references to the locals would dangle by then.
    auto add_row = [owner, content] {
        if (!owner || !content) return;
        ChooseFriendPopUpScript* picker = owner.get();
        // The number of existing rows is the new row's index: the first is "Friend0" and the first
        // one added after the initial 20 is "Friend20". This holds only while the content has no
        // children other than rows.
        const int i = content->transform()->childCount();
        auto row = Rect(content->transform(), "Friend" + std::to_string(i), {0, 0}, {kRowWidth, 180});
        AddImage(*row, "NormalBg");
        row->SetTag("Offline");
        Transform* r = row->transform();
        auto slot = friend_rows::Picture(r, -650, 150);
        // Each row adds exactly one entry to every list below, so one index addresses the same row
        // in all of them. A push that was skipped or made conditional would shift every later row.
        picker->Hemlets.push_back(slot.hemlet);
        picker->Masks.push_back(slot.mask);
        picker->Images.push_back(slot.image);
        auto online = Rect(r, "Online", {-590, 55}, {46, 46});
        AddImage(*online, "OnlineDot");
        online->SetActive(false);
        picker->OnlineFriendsIndicator.push_back(online);
        picker->FriendName.push_back(
            Label(r, "Name", {-190, 0}, {640, 120}, 68, kSoftWhite, ui::TextAnchor::MiddleLeft));
        auto pending = friend_rows::PendingLabel(r);
        SetLocalizedText(pending, "FriendPending");
        picker->PendingNames.push_back(pending);
        picker->PlayVsFriend.push_back(AddButton(r, "Play", "PlayOff", {570, 0}, {320, 140}));
        SetLocalizedText(AddText(picker->PlayVsFriend.back()->transform(), "Text", 60), "FriendPlay");
        // Rows start hidden, so spare ones don't show as blank lines.
        row->SetActive(false);
    };
    for (int i = 0; i < kFriendRows; ++i) add_row();
    picker->AddRow = add_row;
    picker->PlayOn = "PlayOn";
    picker->PlayOff = "PlayOff";
    picker->PendingBg = "PendingBg";
    picker->NormalBg = "NormalBg";
    OnlineUIScript& page = *menu.OnlineMain;
    picker->PlayVSFriend = page.CompetitiveVSFriend;
    picker->OnlineMainUI = page.CompetitiveMainPanel;
    // Empty unless BuildChooseDifficulty has already run.
    picker->ChooseToken = menu.ChooseDifficulty;
    picker->NavBar = menu.NavBar;
    picker->TopBar = menu.TopBar;
    picker->TokensTopBar = page.TokensTopBar;
    if (menu.Swiper) picker->Swiper = Ref<GameObject>(menu.Swiper->gameObject());
    page.FriendsToPickList = root;
    root->SetActive(false);
    return picker;
}

}  // namespace quabon
