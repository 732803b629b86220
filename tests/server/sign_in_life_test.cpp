// How long the game's cloud sign-in lasts, against quabon-server: each start renews it, so a
// returning player stays signed in; a sign-in the server has ended is let go and the start signs in anew.
#include <gtest/gtest.h>

#include <filesystem>

#include "../app/game_fixture.h"
#include "cloud_client.h"
#include "platform/device/secure_store.h"
#include "server_process.h"
#include "social/firebase_script.h"

namespace {

using quabon::FirebaseScript;

class CloudSignIn : public ::testing::Test {
protected:
    // The game's start on this device, signed in (returning or new); the user id it signed in as.
    std::string Start() {
        setenv("QUABON_SETTING_CLOUD_HOST", server_.url().c_str(), 1);
        GameRun run(dir_.path(), "http://127.0.0.1:9", "server");
        unsetenv("QUABON_SETTING_CLOUD_HOST");
        run.Start();
        EXPECT_TRUE(run.RunUntil([] { return FirebaseScript::IsFirebaseInitialized && FirebaseScript::Instance && !FirebaseScript::Instance->FirebaseID.empty(); }));
        // The start's calls answered.
        run.RunUntil([] { return false; }, 300);
        return FirebaseScript::Instance ? FirebaseScript::Instance->FirebaseID : "";
    }
    // The token the device keeps, read from its secure store.
    std::string KeptToken() {
        for (const auto& entry : std::filesystem::recursive_directory_iterator(dir_.path()))
            if (entry.path().filename() == "secure.json")
                if (auto store = platform::SecureStore::open(entry.path()))
                    return store->get("cloud_remote.token").value_or("");
        return "";
    }
    std::size_t Renewals() const {
        std::string log = server_.Log();
        std::size_t count = 0;
        for (std::size_t at = log.find("/cloud/auth/renew"); at != std::string::npos; at = log.find("/cloud/auth/renew", at + 1)) {
            std::size_t end = log.find('\n', at);
            if (log.substr(at, end - at).find("-> 200") != std::string::npos) ++count;
        }
        return count;
    }

    ServerProcess server_;
    TempDir dir_;
};

TEST_F(CloudSignIn, EachStartRenewsItAndOneTheServerEndedIsReplacedByANewSignIn) {
    const std::string first = Start();
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(Renewals(), 0u) << "a new player's token is new";
    EXPECT_EQ(Start(), first) << "a returning player stays signed in";
    EXPECT_EQ(Renewals(), 1u) << "the returning player's start renewed its token";

    CloudClient device(server_.port());
    device.uid = first;
    device.token = KeptToken();
    ASSERT_EQ(device.Post("/cloud/auth/signout", nlohmann::json::object()).status, 200);
    const std::string next = Start();
    EXPECT_FALSE(next.empty());
    EXPECT_NE(next, first) << "a token the server no longer takes is let go";
    EXPECT_NE(KeptToken(), device.token);
}

}  // namespace
