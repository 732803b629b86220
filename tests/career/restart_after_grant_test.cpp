#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "app/local_storage_manager.h"
#include "reward_popup_fixture.h"

namespace careertest {
namespace {

// A player quits (here: the process is killed) after the reward popup opened and before the next
// level was laid out. The next start must put them on the next level with the coins paid.
TEST_F(RewardPopupTest, AKillAfterTheGrantKeepsTheCoinsAndTheNextLevel) {
    const int coins = gm->coinsCount;
    Shutdown();
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(ready[0]);
        Boot();
        Prepare();
        WinCareerLevel(1);
        while (!shownPopup()) run.Step();
        run.Step();
        const char c = '1';
        if (write(ready[1], &c, 1) != 1) _exit(3);
        // Mid-animation, no tap on Next: wait for the kill.
        for (;;) run.Step();
    }
    close(ready[1]);
    char c = 0;
    const bool opened = read(ready[0], &c, 1) == 1;
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    close(ready[0]);
    ASSERT_TRUE(opened) << "the child never opened the reward popup";
    ASSERT_TRUE(WIFSIGNALED(status));

    Boot();
    Prepare();
    EXPECT_EQ(gm->Current_Level, 2);
    EXPECT_EQ(gm->coinsCount, coins + 5);
    EXPECT_EQ(gm->CollectedStars, 1);
    // Level 1's revealed cells are not carried onto level 2.
    EXPECT_EQ(quabon::LocalStorageManager::GetString("SavedCareer"), "");
    PlayCareer(gm->Current_Level);
    Wait(1.5);
    for (int row = 0; row < board().length; ++row)
        for (int col = 0; col < board().width; ++col)
            if (auto* cell = board().CellAt(row, col); cell && cell->CompareTag("Full")) ADD_FAILURE() << row << "," << col;
}

}  // namespace
}  // namespace careertest
