/*
 * Exercises the folder that holds the program's data, on real files below a temporary directory.
 * Names are tested for staying inside the folder, including through a symbolic link. Whole files
 * are then written, replaced, read and removed, and a write is made to fail through directory
 * permissions to show that the old content survives.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>

#include "platform/files/data_folder.h"
#include "temp_dir.h"

namespace platform {
namespace {

class DataFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto opened = DataFolder::open(dir / "data");
        ASSERT_TRUE(opened.ok());
        folder.emplace(std::move(*opened));
    }
    // Declared before the folder, so the directory outlives the object that works inside it.
    TempDir dir;
    std::optional<DataFolder> folder;
};

TEST_F(DataFolderTest, NamesThatLeaveTheFolderAreRefused) {
    // The link sits inside the folder but points to its parent. The name "outside/x.txt" therefore
    // looks harmless as text and is found out only by following the link.
    std::filesystem::create_symlink(dir.path(), dir / "data" / "outside");
    const char* refused[] = {"../secret.txt", "a/../../secret.txt", "/etc/passwd", "..", ".", "", "outside/x.txt"};
    for (const char* name : refused) {
        EXPECT_FALSE(folder->resolve(name).ok()) << name;
        EXPECT_FALSE(folder->write(name, std::string_view("x")).ok()) << name;
    }
    // A refused write must also leave no file behind in the parent directory.
    EXPECT_FALSE(std::filesystem::exists(dir / "secret.txt"));
    EXPECT_FALSE(std::filesystem::exists(dir / "x.txt"));
    // Dots are allowed as long as the result stays inside: "a/../b.txt" ends at b.txt in the
    // folder.
    const char* accepted[] = {"User.png", "a/b/c.txt", "a/../b.txt", "./c.txt"};
    for (const char* name : accepted) EXPECT_TRUE(folder->resolve(name).ok()) << name;
}

TEST_F(DataFolderTest, WholeFilesAreWrittenReadAndRemoved) {
    // The zero byte in the middle would cut the data short if it were handled as a C string.
    Bytes picture = {0x89, 'P', 'N', 'G', 0, 1, 2, 255};
    EXPECT_FALSE(folder->exists("User.png"));
    ASSERT_TRUE(folder->write("User.png", picture).ok());
    EXPECT_TRUE(folder->exists("User.png"));
    EXPECT_EQ(*folder->read("User.png"), picture);

    ASSERT_TRUE(folder->write("User.png", std::string_view("replaced")).ok());
    EXPECT_EQ(*folder->read_text("User.png"), "replaced");
    // Nothing is left behind by the temporary file of the atomic write.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder->root()), {}), 1);

    ASSERT_TRUE(folder->remove("User.png").ok());
    EXPECT_FALSE(folder->exists("User.png"));
    // Removing a file that is already gone counts as success, whereas reading it is an error.
    EXPECT_TRUE(folder->remove("User.png").ok());
    EXPECT_FALSE(folder->read("User.png").ok());
}

TEST_F(DataFolderTest, AFailedWriteKeepsTheOldFile) {
    ASSERT_TRUE(folder->write("sub/file.txt", std::string_view("old")).ok());
    // Without write permission on the directory no temporary file can be created in it, so the
    // write fails before the old file is touched.
    chmod((folder->root() / "sub").c_str(), 0500);
    // Root ignores permission bits, so the write would succeed and the checks are left out.
    if (geteuid() != 0) {
        EXPECT_FALSE(folder->write("sub/file.txt", std::string_view("new")).ok());
        EXPECT_EQ(*folder->read_text("sub/file.txt"), "old");
    }
    // Gives the permission back, since the temporary directory's contents could not be deleted
    // otherwise.
    chmod((folder->root() / "sub").c_str(), 0700);
}

}  // namespace
}  // namespace platform
