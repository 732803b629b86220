/*
 * Writes credentials through one store, checks the mode of the file it leaves, then reads them
 * back through a second store opened on the same path.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "platform/device/secure_store.h"
#include "temp_dir.h"

namespace platform {
namespace {

TEST(SecureStoreTest, CredentialsPersistInAFileOnlyTheUserCanRead) {
    TempDir dir;
    {
        auto store = SecureStore::open(dir / "secure.json");
        ASSERT_TRUE(store.ok());
        ASSERT_TRUE(store->set("AppleUserToken", "token-value").ok());
        ASSERT_TRUE(store->set("AppleUserPassword", "code-value").ok());
        ASSERT_TRUE(store->remove("AppleUserPassword").ok());
    }
    struct stat info {};
    ASSERT_EQ(stat((dir / "secure.json").c_str(), &info), 0);
    // The mask drops the file type bits from st_mode; 0600 leaves read and write to the owner and
    // nothing to group or others.
    EXPECT_EQ(info.st_mode & 0777, 0600);

    auto store = SecureStore::open(dir / "secure.json");
    ASSERT_TRUE(store.ok());
    EXPECT_EQ(store->get("AppleUserToken"), "token-value");
    EXPECT_EQ(store->get("AppleUserPassword"), std::nullopt);
}

}  // namespace
}  // namespace platform
