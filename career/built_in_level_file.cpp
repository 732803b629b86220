/*
 * Reads a level table's text from the assets folder and logs what went wrong with reading or
 * parsing it. Failures are reported, not thrown: an unreadable file becomes an empty optional, and
 * row errors or an unexpected level count only reach the log.
 */
#include "career/built_in_level_file.h"

#include "engine/log.h"
#include "platform/config/paths.h"
#include "platform/files/file_io.h"

namespace quabon {

namespace {

// A broken file can fail on every row; the first few messages say enough.
constexpr std::size_t kMaxLoggedErrors = 10;

}  // namespace

std::optional<std::string> ReadBuiltInLevelFile(std::string_view file_name) {
    const std::filesystem::path path = platform::assets_dir() / "levels" / std::string(file_name);
    platform::Result<std::string> text = platform::read_text_file(path);
    if (!text) {
        engine::Log::error("level table " + path.string() + " not read: " + text.error().message);
        return std::nullopt;
    }
    return std::move(text).value();
}

void ReportCatalogueRead(std::string_view file_name, const std::vector<std::string>& errors, std::size_t read,
                         std::size_t expected) {
    const std::string name(file_name);
    for (std::size_t i = 0; i < errors.size() && i < kMaxLoggedErrors; ++i) {
        engine::Log::error(name + ": " + errors[i]);
    }
    // With 13 errors, the loop logs ten and this line adds "3 more errors".
    if (errors.size() > kMaxLoggedErrors) {
        engine::Log::error(name + ": " + std::to_string(errors.size() - kMaxLoggedErrors) + " more errors");
    }
    // Checked apart from the errors, since a table can parse without complaint and still be short.
    if (read != expected) {
        engine::Log::warning(name + ": " + std::to_string(read) + " levels read, " + std::to_string(expected) +
                             " expected");
    }
}

}  // namespace quabon
