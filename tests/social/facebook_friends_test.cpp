// The social network's friends answer as the connection parses it, and the map it hands over.
#include <gtest/gtest.h>

#include "social/cloud_services.h"
#include "social/facebook_manager_script.h"

namespace quabon::testing {
namespace {

// A network that answers every graph request at once with one text.
class CannedNetwork final : public services::SocialNetwork {
public:
    // A test sets this before it asks for the friends. graph_request returns a copy in a result
    // that is already completed, so the tests can read the map right after the call without
    // running frames.
    GraphAnswer answer;
    engine::AsyncResultPtr<platform::Result<AccessToken>> log_in(std::string_view, std::string_view) override {
        auto result = engine::make_async_result<platform::Result<AccessToken>>();
        result->complete(AccessToken{"token", "1001"});
        return result;
    }
    bool logged_in() const override { return true; }
    AccessToken current_token() const override { return {"token", "1001"}; }
    engine::AsyncResultPtr<GraphAnswer> graph_request(std::string_view) override {
        auto result = engine::make_async_result<GraphAnswer>();
        result->complete(answer);
        return result;
    }
    engine::AsyncResultPtr<platform::Status> log_out() override {
        auto result = engine::make_async_result<platform::Status>();
        result->complete(platform::Status::success());
        return result;
    }
    std::string graph_base() const override { return "http://graph.test/"; }
};

class FacebookFriends : public ::testing::Test {
protected:
    void SetUp() override { CloudServices::SetSocial(nullptr, &network_); }
    // The network and the friends map are static and outlive a test. The pointer to network_ is
    // withdrawn before that member dies, and the map is emptied so that the next test does not see
    // these friends.
    void TearDown() override {
        CloudServices::SetSocial(nullptr, nullptr);
        FacebookManagerScript::friendsDetails->clear();
    }
    CannedNetwork network_;
};

TEST_F(FacebookFriends, AFriendWithoutANameOrIdLeavesItsPositionEmptyAndACommaStaysInItsName) {
    // Keys are positions in the answer. Entry 1 has an empty name and entry 3 no id, so both are
    // left out, while Cy keeps key 2 and does not move up to 1. A null picture gives an empty
    // link.
    network_.answer.raw = R"({"data": [
        {"id": "11", "name": "Ann, the first", "picture": {"data": {"url": "http://p/11"}}},
        {"id": "12", "name": "", "picture": {"data": {"url": "http://p/12"}}},
        {"id": "13", "name": "Cy", "picture": {"data": null}},
        {"name": "No id"}
    ]})";
    FacebookManagerScript::GetFacebookFriendsDetails();
    const auto& friends = *FacebookManagerScript::friendsDetails;
    ASSERT_EQ(friends.size(), 2u);
    EXPECT_EQ(friends.at(0), (FacebookData{"11", "Ann, the first", "http://p/11"}));
    EXPECT_FALSE(friends.contains(1));
    EXPECT_EQ(friends.at(2), (FacebookData{"13", "Cy", ""}));
}

TEST_F(FacebookFriends, AnErrorKeepsTheEarlierFriendsAndTheHolderSeesTheSameMapRefilled) {
    FacebookManagerScript::FriendsList held;
    FacebookManagerScript::OnFriendsListLoaded.Add(static_cast<const void*>(this), "test",
                                                   [&](FacebookManagerScript::FriendsList f) { held = f; });
    network_.answer.raw = R"({"data": [{"id": "11", "name": "Ann"}]})";
    FacebookManagerScript::GetFacebookFriendsDetails();
    // The handler writes to a local variable and the event is static, so it is removed before the
    // test ends.
    FacebookManagerScript::OnFriendsListLoaded.Remove(static_cast<const void*>(this), "test");
    // Compares the pointers and not the contents, so an equal copy would fail.
    ASSERT_EQ(held, FacebookManagerScript::friendsDetails) << "the map was copied, not handed over";
    // An empty text with an error must leave Ann in the map that the holder already has.
    network_.answer = {"", "the access token is missing or no longer valid"};
    FacebookManagerScript::GetFacebookFriendsDetails();
    ASSERT_EQ(held->size(), 1u);
    EXPECT_EQ(held->begin()->second.name, "Ann");
}

}  // namespace
}  // namespace quabon::testing
