// The server's data folder: its own user's alone, and free of what a killed upload left.
#include <sys/stat.h>

#include <fstream>

#include <gtest/gtest.h>
#include <httplib.h>

#include "tests/server/cloud_client.h"
#include "tests/server/server_process.h"

namespace {

// Keeps only the nine permission bits and drops the file type, so a folder and a file can both be
// compared with plain octal values. When stat fails the result is 0, which equals neither 0700 nor
// 0600, so a missing path fails an expectation instead of passing it.
unsigned ModeOf(const std::filesystem::path& path) {
    struct stat info {};
    if (stat(path.c_str(), &info) != 0) return 0;
    return info.st_mode & 0777;
}

TEST(DataFolder, FoldersAre0700AndFiles0600) {
    ServerProcess server;
    CloudClient player(server.port());
    ASSERT_TRUE(player.SignIn());
    ASSERT_EQ(player.Post("/cloud/db/update", {{"path", "users/" + player.uid}, {"children", {{"PlayerName", "Ann"}}}}).status, 200);
    httplib::Client files("127.0.0.1", server.port());
    auto put = files.Post(("/cloud/files/put?path=Image/" + player.uid).c_str(),
                          httplib::Headers{{"Authorization", "Bearer " + player.token}}, "picture", "application/octet-stream");
    ASSERT_TRUE(put && put->status == 200);
    // A file from before (made by hand, world-readable) is closed up at the next start.
    std::ofstream(server.data_dir() / "note.txt") << "old";
    // The mode is set explicitly because the umask decides what the stream creates. The temporary
    // stream has closed the file by now, and a 0600 found later can only come from the restart.
    chmod((server.data_dir() / "note.txt").c_str(), 0644);
    server.Restart();
    // The recursive iterator yields what lies below its starting folder but not the folder itself,
    // so that one is checked here.
    EXPECT_EQ(ModeOf(server.data_dir()), 0700u);
    int files_seen = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(server.data_dir())) {
        if (entry.is_directory()) {
            EXPECT_EQ(ModeOf(entry.path()), 0700u) << entry.path();
        }
        if (entry.is_regular_file()) {
            EXPECT_EQ(ModeOf(entry.path()), 0600u) << entry.path();
            ++files_seen;
        }
    }
    // Without a count, the loop would also pass on a folder holding no files.
    EXPECT_GT(files_seen, 4);  // the stores, server.json, the picture, the note
    EXPECT_EQ(ModeOf(server.data_dir() / "accounts.db"), 0600u);
    EXPECT_EQ(ModeOf(server.data_dir() / "files" / "Image" / player.uid), 0600u);
}

TEST(DataFolder, AStartRemovesUploadsAKillCutShortAndKeepsThePictures) {
    ServerProcess server;
    CloudClient player(server.port());
    ASSERT_TRUE(player.SignIn());
    httplib::Client files("127.0.0.1", server.port());
    auto put = files.Post(("/cloud/files/put?path=Image/" + player.uid).c_str(),
                          httplib::Headers{{"Authorization", "Bearer " + player.token}}, "picture", "application/octet-stream");
    ASSERT_TRUE(put && put->status == 200);
    // The leftovers are planted while the server is down, so the next start is what has to find
    // them.
    server.Kill();
    auto folder = server.data_dir() / "files" / "Image";
    // Each name begins with the picture's own name and adds ".part4242-0", "-1" or "-2", so a
    // cleanup that matched on the player's id alone would delete the picture too.
    for (int n = 0; n < 3; ++n) std::ofstream(folder / (player.uid + ".part4242-" + std::to_string(n))) << "half";
    server.Restart();
    int parts = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        parts += entry.path().filename().string().find(".part") != std::string::npos;
    EXPECT_EQ(parts, 0);
    auto got = player.Post("/cloud/files/get", {{"path", "Image/" + player.uid}});
    EXPECT_EQ(got.status, 200);
}

}  // namespace
