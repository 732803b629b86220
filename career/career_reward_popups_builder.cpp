/*
 * Builds the five career popups and the helpers they share, and wires them to the scene objects
 * given in links. BuildShared makes one experience popup, prize wheel, ad popup and pair of
 * announcements; BuildPopup copies those references into each career popup, so the shared set has
 * to be built first. BuildCareerRewardPopups then lifts the helpers above the popups and links the
 * ad popup back to both. The child order and the starting scales set here are relied on by the
 * code that animates the parts.
 */
#include "career/career_reward_popups_builder.h"

#include "app/app_language.h"
#include "career/career_level_reward_pop_up.h"
#include "career/career_reward_table.h"

#include <cmath>
#include "rewards/prize_wheel.h"
#include "rewards/spinner_in_game.h"
#include "rewards/rewarded_ad_gift_builder.h"
#include "rewards/xp_bar.h"

namespace quabon {

// Popup indices start at 1 and array positions at 0: index 1 gives position 0 and index 5 position
// 4. Any other index gives null, so callers have to test the result.
engine::Ref<engine::GameObject> CareerRewardPopups::ForPopupIndex(int popup_index) const {
    if (popup_index < 1 || popup_index > 5) return nullptr;
    return all()[static_cast<size_t>(popup_index - 1)];
}

namespace {

using engine::Color;
using engine::GameObject;
using engine::Ref;
using engine::Transform;
using engine::Vector2;
using Type = CareerLevelRewardPopUp::PopUpType;

// The base of every part built here. Without a sprite the object gets no Image and only groups or
// places its children. Pictures take no taps unless the caller turns them on, so decoration cannot
// block a button under it.
Ref<GameObject> Rect(const std::string& name, Transform* parent, Vector2 at, Vector2 size, const char* sprite = nullptr,
                     Color color = Color::white()) {
    auto go = GameObject::Create(name);
    go->transform()->SetParent(parent, false);
    go->transform()->SetAnchoredPosition(at);
    go->transform()->SetSizeDelta(size);
    if (sprite) {
        auto image = go->AddComponent<ui::Image>();
        image->SetSprite(sprite);
        image->SetColor(color);
        image->SetRaycastTarget(false);
    }
    return go;
}

// Text overflows sideways by default, so a long translation runs past its box instead of breaking
// into lines; a caller that wants line breaks sets Wrap afterwards.
Ref<ui::Text> Label(Transform* parent, const std::string& name, Vector2 at, Vector2 size, const std::string& text,
                    float font_size, Color color = Color::white()) {
    auto go = Rect(name, parent, at, size);
    auto t = go->AddComponent<ui::Text>();
    t->SetText(text);
    t->SetFontSize(font_size);
    t->SetColor(color);
    t->SetFontStyle(ui::FontStyle::Bold);
    t->SetAlignment(ui::TextAnchor::MiddleCenter);
    t->SetHorizontalOverflow(ui::HorizontalWrapMode::Overflow);
    t->SetRaycastTarget(false);
    return t;
}

// The sprite must not be null: the Image that Rect adds for it is used at once and is what
// receives the taps. The caption is child 0, which the prize wheel relies on to find its shuffle
// text.
Ref<ui::Button> MakeButton(Transform* parent, const std::string& name, Vector2 at, Vector2 size, const char* sprite,
                           const std::string& label) {
    auto go = Rect(name, parent, at, size, sprite);
    go->GetComponent<ui::Image>()->SetRaycastTarget(true);
    auto button = go->AddComponent<ui::Button>();
    Label(go->transform(), "Text", {0, 0}, size, label, 80);
    return button;
}

// A button whose caption is the text of a localisation key.
Ref<ui::Button> KeyedButton(Transform* parent, const std::string& name, Vector2 at, Vector2 size, const char* sprite,
                            const char* key) {
    // The caption starts empty and is filled from the key below.
    auto button = MakeButton(parent, name, at, size, sprite, "");
    // The popups are built inactive: their captions are found among inactive children too.
    SetLocalizedText(button->GetComponentInChildren<ui::Text>(true), key);
    return button;
}

// Anchors at opposite corners with a size delta of 0 make the rect as large as its parent,
// whatever size it was created with.
void Stretch(Transform* t) {
    t->SetAnchorMin({0, 0});
    t->SetAnchorMax({1, 1});
    t->SetSizeDelta({0, 0});
    t->SetAnchoredPosition({0, 0});
}

// One set of helpers for the five career popups. Each popup holds references to the same objects,
// so a change made through one popup is seen by the others.
struct Shared {
    Ref<XpBar> xp;
    Ref<SpinnerInGame> spinner;
    Ref<RewardedADGift> ad;
    Ref<GameObject> dailyAvailable, onlineAvailable;
    Ref<ui::Image> dailySun, onlineSun;
    Ref<ui::Button> dailyAvailableBtn, onlineAvailableBtn;
};

// An announcement of a newly open mode: child 0 the sun, child 1 the card with its button.
void BuildAnnouncement(Transform* parent, const char* name, const char* title_key, Ref<GameObject>& panel,
                       Ref<ui::Image>& sun, Ref<ui::Button>& button) {
    // The panel has no picture of its own; the sun and the card must be added in this order, since
    // the animation fetches the card as child 1.
    panel = Rect(name, parent, {0, 0}, {0, 0});
    Stretch(panel->transform());
    // Starts with alpha 0, from which the popup's announcement fades it in.
    auto sun_go = Rect("Sun", panel->transform(), {0, 300}, {1400, 1400}, "GlowStar", Color{1, 1, 1, 0});
    sun = sun_go->GetComponent<ui::Image>();
    auto card = Rect("Card", panel->transform(), {0, 0}, {1400, 1000}, "Popup");
    // Starts at scale 0 and grows to 1 when the announcement opens.
    card->transform()->SetLocalScale({0, 0, 0});
    SetLocalizedText(Label(card->transform(), "Title", {0, 300}, {1300, 200}, "", 100), title_key);
    auto message = Label(card->transform(), "Message", {0, 40}, {1250, 300}, "", 70);
    SetLocalizedText(message, "OnlineAvialablePopMsg");
    // The message is a whole sentence, so it has to break into lines inside the card.
    message->SetHorizontalOverflow(ui::HorizontalWrapMode::Wrap);
    message->SetFontStyle(ui::FontStyle::Normal);
    button = KeyedButton(card->transform(), "Continue", {0, -300}, {700, 220}, "GreenBtn", "Continue");
    panel->SetActive(false);
}

Shared BuildShared(Transform& parent, const CareerRewardPopupLinks& links) {
    Shared s;
    // The experience popup: child 0 its dark layer, children 1 and 2 the bar and the badge, which
    // scale in and out.
    auto xp = Rect("XP", &parent, {0, 0}, {0, 0});
    Stretch(xp->transform());
    // In the middle of the screen over its own layer, the badge on top of the bar: the popup under
    // it (its title at the top) and the board stay behind the layer.
    Rect("Layer", xp->transform(), {0, 0}, {1920, 3416}, "DarkLayer", Color{0, 0, 0, 0.5f});
    // Added right after the layer to become child 1, with the badge as child 2; another part put
    // between them would shift the places described above.
    auto bar = Rect("Bar", xp->transform(), {0, -60}, {1400, 420}, "Popup");
    bar->transform()->SetLocalScale({0, 0, 0});
    auto badge = Rect("Badge", xp->transform(), {0, 380}, {360, 360}, "Ring");
    badge->transform()->SetLocalScale({0, 0, 0});
    s.xp = xp->AddComponent<XpBar>();
    Rect("Track", bar->transform(), {0, -40}, {1200, 90}, "ProgressBack");
    auto fill = Rect("Fill", bar->transform(), {0, -40}, {1200, 90}, "ProgressFill");
    s.xp->Hemlet = fill->GetComponent<ui::Image>();
    // As a Filled image with a horizontal method, the bar can show progress by its fill amount
    // while its rect stays 1200 wide.
    s.xp->Hemlet->SetType(ui::Image::Type::Filled);
    s.xp->Hemlet->SetFillMethod(ui::FillMethod::Horizontal);
    s.xp->PopUpProgressText = Label(bar->transform(), "Progress", {0, -40}, {1200, 90}, "", 60);
    s.xp->NextUpgradeText = Label(bar->transform(), "NextUpgrade", {0, 120}, {1200, 100}, "", 60);
    s.xp->XP_Text = Label(badge->transform(), "Level", {0, 0}, {300, 300}, "", 110);
    s.xp->RankImage = Rect("Rank", badge->transform(), {0, -200}, {160, 160}, "Star")->GetComponent<ui::Image>();
    s.xp->PersonalImage = Rect("Picture", badge->transform(), {0, 0}, {260, 260}, "Avatar")->GetComponent<ui::Image>();
    // The picture is made after the level text, so it is moved to the front of the child list to
    // be drawn behind the text and the rank.
    s.xp->PersonalImage->transform()->SetAsFirstSibling();
    auto banner = Rect("LevelUP", bar->transform(), {17, -330}, {900, 180}, "PurpleBtn");
    s.xp->LevelUpTxt = Label(banner->transform(), "Text", {0, 0}, {900, 180}, "", 80);
    // The level-up banner and the two glows start hidden, since they belong to a level-up and not
    // to each refresh.
    banner->SetActive(false);
    s.xp->LevelUP = banner;
    s.xp->GlowStar = Rect("GlowStar", badge->transform(), {0, 0}, {420, 420}, "GlowStar");
    s.xp->GlowStar->SetActive(false);
    s.xp->HemletGlow = Rect("HemletGlow", badge->transform(), {0, 0}, {380, 380}, "Ring", Color{1, 0.9f, 0.4f, 1});
    s.xp->HemletGlow->SetActive(false);
    s.xp->Ranks = {"StarEmpty", "Star", "Star", "Star", "Star", "Star"};
    s.xp->Hemlets = {"PersonalImage", "PersonalImage", "PersonalImage", "PersonalImage"};
    // The bar in the scene's top row, the same object the star flights aim at.
    s.xp->XpInTop = links.xpTop;
    xp->SetActive(false);

    // The prize wheel: a turning wheel of eight trays under caps.
    auto wheel_panel = Rect("Spinner_Panel", &parent, {0, 0}, {0, 0});
    Stretch(wheel_panel->transform());
    // Over the popups and the daily offer card beside them; under the guide's overlay, which
    // teaches the wheel's button.
    auto wheel_canvas = wheel_panel->AddComponent<ui::Canvas>();
    wheel_canvas->SetOverrideSorting(true);
    wheel_canvas->SetSortingOrder(1);
    auto bg = Rect("BG", wheel_panel->transform(), {0, 0}, {1920, 3416}, "DarkLayer", Color{0, 0, 0, 0.85f});
    // Rect leaves taps off, but this layer has to catch them so that presses beside the wheel do
    // not reach the popup below.
    bg->GetComponent<ui::Image>()->SetRaycastTarget(true);
    s.spinner = wheel_panel->AddComponent<SpinnerInGame>();
    s.spinner->BG = bg->transform();
    auto wheel = Rect("Wheel", wheel_panel->transform(), {0, 300}, {1500, 1500}, "LetterWheel");
    s.spinner->Wheel = wheel->transform();
    s.spinner->Highlight = Rect("Highlight", wheel->transform(), {0, 0}, {1500, 1500}, "Highlight")->GetComponent<ui::Image>();
    BuildPrizeWheelTrays(*s.spinner, Spinner_Tray::SpinnerType::InGame, 520, 260);
    s.spinner->Shuffle_Button = MakeButton(wheel_panel->transform(), "Shuffle", {0, -800}, {800, 240}, "YellowBtn", "");
    // Child 0 is the caption made by MakeButton. The counter is added to the same button
    // afterwards, so it does not take that place.
    s.spinner->ShuffleText = s.spinner->Shuffle_Button->transform()->GetChild(0)->gameObject()->GetComponent<ui::Text>();
    auto counter = Rect("Counter", s.spinner->Shuffle_Button->transform(), {360, 100}, {130, 130}, "RedBtn");
    s.spinner->Counter = counter;
    s.spinner->counterBG = counter->GetComponent<ui::Image>();
    s.spinner->counterText = Label(counter->transform(), "Text", {0, 0}, {130, 130}, "", 70);
    s.spinner->SelectText = Label(wheel_panel->transform(), "SelectText", {0, 1250}, {1600, 150}, "", 80);
    SetLocalizedText(s.spinner->SelectText, "SpinnerPick");
    // Both headings share one position, so they start hidden and are meant to be shown one at a
    // time.
    s.spinner->SelectText->gameObject()->SetActive(false);
    s.spinner->CongratulationsText = Label(wheel_panel->transform(), "CongratulationsText", {0, 1250}, {1600, 150}, "", 90);
    SetLocalizedText(s.spinner->CongratulationsText, "Congratulate");
    s.spinner->CongratulationsText->gameObject()->SetActive(false);
    s.spinner->Exit_Button = MakeButton(wheel_panel->transform(), "Exit_Button", {760, 1400}, {200, 200}, "Close", "");
    s.spinner->DictionaryBtn = links.dictionaryBtn;
    // StartSpinner activates the panel and then calls Scale(), which starts from this small size.
    wheel_panel->transform()->SetLocalScale({0.1f, 0.1f, 0.1f});
    wheel_panel->SetActive(false);

    // This ad popup serves the career popups. It hangs on the common parent, so it can be used
    // while the wheel is closed.
    s.ad = BuildRewardedAdPopup(parent, RewardedADGift::RewardType::InGame);
    // The wheel's own ad popup, for a spin when none is left.
    auto wheel_ad = BuildRewardedAdPopup(*wheel_panel->transform(), RewardedADGift::RewardType::SpinInGame);
    s.spinner->ADRewardPopup = wheel_ad;
    s.spinner->ADPopup = wheel_ad->gameObject();
    // The link goes both ways: the wheel can open its ad popup, and the ad popup can reach the
    // wheel.
    wheel_ad->SpinerPopUp = s.spinner;

    // The announcements are filled in through reference parameters, so each call sets a panel, its
    // sun and its button together.
    BuildAnnouncement(&parent, "DailyAvailable", "DailyTitle", s.dailyAvailable, s.dailySun, s.dailyAvailableBtn);
    BuildAnnouncement(&parent, "OnlineAvailable", "Competitive", s.onlineAvailable, s.onlineSun, s.onlineAvailableBtn);
    return s;
}

// Builds one career popup of the given type and fills in the references its component reads. The
// click listeners are not added here: the component does that itself when it wakes and at each
// opening.
Ref<GameObject> BuildPopup(Transform& parent, const char* name, Type type, const CareerRewardPopupLinks& links,
                           const Shared& shared) {
    auto popup = Rect(name, &parent, {0, 0}, {0, 0});
    Stretch(popup->transform());
    // Built inactive, so the component wakes once its references are set.
    popup->SetActive(false);
    // The opening animation scales the popup up, and HidePopupForLoad brings it back to this
    // scale.
    popup->transform()->SetLocalScale({0, 0, 0});
    auto c = popup->AddComponent<CareerLevelRewardPopUp>();
    c->Type = type;

    Transform* root = popup->transform();
    Rect("Panel", root, {0, 0}, {1500, 1700}, "Popup");
    // The text stays empty until SetTitle fills it at the opening, when the level is known.
    c->PopUpTitle = Label(root, "PopUpTitle", {0, 690}, {1400, 200}, "", 90);

    auto all_parts = Rect("AllParts", root, {0, 0}, {1400, 700});
    c->AllParts = all_parts;
    Label(all_parts->transform(), "Well done", {0, 420}, {1300, 150}, "★ ★ ★", 120, Color::FromBytes(255, 210, 63));

    // The same table row that GrantAndSave pays from, so the amounts written on the prizes and the
    // start points of the flights follow the table.
    const CareerReward reward = RewardFor(type);
    // The coin and the star restart around the middle (their positions are the reward table's), so
    // the prizes stand below them.
    auto prizes = Rect("Prizes", root, {0, -250}, {1400, 500});
    c->Prizes = prizes;
    Rect("CoinIcon", prizes->transform(), {-300, 0}, {170, 170}, "Coin");
    Label(prizes->transform(), "Coins", {-100, 0}, {240, 170}, std::string("+") + std::to_string(reward.coins), 90);
    Rect("StarIcon", prizes->transform(), {150, 0}, {170, 170}, "Star");
    Label(prizes->transform(), "Stars", {330, 0}, {200, 170}, std::string("+") + std::to_string(reward.stars), 90);
    // Types that draw nothing get neither picture nor card. AbilityImg and Spinner then stay null,
    // and the component tests both before use.
    if (reward.drawsAbility) {
        c->AbilityImg = Rect("AbilityImg", prizes->transform(), {0, -230}, {220, 220}, "HintIcon")->GetComponent<ui::Image>();
        auto card = Rect("Spinner", prizes->transform(), {0, -230}, {300, 220}, "PurpleBtn");
        // The card is pressed like a button, so it needs the taps that Rect turns off. Awake looks
        // up its Button and adds the listener.
        card->GetComponent<ui::Image>()->SetRaycastTarget(true);
        card->AddComponent<ui::Button>();
        // Its own canvas, so the tutorial can lift it over the overlay's dark layer.
        card->AddComponent<ui::Canvas>();
        SetLocalizedText(Label(card->transform(), "Text", {0, 0}, {300, 220}, "", 70), "ShuffleTxt");
        // The ability picture and the card share one place; SetAbilityOrSpinner shows one and
        // hides the other at each opening.
        card->SetActive(false);
        c->Spinner = card;
    }

    // Created after the prizes, so the coin and the star draw over them. They hang on the root,
    // not on Prizes, so they are in view while Prizes is still hidden.
    c->Coin = Rect("Coin", root, {reward.coinPos.x, reward.coinPos.y}, {150, 150}, "Coin");
    c->star = Rect("star", root, {reward.starPos.x, reward.starPos.y}, {150, 150}, "Star");

    c->NextLevelButton = KeyedButton(root, "NextLevelButton", {330, -700}, {600, 220}, "GreenBtn", "Next");
    // The caption follows what OnEnable attaches: "Back" returns a replay to its planet, "x2"
    // opens the ad offer.
    c->ShowAdsButton = type == Type::AlreadyPlayed
                           ? KeyedButton(root, "ShowAdsButton", {-330, -700}, {600, 220}, "YellowBtn", "Back")
                           : MakeButton(root, "ShowAdsButton", {-330, -700}, {600, 220}, "YellowBtn", "x2");

    // Links may be empty. The flights, buttons and canvases are tested where the component uses
    // them, so a scene can leave some out.
    c->CoinsText = links.coinsText;
    c->CoinsBar = links.coinsBar;
    c->CoinsInCoinsBar = links.coinsInCoinsBar;
    c->XPTop = links.xpTop;
    c->Container = links.container;
    c->LettersParent = links.lettersParent;
    c->Background = links.background;
    c->DictionaryBtn = links.dictionaryBtn;
    c->Settings = links.settings;
    c->Home = links.home;
    c->DailyChallengeIsReady = links.dailyChallengeIsReady;
    c->DailyBtn = links.dailyBtn;
    c->Tutorial = links.tutorial;
    c->Manager = links.modeManager;
    // Only an existing canvas is taken here; none is added to the grid, unlike the two bars below.
    if (links.gridCanvas) c->GridCanvas = links.gridCanvas->GetComponent<ui::Canvas>();
    if (links.xpTop) {
        auto canvas = links.xpTop->GetComponent<ui::Canvas>();
        // The five popups share this bar. The first one built may have to add the canvas, and the
        // later ones must find and reuse it instead of adding another.
        c->XPCanvas = canvas ? canvas : links.xpTop->AddComponent<ui::Canvas>();
    }
    if (links.coinsBar) {
        auto canvas = links.coinsBar->GetComponent<ui::Canvas>();
        c->CoinsCanvas = canvas ? canvas : links.coinsBar->AddComponent<ui::Canvas>();
    }
    c->XP = shared.xp;
    c->Spinner_Panel = shared.spinner;
    // Setting the script here as well means Awake does not have to look it up from ADPopUp.
    c->ADPopUp = shared.ad->gameObject();
    c->ADPopupScript = shared.ad;
    c->DailyAvailable = shared.dailyAvailable;
    c->OnlineAvailable = shared.onlineAvailable;
    c->DailyAvailableSun = shared.dailySun;
    c->OnlineAvailableSun = shared.onlineSun;
    c->DailyAvailableBtn = shared.dailyAvailableBtn;
    c->OnlineAvailableBtn = shared.onlineAvailableBtn;
    return popup;
}

}  // namespace

// Builds everything under parent and returns the references to it. The order is fixed: helpers
// first, because the popups copy them, then the popups, then the sibling order and the links back.
CareerRewardPopups BuildCareerRewardPopups(engine::Transform& parent, const CareerRewardPopupLinks& links) {
    CareerRewardPopups out;
    const Shared shared = BuildShared(parent, links);
    out.alreadyPlayedLevel = BuildPopup(parent, "Already_Played_Level", Type::AlreadyPlayed, links, shared);
    out.levelCompletePopup = BuildPopup(parent, "Level_Complete_Popup", Type::NormalLevel, links, shared);
    out.tenLevelCompletePopup = BuildPopup(parent, "_10_Level_Complete_Popup", Type::TenLevel, links, shared);
    out.planetCompletePopup = BuildPopup(parent, "Planet_Complete_Popup", Type::PlanetLevel, links, shared);
    out.galaxyCompletePopup = BuildPopup(parent, "Galaxy_Complete_Popup", Type::GalaxyLevel, links, shared);
    // The shared popups draw above the career popups that open them.
    shared.xp->transform()->SetAsLastSibling();
    // Each call puts its object at the very end, so the last one called draws on top: experience
    // popup, wheel, ad popup, daily announcement, online announcement.
    shared.spinner->transform()->SetAsLastSibling();
    shared.ad->transform()->SetAsLastSibling();
    // An announcement replaces the popup that opened it, so it draws over every popup.
    shared.dailyAvailable->transform()->SetAsLastSibling();
    shared.onlineAvailable->transform()->SetAsLastSibling();
    out.xp = shared.xp;
    out.spinnerPanel = shared.spinner;
    out.adPopup = shared.ad;
    // The ad popup gets the career popups only now, since it was built before they existed.
    for (const auto& popup : out.all()) shared.ad->CareerPopUps.push_back(popup);
    shared.ad->SpinerPopUp = shared.spinner;
    return out;
}

}  // namespace quabon
