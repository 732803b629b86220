#include <fstream>

#include <gtest/gtest.h>

#include "services/cloud/local_analytics.h"
#include "services/cloud/local_cloud_auth.h"
#include "services/cloud/local_cloud_database.h"
#include "services/cloud/local_cloud_file_store.h"
#include "services/cloud/local_push_messaging.h"
#include "tests/services/cloud_fixture.h"

namespace services::testing {
namespace {

using nlohmann::json;

class LocalCloudDatabaseQueryTest : public CloudFixture {
protected:
    void SetUp() override {
        CloudFixture::SetUp();
        db_ = std::move(*LocalCloudDatabase::open(dir_ / "cloud.db"));
    }
    std::vector<std::string> keys(const ChildQuery& query) {
        auto children = answer(db_->query_children("users", query));
        EXPECT_TRUE(children.ok());
        std::vector<std::string> out;
        if (children.ok())
            for (const auto& [key, value] : *children) out.push_back(key);
        return out;
    }
    std::unique_ptr<LocalCloudDatabase> db_;
};

TEST_F(LocalCloudDatabaseQueryTest, UpdateChangesOnlyTheNamedChildrenAndAllOrNothing) {
    ASSERT_TRUE(answer(db_->set_value("users/u1", json{{"PlayerName", "Ana"}, {"PendingRequests", "b;"}})).ok());
    ASSERT_TRUE(answer(db_->update_children("users/u1", json{{"PlayerName", "Ana2"}, {"coinsCount", 7}})).ok());
    EXPECT_EQ(*answer(db_->get_value("users/u1")),
              json::parse(R"({"PlayerName":"Ana2","PendingRequests":"b;","coinsCount":7})"));
    // One bad member name refuses the whole update.
    EXPECT_FALSE(answer(db_->update_children("users/u1", json{{"PlayerName", "X"}, {"bad.name", 1}})).ok());
    EXPECT_FALSE(answer(db_->update_children("users/u1", json::array({1}))).ok());
    ASSERT_TRUE(answer(db_->update_children("users/u1", json{{"PendingRequests", nullptr}})).ok());
    EXPECT_EQ(*answer(db_->get_value("users/u1")), json::parse(R"({"PlayerName":"Ana2","coinsCount":7})"));
}

TEST_F(LocalCloudDatabaseQueryTest, OrderedQueriesWithLimitsAndStartPoints) {
    ASSERT_TRUE(answer(db_->set_raw_json("users", R"({
        "a": {"PlayerCredit": 5, "PlayerName": "Zed"},
        "b": {"PlayerCredit": 9, "PlayerName": "Ann"},
        "c": {"PlayerCredit": 5, "PlayerName": "Anna"},
        "d": {"PlayerName": "Bob"},
        "e": {"PlayerCredit": 1, "PlayerName": "Andy"}})")).ok());
    EXPECT_EQ(keys({"PlayerCredit", std::nullopt, 0, false}), (std::vector<std::string>{"d", "e", "a", "c", "b"}));
    EXPECT_EQ(keys({"PlayerCredit", std::nullopt, 3, true}), (std::vector<std::string>{"a", "c", "b"}));
    EXPECT_EQ(keys({"PlayerName", json("Ann"), 2, false}), (std::vector<std::string>{"b", "c"}));
    EXPECT_EQ(keys({"PlayerName", json("Zz"), 10, false}), std::vector<std::string>{});
}

TEST_F(CloudFixture, LocalFileStoreKeepsBytesWithinItsLimits) {
    LocalCloudFileStore store(*folder_);
    std::string picture(CloudFileStore::kMaxFileBytes, '\x7f');
    picture[0] = '\0';
    ASSERT_TRUE(answer(store.put_bytes("Image/u1", picture)).ok());
    auto back = answer(store.get_bytes("Image/u1", CloudFileStore::kMaxFileBytes));
    ASSERT_TRUE(back.ok());
    EXPECT_EQ(*back, picture);
    EXPECT_FALSE(answer(store.get_bytes("Image/u1", CloudFileStore::kMaxFileBytes - 1)).ok());
    EXPECT_FALSE(answer(store.put_bytes("Image/u2", picture + "x")).ok());
    EXPECT_FALSE(answer(store.get_bytes("Image/u2", CloudFileStore::kMaxFileBytes)).ok());
    EXPECT_FALSE(answer(store.put_bytes("Image/../x", "a")).ok());
    set_online(false);
    EXPECT_FALSE(answer(store.get_bytes("Image/u1", CloudFileStore::kMaxFileBytes)).ok());
}

TEST_F(CloudFixture, LocalPushTokenIsKeptAndMessagesReachTheHandlers) {
    LocalPushMessaging push(secure());
    std::string token;
    std::vector<std::string> messages;
    push.add_token_handler([&](const std::string& t) { token = t; });
    auto id = push.add_message_handler([&](const PushMessage& m) { messages.push_back(m.data.at("k")); });
    EXPECT_TRUE(token.empty());
    runner_.Step();
    EXPECT_FALSE(token.empty());
    push.deliver({"server", {{"k", "v1"}}});
    runner_.Step();
    push.remove_handler(id);
    push.deliver({"server", {{"k", "v2"}}});
    runner_.Step();
    EXPECT_EQ(messages, std::vector<std::string>{"v1"});
    reopen_secure();
    LocalPushMessaging again(secure());
    std::string second;
    again.add_token_handler([&](const std::string& t) { second = t; });
    runner_.Step();
    EXPECT_EQ(second, token);
}

TEST_F(CloudFixture, LocalAnalyticsKeepsEachEventWithItsParametersInOrder) {
    LocalAnalytics analytics(dir_ / "analytics.jsonl");
    analytics.log_event({"finish_career_level", {{"Mode", "Career"}}, {{"Level_ID", 12}}, {}});
    analytics.log_event({"show_rewarded", {}, {}, {{"f", 0.5}}});
    std::ifstream in(dir_ / "analytics.jsonl");
    std::string first, second;
    std::getline(in, first);
    std::getline(in, second);
    EXPECT_EQ(json::parse(first), json::parse(R"({"name":"finish_career_level","strings":[["Mode","Career"]],"ints":[["Level_ID",12]],"floats":[]})"));
    EXPECT_EQ(json::parse(second)["floats"], json::parse(R"([["f",0.5]])"));
}

TEST_F(CloudFixture, LocalLinkTellsACredentialOfAnotherAccountFromOtherFailures) {
    LocalCloudAuth auth(secure());
    SocialCredential fb{"facebook", "token-1", ""};
    EXPECT_EQ(answer(auth.link_with_credential(fb)).outcome, LinkOutcome::Failed);  // nobody signed in
    auto first = answer(auth.sign_in_anonymously());
    ASSERT_TRUE(first.ok());
    EXPECT_EQ(answer(auth.link_with_credential(fb)).outcome, LinkOutcome::Linked);
    EXPECT_EQ(auth.current_user()->uid, first->uid);
    EXPECT_FALSE(auth.current_user()->anonymous);

    auto second = answer(auth.sign_in_anonymously());
    ASSERT_TRUE(second.ok());
    set_online(false);
    EXPECT_EQ(answer(auth.link_with_credential(fb)).outcome, LinkOutcome::Failed);
    set_online(true);
    EXPECT_EQ(answer(auth.link_with_credential(fb)).outcome, LinkOutcome::CredentialInUse);
    EXPECT_EQ(auth.current_user()->uid, second->uid);
    auto back = answer(auth.sign_in_with_credential(fb));
    ASSERT_TRUE(back.ok());
    EXPECT_EQ(back->uid, first->uid);
    EXPECT_EQ(auth.current_user()->uid, first->uid);
}

}  // namespace
}  // namespace services::testing
