/*
 * Drives the home scene's online page through its click handlers and the room signals, then checks
 * the page, the player's balances and the calls that left the game. A match runs in steps:
 * CheckAvailability records a payment, a search starts, OnLoadingOnline takes the stake, and
 * OnMatchingPlayers brings up the matching screen and logs the payment. The fixture puts recorders
 * in place of the multiplayer service and the analytics, so outgoing calls can be compared as
 * plain data. Later tests cover playing with a friend, the name popup and the streak track. Tests
 * start the game first, then set balances and flags directly on the game state.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <string>
#include <vector>

#include "../app/home_fixture.h"
#include "app/ai_opponent_names.h"
#include "app/local_storage_manager.h"
#include "engine/scene_manager.h"
#include "engine/tween/tweens.h"
#include "online/multiplayer_service.h"
#include "online/online_grid_ui_script.h"
#include "online/online_tutorial.h"
#include "online/online_ui_script.h"
#include "online/photon_room.h"
#include "online/round_invitation_script.h"
#include "social/firebase_script.h"
#include "social/cloud_services.h"
#include "tests/services/doubles/recording_multiplayer.h"

namespace {

using quabon::OnlineUIScript;
using Payment = OnlineUIScript::OnlineCardsPayment;
using Level = OnlineUIScript::OnlineLevelType;

// Keeps the events in the order they were logged, so a test can search them, count them, or show
// that none of a kind came.
class RecordingAnalytics final : public services::Analytics {
public:
    // Ignored on purpose: events are recorded whether or not the game turns collection on.
    void set_collection_enabled(bool) override {}
    void log_event(const services::AnalyticsEvent& event) override { events.push_back(event); }
    std::vector<services::AnalyticsEvent> events;
};

// The online page of a returning player at level 40, online, with the multiplayer service and the
// analytics recorded.
class OnlinePageTest : public HomeTest {
protected:
    // Only stores the hook. It captures the fixture and reads the two recorders when it is called,
    // which has to be before the page first uses either service.
    void SetUp() override {
        before_start = [this] {
            quabon::MultiplayerService::Set(&multiplayer);
            using quabon::CloudServices;
            // SetOthers takes all four services together, so the current files, push and
            // notifications are passed back in and only the analytics changes.
            CloudServices::SetOthers(CloudServices::Files(), CloudServices::Push(), &analytics,
                                     CloudServices::Notifications());
        };
    }
    // The recorders belong to this class and are destroyed before the inherited members. The
    // running game is therefore dropped here, while the recorders still exist, and the service
    // pointer is cleared after it.
    void TearDown() override {
        ui.reset();
        run.reset();
        quabon::MultiplayerService::Set(nullptr);
    }
    // The optional callback gets the key-value store, for tests that need saved values in place
    // when the page is built. The network status is shared by the whole process and one test here
    // sets it offline, so each start puts it back online.
    void Start(const std::function<void(platform::KeyValueStore&)>& more = {}) {
        StartAt(40, more);
        platform::NetworkStatus::shared().set_offline(false);
    }
    OnlineUIScript& page() { return *menu->OnlineMain; }
    void Run(double seconds) { run->runner->RunSeconds(seconds); }
    // Counts over the whole run, so a test that wants the effect of one action has to compare with
    // a count taken before it.
    int Played(const std::string& clip) {
        return static_cast<int>(std::count_if(run->audio().events().begin(), run->audio().events().end(),
                                              [&](const auto& e) { return e.clip == clip; }));
    }
    // Matches by prefix because a recorded call carries its arguments after the name, as in
    // "JoinRandomRoom 6 2".
    int Searches() const {
        return static_cast<int>(std::count_if(multiplayer.calls.begin(), multiplayer.calls.end(),
                                              [](const std::string& c) { return c.starts_with("JoinRandomRoom"); }));
    }
    // Sets all three balances at once, so no amount is left over from the start of the game or
    // from an earlier step of the test.
    void Hold(int blue, int purple, int coins) {
        game().blueToken = blue;
        game().purpleToken = purple;
        game().coinsCount = coins;
    }

    services::testing::RecordingMultiplayer multiplayer;
    RecordingAnalytics analytics;
};

// The stake check: a card of the level's colour first, else its coin price, else the refusal.
struct StakeCase {
    const char* what;
    Level level;
    int blue, purple, coins;
    Payment payment;  // Undefined: refused
    // Empty when the stake is refused, since a refusal clears the colour.
    const char* colour;
};

class StakeCheck : public OnlinePageTest, public ::testing::WithParamInterface<StakeCase> {};

TEST_P(StakeCheck, RecordsThePaymentAndTakesNothingYet) {
    const StakeCase& c = GetParam();
    Start();
    Hold(c.blue, c.purple, c.coins);
    game().IsFriend = false;
    page().ChooseTokens->SetActive(true);  // the waiting panel shows over the picker
    game().OnlineLevelLettersCount = 5 + static_cast<int>(c.level);  // as the picker sets it
    // The baseline for the refusal sound, as the clip may have played before the check.
    const int wrong = Played("Wrong");
    page().CheckAvailability(c.level);
    EXPECT_EQ(page().Payment, c.payment);
    EXPECT_EQ(game().onlineLevelType, c.colour);
    EXPECT_EQ(page().LevelType, c.level);
    const bool refused = c.payment == Payment::Undefined;
    EXPECT_EQ(Played("Wrong"), wrong + (refused ? 1 : 0));
    Run(1);  // the card's flight, then the search
    EXPECT_EQ(Searches(), refused ? 0 : 1);
    if (!refused) {
        // The first number is the wheel size, worked out from the level's position counted from
        // Five: Level::Eight is 3, so the call must read "JoinRandomRoom 8 2".
        EXPECT_EQ(multiplayer.calls.back(), "JoinRandomRoom " + std::to_string(5 + static_cast<int>(c.level)) + " 2");
        EXPECT_TRUE(Shown(page().CompetitiveVSRandom.get()));
        EXPECT_FALSE(Shown(page().CompetitiveMainPanel.get()));
    }
    // Holds for both outcomes: after a payment the flying card must be gone again, and after a
    // refusal it must not be showing.
    EXPECT_FALSE(Shown(page().SpentToken->gameObject()));
    // Nothing is taken at the check, and a cancelled search gives nothing back either.
    page().CancelPlayVsRandomOnClick();
    Run(0.5);
    EXPECT_EQ(game().blueToken, c.blue);
    EXPECT_EQ(game().purpleToken, c.purple);
    EXPECT_EQ(game().coinsCount, c.coins);
    EXPECT_TRUE(Shown(page().CompetitiveMainPanel.get()));
}

// Five and Six are blue levels at 30 coins, Seven and Eight purple ones at 60. The pairs 30/29 and
// 60/59 fix each price from both sides. In the last case 59 coins would cover a blue level, so the
// refusal shows that the purple price is the one applied.
INSTANTIATE_TEST_SUITE_P(
    Stakes, StakeCheck,
    ::testing::Values(StakeCase{"blue card", Level::Five, 1, 0, 0, Payment::FreeBlue, "blue"},
                      StakeCase{"30 coins", Level::Six, 0, 0, 30, Payment::PaidBlue, "blue"},
                      StakeCase{"29 coins", Level::Six, 0, 0, 29, Payment::Undefined, ""},
                      StakeCase{"purple card before coins", Level::Seven, 0, 1, 500, Payment::FreePurple, "purple"},
                      StakeCase{"60 coins", Level::Eight, 0, 0, 60, Payment::PaidPurplue, "purple"},
                      StakeCase{"59 coins", Level::Eight, 0, 0, 59, Payment::Undefined, ""},
                      StakeCase{"blue card before coins", Level::Six, 2, 0, 500, Payment::FreeBlue, "blue"},
                      StakeCase{"purple cards pay no blue level", Level::Five, 0, 3, 0, Payment::Undefined, ""},
                      StakeCase{"blue cards pay no purple level", Level::Eight, 5, 0, 59, Payment::Undefined, ""}),
    [](const auto& info) {
        // GoogleTest accepts only letters, digits and underscores in a parameter name, so "30
        // coins" becomes "30_coins". Names must also be unique within the suite, so no two cases
        // may share a description.
        std::string name = info.param.what;
        std::replace(name.begin(), name.end(), ' ', '_');
        return name;
    });

// One blue card pays for Five, but Seven needs a purple card or 60 coins and is refused. Payment
// then still says FreeBlue while the colour is empty, so Payment alone does not tell whether the
// latest check succeeded.
TEST_F(OnlinePageTest, ARefusalKeepsTheEarlierPaymentAndClearsTheColour) {
    Start();
    Hold(1, 0, 0);
    page().CheckAvailability(Level::Five);
    page().CheckAvailability(Level::Seven);
    EXPECT_EQ(page().Payment, Payment::FreeBlue);
    EXPECT_EQ(game().onlineLevelType, "");
}

// The charge when the match is agreed: only a random match this player staked for, whoever sent or
// accepted an invitation before it; never between friends, never below what the player holds.
struct ChargeCase {
    const char* what;
    Level level;
    int blue, purple, coins;
    // In order: whether the stake check runs at all, then the values of IsFriend and Sender at the
    // moment the match is agreed.
    bool check, friends, sender;
    int blue_after, purple_after, coins_after;
};

class ChargeAtAgreement : public OnlinePageTest, public ::testing::WithParamInterface<ChargeCase> {};

TEST_P(ChargeAtAgreement, TakesTheRecordedStakeOnce) {
    const ChargeCase& c = GetParam();
    Start();
    Hold(c.blue, c.purple, c.coins);
    // The check is made as for a random match; the case's own flags are set only afterwards, so
    // they can affect the charge but not the recorded payment.
    game().IsFriend = false;
    if (c.check) page().CheckAvailability(c.level);
    game().IsFriend = c.friends;
    game().Sender = c.sender;
    // No game time passes between the signal and the checks below, so the charge has to happen
    // inside the signal's handler.
    quabon::PhotonRoom::OnLoadingOnline.Raise();
    EXPECT_EQ(game().blueToken, c.blue_after);
    EXPECT_EQ(game().purpleToken, c.purple_after);
    EXPECT_EQ(game().coinsCount, c.coins_after);
}

// With no blue card, "blue coins" pays 100 - 30 = 70 and leaves the purple card alone; "purple
// coins" pays 100 - 60 = 40. "blue card" and "random after an invitation" differ only in Sender
// and both go from 2 cards to 1, so Sender must not decide the charge. "no stake check" has no
// recorded payment and loses nothing.
INSTANTIATE_TEST_SUITE_P(
    Charges, ChargeAtAgreement,
    ::testing::Values(ChargeCase{"blue card", Level::Six, 2, 1, 100, true, false, true, 1, 1, 100},
                      ChargeCase{"blue coins", Level::Five, 0, 1, 100, true, false, true, 0, 1, 70},
                      ChargeCase{"purple card", Level::Seven, 1, 2, 100, true, false, true, 1, 1, 100},
                      ChargeCase{"purple coins", Level::Eight, 1, 0, 100, true, false, true, 1, 0, 40},
                      ChargeCase{"the inviter of a friend", Level::Six, 2, 1, 100, true, true, true, 2, 1, 100},
                      ChargeCase{"the invited friend", Level::Six, 2, 1, 100, true, true, false, 2, 1, 100},
                      ChargeCase{"random after an invitation", Level::Six, 2, 1, 100, true, false, false, 1, 1, 100},
                      ChargeCase{"no stake check", Level::Six, 2, 1, 100, false, false, true, 2, 1, 100}),
    [](const auto& info) {
        std::string name = info.param.what;
        std::replace(name.begin(), name.end(), ' ', '_');
        return name;
    });

// A player who never answered an invitation pays for a random match.
TEST_F(OnlinePageTest, AFreshGamesRandomMatchTakesItsStake) {
    Start();
    Hold(0, 0, 100);
    page().PlayVsRandomOnClick();
    page().CheckAvailability(Level::Five);
    quabon::PhotonRoom::OnLoadingOnline.Raise();
    EXPECT_EQ(game().coinsCount, 70);
}

// An accepted invitation makes that match free; the random match after it pays its stake.
TEST_F(OnlinePageTest, AfterAnAcceptedInvitationARandomMatchTakesItsStake) {
    Start();
    Hold(1, 0, 100);
    // Set to true first, so that finding it false after the tap below proves that accepting the
    // invitation changed it.
    game().Sender = true;
    // A stake put in and a search cancelled: the stake stays recorded on the page.
    page().PlayVsRandomOnClick();
    page().CheckAvailability(Level::Five);
    // Long enough for the card's flight to end and the search to begin, so the cancel interrupts a
    // real search.
    Run(1.5);
    page().CancelPlayVsRandomOnClick();
    // The stored text ends its entry with a semicolon, while the signal carries the bare entry.
    game().ReceivedInvitation = "u1-Ann-blue;";
    quabon::FirebaseScript::OnInvitationReceived.Raise("u1-Ann-blue");
    Run(0.3);
    Tap(*menu->Invitation->GoBtn->gameObject());
    ASSERT_FALSE(game().Sender) << "the invited player";
    // The blue card recorded before the cancelled search is still on the page, so this shows that
    // a friend match does not use up an old stake.
    quabon::PhotonRoom::OnLoadingOnline.Raise();
    EXPECT_EQ(game().blueToken, 1) << "the invited match takes nothing";
    // Back on the page, a random match with a card in the slot.
    page().CancelPlayVsFriendOnClick();
    Run(0.5);
    page().PlayVsRandomOnClick();
    page().CheckAvailability(Level::Five);
    quabon::PhotonRoom::OnLoadingOnline.Raise();
    // The second match pays with the card, 1 to 0, so the coins stay at 100.
    EXPECT_EQ(game().blueToken, 0);
    EXPECT_EQ(game().coinsCount, 100);
}

// A taken room name is drawn again; a room refused for any other reason ends the search on the
// page, which says so, and takes nothing.
TEST_F(OnlinePageTest, ARoomThatCannotBeMadeSaysSoAndGoesBackToThePage) {
    Start();
    Hold(1, 0, 0);
    page().PlayVsRandomOnClick();
    page().CheckAvailability(Level::Five);
    Run(1.5);
    ASSERT_TRUE(Shown(page().CompetitiveVSRandom.get())) << "waiting for an opponent";
    // When no open room is found, the service is asked to create one; the next check relies on
    // that call being the last one recorded.
    multiplayer.FailJoinRandom();
    ASSERT_TRUE(multiplayer.calls.back().starts_with("CreateRoom Room"));
    // Drops the first CreateRoom, so the count of one below proves that exactly one new attempt
    // followed the name clash.
    multiplayer.calls.clear();
    multiplayer.FailCreateRoom(32766, "a room of that name exists");
    ASSERT_EQ(multiplayer.calls.size(), 1u);
    EXPECT_TRUE(multiplayer.calls.back().starts_with("CreateRoom Room")) << "a taken name is drawn again";
    EXPECT_TRUE(Shown(page().CompetitiveVSRandom.get()));
    // A code other than the one for a taken name: the search must stop here and not try again.
    multiplayer.FailCreateRoom(32758, "the room service is full");
    Run(0.5);
    EXPECT_FALSE(Shown(page().CompetitiveVSRandom.get()));
    EXPECT_TRUE(Shown(page().CompetitiveMainPanel.get()));
    ASSERT_TRUE(Shown(menu->NoInternetLayer->gameObject()));
    auto message = menu->NoInternetPOPUp->transform()->Find("Message/Text")->gameObject()->GetComponent<ui::Text>();
    EXPECT_EQ(message->text(), "The match could not be set up. Please try again.");
    Run(11);  // nothing is agreed, so nothing is taken
    EXPECT_EQ(game().blueToken, 1);
    // Passes when no room object exists as well as when one exists but is inactive; the null check
    // comes first so the pointer is never followed when empty.
    EXPECT_FALSE(quabon::PhotonRoom::Instance && quabon::PhotonRoom::Instance->gameObject()->activeSelf())
        << "no computer match follows";
}

// The charge follows the recorded way of paying and does not switch to another. With the card
// gone, the 30 coins are left alone although they equal the blue price. In the second half 30
// coins were recorded but only 20 remain, so nothing is taken and the balance does not fall to
// -10.
TEST_F(OnlinePageTest, TheChargeTakesNothingTheCountNoLongerCovers) {
    Start();
    Hold(1, 0, 30);
    game().Sender = true;
    page().CheckAvailability(Level::Five);
    game().blueToken = 0;  // spent elsewhere before the match was agreed
    quabon::PhotonRoom::OnLoadingOnline.Raise();
    EXPECT_EQ(game().blueToken, 0);
    EXPECT_EQ(game().coinsCount, 30);
    Hold(0, 0, 30);
    page().CheckAvailability(Level::Six);
    game().coinsCount = 20;
    quabon::PhotonRoom::OnLoadingOnline.Raise();
    EXPECT_EQ(game().coinsCount, 20);
}

// The matching screen: the event names the way the match was paid; the computer opponent plays a
// level of the chosen wheel size.
TEST_F(OnlinePageTest, TheComputerMatchPlaysALevelOfTheChosenWheelAndLogsThePayment) {
    Start();
    Hold(1, 0, 0);
    game().IsFriend = false;
    // With no name saved, the matching screen must fall back to "Me".
    game().PlayerName.clear();
    page().CheckAvailability(Level::Six);
    // False means a computer opponent, which is why IsOpponent is expected to be false further
    // down.
    quabon::PhotonRoom::OnMatchingPlayers.Raise(false);
    EXPECT_TRUE(Shown(page().MatchingPlayersScreen.get()));
    EXPECT_EQ(page().PlayerName->text(), "Me");
    EXPECT_EQ(page().opponentName->text(), game().OpponentName);
    EXPECT_FALSE(game().OpponentName.empty());
    EXPECT_EQ(game().OnlineLevelWheel, 6);
    // The computer opponent shows the picture that belongs with its handle, on both screens.
    const auto handle = std::find(quabon::kAIOpponentNames.begin(), quabon::kAIOpponentNames.end(), game().OpponentName);
    ASSERT_NE(handle, quabon::kAIOpponentNames.end());
    char avatar[32];
    // Pictures are numbered from 1 and names from 0, so the first name goes with "AiAvatar001".
    // The order of the name list therefore matters: moving a name changes the picture expected for
    // it.
    std::snprintf(avatar, sizeof avatar, "AiAvatar%03d", static_cast<int>(handle - quabon::kAIOpponentNames.begin()) + 1);
    EXPECT_EQ(page().opponentImg->sprite().name, avatar);
    EXPECT_EQ(game().onlineLevelType, "blue");
    // The board appears some time after the signal, as the second child of GridCanvas. The child
    // count is tested before GetChild(1), and the wait goes on until the letters are filled in,
    // because the checks below read them.
    ASSERT_TRUE(run->RunUntil([] {
        auto grid = engine::GameObject::Find("GridCanvas");
        if (!grid || grid->transform()->childCount() < 2) return false;
        auto board = grid->transform()->GetChild(1)->gameObject()->GetComponent<quabon::OnlineGridUIScript>();
        return board && !board->Characters_Array.empty();
    }));
    auto board = engine::GameObject::Find("GridCanvas")->transform()->GetChild(1)->gameObject()
                     ->GetComponent<quabon::OnlineGridUIScript>();
    // One character for each place on the six-letter wheel that was picked.
    EXPECT_EQ(board->Characters_Array.size(), 6u);
    EXPECT_FALSE(game().IsOpponent);
    EXPECT_EQ(board->opponentImg->sprite().name, avatar);
    const auto logged = std::find_if(analytics.events.begin(), analytics.events.end(),
                                     [](const auto& e) { return e.name.starts_with("play_vs"); });
    ASSERT_NE(logged, analytics.events.end());
    EXPECT_EQ(logged->name, "play_vs_random");
    // A blue card is logged as "Card". Comparing vectors also fixes the order of the pairs, Mode
    // before Payment_Method.
    EXPECT_EQ(logged->strings, (std::vector<std::pair<std::string, std::string>>{{"Mode", "Random"}, {"Payment_Method", "Card"}}));
    EXPECT_TRUE(logged->ints.empty());
}

TEST_F(OnlinePageTest, AFriendMatchLogsItsCoinPaymentAndAnInvitedMatchLogsNothing) {
    Start();
    // Exactly the price of a purple level with no card held, so the recorded payment is coins,
    // which the event reports as "Gems".
    Hold(0, 0, 60);
    game().IsFriend = true;
    game().PlayerName = "Zed";
    page().CheckAvailability(Level::Eight);
    quabon::PhotonRoom::OnMatchingPlayers.Raise(true);
    EXPECT_EQ(page().PlayerName->text(), "Zed");
    EXPECT_EQ(game().OnlineLevelWheel, 8);
    Run(1.6);
    EXPECT_TRUE(game().IsOpponent);
    // Collects all the match events instead of finding the first, so an event logged twice would
    // fail the test.
    std::vector<services::AnalyticsEvent> matches;
    std::copy_if(analytics.events.begin(), analytics.events.end(), std::back_inserter(matches),
                 [](const auto& e) { return e.name.starts_with("play_vs"); });
    ASSERT_EQ(matches.size(), 1u);
    EXPECT_EQ(matches[0].name, "play_vs_friend");
    EXPECT_EQ(matches[0].strings,
              (std::vector<std::pair<std::string, std::string>>{{"Mode", "Friend"}, {"Payment_Method", "Gems"}}));
}

// An accepted invitation enters its match without a stake check: the matching screen runs to its end
// and the match scene is asked for, and no payment is reported.
TEST_F(OnlinePageTest, AMatchEnteredWithoutAStakeCheckLogsNothing) {
    Start();
    game().ReceivedInvitation = "u1-Ann-blue;";
    quabon::FirebaseScript::OnInvitationReceived.Raise("u1-Ann-blue");
    Run(0.3);
    Tap(*menu->Invitation->GoBtn->gameObject());
    ASSERT_TRUE(game().IsFriend);
    // Cleared so that the true value checked at the end can only have been set while the matching
    // screen ran.
    game().IsOpponent = false;
    quabon::PhotonRoom::OnMatchingPlayers.Raise(true);
    EXPECT_TRUE(Shown(page().MatchingPlayersScreen.get()));
    ASSERT_TRUE(run->RunUntil([] { return engine::SceneManager::GetActiveScene().name() == "Online"; }, 600))
        << "the matching screen ran to its end and loaded the match scene";
    EXPECT_TRUE(game().IsOpponent);
    // Checked after the match scene has loaded, so an event logged late in the matching screen
    // would be caught too.
    EXPECT_TRUE(std::none_of(analytics.events.begin(), analytics.events.end(),
                             [](const auto& e) { return e.name.starts_with("play_vs"); }));
}

// Play against a friend: without a friend id the friends panel opens instead of the picker.
struct FriendCase {
    const char* friends;
    bool online;
    // Where the click should lead; exactly one of the three is true in each case.
    bool picker, friends_panel, no_internet;
};

class PlayVsFriend : public OnlinePageTest, public ::testing::WithParamInterface<FriendCase> {};

TEST_P(PlayVsFriend, GoesWhereThePlayerCanPlay) {
    const FriendCase& c = GetParam();
    Start();
    game().PlayerFriends = c.friends;
    // Clears any loaded friend details, leaving the PlayerFriends text as the only friend data set
    // by the test.
    game().UsersDetails.reset();
    // Has to come after Start, which puts the network back online.
    platform::NetworkStatus::shared().set_offline(!c.online);
    page().PlayVsFriendOnClick();
    Run(0.5);
    EXPECT_TRUE(game().IsFriend);
    EXPECT_EQ(Shown(page().ChooseTokens.get()), c.picker) << c.friends;
    EXPECT_EQ(Shown(page().FriendListPanel.get()), c.friends_panel) << c.friends;
    EXPECT_EQ(Shown(page().NoInternetConnection.get()), c.no_internet) << c.friends;
    // Swiping between pages must be locked whichever panel opened.
    EXPECT_FALSE(swiper().CanMove);
}

// ";;;" holds separators but no id and counts as having no friends, so its length or its
// semicolons alone cannot decide. A repeated id still opens the picker. In the last case there is
// a friend to play, but being offline leads to the connection notice instead.
INSTANTIATE_TEST_SUITE_P(Friends, PlayVsFriend,
                         ::testing::Values(FriendCase{"", true, false, true, false},
                                           FriendCase{";;;", true, false, true, false},
                                           FriendCase{"u1;u1;", true, true, false, false},
                                           FriendCase{"u1;", false, false, false, true}));

// The name and picture popup.
TEST_F(OnlinePageTest, TheNamePromptKeepsAnUntouchedNameEmptyAndSavesATypedOne) {
    Start();
    game().PlayerName.clear();
    game().OnlineTutorial = true;
    page().SetPlayerName();
    // Gives the popup time to grow to full size, which the scale check below depends on.
    Run(0.3);
    ASSERT_TRUE(Shown(page().SetNameObj.get()));
    EXPECT_FLOAT_EQ(page().SetNameBG->transform()->localScale().x, 1);
    // The field is empty, so what the player types is the whole name; its placeholder shows the
    // default name.
    EXPECT_EQ(page().input->text(), "");
    ASSERT_TRUE(page().input->placeholder);
    EXPECT_TRUE(page().input->placeholder->enabled());
    EXPECT_EQ(static_cast<ui::Text*>(page().input->placeholder.get())->text(), "Player");
    EXPECT_EQ(page().playerField->text(), "Player");
    // Next without editing: the placeholder is not taken as a name.
    page().nextBtn->onClick().Invoke();
    Run(0.3);
    EXPECT_FALSE(Shown(page().SetNameObj.get()));
    EXPECT_EQ(game().PlayerName, "");
    // The saved value is checked as well as the one in memory: the default name must not reach the
    // store.
    EXPECT_EQ(quabon::LocalStorageManager::GetString("PlayerName"), "");

    page().ShowData();
    Run(0.3);
    page().input->SetText("Zed");
    // The end-of-edit event is raised by hand, because setting the text from code stands in for
    // typing but not for leaving the field.
    page().input->onEndEdit().Invoke("Zed");
    page().nextBtn->onClick().Invoke();
    Run(0.3);
    EXPECT_EQ(game().PlayerName, "Zed");
    EXPECT_EQ(quabon::LocalStorageManager::GetString("PlayerName"), "Zed");
    EXPECT_EQ(page().HelloTxt->text(), "Hello,");
    EXPECT_EQ(page().PlayerNameTxt->text(), "Zed");
    // Later closes without saving.
    page().ShowData();
    Run(0.3);
    // The edit is finished with a new name, so keeping "Zed" shows that Later drops an edit the
    // popup has already been told about.
    page().input->onEndEdit().Invoke("Amy");
    page().laterBtn->onClick().Invoke();
    Run(0.3);
    EXPECT_FALSE(Shown(page().SetNameObj.get()));
    EXPECT_EQ(game().PlayerName, "Zed");
}

// The streak track on the page, drawn when the page is created.
struct TrackCase {
    int streak;
    const char* steps;   // B lit, s not yet
    const char* chests;  // O open, c closed: green, red, blue
};

class PageStreakTrack : public OnlinePageTest, public ::testing::WithParamInterface<TrackCase> {};

TEST_P(PageStreakTrack, DrawsStepsAndChestsAndOpensOnlyAClosedChest) {
    const TrackCase& c = GetParam();
    // The track is drawn while the page is created, so the streak has to be in the store before
    // the game starts.
    Start([&](platform::KeyValueStore& store) { store.set_int("StreakCount", c.streak); });
    const quabon::StreakTrack& track = page().Track;
    std::string steps, chests;
    // Turns the sprites into one letter per step, so a failure shows the whole track at once. A
    // sprite that is neither of the two becomes "?" and cannot match an expected text.
    for (const auto& step : track.steps) steps += step->sprite() == track.big ? "B" : step->sprite() == track.small ? "s" : "?";
    // Each chest image is paired with its own open and closed sprites, so a chest drawn in another
    // chest's colour also comes out as "?".
    const std::array<std::pair<const engine::Ref<ui::Image>*, std::pair<ui::Sprite, ui::Sprite>>, 3> prizes{
        {{&track.prize1, {track.greenOpen, track.greenClose}},
         {&track.prize2, {track.redOpen, track.redClose}},
         {&track.prize3, {track.blueOpen, track.blueClose}}}};
    for (const auto& [image, sprites] : prizes)
        chests += (*image)->sprite() == sprites.first ? "O" : (*image)->sprite() == sprites.second ? "c" : "?";
    EXPECT_EQ(steps, c.steps);
    EXPECT_EQ(chests, c.chests);

    // Must keep the order green, red, blue, because the loop uses the same index to read the
    // letter in chests.
    const std::array<std::pair<engine::Ref<ui::Button>, engine::Ref<engine::GameObject>>, 3> buttons{
        {{page().GreenBtn, page().GreenRwd}, {page().RedBtn, page().RedRwd}, {page().BlueBtn, page().BlueRwd}}};
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        buttons[i].first->onClick().Invoke();
        Run(0.3);
        const bool closed = c.chests[i] == 'c';
        EXPECT_EQ(Shown(page().PrizeObj.get()), closed) << "chest " << i;
        // A chest already open shows no prize panel, so there is nothing to close before the next
        // one.
        if (!closed) continue;
        EXPECT_FLOAT_EQ(buttons[i].second->transform()->localScale().x, 1) << "chest " << i;
        // The navigation bar is hidden while a prize is showing and must return after the exit,
        // before the next chest is pressed.
        EXPECT_FALSE(Shown(menu->NavBar.get()));
        page().ExitBtn->onClick().Invoke();
        Run(0.8);
        EXPECT_FALSE(Shown(page().PrizeObj.get()));
        EXPECT_TRUE(Shown(menu->NavBar.get()));
    }
}

// Nine steps and three chests make a round of 12. A streak of 4 is three lit steps plus the green
// chest. At 12 the steps are blank again and only the blue chest is open; 13 begins the next round
// with one lit step and all chests closed.
INSTANTIATE_TEST_SUITE_P(Streaks, PageStreakTrack,
                         ::testing::Values(TrackCase{0, "sssssssss", "ccc"}, TrackCase{4, "BBBssssss", "Occ"},
                                           TrackCase{12, "sssssssss", "ccO"}, TrackCase{13, "Bssssssss", "ccc"}));

}  // namespace
