/*
 * Builds the friends screen and the leaderboard in code: it creates the objects, attaches the
 * scripts and stores references to buttons, texts and pictures in the scripts' fields. The lists
 * are pools of rows, and a row pushes its parts onto parallel arrays, so one index finds its
 * picture, name and buttons alike. Fixed texts go into the LocalizationInMain that the caller
 * passes in. BuildFriendsScreen makes the tab strips first, then the two tabs, then the requests
 * badge, because the badge hangs on a strip but belongs to the friends tab's script.
 */
#include "social/friends_screens_builder.h"

#include <string>
#include <vector>

#include "app/app_language.h"
#include "app/localization_in_main.h"
#include "app/scenes/home_parts.h"
#include "engine/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/input_field.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "services/cloud/player_record_fields.h"
#include "social/friend_requests_script.h"
#include "social/friends_list_script.h"
#include "social/friends_tab_script.h"
#include "social/leader_board_script.h"

namespace quabon {

namespace {

using namespace home;

// Rows built up front. The friend and request tabs also receive a function that adds rows past
// these twenty; the search and leaderboard pools receive none.
constexpr int kFriendRows = 20;
constexpr int kSearchRows = 10;
constexpr int kRequestRows = 20;
constexpr int kBoardRows = 100;
// ScrollList derives both the view's pivot and its position from this height, so the two must go
// on using the same value or the top edge moves.
constexpr float kListHeight = 1900;
constexpr float kRowWidth = 1556;
constexpr float kScoreColumnWidth = 360;

// The score column's font, small enough for the widest score a record can hold.
void FitWidestScore(ui::Text& count) {
    // The negated maximum is measured because the minus sign makes it wider than the positive
    // number.
    count.SetText(std::to_string(-services::kMaxPlayerCount));
    float width = count.preferredWidth();
    // Shrinks the font in proportion to the excess: at size 66, a text 450 wide gets 66 * 360 /
    // 450 = 52.8. A text that already fits keeps its size.
    if (width > kScoreColumnWidth) count.SetFontSize(count.fontSize() * kScoreColumnWidth / width);
    // Clears the measuring text, so the label stays blank until a score is written.
    count.SetText("");
}

}  // namespace

namespace friend_rows {

// A clipped vertical list whose content hangs from the view's top edge when placed at local
// (0, -start_y): the view's own origin lies start_y above that edge.
Ref<GameObject> ScrollList(Transform* parent, const std::string& name, float center_y, float start_y, Vector2 cell,
                           float spacing) {
    // The view is 20 wider than its rows, which leaves 10 on either side before the mask clips.
    auto view = Rect(parent, name, {0, center_y}, {kRowWidth + 20, kListHeight});
    // A pivot above 1 lies outside the rectangle. With start_y 6500 and height 1900 it is 1 + 6500
    // / 1900, about 4.42, which puts the origin 6500 above the top edge.
    view->transform()->SetPivot({0.5f, 1 + start_y / kListHeight});
    // Makes up for the raised pivot so that the view stays centred on center_y. For center_y -120
    // and start_y 6500 the origin is at 7330, the top edge at 7330 - 6500 = 830 and the bottom at
    // -1070.
    view->transform()->SetAnchoredPosition({0, center_y + start_y + kListHeight / 2});
    view->AddComponent<ui::RectMask2D>();
    AddImage(*view, "", true, Color::clear());
    auto content = Rect(view->transform(), "Content", {0, 0}, {kRowWidth, kListHeight});
    // With the pivot on its top edge the content grows downwards as rows are added, and its local
    // y tells directly how far the list is scrolled.
    content->transform()->SetPivot({0.5f, 1});
    // This is the unscrolled position. Code that returns the list to its top must use the same
    // start_y, as FriendsTabScript::OnEnable does with -6500.
    content->transform()->SetLocalPosition({0, -start_y, 0});
    // One fixed column stacks the rows downwards in child order, so callers create rows at {0, 0}
    // and leave the placing to the grid.
    auto grid = content->AddComponent<ui::GridLayoutGroup>();
    grid->cellSize = cell;
    grid->spacing = {0, spacing};
    grid->constraint = ui::GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = 1;
    auto scroll = view->AddComponent<ui::ScrollRect>();
    scroll->horizontal = false;
    scroll->content = Ref<Transform>(content->transform());
    return content;
}

// A round picture: the helmet placeholder, or the mask with the picture inside it.
PictureSlot Picture(Transform* row, float x, float size) {
    // The holder keeps helmet and mask together, so moving this one object moves the whole
    // picture.
    auto holder = Rect(row, "Picture", {x, 0}, {size, size});
    PictureSlot slot;
    auto hemlet = Rect(holder->transform(), "Hemlet", {0, 0}, {size, size});
    slot.hemlet = AddImage(*hemlet, "Avatar");
    auto mask = Rect(holder->transform(), "Mask", {0, 0}, {size, size});
    slot.mask = AddImage(*mask, "Ring", false, kLabelGold);
    // The picture is 16 smaller than the ring, which leaves a border of 8 all round: a slot of 150
    // holds a picture of 134.
    auto image = Rect(mask->transform(), "Image", {0, 0}, {size - 16, size - 16});
    slot.image = AddImage(*image, "playerImg");
    // A new slot starts with the helmet showing; the mask stays hidden until a picture is there to
    // show.
    mask->SetActive(false);
    return slot;
}

// A hidden label over the row's right-hand button place ("Pending").
Ref<ui::Text> PendingLabel(Transform* row) {
    // Centred at x 570 like the Play and Add buttons, so a row is meant to show either the label
    // or the button.
    auto pending = Label(row, "Pending", {570, 0}, {360, 120}, 60, kLabelGold);
    pending->gameObject()->SetActive(false);
    return pending;
}

}  // namespace friend_rows

namespace {

using namespace friend_rows;

// The name text is a child of the row itself: the row is its parent.
Ref<ui::Text> RowName(Transform* row, float x, float width) {
    // FriendsTabScript finds a row's object by taking the parent of its name text, so another
    // object put between the two would make it style and tag the wrong one.
    auto name = AddText(row, "Name", 68, kSoftWhite, ui::TextAnchor::MiddleLeft);
    Transform* t = name->transform();
    // With both anchors on the row's centre, the size delta below is the text's real width and
    // height and does not depend on the row's size.
    t->SetAnchorMin({0.5f, 0.5f});
    t->SetAnchorMax({0.5f, 0.5f});
    t->SetSizeDelta({width, 120});
    t->SetAnchoredPosition({x, 0});
    return name;
}

// One player's row of a list: background, picture slot and name; the parts go to the row arrays.
struct PlayerRow {
    Ref<GameObject> row;
    Transform* t = nullptr;
};
// Pushes exactly one entry onto each of the four arrays. Callers must do the same with their own
// arrays for every row, or the indexes of the row's parts drift apart.
PlayerRow AddPlayerRow(const Ref<GameObject>& content, const std::string& name, float height, float picture_x,
                       float picture_size, float name_x, std::vector<Ref<ui::Image>>& images,
                       std::vector<Ref<ui::Image>>& masks, std::vector<Ref<ui::Image>>& hemlets,
                       std::vector<Ref<ui::Text>>& names) {
    PlayerRow r;
    r.row = Rect(content->transform(), name, {0, 0}, {kRowWidth, height});
    AddImage(*r.row, "NormalBg");
    r.t = r.row->transform();
    auto slot = Picture(r.t, picture_x, picture_size);
    images.push_back(slot.image);
    masks.push_back(slot.mask);
    hemlets.push_back(slot.hemlet);
    names.push_back(RowName(r.t, name_x, 640));
    return r;
}

// The two states of the tab strip; each carries both labels, the chosen one lit.
Ref<ui::Button> TabStrip(Transform* parent, const std::string& name, bool friends_lit, Ref<ui::Text>& friends,
                         Ref<ui::Text>& requests) {
    // Both strips are built at this same place with the same size, so one of them has to be hidden
    // while the other shows.
    auto strip = AddButton(parent, name, "TabOff", {0, 1180}, {1500, 170});
    // The lit half is created before the labels so that they are drawn over it. At x -375 and
    // width 740 it spans -745 to -5, the left half of the strip.
    auto lit = Rect(strip->transform(), "Lit", {friends_lit ? -375.0f : 375.0f, 0}, {740, 150});
    AddImage(*lit, "TabOn");
    friends = Label(strip->transform(), "Friends", {-375, 0}, {740, 150}, 70);
    requests = Label(strip->transform(), "Requests", {375, 0}, {740, 150}, 70);
    return strip;
}

// The captions are 100 high around y 880, so they end at 830, exactly where the lists below them
// begin.
void ColumnCaptions(Transform* tab, Ref<ui::Text>& avatar, Ref<ui::Text>& user_name) {
    avatar = Label(tab, "AvatarCaption", {-640, 880}, {300, 100}, 55, kSoftWhite);
    user_name = Label(tab, "UserNameCaption", {-190, 880}, {500, 100}, 55, kSoftWhite, ui::TextAnchor::MiddleLeft);
}

// Fills the friends tab: search field, captions, friend list, search results and the empty notice.
// The parts go to the tab's script, the connect button to the shell and the fixed texts to t.
void BuildFriendsTab(FriendsListScript& shell, Transform* screen, LocalizationInMain& t) {
    // The caller passes the root's transform here, not the "Screen" object's. The same offset and
    // size as that object keep the tab's coordinates in line with the title and strips.
    auto panel = Rect(screen, "FriendsPanel", {0, -60}, {1800, 3000});
    auto tab = panel->AddComponent<FriendsTabScript>();
    // The tab's first child holds everything it shows, so a friend game can scale it away.
    auto body = Stretched(panel->transform(), "Body");
    Transform* b = body->transform();
    shell.FriendsPanel = panel;

    auto search = Rect(b, "Input", {-180, 1000}, {1140, 150});
    AddImage(*search, "SearchField", true);
    tab->Input = search->AddComponent<ui::InputField>();
    tab->Input->textComponent = AddText(search->transform(), "Text", 65, Color::white(), ui::TextAnchor::MiddleLeft);
    tab->Input->textComponent->transform()->SetSizeDelta({-80, 0});
    t.FindFriend = AddText(search->transform(), "Placeholder", 60, Color::FromBytes(160, 150, 210), ui::TextAnchor::MiddleLeft);
    t.FindFriend->transform()->SetSizeDelta({-80, 0});
    tab->Input->placeholder = t.FindFriend;
    shell.ConnectToFacebookBtn = AddButton(b, "ConnectToFacebookBtn", "BlueBtn", {580, 1000}, {360, 150});
    t.FBConnectFriends = AddText(shell.ConnectToFacebookBtn->transform(), "Text", 60);

    ColumnCaptions(b, t.FriendsAvatar, t.FriendsUserName);
    // This caption and the AddText one share a place; ShowSuggestedFriends shows the first with
    // the friend list and the second with the search results.
    tab->playText = Rect(b, "playText", {570, 880}, {360, 100});
    t.FriendPlayCaption = AddText(tab->playText->transform(), "Text", 55, kSoftWhite);
    tab->AddText = Rect(b, "AddText", {570, 880}, {360, 100});
    t.FriendAddCaption = AddText(tab->AddText->transform(), "Text", 55, kSoftWhite);

    tab->AlreadyFriendsPanel = Stretched(b, "AlreadyFriendsPanel");
    tab->AlreadyContent = ScrollList(tab->AlreadyFriendsPanel->transform(), "AlreadyList", -120, 6500, {kRowWidth, 190}, 20);
    // One friend row; the tab asks for more when its entries outnumber the rows built here.
    auto add_friend_row = [tab, texts = Ref<LocalizationInMain>(&t)] {
        if (!tab || !tab->AlreadyContent) return;
        // The child count before the row is added is the new row's index, which is also its
        // position in each of the arrays filled below.
        const int i = tab->AlreadyContent->transform()->childCount();
        auto [row, r] = AddPlayerRow(tab->AlreadyContent, "Friend" + std::to_string(i), 190, -650, 150, -190, tab->AlreadyImage,
                                     tab->AlreadyMask, tab->AlreadyHemlet, tab->AlreadyNames);
        // A row counts as offline until a status arrives; PlayWithFriend refuses rows that carry
        // this tag.
        row->SetTag("Offline");
        auto online = Rect(r, "Online", {-590, 55}, {46, 46});
        AddImage(*online, "OnlineDot");
        online->SetActive(false);
        tab->OnlineFriendsIndicator.push_back(online);
        tab->PendingNames.push_back(PendingLabel(r));
        tab->Play.push_back(AddButton(r, "Play", "PlayOff", {570, 0}, {320, 140}));
        auto play = AddText(tab->Play.back()->transform(), "Text", 60);
        if (texts) {
            texts->AlreadyPending.push_back(tab->PendingNames.back());
            texts->AlreadyPlay.push_back(play);
        }
        // A row added while the game runs takes the texts of the language in use.
        SetLocalizedText(tab->PendingNames.back(), "FriendPending");
        SetLocalizedText(play, "FriendPlay");
    };
    // The first rows come from the same function the tab later uses to grow, so early and late
    // rows have the same parts.
    for (int i = 0; i < kFriendRows; ++i) add_friend_row();
    tab->AddFriendRow = add_friend_row;
    tab->SuggestedFriendsPanel = Stretched(b, "SuggestedFriendsPanel");
    tab->SuggestedContent = ScrollList(tab->SuggestedFriendsPanel->transform(), "SuggestedList", -120, 6500, {kRowWidth, 190}, 20);
    // Results past the last filled row are not shown, since the tab gets no function to add rows
    // to this list.
    for (int i = 0; i < kSearchRows; ++i) {
        auto [row, r] = AddPlayerRow(tab->SuggestedContent, "Result" + std::to_string(i), 190, -650, 150, -190,
                                     tab->SuggestedImage, tab->SuggestedImageMasks, tab->SuggestedImageHemlets,
                                     tab->SuggestedNames);
        tab->SuggestedPendingNames.push_back(PendingLabel(r));
        t.SuggestedPending.push_back(tab->SuggestedPendingNames.back());
        tab->Add.push_back(AddButton(r, "Add", "GreenBtn", {570, 0}, {320, 140}));
        t.SuggestedAdd.push_back(AddText(tab->Add.back()->transform(), "Text", 60));
        row->SetActive(false);
    }
    // The friend list is the tab's first view, and the results take its place once a search is
    // finished.
    tab->SuggestedFriendsPanel->SetActive(false);
    tab->EmptyIndicator = Rect(b, "EmptyIndicator", {0, 0}, {1300, 400});
    t.FriendEmpty = AddText(tab->EmptyIndicator->transform(), "Text", 70, kSoftWhite);
    tab->EmptyIndicator->SetActive(false);
    // The tab swaps these at run time: the first two on the Play button with the friend's online
    // state, the last two behind a row with its pending state.
    tab->PlayOn = "PlayOn";
    tab->PlayOff = "PlayOff";
    tab->PendingBg = "PendingBg";
    tab->NormalBg = "NormalBg";
}

// Builds the received requests with the same list and row layout as the friends tab. It has no
// body object, because the parts hang directly on the panel.
void BuildRequestsTab(FriendsListScript& shell, Transform* screen, LocalizationInMain& t) {
    auto panel = Rect(screen, "RequestsPanel", {0, -60}, {1800, 3000});
    auto requests = panel->AddComponent<FriendRequestsScript>();
    Transform* b = panel->transform();
    shell.RequestsPanel = panel;
    ColumnCaptions(b, t.RequestsAvatar, t.RequestsUserName);
    t.RequestsCaption = Label(b, "RequestsCaption", {500, 880}, {560, 100}, 55, kSoftWhite);
    requests->Content = ScrollList(b, "RequestsList", -120, 6500, {kRowWidth, 190}, 20);
    // One request row; the tab asks for more when its requests outnumber the rows built here.
    auto add_request_row = [requests] {
        if (!requests || !requests->Content) return;
        const int i = requests->Content->transform()->childCount();
        auto [row, r] = AddPlayerRow(requests->Content, "Request" + std::to_string(i), 190, -650, 150, -190,
                                     requests->ProfileImages, requests->ProfileMasks, requests->ProfileHemlets,
                                     requests->PlayersNames);
        // The two buttons span 345 to 495 and 565 to 715, clear of the name, which ends at 130.
        requests->Accept.push_back(AddButton(r, "Accept", "AcceptBtn", {420, 0}, {150, 150}));
        requests->Refuse.push_back(AddButton(r, "Refuse", "RefuseBtn", {640, 0}, {150, 150}));
        row->SetActive(false);
    };
    for (int i = 0; i < kRequestRows; ++i) add_request_row();
    requests->AddRequestRow = add_request_row;
    // Hidden because the screen starts on the friends tab.
    panel->SetActive(false);
}

}  // namespace

Ref<FriendsListScript> BuildFriendsScreen(Transform* popups, LocalizationInMain& t) {
    auto root = DarkLayer(popups, "FriendsList");
    auto screen = Rect(root->transform(), "Screen", {0, -60}, {1800, 3000});
    AddImage(*screen, "Panel", true);
    Transform* s = screen->transform();
    auto shell = root->AddComponent<FriendsListScript>();
    t.FriendsTitle = Label(s, "Title", {0, 1360}, {1200, 180}, 100);
    shell->BackBtn = AddButton(s, "BackBtn", "Back", {130, -130}, {150, 150}, {0, 1});
    // The player's own picture, one per tab: each strip state carries its own.
    shell->ShowAlreadyFriendsBtn = TabStrip(s, "ShowAlreadyFriendsBtn", true, t.FriendsTabOn, t.RequestsTabOff);
    // The same two labels are stored under the opposite On and Off fields here, since this strip
    // lights the requests half.
    shell->ShowFriendRequestsBtn = TabStrip(s, "ShowFriendRequestsBtn", false, t.FriendsTabOff, t.RequestsTabOn);
    const std::array<std::tuple<Ref<ui::Button>*, Ref<ui::Image>*, Ref<GameObject>*, Ref<GameObject>*>, 2> own{{
        {&shell->ShowAlreadyFriendsBtn, &shell->playerImg, &shell->playerMask, &shell->playerHemlet},
        {&shell->ShowFriendRequestsBtn, &shell->playerImgReq, &shell->playerMaskReq, &shell->playerHemletReq},
    }};
    for (auto [strip, image, mask, hemlet] : own) {
        auto slot = Picture((*strip)->transform(), 740, 150);
        // The hemlet's parent is the holder made by Picture, so helmet and mask move together. The
        // strip sits at 1180, so 200 more brings the picture to 1380, level with the title.
        slot.hemlet->transform()->parent()->SetAnchoredPosition({740, 200});
        *image = slot.image;
        *mask = Ref<GameObject>(slot.mask->gameObject());
        *hemlet = Ref<GameObject>(slot.hemlet->gameObject());
    }
    // The tabs lie over the panel as children of the screen's object, which a friend game hides.
    BuildFriendsTab(*shell, root->transform(), t);
    // The friends tab has to exist before the badge below is built, because the badge's parts are
    // stored in the script found through FriendsPanel.
    BuildRequestsTab(*shell, root->transform(), t);
    // The received-requests badge on the requests label of the friends tab's strip.
    auto* tab = shell->FriendsPanel->GetComponent<FriendsTabScript>().get();
    tab->RequestIndicator = Rect(shell->ShowAlreadyFriendsBtn->transform(), "RequestIndicator", {700, 60}, {110, 110});
    AddImage(*tab->RequestIndicator, "Badge");
    tab->RequestsCount = AddText(tab->RequestIndicator->transform(), "Text", 60);
    tab->RequestIndicator->SetActive(false);
    // Leaves the strip with the friends half lit, to match the friends panel that is showing.
    shell->ShowFriendRequestsBtn->gameObject()->SetActive(false);
    root->SetActive(false);
    return shell;
}

// Builds the popup, its column captions and a pool of numbered rows; names, pictures and scores
// are left for the board's script.
Ref<LeaderBoardScript> BuildLeaderboardScreen(Transform* popups, LocalizationInMain& t) {
    auto leader = MakePopup(popups, "LeaderBoardScreen", {1700, 2600});
    t.LeaderboardTitle = leader.title;
    Transform* p = leader.panel->transform();
    t.LeaderboardUserName = Label(p, "UserName", {-250, 980}, {600, 120}, 70, kSoftWhite);
    t.LeaderboardScore = Label(p, "Score", {560, 980}, {400, 120}, 70, kSoftWhite);
    auto board = leader.root->AddComponent<LeaderBoardScript>();
    board->BackButton = AddButton(p, "Back", "Back", {130, -130}, {150, 150}, {0, 1});
    // The view's top edge is at -60 + 950 = 890, just under the captions, which end at 920. A row
    // takes 160 + 10 = 170, so about eleven are visible.
    board->Content = ScrollList(p, "Board", -60, 9150, {kRowWidth, 160}, 10);
    for (int i = 0; i < kBoardRows; ++i) {
        // The rank label comes first, so the picture and name sit right of it.
        auto [row, r] = AddPlayerRow(board->Content, "Row" + std::to_string(i), 160, -540, 130, -120, board->images,
                                     board->masks, board->hemlets, board->names);
        auto rank = Label(r, "Rank", {-700, 0}, {140, 120}, 62, kLabelGold);
        // The rank follows from the row's place and is written once: row 0 shows 1 and row 99
        // shows 100. Entries must therefore be filled in rank order.
        rank->SetText(std::to_string(i + 1));
        board->ids.push_back(rank);
        auto count = Label(r, "Count", {560, 0}, {kScoreColumnWidth, 120}, 66, kLabelGold);
        // Fitting the font here, once per row, means that scores written later need no measuring.
        FitWidestScore(*count);
        board->counts.push_back(count);
    }
    leader.root->transform()->SetLocalScale({0, 0, 1});
    return board;
}

}  // namespace quabon
