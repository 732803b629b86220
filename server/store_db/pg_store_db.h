#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "server/postgres/pg_connection.h"
#include "server/store_db/store_db.h"

namespace quabon::server {

// The stores' tables in PostgreSQL, on a few connections of their own: each call takes the calling
// thread's connection for as long as it runs, so calls from different threads rarely wait.
class PgStoreDb final : public StoreDb {
public:
    // `schema`: where the store's tables are, looked in before the shared ones (empty: public).
    explicit PgStoreDb(const std::string& url, std::size_t connections = 4, const std::string& schema = {});  // throws std::runtime_error

    Kind kind() const override { return Kind::Postgres; }
    void Exec(std::string_view sql) override;
    SqlRows Run(std::string_view sql, std::initializer_list<SqlValue> params = {}) override;
    void InTransaction(const std::function<void(StoreTransaction&)>& body) override;
    // On a connection of its own, so the deletion's own calls still find theirs.
    std::shared_ptr<void> HoldAccountAlone(const std::string& uid) override;

    // Runs `use` on the calling thread's connection (already connected again when it was lost).
    template <class Use>
    auto WithConnection(Use use) {
        Slot& slot = SlotOfThread();
        std::lock_guard lock(slot.mutex);
        if (!slot.connection->ok()) slot.connection->Reset();
        return use(*slot.connection);
    }

private:
    struct Slot {
        std::mutex mutex;
        std::unique_ptr<pg::Connection> connection;
    };
    Slot& SlotOfThread();
    std::string url_;
    std::vector<std::unique_ptr<Slot>> slots_;
};

}  // namespace quabon::server
