/*
 * Prepares the look-up tests by pointing the dictionary and translation settings at the local test
 * server, forcing the network to count as reachable and completing the popup before one frame is
 * run. The helpers open the translator and count requests in the server's log.
 */
#include "look_up_fixture.h"

#include "lookup/dictionary_manager.h"
#include "platform/device/network_status.h"

namespace lookuptest {

LookUpTest::LookUpTest() {
    auto& settings = services->settings();
    settings.set(platform::setting::dictionary_host, server().url());
    settings.set(platform::setting::dictionary_api_key, ServerProcess::kTestDictionaryKey, true);
    settings.set(platform::setting::translation_host, server().url());
    settings.set(platform::setting::translation_api_key, ServerProcess::kTestTranslationKey, true);
    platform::NetworkStatus::shared().set_offline(false);
    platform::NetworkStatus::shared().force(platform::Reachability::Network);
    look = quabon::CompleteLookUpPopup(*o.lookUp, o.canvas->transform());
    run.Step();
}

LookUpTest::~LookUpTest() {
    // The network status is shared by the whole process, so the forced state must be lifted for
    // later tests.
    platform::NetworkStatus::shared().force(std::nullopt);
    platform::NetworkStatus::shared().set_offline(false);
    if (look.dictionary) engine::DestroyImmediate(look.dictionary->gameObject());
}

void LookUpTest::OpenPopup() {
    board().ShowTranslator();
    run.Step();
}

int LookUpTest::Requests(const std::string& path) const {
    std::string log = server().Log();
    int count = 0;
    // Counts plain text matches, so a path that begins a longer one is counted for both.
    for (auto at = log.find(path); at != std::string::npos; at = log.find(path, at + 1)) ++count;
    return count;
}

}  // namespace lookuptest
