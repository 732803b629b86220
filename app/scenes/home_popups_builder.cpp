/*
 * Builds the popups and full-screen panels that lie over the home screen and links them to the
 * objects that open or update them. BuildPopups runs the sequence and hands the larger pieces to
 * the helpers above it. The helpers share the Home struct: the menu object collects links to the
 * finished popups, the texts object collects the labels that change with the language, and the
 * page navigator lends its top-bar items. Creation order matters twice: later siblings draw over
 * earlier ones, and several steps read links that an earlier step stored in the menu object.
 */
#include "app/scenes/main_scene_parts.h"

#include <array>
#include <string>
#include <vector>

#include "app/app_language.h"
#include "app/exit_game.h"
#include "app/no_internet_connection.h"
#include "app/scenes/account_deletion_popup.h"
#include "app/scenes/menu_popups.h"
#include "lookup/look_up_builder.h"
#include "lookup/translation_script.h"
#include "online/choose_difficulty_builder.h"
#include "online/choose_difficulty_script.h"
#include "online/online_invitation_builder.h"
#include "online/online_invitation_rejection.h"
#include "online/online_page_builder.h"
#include "online/online_ui_script.h"
#include "online/round_invitation_script.h"
#include "rewards/rewarded_ad_gift.h"
#include "rewards/rewarded_ad_gift_builder.h"
#include "rewards/spinner.h"
#include "rewards/tokens_script_in_main_scene.h"
#include "rewards/xp_bar.h"
#include "social/facebook_coins_animation.h"
#include "social/friends_list_script.h"
#include "social/friends_screens_builder.h"
#include "social/friends_tab_script.h"
#include "social/leader_board_script.h"
#include "social/rate_us.h"

namespace quabon::main_scene {

namespace {

// The card top-up: a blue or purple card for coins or for a rewarded ad, over the invitation.
void BuildCardTopUp(Home& h, Transform* popups) {
    // The component sits on the popup's root, while its Popup field points at the inner panel. The
    // texts set here through SetLocalizedText carry their own keys, so this popup needs no fields
    // in the shared texts object.
    auto top_up = MakePopup(popups, "TokensPopup", {1400, 1300});
    auto tokens = top_up.root->AddComponent<TokensScriptInMainScene>();
    SetLocalizedText(top_up.title, "BuyToken");
    Transform* panel = top_up.panel->transform();
    tokens->Popup = top_up.panel;
    tokens->RequiredTokenImg = AddImage(*Rect(panel, "RequiredTokenImg", {0, 180}, {360, 360}), "BlueToken");
    tokens->coinsText = Label(panel, "Coins", {0, -80}, {900, 120}, 70);
    tokens->GetTokenByCoin = AddButton(panel, "GetTokenByCoin", "YellowBtn", {-320, -380}, {560, 200});
    tokens->TokenPrice = AddText(tokens->GetTokenByCoin->transform(), "Text", 70);
    tokens->FreeTokenBtn = AddButton(panel, "FreeTokenBtn", "GreenBtn", {320, -380}, {560, 200});
    SetLocalizedText(AddText(tokens->FreeTokenBtn->transform(), "Text", 70), "NoTokenFree");
    // Placed from the panel's top left corner, anchor {0, 1}: 130 to the right and 130 down. The
    // other buttons here are placed from the centre.
    tokens->BackBtn = AddButton(panel, "BackBtn", "Back", {130, -130}, {150, 150}, {0, 1});
    auto card_ad = BuildRewardedAdPopup(*popups, RewardedADGift::RewardType::OnlineCard);
    // The card popup and its ad popup point at each other: FreeCard leads back to the top-up, and
    // AdPopup below leads to the ad. Keep both links when changing either one, since BuildPopups
    // also reaches the ad popup through TokensPopup to put it on top.
    card_ad->CardInMain = true;
    card_ad->FreeCard = tokens;
    card_ad->Manager = h.menu;
    tokens->AdPopup = card_ad;
    h.menu->TokensPopup = tokens;
}

// The home screen's bars and page navigator, which a full-screen panel gives back on closing.
template <typename Screen>
void SetHomeBars(Home& h, Screen& screen) {
    // Works for a screen type that has these three fields, as the leaderboard and the friends
    // screen do. Swiper is taken here as a game object, not as the PagingController component that
    // the no-internet popup gets. The values are read at call time, so the bars must have been
    // built before.
    screen.NavBar = h.menu->NavBar;
    screen.TopBar = h.menu->TopBar;
    screen.Swiper = Ref<GameObject>(h.swiper->gameObject());
}

// The social-network connect popup: its dark layer holds the panel; the reward's counter and coins
// lie outside it, so they stay while the popup closes.
void BuildFacebookPopup(Home& h, Transform* popups) {
    // Needs m.FriendPanel with its connect button already in place, because both are dereferenced
    // below. That is why BuildPopups calls BuildFriendsScreen first.
    UI_Manageer& m = *h.menu;
    LocalizationInMain& t = *h.texts;
    auto layer = Stretched(popups, "FacebookPopUPLayer");
    m.FacebookPopUPLayer = AddImage(*layer, "DarkLayer", true, Color{1, 1, 1, 0});
    auto panel = GrowingPanel(layer->transform(), "Facebook_Popup", {1500, 1500});
    Transform* p = panel->transform();
    t.FacebookTitle = Label(p, "Title", {0, 560}, {1300, 200}, 100);
    // Pointers to the three fields let the loop fill them directly. The rows go down in steps of
    // 200: i = 0, 1, 2 gives y = 280, 80, -120, and at a height of 170 each they leave a gap of
    // 30.
    const std::array<Ref<ui::Text>*, 3> lines{&t.FacebookMsg, &t.FacebookMsg2, &t.FacebookMsg3};
    for (int i = 0; i < 3; ++i)
        *lines[i] = Label(p, "Msg" + std::to_string(i + 1), {0, 280 - i * 200.0f}, {1300, 170}, 70, kSoftWhite);
    m.ConnectToFacebookBtn = AddButton(p, "ConnectToFacebookBtn", "BlueBtn", {0, -450}, {700, 210});
    t.FBConnect = AddText(m.ConnectToFacebookBtn->transform(), "Text", 80);
    m.Facebook_Popup_Back_Button = AddButton(p, "Back", "Close", {-90, -90}, {150, 150}, {1, 1});
    m.Facebook_Popup = panel;
    m.FriendPanel->FacebookPopUp = layer;
    m.FacebookBtnFriendList = Ref<GameObject>(m.FriendPanel->ConnectToFacebookBtn->gameObject());
    // Switching off the layer hides the panel with it. The coins bar and the flying coins are
    // children of popups, not of this layer, so each needs its own switch.
    layer->SetActive(false);

    auto bar = Rect(popups, "CoinsBar", {0, 1500}, {600, 160});
    AddImage(*bar, "WrittenBg");
    auto bar_coin = Rect(bar->transform(), "Coin", {-220, 0}, {120, 120});
    AddImage(*bar_coin, "Coin");
    m.CoinsTxtFB = Label(bar->transform(), "Count", {60, 0}, {420, 140}, 80);
    // The menu, the friends screen and the reward animation below all hold this same text, so a
    // count written through one of them shows for the others too.
    m.FriendPanel->CoinsTxtFb = m.CoinsTxtFB;
    bar->SetActive(false);
    m.CoinsBar = bar;
    auto coins = Stretched(popups, "CoinsForFacebook");
    coins->SetActive(false);
    // Showing the object after a connection plays the reward: the coins fly into the bar's coin.
    auto reward = coins->AddComponent<FacebookCoinsAnimation>();
    // The count comes from the animation's own constant, so a changed constant changes the number
    // of coins made here as well. They all start on one spot, the centre of the stretched parent.
    for (int i = 0; i < FacebookCoinsAnimation::CoinsToLand; ++i) {
        auto coin = Rect(coins->transform(), "Coin" + std::to_string(i), {0, 0}, {120, 120});
        AddImage(*coin, "Coin");
        reward->Coins.push_back(coin);
    }
    // Coin is the single icon in the bar that the flight ends at, while Coins holds the flying
    // ones. They look alike because both use the same sprite.
    reward->Coin = bar_coin;
    reward->CoinsBar = bar;
    reward->coinsText = m.CoinsTxtFB;
    reward->Manager = h.menu;
    m.CoinsForFacebook = coins;
}

// The friend-left popup: its first child is the panel.
void BuildFriendLeftPopup(Home& h, Transform* popups) {
    UI_Manageer& m = *h.menu;
    LocalizationInMain& t = *h.texts;
    auto popup = DarkLayer(popups, "FriendLeft");
    auto panel = GrowingPanel(popup->transform(), "Panel", {1400, 900});
    t.FriendLeftMsg = Label(panel->transform(), "Message", {0, 120}, {1200, 400}, 80, kSoftWhite);
    // The button goes to the menu object and its caption to the texts object, the usual split in
    // this code: the first reacts to the press, the second changes the words with the language.
    m.BackBtn = AddButton(panel->transform(), "BackBtn", "Button", {0, -280}, {600, 200});
    t.FriendLeftBack = AddText(m.BackBtn->transform(), "Text", 75);
    popup->SetActive(false);
    m.FriendLeft = popup;
}

}  // namespace

// Call this after the pages and the bars are built: it dereferences the menu's SpinScript and
// OnlineMain and the navigator's XpTopBar, and it copies NavBar and TopBar by value, so bars made
// later would not reach these popups.
void BuildPopups(Home& h, Transform* popups) {
    UI_Manageer& m = *h.menu;
    LocalizationInMain& t = *h.texts;

    auto exit = MakePopup(popups, "ExitGamePopup", {1500, 1000});
    ScaledPopup(exit);
    t.ExitUpper = exit.title;
    t.ExitMsg = AddText(Rect(exit.panel->transform(), "Message", {0, 60}, {1300, 300})->transform(), "ExitMsg", 75, kSoftWhite);
    auto exit_game = exit.root->AddComponent<ExitGame>();
    exit_game->Popup = exit.panel;
    exit_game->StayBtn = AddButton(exit.panel->transform(), "StayInGame", "GreenBtn", {-340, -320}, {600, 200});
    exit_game->LeaveBtn = AddButton(exit.panel->transform(), "LeaveGame", "RedBtn", {340, -320}, {600, 200});
    t.StayInGame = AddText(exit_game->StayBtn->transform(), "Text", 75);
    t.LeaveGame = AddText(exit_game->LeaveBtn->transform(), "Text", 75);
    m.ExitGamePopup = exit.root;

    BuildSideMenu(h, popups);
    BuildProfilePopup(h, popups);

    auto xp = Stretched(popups, "XpPopup");
    DarkLayer(xp->transform(), "DarkLayer");
    // The third letter tells the two panels apart: "XpPanel" has 'P' there and goes to y = 200,
    // "XpLevelPanel" has 'L' and goes to y = -500. Both start at scale zero, so they stay
    // invisible, even on an active parent, until something scales them up.
    for (const char* name : {"XpPanel", "XpLevelPanel"}) {
        auto panel = Rect(xp->transform(), name, {0, name[2] == 'P' ? 200.0f : -500.0f}, {1400, 600});
        AddImage(*panel, "Popup", true);
        panel->transform()->SetLocalScale({0, 0, 1});
    }
    // The indexes follow the creation order above: 0 is the dark layer, 1 is XpPanel, 2 is
    // XpLevelPanel. A child inserted before them would shift both.
    Transform* xp_panel = xp->transform()->GetChild(1);
    Transform* xp_level = xp->transform()->GetChild(2);
    t.XPNext = AddText(xp_panel, "XPNext", 80);
    auto xp_bar = xp->AddComponent<XpBar>();
    xp_bar->NextUpgradeText = t.XPNext;
    xp_bar->NextUpgradeText->transform()->SetAnchoredPosition({0, 170});
    auto fill_back = Rect(xp_panel, "HemletBack", {0, -60}, {1200, 110});
    AddImage(*fill_back, "ProgressBack");
    xp_bar->Hemlet = AddFilledImage(*Stretched(fill_back->transform(), "Hemlet"), "ProgressFill", ui::FillMethod::Horizontal, 1);
    // Added after the fill under the same parent, so the numbers are drawn over the bar and not
    // hidden by it.
    xp_bar->PopUpProgressText = AddText(fill_back->transform(), "Progress", 60);
    xp_bar->PersonalImage = AddImage(*Rect(xp_level, "PersonalImage", {-450, 0}, {360, 360}), "PersonalImage");
    xp_bar->XP_Text = Label(xp_level, "XP_Text", {0, 0}, {400, 300}, 120);
    xp_bar->RankImage = AddImage(*Rect(xp_level, "RankImage", {450, 0}, {260, 260}), "Star");
    xp_bar->ClosePopUpBtn = AddButton(xp_panel, "Close", "Close", {-90, -90}, {150, 150}, {1, 1});
    xp_bar->Ranks = {"StarEmpty", "Star"};
    xp_bar->Hemlets = {"PersonalImage"};
    // The InTop links point at the small XP display in the home screen's top bar, so one component
    // can update both the popup and the bar.
    xp_bar->XpInTop = engine::Ref<GameObject>(h.swiper->XpTopBar->gameObject());
    xp_bar->RankInTop = h.swiper->xpRank;
    xp_bar->ProgressInTop = h.swiper->xpProgress;
    xp_bar->UserPicInTop = h.swiper->xpUser;
    xp_bar->xpTxtInTop = h.swiper->xpTxt;
    xp_bar->Swiper = h.swiper;
    xp->SetActive(false);
    m.XP = xp_bar;
    // The navigator and the XP popup know each other, and the menu object holds the popup as well.
    // All three refer to the one component made here.
    h.swiper->Xp = xp_bar;

    m.LeaderboardScript = BuildLeaderboardScreen(popups, t);
    SetHomeBars(h, *m.LeaderboardScript);

    auto no_net = MakePopup(popups, "NoInternetPopup", {1400, 900});
    ScaledPopup(no_net);
    t.NoNetTitle = no_net.title;
    t.NoNetMessage = Label(no_net.panel->transform(), "Message", {0, 40}, {1200, 300}, 75, kSoftWhite);
    auto no_net_popup = no_net.root->AddComponent<NoInternetConnection>();
    no_net_popup->Popup = no_net.panel;
    no_net_popup->BackBtn = AddButton(no_net.panel->transform(), "Back", "Button", {0, -300}, {600, 200});
    t.NoNetBack = AddText(no_net_popup->BackBtn->transform(), "Text", 75);
    no_net_popup->NavBar = m.NavBar;
    no_net_popup->TopBar = m.TopBar;
    no_net_popup->Swiper = h.swiper;
    // The layer is the Image on the popup's root and the other link is the panel inside it, so the
    // menu can treat the background and the panel separately. The rate-us popup below is linked in
    // the same way.
    m.NoInternetLayer = no_net.root->GetComponent<ui::Image>();
    m.NoInternetPOPUp = no_net.panel;

    const RatePopupParts rate = BuildRatePopup(popups);
    t.RateText = rate.text;
    t.RateHelp = rate.help;
    t.RateSure = rate.sure;
    t.RateNope = rate.nope;
    m.RateUsLayer = rate.script->gameObject()->GetComponent<ui::Image>();
    m.RateUSPOPUp = rate.script->Popup;

    auto languages = BuildAppLanguagePopup(popups);
    // The menu gets the popup's game object, while the texts object gets the component itself.
    m.AppLangPopup = engine::Ref<GameObject>(languages->gameObject());
    t.AppLangPopup = languages;
    m.DeleteAcountPopup = BuildAccountDeletionPopup(popups, m, t);

    m.Invitation = BuildInvitationPopup(popups, m);
    // The prize wheel's rewarded-ad popup, and the card top-up with its own.
    auto wheel_ad = BuildRewardedAdPopup(*popups, RewardedADGift::RewardType::Main);
    // This ad popup belongs to the prize wheel. The card top-up builds a second one with another
    // reward type, so the two never share their links.
    wheel_ad->SpinnerScript = m.SpinScript;
    wheel_ad->Manager = h.menu;
    m.SpinScript->ADRewardPopup = wheel_ad;
    m.SpinScript->ADPopup = wheel_ad->gameObject();
    BuildCardTopUp(h, popups);
    m.InvitationRejected = BuildRejectionPopup(popups, m);
    m.Translator = engine::Ref<GameObject>(BuildLanguagesPanel(popups, true)->gameObject());
    // Has to come before SetHomeBars, BuildFacebookPopup and the tab links at the end, which all
    // dereference FriendPanel.
    m.FriendPanel = BuildFriendsScreen(popups, t);
    SetHomeBars(h, *m.FriendPanel);
    BuildFacebookPopup(h, popups);
    BuildFriendLeftPopup(h, popups);
    BuildChooseDifficulty(popups, m);
    // Takes the difficulty picker by reference, so m.ChooseDifficulty must be set by the time this
    // line runs.
    BuildOnlinePageOverlays(*m.OnlineMain, popups, *m.ChooseDifficulty, m);
    BuildFriendPicker(popups, m);
    // An invitation comes over the pickers, and the card top-up with its ad popup over an invitation.
    std::vector<engine::Component*> over{m.Invitation.get(), m.InvitationRejected.get(), m.TokensPopup.get()};
    // Appended after the top-up on purpose: each entry is moved to the end in turn, so the last
    // one in the list ends up on top. The final order is invitation, rejection, card top-up, its
    // ad popup.
    if (m.TokensPopup && m.TokensPopup->AdPopup) over.push_back(m.TokensPopup->AdPopup.get());
    for (auto* popup : over)
        if (popup) popup->transform()->SetAsLastSibling();
    // The tab gets its links to the competitive panels only here, where both the friends screen
    // and the online page exist. Without the tab component the links are simply left out.
    if (auto tab = m.FriendPanel->FriendsPanel->GetComponent<FriendsTabScript>()) {
        tab->OnlineMainUI = m.OnlineMain->CompetitiveMainPanel;
        tab->PlayVsFriend = m.OnlineMain->CompetitiveVSFriend;
    }
}

}  // namespace quabon::main_scene
