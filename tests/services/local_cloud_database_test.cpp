/*
 * Runs the local cloud database against a real file in the test's folder and checks how its tree
 * of JSON values behaves under writes, removals, refusals, lost network and listeners. The read
 * and write helpers each step one frame to collect their answer, and the same step gives listeners
 * their chance to be called.
 */
#include "services/cloud/local_cloud_database.h"

#include <gtest/gtest.h>

#include "tests/services/cloud_fixture.h"

namespace services::testing {
namespace {

using nlohmann::json;

class LocalCloudDatabaseTest : public CloudFixture {
protected:
    void SetUp() override {
        // Must come first: it sets dir_, where reopen() puts the database file.
        CloudFixture::SetUp();
        reopen();
    }
    void reopen() {
        // Without this reset, the assignment would open the file a second time before destroying
        // the first database.
        db_.reset();
        db_ = std::move(*LocalCloudDatabase::open(dir_ / "cloud.db"));
    }
    json read(const std::string& path) {
        auto value = answer(db_->get_value(path));
        EXPECT_TRUE(value.ok()) << value.error().message;
        // A failed read is already reported above; the placeholder string lets the test go on
        // without dereferencing an error.
        return value.ok() ? *value : json("unreadable");
    }
    void write(const std::string& path, const std::string& text) {
        auto status = answer(db_->set_raw_json(path, text));
        // ASSERT returns only from this helper, so the calling test still runs on after a failed
        // write.
        ASSERT_TRUE(status.ok()) << status.error().message;
    }

    std::unique_ptr<LocalCloudDatabase> db_;
};

TEST_F(LocalCloudDatabaseTest, RawWriteReplacesTheWholeNodeAndSurvivesARestart) {
    write("users/u1", R"({"PlayerName":"Ana","coinsCount":50,"OnlineTutorial":false,"Extra":{"a":1.5}})");
    write("users/u2", R"({"PlayerName":"Bo"})");
    EXPECT_EQ(read("users/u1"), json::parse(R"({"PlayerName":"Ana","coinsCount":50,"OnlineTutorial":false,"Extra":{"a":1.5}})"));

    // OnlineTutorial and Extra are left out this time, so they must be gone, not merged with the
    // new values.
    write("users/u1", R"({"PlayerName":"Ana","coinsCount":51})");
    reopen();
    EXPECT_EQ(read("users/u1"), json::parse(R"({"PlayerName":"Ana","coinsCount":51})"));
    EXPECT_EQ(read("users/u1/coinsCount"), json(51));
    EXPECT_EQ(read("users"), json::parse(R"({"u1":{"PlayerName":"Ana","coinsCount":51},"u2":{"PlayerName":"Bo"}})"));
}

TEST_F(LocalCloudDatabaseTest, WritingBelowALeafOrALeafOverANodeReplacesIt) {
    // The body is JSON text, so a string value carries its own quotes inside the raw literal.
    write("users/u1/PlayerFriends", R"("a;b;")");
    // PlayerFriends holds a string at this point; writing x below it turns it into an object and
    // drops the string.
    write("users/u1/PlayerFriends/x", "1");
    EXPECT_EQ(read("users/u1"), json::parse(R"({"PlayerFriends":{"x":1}})"));
    write("users/u1", R"("plain")");
    EXPECT_EQ(read("users/u1"), json("plain"));
    EXPECT_TRUE(read("users/u1/PlayerFriends").is_null());
}

TEST_F(LocalCloudDatabaseTest, RemoveTakesOnlyItsOwnSubtree) {
    // Neighbours whose names share a prefix, or differ only where a LIKE pattern would match "_".
    write("users/ab", R"({"k":1})");
    write("users/abc", R"({"k":2})");
    write("users/a_b", R"({"k":3})");
    write("users/axb", R"({"k":4})");
    ASSERT_TRUE(answer(db_->remove("users/ab")).ok());
    ASSERT_TRUE(answer(db_->remove("users/a_b")).ok());
    EXPECT_EQ(read("users"), json::parse(R"({"abc":{"k":2},"axb":{"k":4}})"));
    EXPECT_TRUE(read("users/ab").is_null());
    // An empty object leaves no node behind: the path then reads as null, as after a removal.
    write("users/abc", "{}");
    EXPECT_TRUE(read("users/abc").is_null());
}

TEST_F(LocalCloudDatabaseTest, RefusedWritesLeaveTheTreeAsItWas) {
    write("users/u1", R"({"PlayerName":"Ana"})");
    struct Case {
        const char* path;
        const char* body;
    };
    // The first two cases have a bad path, the next four a bad key inside the body, and the last
    // two broken or empty JSON. In {"ok":1,"bad.key":2} the good key comes first, so a write
    // carried out key by key would leave "ok" behind.
    for (const Case& c : {Case{"users/../u1", R"({"PlayerName":"Eve"})"}, Case{"users//u1", "1"},
                          Case{"users/u1", R"({"../u2":{"x":1}})"}, Case{"users/u1", R"({"a/b":1})"},
                          Case{"users/u1", R"({"":1})"}, Case{"users/u1", R"({"ok":1,"bad.key":2})"},
                          Case{"users/u1", R"({"PlayerName":)"}, Case{"users/u1", ""}}) {
        EXPECT_FALSE(answer(db_->set_raw_json(c.path, c.body)).ok()) << c.path << " " << c.body;
    }
    EXPECT_FALSE(answer(db_->remove("users/u1/..")).ok());
    EXPECT_FALSE(answer(db_->get_value("users/u1/../u2")).ok());
    // Reading from the parent also shows that no refused write landed in a neighbour such as u2.
    EXPECT_EQ(read("users"), json::parse(R"({"u1":{"PlayerName":"Ana"}})"));
}

TEST_F(LocalCloudDatabaseTest, EveryCallFailsOfflineAndWritesNothing) {
    write("users/u1", R"({"coinsCount":1})");
    set_online(false);
    EXPECT_FALSE(answer(db_->get_value("users/u1")).ok());
    EXPECT_FALSE(answer(db_->set_raw_json("users/u1", R"({"coinsCount":2})")).ok());
    EXPECT_FALSE(answer(db_->remove("users/u1")).ok());
    set_online(true);
    // Still 1: neither the refused write of 2 nor the refused removal took effect later.
    EXPECT_EQ(read("users/u1"), json::parse(R"({"coinsCount":1})"));
}

TEST_F(LocalCloudDatabaseTest, ListenersHearTheValueAtStartAndAfterChangesAtOrBelowTheirPath) {
    std::vector<json> heard;
    auto id = db_->add_value_listener("users/u1/PendingRequests", [&](const CloudDatabase::ValueResult& value) {
        ASSERT_TRUE(value.ok());
        heard.push_back(*value);
    });
    // Zero is the id of a refused listener, as the bad path at the end shows.
    ASSERT_NE(id, 0u);
    EXPECT_TRUE(heard.empty()) << "called inside the call";
    // Brings the starting value, null because nothing is stored yet, before the first write can
    // change it.
    runner_.Step();
    // This write is above the listener's path but changes the value there; the next one, under u2,
    // must not be heard.
    write("users/u1", R"({"PendingRequests":"a;"})");
    write("users/u2", R"({"PendingRequests":"z;"})");
    write("users/u1/PendingRequests", R"("a;b;")");
    // The listener refers to the local vector, while db_ outlives the test body, so it has to be
    // removed before the test returns.
    db_->remove_value_listener(id);
    write("users/u1/PendingRequests", R"("c;")");
    // One more frame, so that a late call for "c;" would still be caught.
    runner_.Step();
    EXPECT_EQ(heard, (std::vector<json>{nullptr, "a;", "a;b;"}));
    EXPECT_EQ(db_->add_value_listener("users/../x", [](const auto&) {}), 0u);
}

}  // namespace
}  // namespace services::testing
