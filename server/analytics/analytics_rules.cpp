/*
 * Checks the JSON body of an analytics event and returns the first problem as text, or an empty
 * string when it is acceptable. The same name rule covers the event and its parameters.
 */
#include "server/analytics/analytics_rules.h"

namespace quabon::server {
namespace {

// The ranges are spelled out, so accented letters fail whatever the locale.
bool Name(const nlohmann::json& value) {
    if (!value.is_string()) return false;
    const std::string& text = value.get_ref<const std::string&>();
    if (text.empty() || text.size() > 40) return false;
    for (char c : text)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == ' '))
            return false;
    return true;
}

}  // namespace

std::string AnalyticsEventProblem(const nlohmann::json& body) {
    std::size_t parameters = 0;
    for (const auto& [key, value] : body.items()) {
        if (key == "name") {
            if (!Name(value)) return "the event name is 1 to 40 letters, digits, \"_\" or spaces";
            continue;
        }
        // Cut to 64 bytes so that a huge key cannot swell the reply.
        if (key != "strings" && key != "ints" && key != "floats") return "unknown member \"" + key.substr(0, 64) + "\"";
        if (!value.is_array()) return key + " must be a list of [name, value] pairs";
        for (const auto& pair : value) {
            if (!pair.is_array() || pair.size() != 2 || !Name(pair[0])) return key + " must be a list of [name, value] pairs";
            const auto& v = pair[1];
            // Whole numbers also pass as floats, but 1.0 fails as an int. Strings are measured in
            // bytes.
            bool ok = key == "strings" ? v.is_string() && v.get_ref<const std::string&>().size() <= 100
                      : key == "ints"  ? v.is_number_integer()
                                       : v.is_number();
            if (!ok) return key + " holds a value of the wrong type";
            ++parameters;
        }
    }
    if (!body.contains("name")) return "the event has no name";
    // Counted over the three lists together: 10, 10 and 6 make 26 and fail.
    if (parameters > 25) return "at most 25 parameters";
    return "";
}

}  // namespace quabon::server
