// The PostgreSQL connection the server's stores share: values always travel as parameters,
// transactions commit whole or not at all and run again when they lose a race, and notifications
// arrive with the commit that raised them.
#include "server/postgres/pg_bus.h"
#include "server/postgres/pg_connection.h"

#include <gtest/gtest.h>
#include <poll.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "shared_postgres.h"

namespace {

using quabon::server::pg::Connection;
using quabon::server::pg::InTransaction;

// Waits up to 5 s for the listening connection to hear something; what it heard.
std::vector<Connection::Notification> Hear(Connection& listener, int wait_ms = 5000) {
    std::vector<Connection::Notification> heard = listener.TakeNotifications();
    if (!heard.empty()) return heard;
    pollfd fd{listener.socket(), POLLIN, 0};
    if (poll(&fd, 1, wait_ms) > 0) heard = listener.TakeNotifications();
    return heard;
}

TEST(PostgresConnection, ValuesAreBoundNeverSpliced) {
    QUABON_NEED_POSTGRES(postgres);
    Connection db(postgres->NewDatabase());
    db.Exec("CREATE TABLE names(name TEXT PRIMARY KEY, n BIGINT)");
    // Each is stored as it stands, whatever SQL it looks like.
    for (const std::string value : {"plain", "it's", "x'); DROP TABLE names; --", "$1", "back\\slash", "ünï"})
        db.Run("INSERT INTO names(name, n) VALUES ($1, $2)", {value, std::int64_t{7}});
    auto rows = db.Run("SELECT name FROM names WHERE name = $1", {"x'); DROP TABLE names; --"});
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows.text(0, 0), "x'); DROP TABLE names; --");
    EXPECT_EQ(db.Run("SELECT count(*) FROM names").number(0, 0), 6);
    auto null = db.Run("SELECT $1::text IS NULL", {nullptr});
    EXPECT_EQ(null.text(0, 0), "t");
    EXPECT_EQ(db.Run("UPDATE names SET n = n + 1 WHERE n = $1", {std::int64_t{7}}).affected(), 6);
    // A failing statement says why and leaves the connection usable.
    try {
        db.Run("INSERT INTO names(name, n) VALUES ($1, 1)", {"plain"});
        ADD_FAILURE() << "a duplicate key was accepted";
    } catch (const quabon::server::pg::Error& e) {
        EXPECT_EQ(e.state(), "23505") << e.what();
    }
    EXPECT_EQ(db.Run("SELECT count(*) FROM names").number(0, 0), 6);
}

TEST(PostgresConnection, ATransactionCommitsWholeOrNotAtAllAndRunsAgainAfterLosingARace) {
    QUABON_NEED_POSTGRES(postgres);
    std::string url = postgres->NewDatabase();
    Connection db(url);
    db.Exec("CREATE TABLE counter(id INT PRIMARY KEY, n BIGINT NOT NULL); INSERT INTO counter VALUES (1, 0)");
    EXPECT_THROW(InTransaction(db,
                               [&] {
                                   db.Run("UPDATE counter SET n = n + 100 WHERE id = 1");
                                   throw std::runtime_error("a rule refused");
                               }),
                 std::runtime_error);
    EXPECT_EQ(db.Run("SELECT n FROM counter").number(0, 0), 0) << "a thrown body rolls back";

    // Read, then write what was read, from several connections at once: every increment counts, so
    // the loser of each race ran again rather than writing a stale value.
    constexpr int kThreads = 6, kEach = 25;
    std::vector<std::thread> threads;
    std::atomic<int> failures{0};
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&] {
            try {
                Connection mine(url);
                for (int i = 0; i < kEach; ++i)
                    InTransaction(mine, [&] {
                        std::int64_t n = mine.Run("SELECT n FROM counter WHERE id = 1").number(0, 0);
                        mine.Run("UPDATE counter SET n = $1 WHERE id = 1", {n + 1});
                    });
            } catch (const std::exception& e) {
                ++failures;
                ADD_FAILURE() << e.what();
            }
        });
    for (auto& thread : threads) thread.join();
    EXPECT_EQ(failures, 0);
    EXPECT_EQ(db.Run("SELECT n FROM counter").number(0, 0), kThreads * kEach);
}

TEST(PostgresConnection, ANotificationArrivesWithItsCommitAndNeverWithoutIt) {
    QUABON_NEED_POSTGRES(postgres);
    std::string url = postgres->NewDatabase();
    Connection listener(url), writer(url);
    listener.Listen("changes");
    EXPECT_THROW(InTransaction(writer,
                               [&] {
                                   writer.Run("SELECT pg_notify('changes', $1)", {"rolled back"});
                                   throw std::runtime_error("refused");
                               }),
                 std::runtime_error);
    InTransaction(writer, [&] { writer.Run("SELECT pg_notify('changes', $1)", {"users/a"}); });
    auto heard = Hear(listener);
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].channel, "changes");
    EXPECT_EQ(heard[0].payload, "users/a");
    EXPECT_TRUE(Hear(listener, 200).empty());
}

// The bus hears what other processes raise and skips its own; when its connection is cut it
// connects again, listens again and tells its subscribers to catch up, and hears what comes after.
TEST(PostgresBus, ALostConnectionIsMadeAgainAndItsSubscribersCatchUp) {
    QUABON_NEED_POSTGRES(postgres);
    std::string url = postgres->NewDatabase();
    quabon::server::pg::Bus listening(url), other(url);
    std::mutex mutex;
    std::condition_variable changed;
    std::vector<std::string> heard;
    int catch_ups = 0;
    listening.Subscribe("news", [&](std::string_view payload) {
        std::lock_guard lock(mutex);
        heard.emplace_back(payload);
        changed.notify_all();
    });
    listening.OnReconnected([&] {
        std::lock_guard lock(mutex);
        ++catch_ups;
        changed.notify_all();
    });
    listening.Start();
    auto wait = [&](auto done) {
        std::unique_lock lock(mutex);
        return changed.wait_for(lock, std::chrono::seconds(10), done);
    };
    Connection writer(url);
    auto raise = [&](quabon::server::pg::Bus& from, const std::string& payload) {
        InTransaction(writer, [&] { from.Publish(writer, "news", payload); });
    };
    raise(listening, "own");
    raise(other, "first");
    ASSERT_TRUE(wait([&] { return heard.size() >= 1; }));

    Connection admin(url);
    auto cut = admin.Run("SELECT count(pg_terminate_backend(pid)) FROM pg_stat_activity WHERE datname = current_database()"
                         " AND query LIKE 'LISTEN%'");
    ASSERT_EQ(cut.number(0, 0), 1);
    ASSERT_TRUE(wait([&] { return catch_ups == 1; })) << "no catch-up after the connection was cut";
    raise(other, "after");
    ASSERT_TRUE(wait([&] { return heard.size() >= 2; }));
    std::lock_guard lock(mutex);
    EXPECT_EQ(heard, (std::vector<std::string>{"first", "after"})) << "its own news is not heard";
}

}  // namespace
