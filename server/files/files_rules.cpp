/*
 * Decides whether a file path may be read or written, answering an empty string for yes and
 * otherwise the text of the refusal.
 */
#include "server/files/files_rules.h"

namespace quabon::server {

std::string FileReadProblem(const services::DatabasePath& path) {
    auto segments = path.segments();
    if (segments.size() != 2 || segments[0] != "Image") return "files live at Image/<user id>";
    return "";
}

std::string FilePutProblem(const std::string& caller, const services::DatabasePath& path, std::size_t bytes) {
    // Also guarantees the two segments that the next check indexes into.
    if (auto problem = FileReadProblem(path); !problem.empty()) return problem;
    if (path.segments()[1] != caller) return "a player stores only its own picture";
    if (bytes == 0 || bytes > kMaxFileBytes) return "a picture holds 1 to 1048576 bytes";
    return "";
}

}  // namespace quabon::server
