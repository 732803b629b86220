/*
 * Raises the cloud's invitation events by hand on the home screen and checks what the player then
 * sees and what leaves the device. An entry is put into the game's state and announced through the
 * received event; the popup reacts, and a tap, the back key or the passing of time closes it. The
 * outcome is read from the widgets, the game state, the stored preferences and the calls kept by
 * the recording doubles. Waits are game seconds: 0.3 lets the popup finish opening or closing, and
 * longer ones approach or cross its time-out.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "invitation_home_fixture.h"
#include "online/photon_lobby.h"
#include "platform/storage/key_value_store.h"
#include "rewards/tokens_script_in_main_scene.h"

namespace {

using quabon::FirebaseScript;

class InvitationPopupTest : public InvitationHomeTest {
protected:
    quabon::RoundInvitationScript& popup() { return *menu->Invitation; }
    // The field is filled before the event is raised, so a handler that runs inside Raise already
    // finds it. The field carries a closing ";" and the event does not: an empty entry therefore
    // leaves ";" behind, and a later check for an empty field proves that it was cleared.
    void Receive(const std::string& entry) {
        game().ReceivedInvitation = entry + ";";
        FirebaseScript::OnInvitationReceived.Raise(entry);
    }
    // Only x is read, so this tells how far the panel has grown, with 1 as its full size.
    float PanelScale() { return popup().popup->transform()->localScale().x; }
    // Opens the preferences file anew, so it sees what was written to the store and not the game's
    // copy in memory. A missing key gives "?" and a store that fails to open gives "unreadable",
    // so neither can pass for an expected empty value.
    std::string Stored(const char* key) {
        auto store = platform::KeyValueStore::open(dir / "prefs.db");
        return store ? (*store)->get_string(key, "?") : "unreadable";
    }
    // Keeps the whole text of each call in the order made, so comparing the list checks how many
    // answers went out, to whom and in which order.
    std::vector<std::string> Declines() const {
        std::vector<std::string> out;
        for (const auto& c : friends.calls)
            if (c.starts_with("decline_invitation")) out.push_back(c);
        return out;
    }
};

struct Entry {
    const char* text;
    const char* name;  // empty: the entry opens nothing
    // Both the expected level type and the start of the popup's message: "blue" must show as "blue
    // mode".
    const char* colour;
    friend void PrintTo(const Entry& e, std::ostream* os) { *os << '"' << e.text << '"'; }
};

class InvitationEntries : public InvitationPopupTest, public ::testing::WithParamInterface<Entry> {};

// Only an entry of exactly an id, a name and a level colour opens the popup; anything else shows
// nothing, is let go and gives the bars back.
TEST_P(InvitationEntries, OpenOnlyWhenTheyReadAsIdNameAndColour) {
    const Entry& e = GetParam();
    // Cleared first, so a colour found later can only come from this entry.
    game().onlineLevelType = "";
    Receive(e.text);
    Wait(0.3);
    if (!*e.name) {
        EXPECT_FALSE(Shown(popup().gameObject()));
        EXPECT_EQ(game().onlineLevelType, "");
        EXPECT_EQ(game().ReceivedInvitation, "");
        EXPECT_TRUE(Shown(menu->NavBar.get()));
        // A hidden popup cannot be tapped, so the handler is called directly. It must not join any
        // room, whatever id the refused entry carried.
        popup().GoOnClick();
        Wait(0.3);
        EXPECT_FALSE(std::any_of(multiplayer.calls.begin(), multiplayer.calls.end(),
                                 [](const std::string& c) { return c.starts_with("JoinRoom"); }));
        return;
    }
    EXPECT_TRUE(Shown(popup().gameObject()));
    EXPECT_FLOAT_EQ(PanelScale(), 1);
    EXPECT_EQ(popup().OpponentName->text(), e.name);
    EXPECT_EQ(popup().LevelTypeMsg->text(), std::string(e.colour) + " mode");
    EXPECT_EQ(game().onlineLevelType, e.colour);
    EXPECT_FALSE(Shown(menu->NavBar.get()));
}

// The refused entries each break one part of the form: "u1--blue" has an empty name,
// "u1-Ann-Marie-blue" and "u1-Ann-blue-x" split into four parts, "u1-Ann" has two, and "green" is
// no accepted colour.
INSTANTIATE_TEST_SUITE_P(Entries, InvitationEntries,
                         ::testing::Values(Entry{"u1-Ann-blue", "Ann", "blue"}, Entry{"u2-Bo-purple", "Bo", "purple"},
                                           Entry{"u1--blue", "", ""}, Entry{"u1-Ann-Marie-blue", "", ""}, Entry{"u1-Ann-blue-x", "", ""},
                                           Entry{"u1-Ann-green", "", ""}, Entry{"u1-Ann", "", ""}, Entry{"", "", ""}));

TEST_F(InvitationPopupTest, AMalformedEntryLeavesAnOpenInvitationAsItIs) {
    Receive("u1-Ann-blue");
    Wait(0.3);
    // The extra dash makes four parts, so this entry is refused while Ann's popup is open. Go must
    // still join u1, which shows that the id was kept along with the name and colour.
    Receive("u2-Bo-Ray-purple");
    Wait(0.3);
    EXPECT_TRUE(Shown(popup().gameObject()));
    EXPECT_EQ(popup().OpponentName->text(), "Ann");
    EXPECT_EQ(game().onlineLevelType, "blue");
    Tap(*popup().GoBtn->gameObject());
    EXPECT_TRUE(Asked("JoinRoom u1"));
}

TEST_F(InvitationPopupTest, GoJoinsTheInvitersRoomAndTakesNoCard) {
    // With no card and no coins a price could not be paid quietly: it would have to open the cards
    // popup or change these zeros.
    game().blueToken = 0;
    game().coinsCount = 0;
    // Starts at the opposite value, so the false checked below must come from accepting.
    game().Sender = true;
    Receive("u1-Ann-blue");
    Wait(0.3);
    Tap(*popup().GoBtn->gameObject());
    EXPECT_TRUE(Asked("JoinRoom u1"));
    EXPECT_TRUE(game().IsFriend);
    EXPECT_FALSE(game().Sender);
    Wait(0.3);
    EXPECT_FALSE(Shown(popup().gameObject()));
    EXPECT_GE(Played("PlayerIsWaiting"), 1);
    EXPECT_EQ(game().blueToken, 0);
    EXPECT_EQ(game().coinsCount, 0);
    EXPECT_FALSE(Shown(menu->TokensPopup->gameObject())) << "no card is asked for";
    EXPECT_TRUE(Declines().empty());
}

TEST_F(InvitationPopupTest, ATimeOutForgetsTheInvitationAndWritesNoAnswer) {
    Receive("u1-Ann-blue");
    // Together with the next wait this brackets the time-out: still open at 9.5 seconds, closed by
    // 10.5.
    Wait(9.5);
    EXPECT_TRUE(Shown(popup().gameObject()));
    Wait(1);
    EXPECT_FALSE(Shown(popup().gameObject()));
    EXPECT_EQ(game().ReceivedInvitation, "");
    EXPECT_EQ(Stored("ReceivedInvitation"), "");
    EXPECT_TRUE(Declines().empty());
    EXPECT_TRUE(Shown(menu->NavBar.get()));
}

// The inviter hears "no" once, however often the player declines and whether the time-out follows.
TEST_F(InvitationPopupTest, NotNowWritesTheNoAnswerOnce) {
    Receive("u1-Ann-blue");
    Wait(9.85);  // the time-out comes while the popup closes
    // Three refusals in a row, two taps and the back key, and then the time-out: only the first
    // may send an answer.
    Tap(*popup().NotNow->gameObject());
    Tap(*popup().NotNow->gameObject());
    BackKey();
    Wait(1);
    EXPECT_EQ(Declines(), std::vector<std::string>{"decline_invitation u1"});
    EXPECT_FALSE(Shown(popup().gameObject()));
    EXPECT_EQ(Stored("ReceivedInvitation"), "");
    // The next invitation has its own answer.
    Receive("u2-Bo-purple");
    Wait(0.3);
    Tap(*popup().NotNow->gameObject());
    Wait(0.3);
    // The full list is compared, so a repeated answer to u1 would fail here as well as a missing
    // one to u2.
    EXPECT_EQ(Declines(), (std::vector<std::string>{"decline_invitation u1", "decline_invitation u2"}));
}

TEST_F(InvitationPopupTest, NotNowOverTheWordLengthPickerKeepsTheBarsHidden) {
    // The picker is already open under the popup. Closing the popup normally brings the bars back,
    // but here they belong to a screen that is still covered.
    menu->Token->gameObject()->SetActive(true);
    Receive("u1-Ann-blue");
    Wait(0.3);
    Tap(*popup().NotNow->gameObject());
    Wait(0.3);
    EXPECT_FALSE(Shown(menu->NavBar.get()));
    EXPECT_TRUE(Shown(menu->Token->gameObject()));
}

// The inviter's popup: a "no" answer or a friend who never came opens it and leaves the room; its
// button gives the online page back.
TEST_F(InvitationPopupTest, TheRejectionPopupOpensOnANoAndClosesWithItsButton) {
    auto& rejection = *menu->InvitationRejected;
    game().IsFriend = false;
    auto& room = *quabon::PhotonLobby::Instance->Room;
    // Switched on by hand, so finding it off later proves that the answer ended the search.
    room.SetActive(true);
    FirebaseScript::OnResponseReceived.Raise();
    EXPECT_TRUE(Shown(rejection.gameObject()));
    Wait(0.3);
    EXPECT_FLOAT_EQ(rejection.Popup->transform()->localScale().x, 1);
    EXPECT_FALSE(room.activeSelf()) << "the friend search ends";
    EXPECT_TRUE(Asked("LeaveRoom"));
    EXPECT_TRUE(rejection.Layer);
    // The music may have played before, so only the difference made by the button counts.
    int music = Played("OnlineMainMusic");
    Tap(*rejection.BackBtn->gameObject());
    Wait(0.3);
    EXPECT_FALSE(Shown(rejection.gameObject()));
    EXPECT_EQ(Played("OnlineMainMusic"), music + 1);
}

}  // namespace
