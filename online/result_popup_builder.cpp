/*
 * Builds the whole set of objects shown when an online match ends and hands back the four scripts
 * that run them. Small helpers make a panel, caption, button, face or page, and the larger
 * builders combine these and store the results in the fields of the popup they are given.
 * BuildResultPopups sets the order: the result pages come first, because the card shortage popup
 * copies references to them, then the overlays, and last the links between popup, board and match
 * screen. Overlays and pages start inactive, and those that pop in also start at zero scale, so
 * showing one takes both activating it and scaling it up.
 */
#include "online/result_popup_builder.h"

#include <memory>

#include "app/app_language.h"
#include "crossword/builder_parts.h"
#include "crossword/decorative_effects.h"
#include "crossword/letter_spawner.h"
#include "engine/animation/animator.h"
#include "engine/ui/selectable.h"
#include "online/not_enough_cards_script.h"
#include "online/online_grid_ui_script.h"
#include "online/online_level_pop_up.h"
#include "online/online_ui_layout_manager.h"
#include "online/play_online_again.h"
#include "rewards/rewarded_ad_gift_builder.h"
#include "rewards/xp_bar.h"

namespace quabon {

namespace {

using namespace building;

const Color kGold = Color::FromBytes(255, 215, 80);
// Green, red and blue also mark chests one, two and three. The win track and the chest panel both
// read them from here, which keeps a chest and its message in the same colour.
const Color kGreen = Color::FromBytes(110, 220, 120);
const Color kRed = Color::FromBytes(255, 110, 110);
const Color kBlue = Color::FromBytes(110, 170, 255);
// The win glow uses this one value as its clip length, as the time of its closing event and as the
// divisor of its fade. Changing it here keeps the three in step.
constexpr float kWinEffectSeconds = 1.5f;

Ref<GameObject> Panel(Transform* parent, const char* name, Vector2 at, Vector2 size, const char* sprite, Color color = Color::white()) {
    auto go = MakeRect(name, parent, at, size);
    AddImage(*go, sprite, false, color);
    return go;
}

// A full-size layer with its own sorting order, independent of its place among its siblings. The
// callers use 18 for the result, 19 for experience, 20 for the card shortage and 21 for
// play-again, so a new layer has to pick its number against these.
Ref<GameObject> Layer(Transform* parent, const char* name, int order) {
    auto go = MakeRect(name, parent, {0, 0}, {0, 0});
    Stretch(go->transform());
    auto canvas = go->AddComponent<ui::Canvas>();
    canvas->SetOverrideSorting(true);
    canvas->SetSortingOrder(order);
    return go;
}

// The returned text is a child of the rect that carries `name`, `at` and `size`. To move a caption
// later, move the text's parent, as VsHalf does. Without a key the text starts empty and the
// caller sets it.
Ref<ui::Text> Caption(Transform* parent, const char* name, Vector2 at, Vector2 size, float font, Color color,
                      const char* key = nullptr) {
    auto text = AddText(MakeRect(name, parent, at, size)->transform(), "Text", "", font, color);
    if (key) SetLocalizedText(text, key);
    return text;
}

// The background image doubles as the button's target graphic. A caller that needs to reach the
// label later passes `caption`, which receives the text; the others leave it null.
Ref<ui::Button> Button(Transform* parent, const char* name, const char* sprite, Vector2 at, Vector2 size, const char* key,
                       Ref<ui::Text>* caption = nullptr) {
    auto go = MakeRect(name, parent, at, size);
    auto image = AddImage(*go, sprite, true);
    auto button = go->AddComponent<ui::Button>();
    button->targetGraphic = image.get();
    auto text = AddText(go->transform(), "Text", "", 76, Color::white());
    if (key) SetLocalizedText(text, key);
    if (caption) *caption = text;
    return button;
}

// The parts of one player's portrait. `frame` is the round mask that holds `img` as its child,
// while `helmet` is a sibling of the frame, so hiding the frame leaves the helmet showing.
struct Face {
    Ref<ui::Image> frame, img, helmet;
    Ref<ui::Text> name;
};

// The helmet is added after the mask, so it draws over the picture. The name stays empty here
// because it depends on who plays the match.
Face MakeFace(Transform* parent, const char* name, Vector2 at) {
    Face face;
    auto root = MakeRect(name, parent, at, {300, 300});
    face.frame = AddImage(*MakeRect("Mask", root->transform(), {0, 0}, {300, 300}), "RoundButton");
    face.img = AddImage(*MakeRect("Img", face.frame->transform(), {0, 0}, {270, 270}), "");
    face.helmet = AddImage(*MakeRect("Hemlet", root->transform(), {0, 0}, {300, 300}), "Helmet");
    face.name = Caption(root->transform(), "Name", {0, -230}, {600, 120}, 80, Color::white());
    return face;
}

// A result page: its title, a back button and a play-again button with its caption.
struct Page {
    Ref<GameObject> go;
    Ref<ui::Button> back, again;
    Ref<ui::Text> againText;
};

// Title and buttons are placed from the page's height, so pages of different sizes keep the same
// margins. For a height of 1700 the title sits at 850 - 200 = 650 and the buttons at -850 + 190 =
// -660; for 1100 they sit at 350 and -360.
Page MakePage(Transform* parent, const char* name, const char* key, Color color, Vector2 size) {
    Page page;
    page.go = Panel(parent, name, {0, 100}, size, "Popup");
    Caption(page.go->transform(), "Title", {0, size.y / 2 - 200}, {1300, 240}, 170, color, key);
    const float y = -size.y / 2 + 190;
    page.back = Button(page.go->transform(), "Back", "BlueBtn", {-340, y}, {560, 200}, "Back");
    page.again = Button(page.go->transform(), "PlayAgain", "GreenBtn", {340, y}, {560, 200}, "PlayAgain", &page.againText);
    // The page is both flattened and switched off. Activating it alone would show nothing until
    // its scale is raised as well.
    page.go->transform()->SetLocalScale({0, 0, 0});
    page.go->SetActive(false);
    return page;
}

// The twelve-win track across the Win page: steps one..nine with the three chests at 4, 8 and 12.
void BuildTrack(OnlineLevelPopUp& popup, Transform* parent) {
    StreakTrack& track = popup.Track;
    // These names match the sprites the images below start with: an empty star for a step and a
    // closed gift for a chest. All three chests share the same open and closed sprites, so only
    // the tint tells them apart.
    track.small = "StarEmpty";
    track.big = "Star";
    track.greenClose = track.redClose = track.blueClose = "Gift";
    track.greenOpen = track.redOpen = track.blueOpen = "GlowStar";
    const float step = 112;
    // Twelve places have eleven gaps, so the first lies 5.5 steps left of the centre. That is
    // -616, and the twelfth lands on -616 + 11 * 112 = 616, which keeps the row centred.
    const float left = -step * 5.5f;
    // Counts ordinary steps only, because chests take a position but no entry in `steps`.
    // Positions 1 to 3 fill entries 0 to 2, position 5 fills entry 3 and position 11 fills entry
    // 8.
    int next_step = 0;
    for (int position = 1; position <= 12; ++position) {
        const Vector2 at{left + step * static_cast<float>(position - 1), 0};
        if (position % 4 != 0) {
            auto go = MakeRect("Step" + std::to_string(position), parent, at, {84, 84});
            track.steps[static_cast<std::size_t>(next_step++)] = AddImage(*go, "StarEmpty");
            continue;
        }
        // Only multiples of four get here, so 4, 8 and 12 give chests 1, 2 and 3. Each chest is a
        // button whose image goes to the track and whose button goes to the popup.
        const int chest = position / 4;
        const Color color = chest == 1 ? kGreen : chest == 2 ? kRed : kBlue;
        auto go = MakeRect("prize" + std::to_string(chest), parent, at, {130, 130});
        auto image = AddImage(*go, "Gift", true, color);
        auto button = go->AddComponent<ui::Button>();
        button->targetGraphic = image.get();
        (chest == 1 ? track.prize1 : chest == 2 ? track.prize2 : track.prize3) = image;
        (chest == 1 ? popup.greenPrize : chest == 2 ? popup.redPrize : popup.bluePrize) = button;
    }
}

// The chest panel: child 0 its dark layer, children 1 to 3 the green, red and blue chests' texts.
void BuildChestPanel(OnlineLevelPopUp& popup, Transform* root) {
    auto panel = MakeRect("StreaksPrizes", root, {0, 0}, {0, 0});
    Stretch(panel->transform());
    // This must stay the first child. The cards are found by child index, so anything inserted
    // before or between them would shift the chests.
    AddImage(*MakeRect("Layer", panel->transform(), {0, 0}, {1920, 3416}), "PopLayer", true, Color{0, 0, 0, 0.6f});
    const Color colors[] = {kGreen, kRed, kBlue};
    // Pointers to the popup's own fields, in the same order as the colours, so one loop can fill
    // all three messages.
    Ref<ui::Text>* texts[] = {&popup.GreenMessage, &popup.RedMessage, &popup.BlueMessage};
    for (int i = 0; i < 3; ++i) {
        auto card = Panel(panel->transform(), ("Chest" + std::to_string(i + 1)).c_str(), {0, 200}, {1400, 700}, "POPUP");
        AddImage(*MakeRect("Chest", card->transform(), {0, 180}, {220, 220}), "Gift", false, colors[i]);
        *texts[i] = Caption(card->transform(), "Message", {0, -130}, {1200, 300}, 64, Color::white());
        (*texts[i])->SetHorizontalOverflow(ui::HorizontalWrapMode::Wrap);
        card->transform()->SetLocalScale({0, 0, 0});
        card->SetActive(false);
    }
    // Added after the three cards, which makes it child 4 and leaves the chest indexes 1 to 3
    // untouched.
    popup.Exit_Streak = Button(panel->transform(), "Exit_Streak", "RedBtn", {0, -360}, {420, 180}, "Back");
    popup.Exit_Streak->transform()->SetLocalScale({0, 0, 0});
    popup.Exit_Streak->gameObject()->SetActive(false);
    panel->SetActive(false);
    popup.StreaksPrizes = panel;
}

void BuildWinPage(OnlineLevelPopUp& popup, Transform* root) {
    // Created before the page and under the same parent, so the sun draws behind the win popup.
    // Being a separate object, it has to be shown and hidden on its own.
    auto sun = MakeRect("WinSun", root, {0, 700}, {1800, 1800});
    AddImage(*sun, "GlowStar", false, Color{1, 0.9f, 0.5f, 0.55f});
    sun->SetActive(false);
    popup.winSun = sun;
    Page win = MakePage(root, "WinPopup", "Win", kGold, {1560, 1700});
    Transform* page = win.go->transform();
    auto effect = MakeRect("WinEffect", page, {0, 560}, {1200, 300});
    auto glow = AddImage(*effect, "Highlight", false, Color{1, 0.85f, 0.3f, 0.35f});
    // MakePage has already added the title and buttons, so the effect would draw over them as a
    // later child. Moving it to the front of the list puts the glow behind the page's content.
    effect->transform()->SetAsFirstSibling();
    // One burst each time it is shown: the glow swells and fades, and the clip's end switches it off.
    auto burst = std::make_shared<engine::AnimationClip>();
    burst->name = "WinEffect";
    burst->length = kWinEffectSeconds;
    burst->events = {{kWinEffectSeconds, "SwitchOff", {}}};
    // `k` runs from 0 to 1 over the clip. Halfway, at 0.75 seconds, the scale is 0.6 + 0.4 = 1.0
    // and the alpha 0.6 * 0.5 = 0.3; at the end they are 1.4 and 0. The glow reference is captured
    // by value because the clip outlives this function.
    burst->sample = [glow](GameObject& go, float t) {
        const float k = t / kWinEffectSeconds;
        go.transform()->SetLocalScale({0.6f + 0.8f * k, 0.6f + 0.8f * k, 1});
        if (glow) glow->SetColor({1, 0.85f, 0.3f, 0.6f * (1 - k)});
    };
    auto animator = effect->AddComponent<engine::Animator>();
    // The same object serves every win, so its state has to go back to the start when it is
    // switched off. Otherwise a later showing could begin from the faded end of the last one.
    animator->resetOnDisable = true;
    animator->AddState("WinEffect", burst);
    animator->SetDefaultState("WinEffect");
    effect->AddComponent<DisableEffectWin>();
    effect->SetActive(false);
    popup.WinEffect = effect;

    // The second group: what the win pays; its star is the one that flies.
    auto second = MakeRect("SecondGroup", page, {0, 240}, {1400, 300});
    AddImage(*MakeRect("Coin", second->transform(), {-420, 0}, {170, 170}), "Coin");
    // The amounts in this group are fixed text and are not read from whatever pays the reward. A
    // change to the payout has to be repeated here.
    Caption(second->transform(), "Coins", {-420, -140}, {300, 100}, 70, kGold)->SetText("15$");
    AddImage(*MakeRect("Card", second->transform(), {0, 0}, {150, 200}), "Token");
    Caption(second->transform(), "Cards", {0, -140}, {300, 100}, 70, Color::white())->SetText("+1");
    auto star = MakeRect("Star", second->transform(), {420, 0}, {170, 170});
    AddImage(*star, "Star");
    Caption(second->transform(), "Stars", {420, -140}, {300, 100}, 70, Color::white())->SetText("+1");
    // This group and the track group below start hidden separately from the page, so showing the
    // page does not reveal them.
    second->SetActive(false);
    popup.secondGroupWinPopup = second;
    popup.star = star->transform();

    auto third = MakeRect("ThirdGroup", page, {0, -200}, {1400, 200});
    BuildTrack(popup, third->transform());
    third->SetActive(false);
    popup.thirdGroupWinPopup = third;

    popup.WinPopup = win.go;
    popup.BackWin = win.back;
    popup.PlayAgainWin = win.again;
    popup.PlayAgainWinTxt = win.againText;
}

void BuildDrawPage(OnlineLevelPopUp& popup, Transform* root) {
    Page draw = MakePage(root, "DrawPopup", "Draw", Color::white(), {1560, 1300});
    Face me = MakeFace(draw.go->transform(), "Player", {-380, 40});
    Face other = MakeFace(draw.go->transform(), "Opponent", {380, 40});
    Caption(draw.go->transform(), "Vs", {0, 40}, {200, 200}, 110, kGold)->SetText("VS");
    // The popup's mask fields receive the round frames, and its image fields the pictures inside
    // them. Pictures and names are filled in for each match, so both portraits start without a
    // player.
    popup.playerMask = me.frame;
    popup.playerImg = me.img;
    popup.playerHemlet = me.helmet;
    popup.playerName = me.name;
    popup.opponentMask = other.frame;
    popup.opponentImg = other.img;
    popup.opponentHemlet = other.helmet;
    popup.opponentName = other.name;
    popup.DrawPopup = draw.go;
    popup.BackDraw = draw.back;
    popup.PlayAgainDraw = draw.again;
    popup.PlayAgainDrawTxt = draw.againText;
}

void BuildDefeatPage(OnlineLevelPopUp& popup, Transform* root) {
    Page defeat = MakePage(root, "DefeatPopup", "Defeat", kRed, {1560, 1100});
    // The message comes from the localized key NoTokenMsg2, so editing that text changes this page
    // too.
    Caption(defeat.go->transform(), "Message", {0, 20}, {1300, 200}, 72, Color::white(), "NoTokenMsg2");
    popup.DefeatPopup = defeat.go;
    popup.BackDefeat = defeat.back;
    popup.PlayAgainDefeat = defeat.again;
    popup.PlayAgainDefeatTxt = defeat.againText;
}

// The experience popup of the star (children 1 and 2 scale in on a level up) and the small bar that
// stands in for the clock while the star flies.
Ref<XpBar> BuildExperience(OnlineLevelPopUp& popup, Transform* canvas) {
    auto top = Layer(canvas, "XPTop", 19);
    Transform* holder = top->transform();
    // With a layout 3416 high the top edge is at 1708, so the bar's centre sits 150 below it.
    auto bar = Panel(holder, "Bar", {0, 1558}, {700, 150}, "ProgressBack");
    auto fill = AddImage(*MakeRect("Fill", bar->transform(), {0, 0}, {660, 110}), "ProgressFill", false, kGold);
    fill->SetType(ui::Image::Type::Filled);
    fill->SetFillMethod(ui::FillMethod::Horizontal);
    auto level = Caption(bar->transform(), "Level", {0, 0}, {660, 110}, 64, Color::white());
    AddImage(*MakeRect("Star", bar->transform(), {-380, 0}, {130, 130}), "Star");
    // The bar is what scales and hides; the holder only sorts it above the result.
    bar->SetActive(false);
    bar->transform()->SetLocalScale({0, 0, 0});
    popup.XPTop = bar;

    auto xp_root = Layer(canvas, "XP", 19);
    AddImage(*MakeRect("Layer", xp_root->transform(), {0, 0}, {1920, 3416}), "DarkLayer", false, Color{0, 0, 0, 0.5f});
    // The dark layer is child 0, so this panel is child 1 and the badge child 2. Those indexes are
    // what the level-up animation relies on, and both start at zero scale so that they can grow
    // in.
    auto panel = Panel(xp_root->transform(), "Panel", {0, 700}, {1400, 420}, "Popup");
    panel->transform()->SetLocalScale({0, 0, 0});
    auto badge = Panel(xp_root->transform(), "Badge", {0, 1100}, {360, 360}, "Ring");
    badge->transform()->SetLocalScale({0, 0, 0});
    auto xp = xp_root->AddComponent<XpBar>();
    // Despite its name, this field holds the popup's horizontal progress fill. The badge's picture
    // goes to RankImage.
    xp->Hemlet = AddImage(*MakeRect("Fill", panel->transform(), {0, -40}, {1200, 90}), "ProgressFill", false, kGold);
    xp->Hemlet->SetType(ui::Image::Type::Filled);
    xp->Hemlet->SetFillMethod(ui::FillMethod::Horizontal);
    xp->PopUpProgressText = Caption(panel->transform(), "Progress", {0, -40}, {1200, 90}, 60, Color::white());
    xp->NextUpgradeText = Caption(panel->transform(), "NextUpgrade", {0, 120}, {1200, 100}, 60, Color::white());
    xp->XP_Text = Caption(badge->transform(), "Level", {0, 0}, {300, 300}, 110, Color::white());
    xp->RankImage = AddImage(*MakeRect("Rank", badge->transform(), {0, -200}, {160, 160}), "Star");
    // The banner is a child of the panel, so it takes on the panel's scale and cannot be seen
    // while the panel is still flat.
    auto banner = Panel(panel->transform(), "LevelUP", {17, -330}, {900, 180}, "PurpleBtn");
    xp->LevelUpTxt = Caption(banner->transform(), "Text", {0, 0}, {900, 180}, 80, Color::white());
    banner->SetActive(false);
    xp->LevelUP = banner;
    xp->Ranks = {"StarEmpty", "Star"};
    // One XpBar drives two displays: its own popup and the small bar at the top. These three links
    // give it that bar, its fill and its level text.
    xp->XpInTop = bar;
    xp->ProgressInTop = fill;
    xp->xpTxtInTop = level;
    xp_root->SetActive(false);
    popup.XP = xp;
    return xp;
}

Ref<NotEnoughCardsScript> BuildNotEnoughCards(OnlineLevelPopUp& popup, Transform* canvas) {
    auto root = Layer(canvas, "NotEnoughCards", 20);
    AddImage(*root, "PopLayer", true, Color{0, 0, 0, 0.6f});
    auto panel = Panel(root->transform(), "Popup", {0, 100}, {1500, 1400}, "Popup");
    Transform* p = panel->transform();
    Caption(p, "Title", {0, 500}, {1300, 200}, 90, kGold, "NoTokenMsg1");
    auto card = AddImage(*MakeRect("RequiredTokenImg", p, {0, 170}, {260, 340}), "BlueToken");
    auto price = Caption(p, "Price", {0, -100}, {600, 140}, 96, kGold);
    price->SetText("30 $");
    auto script = root->AddComponent<NotEnoughCardsScript>();
    script->Popup = panel;
    script->RequiredTokenImg = card;
    script->Price = price;
    script->GetTokenByCoin = Button(p, "GetTokenByCoin", "GreenBtn", {-340, -350}, {560, 200}, "NoTokenGet");
    script->FreeTokenBtn = Button(p, "FreeTokenBtn", "PurpleBtn", {340, -350}, {560, 200}, "NoTokenFree");
    script->BackBtn = Button(p, "BackBtn", "BlueBtn", {0, -580}, {560, 180}, "Back");
    panel->transform()->SetLocalScale({0, 0, 0});
    // Copied from the popup at this moment, so the win, draw and defeat pages must already be
    // built; called earlier, this would store empty references.
    script->Win = popup.WinPopup;
    script->WinSun = popup.winSun;
    script->Draw = popup.DrawPopup;
    script->Defeat = popup.DefeatPopup;
    // Built under this popup's root, so the ad popup can only be seen while the card shortage
    // popup is active. The lines below link the two both ways: the ad knows the popup and its
    // script, and the script knows the ad.
    auto ad = BuildRewardedAdPopup(*root->transform(), RewardedADGift::RewardType::OnlineCard);
    ad->NotEnoughCards = root;
    ad->GetFreeCard = script;
    ad->CardInMain = false;
    script->ADPopup = ad;
    root->SetActive(false);
    return script;
}

// The random and friend waits share this layout and differ only in name and title. The back button
// is returned through `back`, because each wait has its own cancel action.
Ref<GameObject> WaitingPanel(Transform* parent, const char* name, const char* title, Ref<ui::Button>& back) {
    auto panel = Panel(parent, name, {0, 0}, {1500, 1000}, "POPUP");
    Caption(panel->transform(), "Title", {0, 280}, {1300, 200}, 110, kGold, title);
    Caption(panel->transform(), "Waiting", {0, 40}, {1300, 200}, 76, Color::white(), "WaitingOpp");
    back = Button(panel->transform(), "Back", "RedBtn", {0, -300}, {560, 200}, "Back");
    panel->SetActive(false);
    return panel;
}

// One half of the VS screen: a face and a name that slide out from the middle.
Ref<Transform> VsHalf(Transform* parent, const char* name, Ref<ui::Image>& img, Ref<ui::Image>& frame,
                      Ref<ui::Image>& helmet, Ref<ui::Text>& text) {
    auto half = MakeRect(name, parent, {0, 0}, {600, 800});
    Face face = MakeFace(half->transform(), "Face", {0, 100});
    // MakeFace builds a 300 wide portrait, and the VS screen enlarges it. The picture grows a
    // little less than the frame, which leaves a rim of 20 on each side.
    face.frame->transform()->SetSizeDelta({420, 420});
    face.img->transform()->SetSizeDelta({380, 380});
    face.helmet->transform()->SetSizeDelta({420, 420});
    // The enlarged frame now reaches down to -210, while a name 120 high at -230 would start at
    // -170 and overlap it by 40. Moving the caption's holder to -260 lowers its top edge to -200.
    face.name->transform()->parent()->SetAnchoredPosition({0, -260});
    img = face.img;
    frame = face.frame;
    helmet = face.helmet;
    text = face.name;
    return half->transform();
}

Ref<PlayOnlineAgain> BuildPlayAgain(OnlineLevelPopUp& popup, OnlineGridUIScript& board, Transform* canvas) {
    // The highest order of the four layers, so the waiting panels and the VS screen cover the
    // result and the card shortage popup.
    auto root = Layer(canvas, "PlayAgain", 21);
    auto bg = MakeRect("bgImg", root->transform(), {0, 0}, {1920, 3416});
    AddImage(*bg, "PopLayer", true, Color{0, 0, 0, 0.8f});
    bg->SetActive(false);
    auto script = root->AddComponent<PlayOnlineAgain>();
    script->bgImg = bg;
    script->PlayVSRandomPanel = WaitingPanel(root->transform(), "PlayVSRandomPanel", "VsRandom", script->BackFromRandom);
    script->PlayVSFriendPanel = WaitingPanel(root->transform(), "PlayVSFriendPanel", "VsFriend", script->BackFromFriend);

    auto reject = MakeRect("RejectPlayer", root->transform(), {0, 0}, {0, 0});
    Stretch(reject->transform());
    auto reject_panel = Panel(reject->transform(), "Panel", {0, 0}, {1500, 900}, "POPUP");
    Caption(reject_panel->transform(), "Message", {0, 150}, {1300, 300}, 84, Color::white(), "RejectMsg");
    script->BackFromReject = Button(reject_panel->transform(), "Back", "BlueBtn", {0, -250}, {560, 200}, "Back");
    // Only the inner panel is flattened, while the outer object is what gets switched off. Showing
    // the rejection means activating the outer one and scaling the panel.
    reject_panel->transform()->SetLocalScale({0, 0, 0});
    reject->SetActive(false);
    script->RejectPlayer = reject;

    auto vs = MakeRect("MatchingPlayersScreen", root->transform(), {0, 0}, {0, 0});
    Stretch(vs->transform());
    auto vs_bg = MakeRect("MatchPlayersBG", vs->transform(), {0, 0}, {1920, 3416});
    AddImage(*vs_bg, "OnlineBackground", true);
    script->MatchPlayersBG = vs_bg;
    // Both halves are created at the centre, on top of each other, and get their places only when
    // the VS screen moves them apart.
    script->playerInMatchScreen = VsHalf(vs->transform(), "Player", script->playerImg, script->playerImgParent,
                                         script->playerHemlet, script->PlayerName);
    script->opponentInMatchScreen = VsHalf(vs->transform(), "Opponent", script->opponentImg, script->opponentImgParent,
                                           script->opponentHemlet, script->opponentName);
    auto logo = MakeRect("vsLogo", vs->transform(), {0, 100}, {360, 360});
    // The logo's image starts fully transparent, so activating the screen does not show it until
    // its alpha is raised.
    script->vsLogo = AddImage(*logo, "RoundButton", false, Color{1, 1, 1, 0});
    AddText(logo->transform(), "Text", "VS", 170, kGold);
    vs->SetActive(false);
    script->MatchingPlayersScreen = vs;

    script->Container = board.transform();
    // On a board without a letter wheel this stays empty, so code using LettersParent has to allow
    // for null.
    if (board.Letter_Wheel) script->LettersParent = board.Letter_Wheel->LettersParent;
    script->PopupScript = &popup;
    root->SetActive(false);
    return script;
}

}  // namespace

// The call order matters: the three pages fill the popup's fields before BuildNotEnoughCards reads
// them. The board's wheel and look-up button and the screen's clock text should exist by now,
// because they are read once here and not looked up again.
ResultPopupObjects BuildResultPopups(Transform* canvas, OnlineGridUIScript& board, OnlineUILayoutManager& screen) {
    ResultPopupObjects o;
    auto root = Layer(canvas, "OnlineLevelPopUp", 18);
    auto popup = root->AddComponent<OnlineLevelPopUp>();
    popup->Backdrop = AddImage(*root, "PopLayer", true, Color{0, 0, 0, 0});
    BuildWinPage(*popup, root->transform());
    BuildDrawPage(*popup, root->transform());
    BuildDefeatPage(*popup, root->transform());
    BuildChestPanel(*popup, root->transform());
    // A rect of zero size with no image, used purely as a position for the look-up button on the
    // win page.
    auto dic_pos = MakeRect("dicPosForWin", root->transform(), {620, -820}, {0, 0});
    popup->dicPosForWin = dic_pos->transform();
    popup->DictionaryButton = board.dictionaryBtn;
    popup->Manager = &screen;
    // The popup gets the parent of the clock's text, so it handles the clock as a whole. Without a
    // clock text, Timer is left unset.
    if (screen.timeText) popup->Timer = screen.timeText->transform()->parent();
    root->SetActive(false);

    o.popup = popup;
    o.xp = BuildExperience(*popup, canvas);
    o.notEnough = BuildNotEnoughCards(*popup, canvas);
    o.playAgain = BuildPlayAgain(*popup, board, canvas);
    // The popup, the shortage popup and the overlay refer to one another, so these links can be
    // made only once all of them exist.
    popup->NotEnoughTokens = o.notEnough;
    popup->PlayAgainScript = o.playAgain;
    board.PlayAgain = o.playAgain;
    // The match screen receives the root objects of the overlays, whose active state tells whether
    // one is open. For the experience popup it also gets the script.
    screen.PlayAgian = o.playAgain->gameObject();
    screen.NotEnoughCards = o.notEnough->gameObject();
    screen.XP = o.xp->gameObject();
    screen.XPBarScript = o.xp;
    return o;
}

}  // namespace quabon
