// data/settings.json: any text parses or is refused; secrets never show through describe().
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/config/settings.h"

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    // The callback finds nothing for whatever name it is asked, so it adds no value of its own to
    // the fuzzed text.
    auto settings = platform::Settings::parse(text, [](const std::string&) { return std::nullopt; });
    if (!settings) return 0;
    for (std::string_view key : {platform::setting::remote_settings_host, platform::setting::dictionary_api_key,
                                 platform::setting::http_total_timeout_ms, platform::setting::picture_max_pixels}) {
        settings->integer(key, 5);
        settings->number(key, 1.5);
        std::string value = settings->string(key);
        // An empty value is exempt, because a description equal to it reveals nothing; a non-empty
        // secret described by its own text ends the run.
        if (settings->is_secret(key) && !value.empty() && settings->describe(key) == value) std::abort();
        settings->redact("key=" + value);
    }
    return 0;
}
