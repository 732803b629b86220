/*
 * Covers what the invited player sees and sends when a rematch invitation arrives over the result
 * page of a finished friend match. The tests all start from FinishAndInvite, which plays the match
 * to its end and delivers the invitation, and then answer it by a tap, a direct handler call or by
 * letting time pass. They judge the outcome by the messages and calls the service double recorded
 * and by which of the invitation, result page and play-again overlay is active.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "match_fixture.h"
#include "online/round_invitation_script.h"
#include "online/play_online_again.h"

namespace {

// A finished match against a friend (whose room stays for a rematch): the friend's rematch
// invitation comes over the result page.
class RematchInvitationTest : public MatchTest {
protected:
    quabon::RoundInvitationScript& invitation() { return *board().Invitation; }
    void FinishAndInvite() {
        game().IsFriend = true;
        Launch(true, "purple");
        game().OpponentName = "Bo";
        board().FinishGameAfterTimeIsUp();
        runner().RunSeconds(1.2);  // the backdrop fades in before the page
        // Any of the three outcomes will do: the tests only need a result page that the invitation
        // can hide and bring back.
        ASSERT_TRUE(popup().DefeatPopup->activeSelf() || popup().WinPopup->activeSelf() || popup().DrawPopup->activeSelf());
        service.DeliverFromOther("SendInvitaion", {std::string("their-cloud-id")});
        runner().RunSeconds(0.5);
    }
    std::vector<engine::GameObject*> ResultPages() {
        return {popup().WinPopup.get(), popup().DrawPopup.get(), popup().DefeatPopup.get()};
    }
    // Checks activeInHierarchy, so a page that is itself active still counts as hidden when a
    // parent is switched off.
    bool ResultPageShown() {
        for (auto* page : ResultPages())
            if (page->activeInHierarchy()) return true;
        return false;
    }
    // A press and release over the object's centre, through the event system.
    void Tap(const engine::GameObject& object) {
        auto p = object.transform()->position();
        auto at = ui::Screen::CanvasToScreen({p.x, p.y});
        ui::Input::QueuePointer(1, ui::PointerPhase::Down, at);
        // Stepping between the two events lets the press be handled before the release is queued.
        runner().Step();
        ui::Input::QueuePointer(1, ui::PointerPhase::Up, at);
        runner().Step();
    }
    // Counts every play since the log began, so a caller compares against a count taken
    // beforehand.
    int Played(const std::string& clip) {
        int n = 0;
        for (const auto& e : effectsPlayed()) n += e == clip;
        return n;
    }
};

TEST_F(RematchInvitationTest, ShowsTheOpponentAndTheMatchColourOverTheHiddenResultPage) {
    FinishAndInvite();
    EXPECT_TRUE(invitation().gameObject()->activeInHierarchy());
    // Child 0 is the panel that scales; 1 means its opening has ended within the half second
    // FinishAndInvite waits.
    EXPECT_FLOAT_EQ(invitation().transform()->GetChild(0)->localScale().x, 1);
    EXPECT_EQ(invitation().OpponentName->text(), "Bo");
    EXPECT_EQ(invitation().LevelTypeMsg->text(), "purple mode");
    EXPECT_FALSE(ResultPageShown());
}

TEST_F(RematchInvitationTest, NotNowSendsRejectOnceAndShowsTheResultPageAgain) {
    FinishAndInvite();
    Tap(*invitation().NotNow->gameObject());
    // The second tap lands while the panel is closing and must not send another Reject.
    Tap(*invitation().NotNow->gameObject());
    // The panel scales out before the invitation goes.
    ASSERT_TRUE(invitation().gameObject()->activeInHierarchy());
    const float scale = invitation().transform()->GetChild(0)->localScale().x;
    EXPECT_GT(scale, 0);
    EXPECT_LT(scale, 1);
    runner().RunSeconds(0.7);
    EXPECT_EQ(Sent("Reject").size(), 1u);
    EXPECT_FALSE(invitation().gameObject()->activeInHierarchy());
    EXPECT_TRUE(ResultPageShown());
    EXPECT_TRUE(Sent("Rematch").empty());
}

TEST_F(RematchInvitationTest, ATimeOutShowsTheResultPageAgainWithoutAnAnswer) {
    FinishAndInvite();
    // With the 0.5 s already run in FinishAndInvite, the invitation has had 10.5 s to expire.
    runner().RunSeconds(10);
    EXPECT_FALSE(invitation().gameObject()->activeInHierarchy());
    EXPECT_TRUE(ResultPageShown());
    EXPECT_TRUE(Sent("Reject").empty());
    EXPECT_NE(std::find(service.calls.begin(), service.calls.end(), "LeaveRoom"), service.calls.end()) << "the player leaves the room";
}

TEST_F(RematchInvitationTest, GoAsksForTheRematchLevelAndHidesTheResultPopup) {
    FinishAndInvite();
    invitation().GoOnClick();
    // No frame has run since the call, so the request must go out within GoOnClick itself.
    EXPECT_EQ(Sent("Rematch").size(), 1u);
    EXPECT_TRUE(game().IsFriend);
    EXPECT_FALSE(game().Sender);
    EXPECT_TRUE(invitation().PlayAgain->gameObject()->activeSelf());
    EXPECT_FALSE(popup().gameObject()->activeSelf());
    runner().RunSeconds(0.3);
    EXPECT_FALSE(invitation().gameObject()->activeInHierarchy());
}

TEST_F(RematchInvitationTest, GoAfterTheInviterLeftPlaysWrongAndWaits) {
    FinishAndInvite();
    service.OtherLeaves();
    int wrong = Played("Wrong");
    invitation().GoOnClick();
    runner().RunSeconds(0.3);
    EXPECT_EQ(Played("Wrong"), wrong + 1);
    EXPECT_TRUE(Sent("Rematch").empty());
    EXPECT_TRUE(invitation().gameObject()->activeInHierarchy()) << "it stays until Not now or the time-out";
    // Only about 1.1 s pass from the invitation to the last check, so the page returns because of
    // this answer and not the time-out.
    invitation().NotNowOnClick();
    runner().RunSeconds(0.3);
    EXPECT_TRUE(ResultPageShown());
}

}  // namespace
