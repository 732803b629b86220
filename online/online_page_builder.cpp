/*
 * Builds the online page's object tree in code and stores the pieces in the OnlineUIScript that
 * drives them. The order matters: BuildOnlinePageObjects creates the script and the page's own
 * parts, then BuildOnlinePageOverlays and BuildOnlineTutorial take that script together with an
 * already built card picker. The helpers get the script and a parent, and write what they make
 * straight into the script's fields. Popups, waiting panels and the matching screen are left
 * inactive, so code that shows one must activate it first.
 */
#include "engine/core.h"
#include "online/online_page_builder.h"

#include <algorithm>
#include <array>
#include <string>
#include <utility>

#include "app/app_language.h"
#include "app/ignore_dragging.h"
#include "app/paging_controller.h"
#include "app/scenes/home_parts.h"
#include "app/ui_manageer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/input_field.h"
#include "online/online_tutorial.h"
#include "online/online_ui_script.h"
#include "social/friend_requests_script.h"
#include "social/friends_list_script.h"
#include "social/leader_board_script.h"

namespace quabon {

namespace {

using namespace home;

// The longest translation of the three modes stays clear of its pill's rounded ends.
constexpr float kModeLabelSize = 80;

// The words come from the key, not from the caller; for literal text use Label and SetText, as the
// prize amounts do.
Ref<ui::Text> LocalisedLabel(Transform* parent, const std::string& name, Vector2 at, Vector2 size, float font,
                             std::string_view key, Color color = Color::white()) {
    auto text = Label(parent, name, at, size, font, color);
    SetLocalizedText(text, key);
    return text;
}

// A page button that a page swipe starting on it does not press.
Ref<ui::Button> PageButton(Transform* parent, OnlineUIScript& online, const std::string& name, const std::string& sprite,
                           Vector2 at, Vector2 size, const std::string& drag_type, Vector2 anchor = {0.5f, 0.5f}) {
    auto button = AddButton(parent, name, sprite, at, size, anchor);
    auto guard = button->gameObject()->AddComponent<IgnoreDragging>();
    guard->Manager = Ref<OnlineUIScript>(&online);
    guard->Type = drag_type;
    return button;
}

// A round picture slot: the frame with the picture inside, and the helmet shown without a picture.
struct PictureSlot {
    Ref<GameObject> frame, helmet;
    Ref<ui::Image> picture;
};
// Starts in the no-picture state: frame off, helmet on. Whoever sets a picture has to switch the
// two. Both are 80% of the slot and share its centre, so a 420 slot holds a 336 picture. The
// holder is not returned; callers reach it as the frame's parent.
PictureSlot Picture(Transform* parent, const std::string& name, Vector2 at, float size) {
    auto holder = Rect(parent, name, at, {size, size});
    AddImage(*holder, "PersonalImage");
    PictureSlot slot;
    slot.helmet = Rect(holder->transform(), "Hemlet", {0, 0}, {size * 0.8f, size * 0.8f});
    AddImage(*slot.helmet, "Avatar");
    slot.frame = Rect(holder->transform(), "Mask", {0, 0}, {size * 0.8f, size * 0.8f});
    slot.picture = AddImage(*slot.frame, "");
    slot.frame->SetActive(false);
    return slot;
}

// The friends and leader board buttons are anchored to the top corners and pushed down by the top
// bar's height, so they keep clear of the bar on any screen shape. The rest is placed from the
// panel's centre.
void BuildMainPanel(OnlineUIScript& online, Transform* panel) {
    online.FriendList = PageButton(panel, online, "FriendList", "Avatar", {220, -kTopBarHeight - 230}, {240, 240}, "FList",
                                   {0, 1});
    auto badge = Rect(online.FriendList->transform(), "CountParent", {90, 90}, {100, 100});
    AddImage(*badge, "OnlineDot");
    online.CountTxt = AddText(badge->transform(), "CountTxt", 55);
    // Hidden until there is a count to show; CountParent is kept so that the dot and its number
    // appear and vanish together.
    badge->SetActive(false);
    online.CountParent = badge;
    online.LeaderBoard = PageButton(panel, online, "LeaderBoard", "Star", {-220, -kTopBarHeight - 230}, {240, 240},
                                    "OnlineLeader", {1, 1});

    online.PlayerNameButton = PageButton(panel, online, "PlayerNameButton", "WrittenBg", {0, 880}, {1300, 200}, "PlayerName");
    // The picture, greeting and name share the 1300 wide button without touching: they span -625
    // to -455, -440 to -20 and -20 to 620, inside edges at -650 and 650.
    Transform* greeting = online.PlayerNameButton->transform();
    online.PersonalImg1 = AddImage(*Rect(greeting, "PersonalImg1", {-540, 0}, {170, 170}), "Avatar");
    online.HelloTxt = AddText(Rect(greeting, "Hello", {-230, 0}, {420, 180})->transform(), "HelloTxt", 80, kSoftWhite);
    online.PlayerNameTxt = AddText(Rect(greeting, "Name", {300, 0}, {640, 180})->transform(), "PlayerNameTxt", 85);

    // The three mode pills sit 350 apart and are 260 high, which leaves gaps of 90. The top edge
    // of this one is at 280, and the tutorial's Next button starts at 295, so raising the pill
    // would make them collide.
    online.PlayVsFriend = PageButton(panel, online, "PlayVsFriendBtn", "BlueBtn", {0, 150}, {1100, 260}, "Friend");
    AddText(online.PlayVsFriend->transform(), "PlayVsFriend", kModeLabelSize);
    online.PlayVSRandom = PageButton(panel, online, "PlayVsRandomBtn", "GreenBtn", {0, -200}, {1100, 260}, "Random");
    AddText(online.PlayVSRandom->transform(), "PlayVsRandom", kModeLabelSize);
    online.CustomBuilt = PageButton(panel, online, "CustomBuilt", "PurpleBtn", {0, -550}, {1100, 260}, "CustomBuilt");
    SetLocalizedText(AddText(online.CustomBuilt->transform(), "CustomBuiltText", kModeLabelSize), "Build A Challenge");
}

// Nine steps and three chests in one row: positions 1 to 12, the chests at 4, 8 and 12.
void BuildStreakTrack(OnlineUIScript& online, Transform* panel) {
    // The row reaches from 450 to 670 in height. The tutorial's Next button ends at 425, just
    // below it, so moving the row down means moving that button too.
    auto row = Rect(panel, "StreakTrack", {0, 560}, {1800, 220});
    AddImage(*row, "Panel", false, Color{1, 1, 1, 0.35f});
    // Only sprite names are stored here. The step and chest images below are created without a
    // sprite, so the track has to be given a state before it shows anything.
    StreakTrack& track = online.Track;
    track.small = "StreakStep";
    track.big = "StreakStepWon";
    track.greenOpen = "ChestGreenOpen";
    track.greenClose = "ChestGreenClose";
    track.redOpen = "ChestRedOpen";
    track.redClose = "ChestRedClose";
    track.blueOpen = "ChestBlueOpen";
    track.blueClose = "ChestBlueClose";
    const std::array<const char*, 9> steps{"one", "two", "three", "four", "five", "six", "seven", "eight", "nine"};
    // Pointers to the script's own fields, so one loop can fill the track's chest image and the
    // page's chest button as a pair.
    const std::array<std::pair<Ref<ui::Image>*, Ref<ui::Button>*>, 3> chests{
        {{&track.prize1, &online.GreenBtn}, {&track.prize2, &online.RedBtn}, {&track.prize3, &online.BlueBtn}}};
    const std::array<const char*, 3> chest_names{"prize1", "prize2", "prize3"};
    int step = 0;
    for (int position = 1; position <= 12; ++position) {
        // Centres the twelve positions in the row: position 1 lands at -770 and position 12 at
        // 770. The last chest, 170 wide, ends at 855, inside the row's half width of 900.
        const float x = -770 + (position - 1) * 140.0f;
        if (position % 4 == 0) {
            // Positions 4, 8 and 12 give chests 0, 1 and 2.
            const int c = position / 4 - 1;
            auto button = AddButton(row->transform(), chest_names[c], "", {x, 0}, {170, 170});
            // The button's own image is switched off and the chest is drawn by a child that fills
            // it. The button's target graphic must therefore be that child, or its press feedback
            // would go to an image nobody sees.
            button->GetComponent<ui::Image>()->SetEnabled(false);
            *chests[c].first = AddImage(*Stretched(button->transform(), "Chest"), "", true);
            button->targetGraphic = *chests[c].first;
            *chests[c].second = button;
        } else {
            track.steps[step] = AddImage(*Rect(row->transform(), steps[step], {x, 0}, {80, 80}), "");
            // Advances on steps alone, so positions 1 to 3, 5 to 7 and 9 to 11 fill indices 0 to 8
            // without gaps.
            ++step;
        }
    }
}

// One dark layer holds a panel for each chest and a single exit button. Layer and panels are
// hidden separately, so showing a prize means activating both and also growing the panel from
// scale 0.
void BuildPrizeView(OnlineUIScript& online, Transform* page) {
    auto view = DarkLayer(page, "PrizeObj");
    struct Chest {
        Ref<GameObject>* panel;
        const char* name;
        const char* title;
        const char* sprite;
        StreakChest chest;
    };
    const std::array<Chest, 3> chests{{{&online.GreenRwd, "GreenRwd", "GreenPrize", "ChestGreenClose", StreakChest::Green},
                                       {&online.RedRwd, "RedRwd", "RedPrize", "ChestRedClose", StreakChest::Red},
                                       {&online.BlueRwd, "BlueRwd", "BluePrize", "ChestBlueClose", StreakChest::Blue}}};
    for (const Chest& c : chests) {
        auto panel = Rect(view->transform(), c.name, {0, 0}, {1400, 1300});
        AddImage(*panel, "Popup", true);
        Transform* p = panel->transform();
        LocalisedLabel(p, "Title", {0, 500}, {1200, 180}, 105, c.title);
        AddImage(*Rect(p, "Chest", {0, 220}, {320, 320}), c.sprite);
        // The amounts are read from the chest's prize definition instead of being written here, so
        // the panel follows a change to the prize.
        const StreakChestPrize prize = PrizeOf(c.chest);
        const std::array<std::pair<const char*, std::string>, 4> contents{
            {{"BlueToken", std::to_string(prize.blueCards)},
             {"PurpleToken", std::to_string(prize.purpleCards)},
             {"Coin", std::to_string(prize.coins) + "$"},
             {"Star", std::to_string(prize.stars)}}};
        // Counted before anything is placed, because the row's starting point depends on how many
        // icons will be shown. This test and the skip in the loop below must stay the same, or the
        // row goes off centre.
        const auto shown = std::count_if(contents.begin(), contents.end(), [](const auto& e) { return e.second != "0"; });
        // Icons stand 320 apart, so the first goes 160 left of centre for each one beyond the
        // first: two start at -160, three at -320, four at -480.
        float x = -160.0f * static_cast<float>(shown - 1);
        for (const auto& [sprite, amount] : contents) {
            if (amount == "0") continue;
            AddImage(*Rect(p, std::string("Icon") + sprite, {x, -170}, {170, 170}), sprite);
            Label(p, std::string("Amount") + sprite, {x, -330}, {300, 120}, 75)->SetText(amount);
            x += 320;
        }
        // Inactive and at scale 0: activating the panel alone would show nothing until its scale
        // is raised.
        panel->transform()->SetLocalScale({0, 0, 1});
        panel->SetActive(false);
        *c.panel = panel;
    }
    // Belongs to the layer, not to a panel, so the same button closes whichever chest is open.
    online.ExitBtn = AddButton(view->transform(), "ExitBtn", "Close", {-200, -kTopBarHeight - 200}, {170, 170}, {1, 1});
    view->SetActive(false);
    online.PrizeObj = view;
}

// The dark layer and the panel on it are stored separately, as SetNameObj and SetNameBG, so that
// the layer can be switched on while the panel is animated by itself.
void BuildNamePopup(OnlineUIScript& online, Transform* page) {
    auto popup = DarkLayer(page, "SetNameObj");
    auto panel = GrowingPanel(popup->transform(), "SetNameBG", {1500, 1500});
    Transform* p = panel->transform();
    LocalisedLabel(p, "Title", {0, 600}, {1300, 180}, 100, "PlayerEnterName");
    auto picture = Picture(p, "Picture", {0, 230}, 420);
    online.playerPic = picture.picture;
    online.Mask = picture.frame;
    online.hemlet = picture.helmet;
    // Hung on the picture's holder, not on its frame: the frame is inactive while there is no
    // picture, and a button inside it would vanish just when it is needed to add one.
    online.addImg = AddButton(picture.frame->transform()->parent(), "addImg", "RoundButton", {170, -170}, {130, 130});
    AddText(online.addImg->transform(), "Plus", 100)->SetText("+");
    auto field = Rect(p, "input", {0, -150}, {1200, 200});
    AddImage(*field, "WrittenBg", true);
    online.input = field->AddComponent<ui::InputField>();
    // Uses the menu's own name limit, so names entered here and there obey the same length.
    online.input->SetCharacterLimit(UI_Manageer::kPlayerNameLimit);
    online.input->textComponent = AddText(field->transform(), "Text", 85);
    // The listener holds a Ref and tests it before the call, because a Ref to a destroyed object
    // reads as null and the field's event could otherwise reach a page that is gone. The text
    // passed in is not used.
    online.input->onSelect().AddListener(&online, "OnClickHandler", [page = Ref<OnlineUIScript>(&online)](std::string) {
        if (page) page->OnClickHandler();
    });
    // The suggested name shows inside the field while it is empty, never beside what is typed.
    online.playerField = AddText(field->transform(), "playerField", 85, kSoftWhite);
    online.input->placeholder = online.playerField;
    online.laterBtn = AddButton(p, "laterBtn", "RedBtn", {-340, -560}, {600, 200});
    online.nextBtn = AddButton(p, "nextBtn", "GreenBtn", {340, -560}, {600, 200});
    SetLocalizedText(AddText(online.laterBtn->transform(), "Text", 75), "PlayerEnterLater");
    SetLocalizedText(AddText(online.nextBtn->transform(), "Text", 75), "Next");
    popup->SetActive(false);
    online.SetNameObj = popup;
    online.SetNameBG = panel;
}

// Shared by the friend and random waiting screens, which differ only in title and names. The
// cancel button is handed back through the reference, so each screen fills its own field of the
// script.
Ref<GameObject> WaitingPanel(Transform* parent, const std::string& name, std::string_view title,
                             Ref<ui::Button>& cancel) {
    auto waiting = Stretched(parent, name);
    AddImage(*waiting, "OnlineBackground", true);
    LocalisedLabel(waiting->transform(), "Title", {0, 900}, {1600, 200}, 120, title);
    AddImage(*Rect(waiting->transform(), "Searching", {0, 200}, {520, 520}), "Avatar");
    LocalisedLabel(waiting->transform(), "Message", {0, -250}, {1600, 160}, 80, "WaitingOpp", kSoftWhite);
    cancel = AddButton(waiting->transform(), "Cancel", "Close", {0, -800}, {220, 220});
    waiting->SetActive(false);
    return waiting;
}

// Only lays out the opening state of the match-up: both sides far out and the logo invisible.
// Whatever plays the screen has to bring the sides in and raise the logo's alpha.
void BuildMatchingScreen(OnlineUIScript& online, Transform* popups) {
    auto screen = Stretched(popups, "MatchingPlayersScreen");
    AddImage(*screen, "OnlineBackground", true);
    struct Side {
        Ref<GameObject>* root;
        const char* name;
        float x;
        Ref<ui::Text>* label;
        Ref<ui::Image>* picture;
        Ref<GameObject>* frame;
        Ref<GameObject>* helmet;
    };
    // The player starts at -1500 and the opponent at 1500; being 800 wide, their inner edges are
    // 1100 from the centre. The pointers let one loop build both sides into their own fields.
    const std::array<Side, 2> sides{{{&online.playerInMatchScreen, "playerInMatchScreen", -1500, &online.PlayerName,
                                      &online.playerImg, &online.playerImgParent, &online.playerHemlet},
                                     {&online.opponentInMatchScreen, "opponentInMatchScreen", 1500, &online.opponentName,
                                      &online.opponentImg, &online.opponentImgParent, &online.opponentHemlet}}};
    for (const Side& s : sides) {
        auto side = Rect(screen->transform(), s.name, {s.x, 0}, {800, 1100});
        auto slot = Picture(side->transform(), "Picture", {0, 150}, 560);
        *s.picture = slot.picture;
        *s.frame = slot.frame;
        *s.helmet = slot.helmet;
        *s.label = Label(side->transform(), "Name", {0, -320}, {800, 160}, 90);
        *s.root = side;
    }
    // The last colour byte is the alpha: 0 keeps the logo unseen even once the screen is active.
    auto vs = AddText(Rect(screen->transform(), "vsLogo", {0, 150}, {500, 400})->transform(), "VS", 260,
                      Color::FromBytes(255, 210, 63, 0));
    vs->SetText("VS");
    online.vsLogo = vs;
    screen->SetActive(false);
    online.MatchingPlayersScreen = screen;
}

}  // namespace

// First step of the build; the script returned here is the one the later steps need. The prize
// view and the name popup are children of the page, not of the main panel, so hiding the panel
// does not hide them.
Ref<OnlineUIScript> BuildOnlinePageObjects(Transform* page) {
    auto online = page->gameObject()->AddComponent<OnlineUIScript>();
    auto panel = Stretched(page, "CompetitiveMainPanel");
    online->CompetitiveMainPanel = panel;
    BuildMainPanel(*online, panel->transform());
    BuildStreakTrack(*online, panel->transform());
    BuildPrizeView(*online, page);
    BuildNamePopup(*online, page);
    // Needs the streak track to exist, since the small portrait is a child of its first step. At
    // 110 above the step's centre it clears the step by 25: 110 less half of 80 and half of 90.
    online->PersonalImg2 = AddImage(*Rect(online->Track.steps[0]->transform(), "PersonalImg2", {0, 110}, {90, 90}), "Avatar");
    online->PersonalImg2->gameObject()->SetActive(false);
    online->BlueToken = "BlueToken";
    online->PurpleToken = "PurpleToken";
    return online;
}

// Second step, run once the picker and the menu's parts exist, because their references are copied
// now. A part the menu gains later is not picked up.
void BuildOnlinePageOverlays(OnlineUIScript& online, Transform* popups, GameObject& picker, UI_Manageer& menu) {
    // The picker's own builder made the card, its flying copy, the slot, its top bar and the
    // friend picker; the waiting panels lie over the picker.
    Transform* p = picker.transform();
    online.CompetitiveVSFriend = WaitingPanel(p, "CompetitiveVSFriend", "VsFriend", online.BackPlayVsFriend);
    online.CompetitiveVSRandom = WaitingPanel(p, "CompetitiveVSRandom", "VsRandom", online.BackPlayVsRandom);
    online.ChooseTokens = Ref<GameObject>(&picker);
    // Goes under the popups' parent, unlike the waiting panels, which live and hide with the
    // picker.
    BuildMatchingScreen(online, popups);

    online.Manager = Ref<UI_Manageer>(&menu);
    online.NavBar = menu.NavBar;
    online.TopBar = menu.TopBar;
    // The parts tested from here on are optional. One that is absent leaves the script's reference
    // unset, so its users must check before touching it.
    if (menu.Swiper) online.Swiper = Ref<GameObject>(menu.Swiper->gameObject());
    if (menu.NoInternetLayer) online.NoInternetConnection = Ref<GameObject>(menu.NoInternetLayer->gameObject());
    if (menu.LeaderboardScript) online.LeaderboardPanel = Ref<GameObject>(menu.LeaderboardScript->gameObject());
    if (menu.FriendPanel) {
        online.FriendListPanel = Ref<GameObject>(menu.FriendPanel->gameObject());
        if (menu.FriendPanel->RequestsPanel)
            online.Requests = menu.FriendPanel->RequestsPanel->GetComponent<FriendRequestsScript>();
    }
}

// The picker must already carry its ChooseDifficultyScript with both arrows and the insert button
// made, because the markers at the end are attached to them.
void BuildOnlineTutorial(GameObject& tutorial, OnlineUIScript& online, GameObject& picker) {
    // Over the picker it demonstrates on.
    auto canvas = tutorial.AddComponent<ui::Canvas>();
    // Without the override the canvas would keep its parent's sorting and the order 11 would have
    // no effect.
    canvas->SetOverrideSorting(true);
    canvas->SetSortingOrder(11);
    // The image is fully clear, so the button on this object covers the tutorial's area without
    // showing.
    AddImage(tutorial, "", true, Color::clear());
    tutorial.AddComponent<ui::Button>();
    auto script = tutorial.AddComponent<OnlineTutorial>();
    Transform* t = tutorial.transform();
    struct Page {
        Ref<GameObject>* page;
        const char* title;
        const char* text;
    };
    // Listed in the order shown; the script's page fields are filled through the pointers, and the
    // last two pages share a title.
    const std::array<Page, 6> pages{{{&script->First, "PlayVsFriendTutorial", "PlayVsFriendTutorialText"},
                                     {&script->Second, "PlayVsRandomTutorial", "PlayVsRandomTutorialText"},
                                     {&script->Third, "Friends", "FriendTutorialText"},
                                     {&script->Fourth, "StreakTutorial", "StreakText"},
                                     {&script->Fifth, "TokenTitle", "TokenTextTwo"},
                                     {&script->Sixth, "TokenTitle", "TokenTextOne"}}};
    for (std::size_t i = 0; i < pages.size(); ++i) {
        auto page = Rect(t, "Page" + std::to_string(i + 1), {0, 1000}, {1600, 760});
        AddImage(*page, "Popup");
        AddImage(*Rect(page->transform(), "Alien", {-600, 120}, {260, 260}), "Alien");
        LocalisedLabel(page->transform(), "Title", {120, 250}, {1200, 160}, 95, pages[i].title);
        LocalisedLabel(page->transform(), "Text", {120, -60}, {1250, 420}, 68, pages[i].text, kSoftWhite);
        // Exactly one page is active at the start, the first.
        page->SetActive(i == 0);
        *pages[i].page = page;
    }
    // Between the streak track and the mode buttons, covering neither.
    script->Next = AddButton(t, "Next", "GreenBtn", {0, 360}, {560, 130});
    script->NextTxt = AddText(script->Next->transform(), "Text", 68);
    SetLocalizedText(script->NextTxt, "Next");
    // Hidden twice over, by zero alpha and by being inactive, so showing the hand takes both a
    // switch and a fade.
    script->Hand = AddImage(*Rect(t, "Hand", {0, 0}, {200, 200}), "Hand", false, {1, 1, 1, 0});
    script->Hand->gameObject()->SetActive(false);
    // Where the hand presses on the picker: its right and left arrows and its insert button.
    auto tokens = picker.GetComponent<ChooseDifficultyScript>();
    // Makes a small empty child at the centre of a button. As a child it moves with the button, so
    // the hand still finds its target when the picker's layout changes.
    auto marker = [](const auto& target, const char* name) {
        return Rect(target->transform(), name, {0, 0}, {10, 10});
    };
    script->Right = marker(tokens->RightBtn, "TutorialRight");
    script->Left = marker(tokens->LeftBtn, "TutorialLeft");
    script->PayToken = marker(tokens->InsertOrBuyBtn, "TutorialPayToken");
    script->Tokens = tokens;
    script->MainScreen = Ref<OnlineUIScript>(&online);
}

}  // namespace quabon
