// The server keeps only records the game can read: every number a player may write is one the
// game's reader takes back, and every number the reader refuses is refused at the write.
#include <gtest/gtest.h>

#include "platform/json/json_record.h"
#include "services/cloud/player_record_fields.h"
#include "social/player_record_reader.h"
#include "tests/server/cloud_client.h"
#include "tests/server/server_process.h"

namespace {

using nlohmann::json;

TEST(RecordRules, TheServerTakesANumberExactlyWhenTheGamesReaderDoes) {
    ServerProcess server;
    CloudClient player(server.port());
    ASSERT_TRUE(player.SignIn());
    const std::string record = "users/" + player.uid;
    // A whole new player's record, as the game writes it.
    ASSERT_EQ(player.Post("/cloud/db/set", {{"path", record}, {"raw", platform::json::write(quabon::PlayerData{})}}).status, 200);
    int checked = 0;
    for (const services::RecordField& field : services::kPlayerRecordFields) {
        if (field.kind != services::RecordKind::Int) continue;
        for (long long value : {static_cast<long long>(field.min) - 1, static_cast<long long>(field.min),
                                static_cast<long long>(field.max), static_cast<long long>(field.max) + 1, 2147483647LL, -5LL}) {
            std::string name(field.name);
            if (name == "PlayerCredit") continue;  // its changes follow play, checked on their own
            json candidate = json::parse(platform::json::write(quabon::PlayerData{}));
            candidate[name] = value;
            bool readable = quabon::ReadPlayerRecord(candidate).has_value();
            auto written = player.Post("/cloud/db/update", {{"path", record}, {"children", {{name, value}}}});
            EXPECT_EQ(written.status == 200, readable) << name << " = " << value << ": " << written.body.dump();
            auto stored = player.Post("/cloud/db/get", {{"path", record}});
            ASSERT_EQ(stored.status, 200);
            EXPECT_TRUE(quabon::ReadPlayerRecord(stored.body["value"]).has_value()) << "after " << name << " = " << value;
            ++checked;
        }
    }
    EXPECT_GT(checked, 0);
}

// A score moves only as play moves it: up, by at most one match's points per write.
TEST(RecordRules, APlayerCreditNoPlayCouldEarnIsRefused) {
    ServerProcess server;
    CloudClient player(server.port());
    ASSERT_TRUE(player.SignIn());
    const std::string record = "users/" + player.uid;
    ASSERT_EQ(player.Post("/cloud/db/set", {{"path", record}, {"raw", platform::json::write(quabon::PlayerData{})}}).status, 200);
    const int most = services::kMostCreditOneMatchPays;
    struct Step {
        json credit;
        bool taken;
    } steps[] = {{2147483647, false}, {most + 1, false}, {most, true}, {most, true}, {most - 1, false}, {2 * most, true}, {0, false}};
    for (const Step& step : steps) {
        auto written = player.Post("/cloud/db/update", {{"path", record}, {"children", {{"PlayerCredit", step.credit}}}});
        EXPECT_EQ(written.status == 200, step.taken) << step.credit << ": " << written.body.dump();
    }
    // The whole-record write and the single field go by the same rule.
    json whole = json::parse(platform::json::write(quabon::PlayerData{}));
    whole["PlayerCredit"] = 2147483647;
    EXPECT_EQ(player.Post("/cloud/db/set", {{"path", record}, {"raw", whole.dump()}}).status, 400);
    EXPECT_EQ(player.Post("/cloud/db/set", {{"path", record + "/PlayerCredit"}, {"value", 3 * most}}).status, 200);
    auto stored = player.Post("/cloud/db/get", {{"path", record + "/PlayerCredit"}});
    EXPECT_EQ(stored.body["value"], 3 * most);
}

}  // namespace
