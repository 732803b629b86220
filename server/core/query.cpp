/*
 * Decodes the query part of a request target into a map of keys and values. ParseQuery cuts the
 * raw text at "&" and "=" first and decodes each piece with PercentDecode afterwards, so an
 * encoded "%26" or "%3D" stays data and never splits a pair. One bad piece refuses the whole
 * query.
 */
#include "server/core/query.h"

namespace quabon::server {
namespace {

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

std::optional<std::string> PercentDecode(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '+') {
            out += ' ';
        } else if (c == '%') {
            // The bounds checks turn a cut-off escape such as "%4" into -1, refused like a non-hex
            // digit. "%41" gives 4 * 16 + 1 = 65, "A".
            int high = i + 1 < text.size() ? HexValue(text[i + 1]) : -1;
            int low = i + 2 < text.size() ? HexValue(text[i + 2]) : -1;
            if (high < 0 || low < 0) return std::nullopt;
            out += static_cast<char>(high * 16 + low);
            i += 2;
        } else {
            out += c;
        }
    }
    return out;
}

std::optional<std::map<std::string, std::string, std::less<>>> ParseQuery(std::string_view raw_query) {
    std::map<std::string, std::string, std::less<>> values;
    std::size_t start = 0;
    while (start < raw_query.size()) {
        std::size_t end = raw_query.find('&', start);
        if (end == std::string_view::npos) end = raw_query.size();
        std::string_view pair = raw_query.substr(start, end - start);
        start = end + 1;
        if (pair.empty()) continue;
        std::size_t equals = pair.find('=');
        auto key = PercentDecode(pair.substr(0, equals));
        auto value = PercentDecode(equals == std::string_view::npos ? std::string_view() : pair.substr(equals + 1));
        if (!key || !value || key->empty()) return std::nullopt;
        // emplace keeps the first value and reports a repeat. Keys are compared decoded, so
        // "a=1&%61=2" counts as a repeat.
        if (!values.emplace(std::move(*key), std::move(*value)).second) return std::nullopt;
    }
    return values;
}

}  // namespace quabon::server
