/*
 * Reads the command line in one pass from left to right and stops at the first argument it can't
 * accept, with the message in error. Options read before that point are already set in the result,
 * so a caller has to look at error before using them. A repeated option overwrites the earlier
 * one: --frames 5 --frames 9 gives 9.
 */
#include "app/app_options.h"

#include <charconv>
#include <cmath>

namespace app {
namespace {

// Succeeds only if the number takes up the whole text: "12x" stops at the x and fails, as do an
// empty text, a leading space or plus sign, and a value too large for T.
template <typename T>
bool parse_number(const std::string& text, T& out) {
    auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && p == text.data() + text.size();
}

}  // namespace

std::string AppUsage() {
    return "usage: quabon [--headless] [--frames N] [--seconds S] [--screenshot FILE] [--data-dir DIR] [--offline]\n              [--input FILE] [--opened-from-reminder TEXT] [--pace X]\n";
}

ParsedOptions ParseAppOptions(const std::vector<std::string>& args) {
    ParsedOptions out;
    AppOptions& o = out.options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Moves i onto the value, so the loop's own step then goes to the next option. The
        // following argument is taken whatever it looks like, even with leading dashes.
        auto value = [&](std::string& into) {
            if (i + 1 >= args.size()) {
                out.error = a + " needs a value";
                return false;
            }
            into = args[++i];
            return true;
        };
        std::string v;
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--offline") {
            o.offline = true;
        } else if (a == "--help" || a == "-h") {
            // Parsing goes on after this, so a bad argument further along still sets error.
            o.help = true;
        } else if (a == "--frames") {
            long n = 0;
            if (!value(v)) return out;
            if (!parse_number(v, n) || n < 1) {
                out.error = "--frames needs a whole number of at least 1, not \"" + v + "\"";
                return out;
            }
            o.frames = n;
        } else if (a == "--seconds") {
            double s = 0;
            if (!value(v)) return out;
            // from_chars also reads "inf" and "nan". The finite test is needed because neither is
            // caught by s <= 0.
            if (!parse_number(v, s) || !std::isfinite(s) || s <= 0) {
                out.error = "--seconds needs a positive number, not \"" + v + "\"";
                return out;
            }
            o.seconds = s;
        } else if (a == "--pace") {
            double x = 0;
            if (!value(v)) return out;
            if (!parse_number(v, x) || !std::isfinite(x) || x <= 0) {
                out.error = "--pace needs a positive number, not \"" + v + "\"";
                return out;
            }
            o.pace = x;
        } else if (a == "--screenshot") {
            if (!value(o.screenshot)) return out;
        } else if (a == "--data-dir") {
            if (!value(o.data_dir)) return out;
            // An empty folder name would quietly mean the default folder, not the one asked for.
            if (o.data_dir.empty()) {
                out.error = "--data-dir needs a folder name, not an empty text";
                return out;
            }
        } else if (a == "--input") {
            if (!value(o.input)) return out;
        } else if (a == "--opened-from-reminder") {
            if (!value(v)) return out;
            // Goes through v because the option is optional: an empty text still counts as given,
            // unlike an absent option.
            o.opened_from_reminder = v;
        } else {
            out.error = "unknown option \"" + a + "\"";
            return out;
        }
    }
    return out;
}

}  // namespace app
