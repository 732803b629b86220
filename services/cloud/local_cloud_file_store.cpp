/*
 * Stores each cloud file as a file in the data folder and hands every answer, errors included, to
 * the queue. Both calls first go through file_name(), which checks the network and then parses the
 * path. The folder is therefore untouched while offline or when the path is invalid.
 */
#include "services/cloud/local_cloud_file_store.h"

#include "services/cloud/database_path.h"
#include "services/later_frame.h"

namespace services {

platform::Result<std::string> LocalCloudFileStore::file_name(std::string_view path) const {
    if (!network_.reachable()) return platform::Error{"the cloud cannot be reached: the device is offline"};
    auto parsed = DatabasePath::parse(path);
    if (!parsed) return platform::Error{"cloud file store: " + parsed.error().message};
    return "cloud_files/" + parsed->text();
}

engine::AsyncResultPtr<platform::Status> LocalCloudFileStore::put_bytes(std::string_view path, std::string bytes) {
    auto name = file_name(path);
    if (!name) return answered_later<platform::Status>(queue_, name.error());
    // A file of exactly kMaxFileBytes is accepted. Checking before the write means a refused
    // upload leaves an earlier file as it was.
    if (bytes.size() > kMaxFileBytes)
        return answered_later<platform::Status>(queue_, platform::Error{"cloud file store: the file is too large"});
    return answered_later(queue_, folder_.write(*name, std::string_view(bytes)));
}

engine::AsyncResultPtr<platform::Result<std::string>> LocalCloudFileStore::get_bytes(std::string_view path,
                                                                                     std::size_t max_bytes) {
    using Answer = platform::Result<std::string>;
    auto name = file_name(path);
    if (!name) return answered_later<Answer>(queue_, name.error());
    if (!folder_.exists(*name)) return answered_later<Answer>(queue_, platform::Error{"cloud file store: no such file"});
    auto bytes = folder_.read_text(*name);
    if (!bytes) return answered_later<Answer>(queue_, bytes.error());
    // The limit is inclusive: 10 stored bytes pass with max_bytes 10 and fail with 9.
    if (bytes->size() > max_bytes)
        return answered_later<Answer>(queue_, platform::Error{"cloud file store: the file is larger than asked for"});
    return answered_later<Answer>(queue_, std::move(*bytes));
}

}  // namespace services
