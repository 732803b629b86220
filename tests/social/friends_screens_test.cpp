/*
 * Runs the friends list, the received requests, the player search and the leaderboard inside a
 * started game, and checks what the player would see and what goes out to the cloud, the lobby and
 * the social network. The fixture swaps recording doubles in before the game starts, then keeps
 * handles to the panels it built. A test writes the player record first, opens the screen, and
 * then taps, raises an event or calls a script method. Closings, answered rows and pop-ups take
 * game time, so the runner has to advance before their end state is checked. Results are read back
 * from the widgets, the record and the call lists of the doubles.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "../app/home_fixture.h"
#include "online/choose_difficulty_script.h"
#include "online/online_ui_script.h"
#include "online/online_invitation_rejection.h"
#include "online/round_invitation_script.h"
#include "app/ui_loading.h"
#include "engine/resources.h"
#include "engine/ui/image.h"
#include "engine/ui/screen.h"
#include "engine/ui/scroll_rect.h"
#include "platform/image/image.h"
#include "social/cloud_services.h"
#include "social/facebook_data.h"
#include "social/firebase_script.h"
#include "social/friend_requests_script.h"
#include "social/friends_list_script.h"
#include "social/friends_tab_script.h"
#include "social/leader_board_script.h"
#include "online/multiplayer_service.h"
#include "online/photon_lobby.h"
#include "tests/services/doubles/recording_multiplayer.h"
#include "tests/services/doubles/controlled_cloud_database.h"
#include "tests/services/doubles/recording_cloud_friends.h"
#include "tests/services/doubles/recording_social_network.h"

namespace {

using quabon::CloudServices;
using quabon::PhotonLobby;
using quabon::PlayerInfo;
using Summaries = quabon::CloneableDictionary<std::string, PlayerInfo>;

// Leaves PhotonID empty on purpose of the caller's choosing; Details fills it in for players that
// go through it, while boards built by hand do without.
PlayerInfo Player(std::string name, std::string picture = "", int score = 0) {
    PlayerInfo info;
    info.PlayerName = std::move(name);
    info.PlayerImage = std::move(picture);
    info.PlayerScore = score;
    return info;
}

// A sprite registered under a name, as a downloaded picture is.
ui::Sprite Picture(const std::string& name) {
    // Two by two pixels of four bytes make the 16 bytes assigned below. The pixels themselves are
    // never compared: tests recognise a picture by the name it was registered under.
    auto image = std::make_shared<platform::Image>();
    image->width = image->height = 2;
    image->rgba.assign(16, 200);
    engine::Resources::Register<platform::Sprite>(name, std::make_shared<const platform::Sprite>(platform::make_sprite(image)));
    return ui::Sprite(name);
}

// The friends screen and the leaderboard on the home screen of a returning player, opened the way
// the online page and the career page open them.
class SocialScreensTest : public HomeTest {
protected:
    // The hook is assigned before StartAt, and the panels are looked up after it, because the menu
    // that owns them exists only once the game has started.
    void SetUp() override {
        // The screens reach the cloud through these; the database is the session's own, watched.
        before_start = [this] {
            // The wrapper is built from the database the session has at that moment, so this has
            // to come before the Set below puts the wrapper in its place.
            database = std::make_unique<services::testing::ControlledCloudDatabase>(*CloudServices::Database());
            CloudServices::Set(CloudServices::Auth(), database.get());
            CloudServices::SetSocial(&friends, &network);
            // The lobby the main scene builds takes the service in place then.
            quabon::MultiplayerService::Set(&multiplayer);
        };
        StartAt(40);
        shell = menu->FriendPanel;
        tab = shell->FriendsPanel->GetComponent<quabon::FriendsTabScript>();
        requests = shell->RequestsPanel->GetComponent<quabon::FriendRequestsScript>();
    }
    // The game goes before the doubles it holds.
    void TearDown() override {
        // The doubles are members of this class, and C++ destroys a derived class's members before
        // those of its base. Left to the destructors, the inherited game would outlive the
        // doubles, so it is released here by hand.
        ui.reset();
        run.reset();
        quabon::MultiplayerService::Set(nullptr);
    }
    // Keeps only the lobby's friend lookups, in the order they were made, so other recorded calls
    // such as CreateRoom do not disturb the comparison.
    std::vector<std::string> FriendsAsked() const {
        std::vector<std::string> asked;
        for (const auto& call : multiplayer.calls)
            if (call.starts_with("FindFriends")) asked.push_back(call);
        return asked;
    }

    services::testing::RecordingMultiplayer multiplayer;
    services::testing::RecordingCloudFriends friends;
    services::testing::RecordingSocialNetwork network;
    std::unique_ptr<services::testing::ControlledCloudDatabase> database;

    // Builds the id-to-summary map that the cloud would deliver. A player without a PhotonID gets
    // one derived from the id, so "zed" becomes "photon-zed"; one that is already set is kept.
    std::shared_ptr<Summaries> Details(std::initializer_list<std::pair<std::string, PlayerInfo>> players) {
        auto map = std::make_shared<Summaries>(players);
        for (auto& [id, info] : *map)
            if (info.PhotonID.empty()) info.PhotonID = "photon-" + id;
        return map;
    }
    // The player drags the list up until the row lies inside the list's view; whether it does.
    bool DragUntilShown(engine::GameObject* row, engine::Transform* view) {
        // One unit of slack at either edge absorbs rounding in the layout, so a row resting
        // exactly on the border still counts as inside.
        auto inside = [&] {
            const auto r = row->transform()->worldRect();
            const auto shown = view->worldRect();
            return r.yMin() >= shown.yMin() - 1 && r.yMax() <= shown.yMax() + 1;
        };
        // The count is bounded so that a list which cannot scroll far enough ends the loop and
        // returns false, rather than hanging the test.
        for (int i = 0; i < 300 && !inside(); ++i) {
            const auto shown = view->worldRect();  // its pivot lies outside it
            // The drag starts from the middle of the view, worked out from its rectangle, so that
            // the finger lands on the list itself.
            Drag(ui::Screen::CanvasToScreen({shown.x + shown.width / 2, shown.y + shown.height / 2}), {0, 400});
            // Gives the list time to move before the row's position is measured again.
            run->runner->RunSeconds(0.3);
        }
        return inside();
    }
    // Opens the screen directly instead of through a button. The scale is set back to full because
    // an earlier close may have left it changed, and the single step lets the opening take effect
    // before anything is read. The player record must be filled in before this call.
    void OpenFriends() {
        menu->BarStatus(false);
        shell->gameObject()->SetActive(true);
        shell->transform()->SetLocalScale({1, 1, 1});
        run->runner->Step();
    }
    // Rows are found by their place among the content's children, while names and buttons come
    // from the script's own lists. The tests rely on both using the same index for the same row.
    engine::GameObject* FriendRow(int r) { return tab->AlreadyContent->transform()->GetChild(r)->gameObject(); }
    engine::GameObject* ResultRow(int r) { return tab->SuggestedContent->transform()->GetChild(r)->gameObject(); }
    engine::GameObject* RequestRow(int r) { return requests->Content->transform()->GetChild(r)->gameObject(); }
    std::string FriendName(int r) { return tab->AlreadyNames[r]->text(); }
    std::string BackgroundOf(engine::GameObject* row) { return row->GetComponent<ui::Image>()->sprite().name; }
    // Counts over the whole run, so a caller interested in one tap has to take the number before
    // it and compare afterwards.
    int Played(const std::string& clip) {
        int n = 0;
        for (const auto& e : run->audio().events())
            if (e.clip == clip) ++n;
        return n;
    }

    engine::Ref<quabon::FriendsListScript> shell;
    engine::Ref<quabon::FriendsTabScript> tab;
    engine::Ref<quabon::FriendRequestsScript> requests;
};

// Two social-network friends, three cloud friends in the record's order (not id order), one
// pending request, a friend whose summary did not load and a sent request to someone now a friend.
class FriendsListTest : public SocialScreensTest {
protected:
    void Fill() {
        auto& g = game();
        // The list holds a repeated "amy", an empty entry and "gone", which has no summary below.
        // Only zed, amy and mo are expected to become rows, in that order.
        g.PlayerFriends = "zed;amy;gone;mo;amy;;";
        // "amy" is already a friend and "pend" appears twice, so a single pending row should
        // remain.
        g.SentRequests = "amy;pend;;pend;";
        g.UsersDetails = Details({{"zed", Player("Zed", "pic-zed")}, {"amy", Player("Amy")}, {"mo", Player("")},
                                  {"pend", Player("Pia")}});
        g.FacebookFriends = std::make_shared<quabon::FacebookFriendsMap>();
        // The entry with key 1 goes in before the one with key 0, yet Fay, under key 0, is
        // expected in the first row: the key decides the place, not the order of insertion.
        g.FacebookFriends->emplace(1, quabon::FacebookData{"fb-2", "", "http://127.0.0.1:9/fb-2.png"});
        g.FacebookFriends->emplace(0, quabon::FacebookData{"fb-1", "Fay", "http://127.0.0.1:9/fb-1.png"});
        // Only fb-1 has its picture ready. The one for fb-2 has to be fetched from an address on
        // this machine, which gives the test its case of a picture that does not come.
        g.FacebookFriendsSprites["fb-1"] = Picture("Test/fb-1");
        quabon::FirebaseScript::Instance->UsersSprites["pic-zed"] = Picture("Test/zed");
        OpenFriends();
    }
};

TEST_F(FriendsListTest, SocialFriendsComeFirstThenCloudFriendsThenPendingRequests) {
    Fill();
    // A row without a name is labelled with its zero-based place in the whole list: the nameless
    // social friend in row 1 is "Player1", and mo in row 4 is "Player4".
    const std::vector<std::string> names{"Fay", "Player1", "Zed", "Amy", "Player4", "Pia"};
    for (int r = 0; r < 6; ++r) {
        SCOPED_TRACE(r);
        EXPECT_TRUE(FriendRow(r)->activeSelf());
        EXPECT_EQ(FriendName(r), names[r]);
        // Five friends fill rows 0 to 4, which leaves row 5 for the one sent request that is still
        // open.
        bool pending = r == 5;
        EXPECT_EQ(tab->PendingNames[r]->gameObject()->activeSelf(), pending);
        EXPECT_EQ(tab->Play[r]->gameObject()->activeSelf(), !pending);
        EXPECT_EQ(BackgroundOf(FriendRow(r)), pending ? "PendingBg" : "NormalBg");
    }
    EXPECT_FALSE(FriendRow(6)->activeSelf());
    EXPECT_FALSE(Shown(tab->EmptyIndicator.get()));
    // The friend accepted since is no longer a sent request.
    EXPECT_EQ(game().SentRequests, "pend;");
    // One lookup covers the cloud friends and the pending player in row order. The two social
    // friends have no summary, hence no id to ask for.
    EXPECT_EQ(FriendsAsked(), std::vector<std::string>{"FindFriends photon-zed photon-amy photon-mo photon-pend"});
    // Pictures: the cached social picture and the cloud picture show at once.
    EXPECT_EQ(tab->AlreadyImage[0]->sprite().name, "Test/fb-1");
    EXPECT_EQ(tab->AlreadyImage[2]->sprite().name, "Test/zed");
    // A row with a picture shows the masked image and hides the helmet, as row 2 does; row 3, with
    // no picture, shows the helmet.
    EXPECT_TRUE(tab->AlreadyMask[2]->gameObject()->activeSelf());
    EXPECT_FALSE(tab->AlreadyHemlet[2]->gameObject()->activeSelf());
    EXPECT_TRUE(tab->AlreadyHemlet[3]->gameObject()->activeSelf());
    // The other social friend's picture does not come: a blank one is kept for the run.
    ASSERT_TRUE(run->RunUntil([&] { return game().FacebookFriendsSprites.count("fb-2") == 1; }, 600));
    EXPECT_EQ(tab->AlreadyImage[1]->sprite().name, game().FacebookFriendsSprites["fb-2"].name);
    EXPECT_TRUE(tab->AlreadyImage[1]->gameObject()->activeSelf());
}

TEST_F(FriendsListTest, OnlineStateMarksTheRowsWhoseIdsMatchInOrder) {
    Fill();
    // Row 3 is remembered as it stands, since the check is that the event leaves it unchanged, not
    // that it has a particular tag or colour.
    const std::string before = FriendRow(3)->tag();
    auto colour_before = tab->AlreadyNames[3]->color();
    // Answers are matched by position, counted from the first cloud friend in row 2. The first
    // matches zed and turns row 2 online, the second names someone other than amy and is ignored
    // for row 3, and the third matches mo in row 4 as offline. The pending player gets no answer
    // here.
    PhotonLobby::OnListIsReady.Raise(quabon::FriendStatusList{{"photon-zed", true}, {"photon-other", true}, {"photon-mo", false}});
    EXPECT_TRUE(tab->OnlineFriendsIndicator[2]->activeSelf());
    EXPECT_EQ(FriendRow(2)->tag(), "Online");
    EXPECT_EQ(tab->AlreadyNames[2]->color(), engine::Color::FromBytes(228, 196, 113, 255));
    EXPECT_EQ(tab->Play[2]->GetComponent<ui::Image>()->sprite().name, "PlayOn");
    // A position whose id does not match leaves its row as it was.
    EXPECT_EQ(FriendRow(3)->tag(), before);
    EXPECT_EQ(tab->AlreadyNames[3]->color(), colour_before);
    EXPECT_FALSE(tab->OnlineFriendsIndicator[3]->activeSelf());
    EXPECT_EQ(FriendRow(4)->tag(), "Offline");
    EXPECT_FALSE(tab->OnlineFriendsIndicator[4]->activeSelf());
    EXPECT_EQ(tab->AlreadyNames[4]->color(), engine::Color::FromBytes(163, 163, 163, 255));
    EXPECT_EQ(tab->Play[4]->GetComponent<ui::Image>()->sprite().name, "PlayOff");
}

TEST_F(FriendsListTest, PlayInvitesAnOnlineFriendAndRefusesOfflineAndSocialRows) {
    Fill();
    // Puts zed in row 2 offline and amy in row 3 online, so one tap can be refused and another
    // accepted from the same list.
    PhotonLobby::OnListIsReady.Raise(quabon::FriendStatusList{{"photon-zed", false}, {"photon-amy", true}});
    // Offline friend, and a social-network row with no cloud id: "Wrong", and no invitation.
    for (int row : {2, 0}) {
        // Taken anew in every round, because the count keeps growing over the run.
        int wrong = Played("Wrong");
        Tap(*tab->Play[row]->gameObject());
        EXPECT_EQ(Played("Wrong"), wrong + 1) << row;
    }
    EXPECT_TRUE(friends.calls.empty());
    // The letter count is set before the tap because the invitation is sent from the tap itself;
    // with 8 letters the recorded call carries "purple".
    game().OnlineLevelLettersCount = 8;
    Tap(*tab->Play[3]->gameObject());
    ASSERT_EQ(friends.calls, std::vector<std::string>{"send_invitation amy purple"});
    // The screen is still visible right after the tap and gone 0.3 seconds later, so the
    // invitation does not wait for the closing to end.
    EXPECT_TRUE(Shown(shell->gameObject()));
    run->runner->RunSeconds(0.3);
    EXPECT_TRUE(game().Sender);
    EXPECT_FALSE(menu->OnlineMain->CompetitiveMainPanel->activeSelf());
    EXPECT_TRUE(menu->OnlineMain->CompetitiveVSFriend->activeSelf());
    ASSERT_FALSE(multiplayer.calls.empty());
    EXPECT_EQ(multiplayer.calls.back(), "CreateRoom " + quabon::FirebaseScript::Instance->FirebaseID) << "the friend room is named by the inviter";
    EXPECT_GE(Played("PlayerIsWaiting"), 1);
    EXPECT_FALSE(Shown(shell->gameObject()));
    EXPECT_FALSE(Shown(menu->NavBar.get()));
    // Opened again, the friends list shows at full size.
    OpenFriends();
    // The list's first child is checked apart from the screen, since OpenFriends resets only the
    // screen's own scale. A child left shrunken by the close would show up here.
    EXPECT_FLOAT_EQ(tab->transform()->GetChild(0)->localScale().x, 1);
}

// More friends and requests than the list was built with: each has its row, and the list scrolls
// to the last one.
class FriendsListLength : public FriendsListTest, public ::testing::WithParamInterface<int> {};

// Even entries are friends and odd ones are sent requests, so the rows do not follow the order in
// which the entries were made.
TEST_P(FriendsListLength, ShowsEveryEntryAndScrollsToTheLast) {
    const int n = GetParam();
    auto details = std::make_shared<Summaries>();
    std::string friends, sent;
    for (int i = 0; i < n; ++i) {
        // Starting at 100 keeps the number three digits long up to 200 entries (100 to 299), so
        // ids sort the same way as text and as numbers.
        std::string id = "f" + std::to_string(100 + i);
        (i % 2 ? sent : friends) += id + ";";
        details->emplace(id, Player("Entry " + std::to_string(i)));
    }
    game().PlayerFriends = friends;
    game().SentRequests = sent;
    game().UsersDetails = details;
    OpenFriends();
    EXPECT_EQ(tab->sizeOfFriends, n);
    // Stops at the first missing row, because the checks further down read the last row and would
    // only add noise.
    for (int r = 0; r < n; ++r) ASSERT_TRUE(FriendRow(r)->activeSelf()) << "row " << r << " of " << n;
    // Friends first, then the pending requests.
    EXPECT_EQ(FriendName(0), "Entry 0");
    // The last row is the last odd entry. With 21 entries, numbered 0 to 20, that is 19, or n - 2;
    // with 200 it is 199, or n - 1.
    EXPECT_EQ(FriendName(n - 1), "Entry " + std::to_string(n % 2 ? n - 2 : n - 1));
    EXPECT_TRUE(tab->PendingNames[n - 1]->gameObject()->activeSelf()) << "the last entry is a pending request";
    // The player drags the list up until the last entry shows.
    auto* view = tab->AlreadyContent->transform()->parent();
    const bool shown_last = DragUntilShown(FriendRow(n - 1), view);
    // Measured after the dragging, so a failure message tells where the row, the view and the
    // content came to rest.
    const auto last = FriendRow(n - 1)->transform()->worldRect(), shown = view->worldRect(),
               content = tab->AlreadyContent->transform()->worldRect();
    EXPECT_TRUE(shown_last) << "the last entry's row is inside the list: row " << last.yMin() << ".." << last.yMax()
                            << ", list " << shown.yMin() << ".." << shown.yMax() << ", content " << content.yMin() << ".."
                            << content.yMax();
}
// One odd and one even count, so both outcomes for the last entry's number are covered.
INSTANTIATE_TEST_SUITE_P(Entries, FriendsListLength, ::testing::Values(21, 200));

// With nobody to look up, the lobby must not be asked at all, and the content falls back to the
// fixed height used for short lists.
TEST_F(FriendsListTest, AnEmptyListShowsTheEmptyIndicator) {
    game().PlayerFriends = "";
    game().SentRequests = "";
    OpenFriends();
    EXPECT_TRUE(Shown(tab->EmptyIndicator.get()));
    EXPECT_TRUE(FriendsAsked().empty());
    EXPECT_EQ(tab->AlreadyContent->transform()->sizeDelta().y, 1900);
}

// An entry count and the content height it should give. Below eight entries the height is a fixed
// 1900: seven would come to 1645 by the per-row sum but still expect 1900, while eight give 8 *
// 235 = 1880, slightly less than the fixed height.
struct ListHeight {
    int entries;
    float height;
};
class ListHeightTest : public SocialScreensTest, public ::testing::WithParamInterface<ListHeight> {};

// Rows of 190 with a spacing of 20: (190 + 20 + 25) per entry from 8 entries.
TEST_P(ListHeightTest, FollowsTheNumberOfEntries) {
    auto details = std::make_shared<Summaries>();
    std::string friends;
    for (int i = 0; i < GetParam().entries; ++i) {
        friends += "p" + std::to_string(i) + ";";
        details->emplace("p" + std::to_string(i), Player("P"));
    }
    game().PlayerFriends = friends;
    game().UsersDetails = details;
    OpenFriends();
    auto* content = tab->AlreadyContent->transform();
    EXPECT_EQ(content->sizeDelta(), (engine::Vector2{1556, GetParam().height}));
    // The starting position is the same for a short list and a long one; only the height depends
    // on the count.
    EXPECT_EQ(content->localPosition().y, -6500);
}
INSTANTIATE_TEST_SUITE_P(Entries, ListHeightTest,
                         ::testing::Values(ListHeight{7, 1900}, ListHeight{8, 1880}, ListHeight{20, 4700},
                                           ListHeight{60, 14100}, ListHeight{200, 47000}));

// The received requests: three requesters, two of them with the same name, one without a name.
class RequestsTest : public SocialScreensTest {
protected:
    void Fill() {
        // Holds a repeated r1, an empty entry and "gone", which is missing from the summaries
        // below. Three rows are expected, and "gone" stays in the record without one.
        game().PendingRequests = "r1;r2;;r3;r1;gone;";
        game().PlayerFriends = "old;";
        OpenFriends();
        // The screen opens on the friends tab, so the requests tab has to be brought up before its
        // rows can be tapped.
        shell->ControlFriendsLayout(false);
        // The summaries are handed over directly, which keeps the cloud's answer and its timing
        // out of these tests.
        requests->GetRequests(Details({{"r1", Player("Sam")}, {"r2", Player("Sam")}, {"r3", Player("")}}));
        run->runner->Step();  // laid out before a finger finds the rows
    }
};

TEST_F(RequestsTest, EachRequesterGetsARowInListOrder) {
    Fill();
    // The nameless requester sits in the third row but is labelled "Player1", so unlike in the
    // friends list the number is not the row's index.
    const std::vector<std::string> names{"Sam", "Sam", "Player1"};
    for (int r = 0; r < 3; ++r) {
        EXPECT_TRUE(RequestRow(r)->activeSelf()) << r;
        EXPECT_EQ(requests->PlayersNames[r]->text(), names[r]);
    }
    EXPECT_FALSE(RequestRow(3)->activeSelf());
    EXPECT_FALSE(RequestRow(4)->activeSelf());
}

// One tap and what it should leave behind. The pending list is written back without repeats and
// empty entries: accepting r2 turns "r1;r2;;r3;r1;gone;" into "r1;r3;gone;" and adds "r2;" to the
// friends. A refusal leaves the friends alone.
struct Answer {
    const char* what;
    int row;
    bool accept;
    std::string call;
    std::string pending_after;
    std::string friends_after;
};
class RequestAnswerTest : public RequestsTest, public ::testing::WithParamInterface<Answer> {};

// The answer goes to the player of the row tapped, also when another requester has the same name
// or the requester has no name.
TEST_P(RequestAnswerTest, GoesToTheRowsRequester) {
    const Answer& a = GetParam();
    Fill();
    auto& buttons = a.accept ? requests->Accept : requests->Refuse;
    Tap(*buttons[a.row]->gameObject());
    EXPECT_EQ(friends.calls, std::vector<std::string>{a.call});
    EXPECT_EQ(game().PendingRequests, a.pending_after);
    EXPECT_EQ(game().PlayerFriends, a.friends_after);
    // The answer is sent and recorded at once, but the row itself stays until its closing has run,
    // hence the wait before the second check.
    EXPECT_TRUE(RequestRow(a.row)->activeSelf());
    run->runner->RunSeconds(0.3);
    EXPECT_FALSE(RequestRow(a.row)->activeSelf());
    // Saved with the profile.
    auto store = platform::KeyValueStore::open(dir / "prefs.db");
    ASSERT_TRUE(store);
    // The file is opened while the game is still running, so the save must already have happened
    // with the answer. The "?" fallback tells a key that was never written from a list that is
    // merely empty.
    EXPECT_EQ((*store)->get_string("PendingRequests", "?"), a.pending_after);
}
INSTANTIATE_TEST_SUITE_P(
    Answers, RequestAnswerTest,
    ::testing::Values(Answer{"AcceptSecondSam", 1, true, "accept_friend_request r2", "r1;r3;gone;", "old;r2;"},
                      Answer{"AcceptFirstSam", 0, true, "accept_friend_request r1", "r2;r3;gone;", "old;r1;"},
                      Answer{"RefuseNameless", 2, false, "refuse_friend_request r3", "r1;r2;gone;", "old;"}),
    [](const auto& info) { return std::string(info.param.what); });

// More requests than the tab was built with: each has its row, the list scrolls to the last one,
// and its Accept answers that requester.
class RequestsListLength : public RequestsTest, public ::testing::WithParamInterface<int> {};

// Works through the whole path for the last row: it must exist, carry the right name, be reachable
// by dragging and answer for its own requester.
TEST_P(RequestsListLength, ShowsEveryRequestAndScrollsToTheLast) {
    const int n = GetParam();
    auto details = std::make_shared<Summaries>();
    std::string pending;
    for (int i = 0; i < n; ++i) {
        std::string id = "q" + std::to_string(100 + i);
        pending += id + ";";
        details->emplace(id, Player("Asker " + std::to_string(i)));
    }
    game().PendingRequests = pending;
    game().PlayerFriends = "";
    OpenFriends();
    shell->ControlFriendsLayout(false);
    requests->GetRequests(details);
    run->runner->Step();
    // Checked before the loop, since RequestRow reaches for children by index and needs them to be
    // there.
    ASSERT_GE(requests->Content->transform()->childCount(), n) << "a row for every request";
    for (int r = 0; r < n; ++r) {
        ASSERT_TRUE(RequestRow(r)->activeSelf()) << "row " << r << " of " << n;
        ASSERT_EQ(requests->PlayersNames[r]->text(), "Asker " + std::to_string(r));
    }
    ASSERT_TRUE(DragUntilShown(RequestRow(n - 1), requests->Content->transform()->parent()))
        << "the last request's row is inside the list";
    run->runner->RunSeconds(1);  // the list comes to rest before the finger
    Tap(*requests->Accept[n - 1]->gameObject());
    // Ids start at 100, so the last of 21 requests is q120 and the last of 200 is q299.
    EXPECT_EQ(friends.calls, std::vector<std::string>{"accept_friend_request q" + std::to_string(100 + n - 1)});
}
INSTANTIATE_TEST_SUITE_P(Entries, RequestsListLength, ::testing::Values(21, 200));

// Rows are reused from one fill to the next. Row 0 has just been closed by its answer and must
// come back at full scale, while the rows still showing from the earlier, longer list must go.
TEST_F(RequestsTest, TheNextFillShowsAnAnsweredRowAtFullSizeAndHidesTheRest) {
    Fill();
    Tap(*requests->Accept[0]->gameObject());
    run->runner->RunSeconds(0.3);
    game().PendingRequests = "r3;";
    requests->GetRequests(Details({{"r3", Player("Ray")}}));
    EXPECT_TRUE(RequestRow(0)->activeSelf());
    EXPECT_FLOAT_EQ(RequestRow(0)->transform()->localScale().x, 1);
    EXPECT_EQ(requests->PlayersNames[0]->text(), "Ray");
    EXPECT_FALSE(RequestRow(1)->activeSelf());
}

TEST_F(SocialScreensTest, SearchShowsOnlyPlayersTheRecordDoesNotKnowYet) {
    // The player's own id must be known, because the search is expected to leave the player out of
    // the results.
    quabon::FirebaseScript::Instance->FirebaseID = "me";
    game().PlayerFriends = "friend;";
    game().PendingRequests = "asker;";
    game().SentRequests = "asked;";
    OpenFriends();
    // Opening the screen may have read from the cloud already; clearing both lists makes index 0
    // the search's own query.
    database->read_paths.clear();
    database->queries.clear();
    // The leading space is dropped before the query is made, so the cloud is asked from "al" on.
    tab->FinishTyping(" al");
    // The cloud is asked for the first names from the typed letters on.
    ASSERT_EQ(database->read_paths, std::vector<std::string>{"users"});
    EXPECT_EQ(database->queries[0].order_by_child, "PlayerName");
    EXPECT_EQ(database->queries[0].start_at, nlohmann::json("al"));
    EXPECT_EQ(database->queries[0].limit, 10u);
    EXPECT_FALSE(database->queries[0].limit_to_last);
    EXPECT_TRUE(Shown(tab->SuggestedFriendsPanel.get()));
    EXPECT_FALSE(Shown(tab->AlreadyFriendsPanel.get()));
    EXPECT_TRUE(Shown(tab->AddText.get()));
    // The first four are the player, a friend, a requester and someone already asked, and Bob does
    // not match the letters. That leaves x1, x3 and x4: upper and lower case are treated alike,
    // and the blanks before "albus" do not count.
    auto users = Details({{"me", Player("Alma")},
                          {"friend", Player("Alf")},
                          {"asker", Player("Alan")},
                          {"asked", Player("Alba")},
                          {"x1", Player("ALBERT")},
                          {"x2", Player("Bob")},
                          {"x3", Player("  albus")},
                          {"x4", Player("Albert")}});
    // Raised by hand in place of waiting for the cloud, so the set of players to filter is known
    // exactly.
    quabon::FirebaseScript::OnUsersToAddIsLoaded.Raise(users);
    run->runner->Step();
    ASSERT_EQ(tab->FullFiltered.size(), 3u);
    for (int r = 0; r < 3; ++r) EXPECT_TRUE(ResultRow(r)->activeSelf()) << r;
    EXPECT_FALSE(ResultRow(3)->activeSelf());
    EXPECT_EQ(tab->SuggestedNames[0]->text(), "ALBERT");
    // Add on the second of two players with the same letters goes to that player.
    EXPECT_EQ(tab->SuggestedNames[2]->text(), "Albert");
    friends.calls.clear();
    // Row 2 of the results is x4, though x1 in row 0 differs from it only in case. The request
    // must therefore follow the row and not look the player up by name.
    Tap(*tab->Add[2]->gameObject());
    EXPECT_EQ(friends.calls, std::vector<std::string>{"send_friend_request x4"});
    // The new id is added to the record straight away, which keeps this player out of a later
    // search.
    EXPECT_EQ(game().SentRequests, "asked;x4;");
    run->runner->RunSeconds(0.3);
    EXPECT_FALSE(ResultRow(2)->activeSelf());
    // An empty text asks nothing and clears the results.
    database->read_paths.clear();
    tab->FinishTyping("");
    EXPECT_TRUE(database->read_paths.empty());
    EXPECT_FALSE(ResultRow(0)->activeSelf());
}

TEST_F(SocialScreensTest, TypingSwapsTheListForTheResultsAndAnEmptyFieldGivesItBack) {
    // With no friends the empty indicator would be on show, so the test can tell that typing hides
    // it and that clearing the field brings it back.
    game().PlayerFriends = "";
    OpenFriends();
    tab->ValueIsChanging("a");
    EXPECT_FALSE(Shown(tab->AlreadyFriendsPanel.get()));
    EXPECT_FALSE(Shown(tab->playText.get()));
    EXPECT_TRUE(Shown(tab->AddText.get()));
    EXPECT_FALSE(Shown(tab->EmptyIndicator.get()));
    tab->ValueIsChanging("");
    EXPECT_TRUE(Shown(tab->AlreadyFriendsPanel.get()));
    EXPECT_TRUE(Shown(tab->playText.get()));
    EXPECT_TRUE(Shown(tab->EmptyIndicator.get()));
}

// A zero event_count means that no event is raised, and an empty shown means the badge stays
// hidden. The event's number is preferred to the record's: one stored request and an event saying
// 2 give "2". From the record alone, "a;b;a;;" counts two different requesters.
struct Badge {
    const char* what;
    std::string pending;
    int event_count;
    std::string shown;
};
class BadgeTest : public SocialScreensTest, public ::testing::WithParamInterface<Badge> {};

TEST_P(BadgeTest, CountsTheReceivedRequests) {
    game().PendingRequests = GetParam().pending;
    OpenFriends();
    // Raised after opening, so it has to replace whatever the badge already took from the record.
    if (GetParam().event_count > 0) quabon::FirebaseScript::OnFriendRequestReceived.Raise(GetParam().event_count);
    EXPECT_EQ(Shown(tab->RequestIndicator.get()), !GetParam().shown.empty());
    if (!GetParam().shown.empty()) { EXPECT_EQ(tab->RequestsCount->text(), GetParam().shown); }
}
INSTANTIATE_TEST_SUITE_P(Requests, BadgeTest,
                         ::testing::Values(Badge{"FromTheEvent", "a;", 2, "2"}, Badge{"FromTheRecord", "a;b;a;;", 0, "2"},
                                           Badge{"NoneHidden", "", 0, ""}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST_F(SocialScreensTest, TheTabStripSwitchesTabsAndBackClosesTheScreen) {
    OpenFriends();
    EXPECT_TRUE(Shown(shell->FriendsPanel.get()));
    EXPECT_FALSE(Shown(shell->RequestsPanel.get()));
    // Go by the effect and not the name: this button leads to the requests, and
    // ShowFriendRequestsBtn leads back to the friends.
    Tap(*shell->ShowAlreadyFriendsBtn->gameObject());
    EXPECT_TRUE(Shown(shell->RequestsPanel.get()));
    EXPECT_FALSE(Shown(shell->FriendsPanel.get()));
    Tap(*shell->ShowFriendRequestsBtn->gameObject());
    EXPECT_TRUE(Shown(shell->FriendsPanel.get()));
    Tap(*shell->BackBtn->gameObject());
    // Closing takes time, so the screen is still there right after the tap, and the bars are
    // checked only once it has gone.
    EXPECT_TRUE(Shown(shell->gameObject()));
    run->runner->RunSeconds(0.3);
    EXPECT_FALSE(Shown(shell->gameObject()));
    EXPECT_TRUE(Shown(menu->NavBar.get()));
    EXPECT_TRUE(Shown(menu->TopBar.get()));
    EXPECT_TRUE(Shown(swiper().gameObject()));
}

TEST_F(SocialScreensTest, TheConnectButtonOpensTheConnectPopupAndTheBackKeyClosesThatFirst) {
    // Neither the online tutorial nor the name prompt covers the page.
    game().OnlineTutorial = true;
    game().PlayerName = "Ann";
    // The online page is opened first, so that the friends screen lies over it as it does when a
    // player gets there.
    Tap(*swiper().OnlineBtn->gameObject());
    run->runner->RunSeconds(0.7);
    OpenFriends();
    ASSERT_TRUE(Shown(shell->ConnectToFacebookBtn->gameObject()));
    Tap(*shell->ConnectToFacebookBtn->gameObject());
    run->runner->RunSeconds(0.3);
    EXPECT_TRUE(Shown(menu->Facebook_Popup.get()));
    EXPECT_FLOAT_EQ(menu->Facebook_Popup->transform()->localScale().x, 1);
    EXPECT_EQ(shell->CoinsTxtFb->text(), std::to_string(game().coinsCount) + "$");
    // The back key closes only what is on top: the first press takes the pop-up and leaves the
    // friends screen, and the second takes the screen.
    BackKey();
    run->runner->RunSeconds(0.3);
    EXPECT_FALSE(Shown(menu->Facebook_Popup.get()));
    EXPECT_TRUE(Shown(shell->gameObject()));
    BackKey();
    run->runner->RunSeconds(0.3);
    EXPECT_FALSE(Shown(shell->gameObject()));
}

TEST_F(SocialScreensTest, ASignedInPlayerSeesNoConnectButton) {
    // Set before the screen opens, so the sign-in is already in place when the button's visibility
    // is checked.
    network.signed_in = true;
    OpenFriends();
    EXPECT_FALSE(Shown(shell->ConnectToFacebookBtn->gameObject()));
}

// The leaderboard.
class LeaderboardTest : public SocialScreensTest {
protected:
    // Hands a ready-made board straight to the screen, so tests of the rows need neither the cloud
    // nor its ordering.
    void Open(const std::shared_ptr<Summaries>& board) {
        menu->LeaderboardScript->gameObject()->SetActive(true);
        menu->LeaderboardScript->FillTheLeaderBoard(board);
    }
    quabon::LeaderBoardScript& screen() { return *menu->LeaderboardScript; }
    engine::GameObject* Row(int i) { return screen().Content->transform()->GetChild(i)->gameObject(); }
};

// The cloud does not answer the board: the loading planets go and the player is told so, in place
// of a loading screen that never ends.
TEST_F(LeaderboardTest, AFailedQueryHidesTheLoadingAndSaysTheBoardCouldNotBeLoaded) {
    // The device counts as online, so the pop-up seen later comes from the failed read and not
    // from a missing connection.
    platform::NetworkStatus::shared().set_offline(false);
    // With no board held from earlier, the tap has to ask the cloud, which the check on read_paths
    // confirms.
    game().Leaderboard = nullptr;
    database->fail_reads = true;
    database->read_paths.clear();
    Tap(*menu->LeaderBoard->gameObject());
    ASSERT_EQ(database->read_paths, std::vector<std::string>{"users"}) << "the board was asked for";
    run->runner->RunSeconds(1);
    EXPECT_FALSE(game().Loader->LoadingPlanets->activeInHierarchy()) << "the loading overlay is gone";
    ASSERT_TRUE(Shown(menu->NoInternetLayer->gameObject()));
    EXPECT_FLOAT_EQ(menu->NoInternetPOPUp->transform()->localScale().x, 1);
    // The failure is reported in the same pop-up that serves for a missing connection, so its
    // visibility alone would prove little; the text tells the cases apart.
    auto message = menu->NoInternetPOPUp->transform()->Find("Message/Text")->gameObject()->GetComponent<ui::Text>();
    EXPECT_EQ(message->text(), "The leaderboard could not be loaded. Please try again later.");
    EXPECT_FALSE(Shown(screen().gameObject()));
}

// The friends' details do not come: the same, for the friends.
TEST_F(FriendsListTest, AFailedDetailsReadHidesTheLoadingAndSaysSo) {
    platform::NetworkStatus::shared().set_offline(false);
    game().PlayerFriends = "amy;";
    game().UsersDetails = nullptr;
    database->fail_reads = true;
    // The read is started directly below, without the screen that would normally show the loading,
    // so the overlay is put up by hand. Otherwise the check that it has gone would pass without
    // testing anything.
    game().Loader->PlayPlanets(true, 0.75f);
    quabon::FirebaseScript::Instance->GetUsersDetails();
    run->runner->RunSeconds(1);
    EXPECT_FALSE(game().Loader->LoadingPlanets->activeInHierarchy());
    ASSERT_TRUE(Shown(menu->NoInternetLayer->gameObject()));
    auto message = menu->NoInternetPOPUp->transform()->Find("Message/Text")->gameObject()->GetComponent<ui::Text>();
    EXPECT_EQ(message->text(), "Your friends could not be loaded. Please try again later.");
}

// The career page's button asks the cloud for the top scores and shows its answer, highest first.
TEST_F(LeaderboardTest, TheCareerButtonShowsTheCloudsTopScores) {
    platform::NetworkStatus::shared().set_offline(false);
    for (auto [id, name, score] : {std::tuple{"lb-low", "Lowe", 800000}, std::tuple{"lb-high", "Hugh", 900000}}) {
        nlohmann::json record{{"PlayerName", name},   {"PlayerCredit", score},  {"PlayerFriends", ""}, {"ImageURL", ""},
                              {"PendingRequests", ""}, {"SentRequests", ""}, {"PhotonID", "p"}};
        std::optional<platform::Status> written;
        // The write finishes later and its callback stores into a local by reference, so the loop
        // waits for the result before that local goes out of scope.
        database->set_value(std::string("users/") + id, record)->then([&](const platform::Status& s) { written = s; });
        ASSERT_TRUE(run->RunUntil([&] { return written.has_value(); }));
        ASSERT_TRUE(written->ok()) << written->error().message;
    }
    database->read_paths.clear();
    database->queries.clear();
    menu->ShowTheLeaderBoard();
    ASSERT_EQ(database->read_paths, std::vector<std::string>{"users"});
    EXPECT_EQ(database->queries[0].order_by_child, "PlayerCredit");
    EXPECT_EQ(database->queries[0].limit, 100u);
    // The query sorts by score in ascending order and keeps the last 100, which are the highest.
    // The screen then has to show them the other way round, with Hugh's 900000 above Lowe's
    // 800000.
    EXPECT_TRUE(database->queries[0].limit_to_last);
    // The answer arrives over later frames, so the test waits for the second row to be filled.
    // This needs the two records written above to be the highest scores in the database.
    ASSERT_TRUE(run->RunUntil([&] { return screen().names[1]->text() == "Lowe"; }));
    EXPECT_TRUE(Shown(screen().gameObject()));
    EXPECT_EQ(screen().names[0]->text(), "Hugh");
    EXPECT_EQ(screen().counts[0]->text(), "900000");
}

TEST_F(LeaderboardTest, RowsFollowTheBoardsOrderWithPicturesAndOpenAfterAPause) {
    quabon::FirebaseScript::Instance->UsersSprites["pic-b"] = Picture("Test/b");
    // Ids sort apart from the scores, so a fill by score or by id shows in the wrong rows.
    auto board = std::make_shared<Summaries>();
    board->emplace("a", Player("Ann", "", 120));
    board->emplace("b", Player("Ben", "pic-b", 4500));
    board->emplace("c", Player("", "", 7));
    Open(board);
    // The rows keep the order of the map, not of the scores: 4500 stands second, below 120. The
    // nameless third player is labelled "player 3", counting from one.
    const std::vector<std::string> names{"Ann", "Ben", "player 3"}, counts{"120", "4500", "7"};
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(Row(i)->activeSelf()) << i;
        EXPECT_EQ(screen().names[i]->text(), names[i]);
        EXPECT_EQ(screen().counts[i]->text(), counts[i]);
    }
    EXPECT_FALSE(Row(3)->activeSelf());
    EXPECT_EQ(screen().images[1]->sprite().name, "Test/b");
    EXPECT_TRUE(screen().masks[1]->gameObject()->activeSelf());
    EXPECT_FALSE(screen().hemlets[1]->gameObject()->activeSelf());
    EXPECT_TRUE(screen().hemlets[0]->gameObject()->activeSelf());
    EXPECT_FALSE(screen().masks[0]->gameObject()->activeSelf());
    // The screen is active from the start but still at scale zero after 0.45 seconds; by 0.8
    // seconds in total it has to be at full size.
    run->runner->RunSeconds(0.45);
    EXPECT_FLOAT_EQ(screen().transform()->localScale().x, 0);
    run->runner->RunSeconds(0.35);
    EXPECT_FLOAT_EQ(screen().transform()->localScale().x, 1);
}

// Whatever score a record can hold stays inside its column.
TEST_F(LeaderboardTest, TheWidestScoresFitTheirColumn) {
    auto board = std::make_shared<Summaries>();
    board->emplace("a", Player("Ann", "", quabon::kMaxPlayerCount));
    // The negative limit has as many digits as the positive one plus a minus sign, so it needs a
    // little more room.
    board->emplace("b", Player("Ben", "", -quabon::kMaxPlayerCount));
    board->emplace("c", Player("Cid", "", 0));
    Open(board);
    for (int i = 0; i < 3; ++i) {
        const ui::Text& count = *screen().counts[i];
        // Compares the width the text asks for with the width of its box, which catches an
        // overflow without looking at pixels.
        EXPECT_LE(count.preferredWidth(), count.transform()->rect().width) << count.text();
    }
}

TEST_F(LeaderboardTest, AnEmptyNameShowsTheRankLabelOfItsRow) {
    // The label is the scene's text, not the row's place.
    auto board = std::make_shared<Summaries>();
    for (int i = 0; i < 3; ++i) board->emplace("p" + std::to_string(i), Player(i == 2 ? "" : "Named"));
    // Row 2 would be "player 3" by its place, so a label of 7 shows which source was used. It has
    // to be changed before the board is filled, because the name is composed then.
    screen().ids[2]->SetText("7");
    Open(board);
    EXPECT_EQ(screen().names[2]->text(), "player 7");
}

// The content has two heights here rather than one that grows by the row: 10 entries still give
// 1900, while 11 already give the same 18000 as a full board of 100.
struct BoardSize {
    int entries;
    float height;
};
class BoardSizeTest : public LeaderboardTest, public ::testing::WithParamInterface<BoardSize> {};

TEST_P(BoardSizeTest, SetsTheContentHeight) {
    auto board = std::make_shared<Summaries>();
    for (int i = 0; i < GetParam().entries; ++i) board->emplace("p" + std::to_string(100 + i), Player("P", "", i));
    Open(board);
    EXPECT_EQ(screen().Content->transform()->sizeDelta(), (engine::Vector2{1556, GetParam().height}));
    EXPECT_EQ(screen().Content->transform()->localPosition().y, -9150);
}
INSTANTIATE_TEST_SUITE_P(Entries, BoardSizeTest,
                         ::testing::Values(BoardSize{10, 1900}, BoardSize{11, 18000}, BoardSize{100, 18000}));

TEST_F(LeaderboardTest, AFullBoardFillsEveryRowAndLeavesItsVisibility) {
    auto board = std::make_shared<Summaries>();
    for (int i = 0; i < 100; ++i) board->emplace("p" + std::to_string(100 + i), Player("P" + std::to_string(i), "", i));
    // Switched off before the fill to see whether a full board touches it. The row gets its text
    // all the same but stays hidden, whereas a shorter board does switch rows on and off.
    Row(50)->SetActive(false);
    Open(board);
    EXPECT_EQ(screen().names[99]->text(), "P99");
    EXPECT_EQ(screen().names[50]->text(), "P50");
    EXPECT_FALSE(Row(50)->activeSelf());
}

TEST_F(LeaderboardTest, BackClosesItAndGivesTheBarsBack) {
    menu->BarStatus(false);
    // An empty board still opens and can be closed like a filled one.
    Open(std::make_shared<Summaries>());
    // The opening starts with a pause at scale zero, so the button can only be tapped after it has
    // run its course.
    run->runner->RunSeconds(1);
    Tap(*screen().BackButton->gameObject());
    run->runner->RunSeconds(0.1);
    EXPECT_TRUE(Shown(screen().gameObject()));
    // Together with the 0.1 seconds before, this bounds the closing: still visible at 0.1, gone by
    // 0.25.
    run->runner->RunSeconds(0.15);
    EXPECT_FALSE(Shown(screen().gameObject()));
    EXPECT_TRUE(Shown(menu->NavBar.get()));
    EXPECT_TRUE(Shown(swiper().gameObject()));
}

}  // namespace
