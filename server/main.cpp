// quabon-server: the game's outside services on one port.
#include <cstdio>
#include <exception>
#include <iostream>

#include "server/core/http_server.h"
#include "server/core/request_log.h"
#include "server/core/server_config.h"
#include "server/core/server_options.h"
#include "server/dictionary/dictionary_wire.h"
#include "server/levels/levels_wire.h"
#include "server/settings/settings_wire.h"
#include "server/translation/translation_wire.h"

int main(int argc, char** argv) {
    using namespace quabon::server;
    std::string error;
    auto options = ParseServerOptions(argc, argv, error);
    if (!options) {
        if (error == "help") {
            std::cout << kServerUsage;
            return 0;
        }
        std::cerr << "quabon-server: " << error << "\n" << kServerUsage;
        return 2;
    }
    try {
        ServerConfig config = ServerConfig::Load(options->data_dir, options->assets_dir);
        AddLogSecret(config.level_generator_token);
        AddLogSecret(config.dictionary_api_key);
        AddLogSecret(config.translation_api_key);

        RemoteSettingsStore settings(
            InstallDataFile(options->data_dir, options->assets_dir, RemoteSettingsStore::kFileName, false));
        LevelWordStore words(options->assets_dir);
        WordNetStore wordnet;
        TranslationStore translations;
        if (config.dictionary_api_key.empty()) LogError("server.json has no dictionary_api_key: the dictionary refuses every request");
        if (config.translation_api_key.empty()) LogError("server.json has no translation_api_key: the translator refuses every request");

        Router router;
        AddSettingsService(router, settings);
        AddLevelService(router, words, config.level_generator_token);
        AddDictionaryService(router, wordnet, config.dictionary_api_key);
        AddTranslationService(router, translations, config.translation_api_key);

        HttpServerOptions http;
        http.host = options->host;
        http.port = static_cast<uint16_t>(options->port);
        http.cert_file = options->cert_file;
        http.key_file = options->key_file;
        http.stop_on_signals = true;
        HttpServer server(http, router);
        uint16_t port = server.Listen();
        std::string url = std::string(options->cert_file.empty() ? "http" : "https") + "://" +
                          (options->host.find(':') != std::string::npos ? "[" + options->host + "]" : options->host) +
                          ":" + std::to_string(port);
        LogInfo("data folder " + options->data_dir.string());
        LogInfo("listening on " + url);
        // The first line on stdout is the address, for whoever started the server on port 0.
        std::cout << "listening on " << url << std::endl;
        server.Run();
        LogInfo("stopped");
    } catch (const std::exception& e) {
        LogError(e.what());
        return 1;
    }
    return 0;
}
