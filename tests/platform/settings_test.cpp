/*
 * Covers reading settings with their overrides and secrets, keeping secret values out of the log,
 * and finding the data and assets folders. Settings take the environment as a lookup function, so
 * those tests pass their own and don't touch the process environment. The folder test does change
 * real variables, and so has to put XDG_DATA_HOME back.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "platform/config/paths.h"
#include "platform/config/settings.h"
#include "platform/log/log_setup.h"
#include "temp_dir.h"

namespace platform {
namespace {

// Answers that no variable is set, so overrides on the machine running the tests can't change the
// result.
Settings::EnvLookup no_env = [](const std::string&) { return std::optional<std::string>(); };

TEST(SettingsTest, ShippedSettingsHoldEveryNamedValueAndMarkTheSecrets) {
    auto settings = Settings::load(assets_dir() / "settings.json", no_env);
    ASSERT_TRUE(settings.ok()) << settings.error().message;
    for (auto key : {setting::remote_settings_host, setting::level_generator_host, setting::dictionary_host,
                     setting::translation_host, setting::social_graph_base, setting::terms_url, setting::privacy_url,
                     setting::store_listing_url, setting::http_connect_timeout_ms, setting::http_total_timeout_ms}) {
        EXPECT_TRUE(settings->has(key)) << key;
        EXPECT_FALSE(settings->is_secret(key)) << key;
    }
    for (auto key : {setting::level_generator_token, setting::dictionary_api_key, setting::translation_api_key,
                     setting::ads_app_id, setting::ads_banner_id, setting::ads_interstitial_id, setting::ads_rewarded_id,
                     setting::ads_open_ad_id}) {
        EXPECT_TRUE(settings->is_secret(key)) << key;
        // describe() gives this fixed text in place of a secret's value.
        EXPECT_EQ(settings->describe(key), "(secret)");
    }
    // Comparing lengths only means that a failure prints two numbers and not the secret.
    EXPECT_EQ(settings->string(setting::level_generator_token).size(), 64u);
    EXPECT_EQ(settings->string(setting::dictionary_api_key).size(), 49u);
    EXPECT_EQ(settings->string(setting::translation_api_key).size(), 39u);
}

TEST(SettingsTest, EnvironmentOverridesAndTypedReads) {
    auto env = [](const std::string& name) -> std::optional<std::string> {
        // The variable's name is the key in capitals after a prefix: dictionary_host becomes
        // QUABON_SETTING_DICTIONARY_HOST, and its value wins over the one in the JSON.
        if (name == "QUABON_SETTING_DICTIONARY_HOST") return "http://127.0.0.1:9";
        return std::nullopt;
    };
    auto settings = Settings::parse(R"({"dictionary_host": "https://x", "timeout": 250, "ratio": 0.5, "bad": "12a"})", env);
    ASSERT_TRUE(settings.ok());
    EXPECT_EQ(settings->string("dictionary_host"), "http://127.0.0.1:9");
    EXPECT_EQ(settings->integer("timeout"), 250);
    EXPECT_EQ(settings->number("ratio"), 0.5);
    // "12a" starts with a number but isn't one as a whole, so the given default comes back, not
    // 12.
    EXPECT_EQ(settings->integer("bad", 7), 7);
    EXPECT_EQ(settings->integer("missing", 3), 3);
    EXPECT_EQ(settings->string("missing", "d"), "d");
    // The top level has to be an object, and an entry marked secret needs a value.
    EXPECT_FALSE(Settings::parse("[1]", no_env).ok());
    EXPECT_FALSE(Settings::parse(R"({"a": {"secret": true}})", no_env).ok());
}

TEST(SettingsTest, SecretsNeverReachTheLogFile) {
    auto settings = Settings::parse(R"({"key": {"value": "s3cr+t", "secret": true}, "host": "https://h"})", no_env);
    ASSERT_TRUE(settings.ok());
    // The secret holds a plus sign, which is %2B in a URL. Both the plain and the encoded form
    // must be replaced, or a secret sent as a query parameter would show up in a logged address.
    EXPECT_EQ(settings->redact("GET https://h/x?api_key=s3cr+t and s3cr%2Bt"), "GET https://h/x?api_key=*** and ***");

    TempDir dir;
    {
        // The scope ends the log before its file is read below.
        auto log = LogSetup::install(dir.path(), *settings);
        ASSERT_TRUE(log.ok());
        engine::Log::warning("request failed for https://h/?api_key=s3cr+t");
    }
    std::ifstream in(dir / "quabon.log");
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_NE(text.str().find("[warning] request failed for https://h/?api_key=***"), std::string::npos) << text.str();
    // Both forms of the secret begin with "s3cr", so this one search covers the plain and the
    // encoded one.
    EXPECT_EQ(text.str().find("s3cr"), std::string::npos);
}

TEST(PathsTest, DataFolderFollowsXdgAndAssetsFollowTheEnvironment) {
    const char* saved_xdg = std::getenv("XDG_DATA_HOME");
    // Copied at once, because the pointer from getenv may no longer hold the old value after
    // setenv.
    std::string xdg = saved_xdg ? saved_xdg : "";
    setenv("XDG_DATA_HOME", "/tmp/xdg-test", 1);
    EXPECT_EQ(default_data_dir(), std::filesystem::path("/tmp/xdg-test/quabon"));
    unsetenv("XDG_DATA_HOME");
    // Without XDG_DATA_HOME the folder must still end in share/quabon; what comes before that
    // depends on the user.
    EXPECT_EQ(default_data_dir().filename(), "quabon");
    EXPECT_EQ(default_data_dir().parent_path().filename(), "share");
    // If the variable wasn't set at the start, the unsetenv above has already restored that.
    if (saved_xdg) setenv("XDG_DATA_HOME", xdg.c_str(), 1);

    EXPECT_TRUE(std::filesystem::exists(assets_dir() / "settings.json"));
    setenv("QUABON_ASSETS", "/tmp/assets-test", 1);
    EXPECT_EQ(assets_dir(), std::filesystem::path("/tmp/assets-test"));
    unsetenv("QUABON_ASSETS");
}

}  // namespace
}  // namespace platform
