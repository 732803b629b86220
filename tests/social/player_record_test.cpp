/*
 * Checks that a player record survives being written to JSON and read back, and that one unusable
 * member makes the reader refuse the whole record. Stored writes a PlayerData to text and parses
 * that text, so each test starts from what the writer really produces. Later tests change or
 * remove members of a default record, which relies on the first test showing that such a record is
 * readable.
 */
#include "social/player_record_reader.h"

#include <gtest/gtest.h>

#include "platform/json/json_record.h"

namespace quabon {
namespace {

nlohmann::json Stored(const PlayerData& record) { return nlohmann::json::parse(platform::json::write(record)); }

TEST(PlayerRecordTest, ANewPlayersRecordReadsBackWhole) {
    PlayerData record;
    record.PlayerName = "Ana";
    record.PlayerCredit = -1000;
    record.coinsCount = kMaxPlayerCount;
    record.Current_Level = 1035;
    record.OnlineTutorial = true;
    EXPECT_EQ(ReadPlayerRecord(Stored(record)), record);
    EXPECT_EQ(ReadPlayerRecord(Stored(PlayerData{})), PlayerData{});
}

// The cases sit on both sides of the limits: PlayerXP takes 1000000000 while coinsCount refuses
// 1000000001, and PlayerCredit goes down to -1000000000. A coinsCount of "-1" is refused but "-0"
// passes, since its value is zero. One leading sign is accepted, two are not.
TEST(PlayerRecordTest, MembersAreReadByTheirText) {
    struct Case {
        const char* key;
        nlohmann::json stored;
        bool readable;
    } cases[] = {
        {"coinsCount", "120", true},          {"coinsCount", 2147483647, false},
        {"PlayerCredit", 2147483648LL, false}, {"PlayerCredit", -2147483649LL, false},
        {"coinsCount", "+-4", false},          {"coinsCount", "-+4", false},
        {"coinsCount", "++4", false},          {"coinsCount", "+4", true},
        {"coinsCount", " 4", false},           {"coinsCount", "-1", false},
        {"coinsCount", "-0", true},            {"coinsCount", 1000000001, false},
        {"Current_Level", 0, false},           {"Current_Level", -5, false},
        {"Current_Level", 1, true},            {"DailyChallengeLevelID", 0, false},
        {"CurrentMilestoneIndex", 0, false},   {"PlayerXP", -1, false},
        {"PlayerXP", 1000000000, true},        {"PlayerCredit", -1000000000, true},
        {"PlayerCredit", -1000000001, false},  {"hintsCount", "-100", false},
        {"PlayerCredit", "+-4", false},        {"PlayerCredit", "-4", true},
        {"coinsCount", 1.5, false},            {"coinsCount", "12a", false},
        {"coinsCount", "", false},             {"coinsCount", nlohmann::json::object(), false},
        {"OnlineTutorial", "TRUE", true},      {"OnlineTutorial", "yes", false},
        {"PlayerName", 42, true},              {"PlayerName", nlohmann::json::array(), false},
    };
    // A fresh node for each case means a refusal can come only from the member under c.key.
    for (const Case& c : cases) {
        nlohmann::json node = Stored(PlayerData{});
        node[c.key] = c.stored;
        EXPECT_EQ(ReadPlayerRecord(node).has_value(), c.readable) << c.key << " = " << c.stored.dump();
    }
    // The loop above sees only whether a record was read; this part checks the values the
    // converted members end up with.
    nlohmann::json node = Stored(PlayerData{});
    node["coinsCount"] = "120";
    node["PlayerName"] = 42;
    node["OnlineTutorial"] = "TRUE";
    auto record = ReadPlayerRecord(node);
    ASSERT_TRUE(record);
    EXPECT_EQ(record->coinsCount, 120);
    EXPECT_EQ(record->PlayerName, "42");
    EXPECT_TRUE(record->OnlineTutorial);
}

TEST(PlayerRecordTest, AMissingMemberOrNoRecordGivesNothing) {
    nlohmann::json node = Stored(PlayerData{});
    // One absent member is enough to lose the record; it is not filled in with a default.
    node.erase("NotificationsToken");
    EXPECT_FALSE(ReadPlayerRecord(node));
    EXPECT_FALSE(ReadPlayerRecord(nullptr));
    EXPECT_FALSE(ReadPlayerRecord("text"));
}

}  // namespace
}  // namespace quabon
