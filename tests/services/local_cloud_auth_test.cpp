/*
 * Checks that the local sign-in keeps its user in the secure store, and that failed calls leave
 * that user alone. A restart is played by reopening the store from its file and building a new
 * auth over it.
 */
#include "services/cloud/local_cloud_auth.h"

#include "tests/services/cloud_fixture.h"

namespace services::testing {
namespace {

using LocalCloudAuthTest = CloudFixture;

TEST_F(LocalCloudAuthTest, AnonymousSignInMakesANewUserThatSurvivesARestart) {
    LocalCloudAuth auth(secure());
    EXPECT_FALSE(auth.current_user());
    EXPECT_EQ(answer(auth.check_and_fix_dependencies()), DependencyStatus::Available);

    auto first = answer(auth.sign_in_anonymously());
    ASSERT_TRUE(first.ok()) << first.error().message;
    EXPECT_EQ(first->uid.size(), 28u);
    EXPECT_TRUE(first->anonymous);

    // The second auth starts from a store read again from disk, so an equal uid shows that the
    // sign-in was written out.
    reopen_secure();
    LocalCloudAuth restarted(secure());
    ASSERT_TRUE(restarted.current_user());
    EXPECT_EQ(restarted.current_user()->uid, first->uid);

    ASSERT_TRUE(answer(restarted.delete_user()).ok());
    EXPECT_FALSE(restarted.current_user());
    // Reopening once more shows that the deletion reached the file too, not just the object in
    // memory.
    reopen_secure();
    LocalCloudAuth after_delete(secure());
    EXPECT_FALSE(after_delete.current_user());

    auto second = answer(after_delete.sign_in_anonymously());
    ASSERT_TRUE(second.ok());
    EXPECT_NE(second->uid, first->uid);
}

TEST_F(LocalCloudAuthTest, OfflineSignInAndDeletionFailAndChangeNothing) {
    LocalCloudAuth auth(secure());
    set_online(false);
    EXPECT_FALSE(answer(auth.sign_in_anonymously()).ok());
    EXPECT_FALSE(auth.current_user());

    // Deletion needs a user to act on, so the network comes back for the sign-in and goes down
    // again after it.
    set_online(true);
    auto user = answer(auth.sign_in_anonymously());
    ASSERT_TRUE(user.ok());
    set_online(false);
    EXPECT_FALSE(answer(auth.delete_user()).ok());
    ASSERT_TRUE(auth.current_user());
    EXPECT_EQ(auth.current_user()->uid, user->uid);
}

TEST_F(LocalCloudAuthTest, DeletingWithNobodySignedInFails) {
    // The fixture has forced the network up, so being offline cannot be the cause of this failure.
    LocalCloudAuth auth(secure());
    EXPECT_FALSE(answer(auth.delete_user()).ok());
}

}  // namespace
}  // namespace services::testing
