#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/resource.h>

#include <csignal>
#include <fstream>
#include <iterator>

#include "engine/log.h"
#include "failing_vfs.h"
#include "platform/storage/key_value_store.h"
#include "temp_dir.h"

namespace platform {
namespace {

class KeyValueStoreTest : public ::testing::Test {
protected:
    std::unique_ptr<KeyValueStore> open() {
        auto store = KeyValueStore::open(dir / "prefs.db");
        EXPECT_TRUE(store.ok()) << (store.ok() ? "" : store.error().message);
        return std::move(*store);
    }
    TempDir dir;
};

TEST_F(KeyValueStoreTest, EveryTypeSurvivesSaveAndReopen) {
    {
        auto store = open();
        store->set_int("Current_Level", 7);
        store->set_int("Negative", -2147483647 - 1);
        store->set_float("Volume", 0.64f);
        store->set_string("PlayerName", "Zeynep \xD8\xB9\xD9\x84\xD9\x8A");
        store->set_string("WithQuote", "it's; DROP TABLE kv; --");
        store->set_string("Empty", "");
        ASSERT_TRUE(store->save().ok());
    }
    auto store = open();
    EXPECT_EQ(store->get_int("Current_Level"), 7);
    EXPECT_EQ(store->get_int("Negative"), -2147483647 - 1);
    EXPECT_FLOAT_EQ(store->get_float("Volume"), 0.64f);
    EXPECT_EQ(store->get_string("PlayerName"), "Zeynep \xD8\xB9\xD9\x84\xD9\x8A");
    EXPECT_EQ(store->get_string("WithQuote"), "it's; DROP TABLE kv; --");
    EXPECT_TRUE(store->has_key("Empty"));
    EXPECT_EQ(store->get_string("Empty", "x"), "");
}

TEST_F(KeyValueStoreTest, MissingOrMistypedKeysGiveTheDefaults) {
    auto store = open();
    store->set_string("Name", "Ali");
    EXPECT_FALSE(store->has_key("Nothing"));
    EXPECT_EQ(store->get_int("Nothing"), 0);
    EXPECT_EQ(store->get_float("Nothing"), 0.0f);
    EXPECT_EQ(store->get_string("Nothing"), "");
    EXPECT_EQ(store->get_int("Nothing", 5), 5);
    // A key stored with another type reads as missing for that type.
    EXPECT_EQ(store->get_int("Name"), 0);
    EXPECT_EQ(store->get_float("Name", 1.5f), 1.5f);
}

TEST_F(KeyValueStoreTest, ReadsSeeUnsavedChangesButTheDiskOnlySeesSaves) {
    auto store = open();
    store->set_int("coinsCount", 50);
    EXPECT_EQ(store->get_int("coinsCount"), 50);
    ASSERT_TRUE(store->save().ok());
    store->set_int("coinsCount", 75);
    store->set_string("Later", "x");
    EXPECT_EQ(store->get_int("coinsCount"), 75);

    // A second connection reads the file: it sees the save only.
    auto other = open();
    EXPECT_EQ(other->get_int("coinsCount"), 50);
    EXPECT_FALSE(other->has_key("Later"));
}

TEST_F(KeyValueStoreTest, SetReplacesTheTypeOfAKey) {
    {
        auto store = open();
        store->set_int("Key", 3);
        store->set_string("Key", "three");
        ASSERT_TRUE(store->save().ok());
    }
    auto store = open();
    EXPECT_EQ(store->get_string("Key"), "three");
    EXPECT_EQ(store->get_int("Key"), 0);
}

TEST_F(KeyValueStoreTest, DeletesReachTheDiskAtSave) {
    {
        auto store = open();
        store->set_int("A", 1);
        store->set_int("B", 2);
        store->set_int("C", 3);
        ASSERT_TRUE(store->save().ok());
        store->delete_key("A");
        store->delete_key("NeverStored");
        EXPECT_FALSE(store->has_key("A"));
        ASSERT_TRUE(store->save().ok());
    }
    {
        auto store = open();
        EXPECT_FALSE(store->has_key("A"));
        EXPECT_EQ(store->get_int("B"), 2);
        store->delete_all();
        store->set_int("D", 4);  // a set after delete-all survives it
        EXPECT_FALSE(store->has_key("B"));
        ASSERT_TRUE(store->save().ok());
    }
    auto store = open();
    EXPECT_FALSE(store->has_key("B"));
    EXPECT_FALSE(store->has_key("C"));
    EXPECT_EQ(store->get_int("D"), 4);
}

TEST_F(KeyValueStoreTest, ClosingSavesPendingChanges) {
    open()->set_int("Sound_Enable", 1);
    EXPECT_EQ(open()->get_int("Sound_Enable"), 1);
}

std::string ReadBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// A store written through SQLite itself, then one of its pages overwritten: "malformed" to SQLite.
void WriteDamagedStore(const std::filesystem::path& file) {
    for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(file.string() + suffix);
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    sqlite3_exec(db,
                 "PRAGMA page_size=512; CREATE TABLE kv(key TEXT PRIMARY KEY, type TEXT NOT NULL, value);"
                 "INSERT INTO kv VALUES('coinsCount', 'int', 150), ('PlayerName', 'string', 'Ana');",
                 nullptr, nullptr, nullptr);
    sqlite3_close(db);
    std::string bytes = ReadBytes(file);
    ASSERT_GE(bytes.size(), 1024u);
    for (std::size_t i = 512 + 8; i < 512 + 40; ++i) bytes[i] = '\x7f';  // the first table page's cells
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// A damaged prefs.db must not stop the game for good: it is kept aside, whole, under a new name and a
// new store starts; a second damage takes the next name.
TEST_F(KeyValueStoreTest, ADamagedFileIsKeptAsideAndANewStoreStarts) {
    struct Case {
        const char* name;
        std::function<void(const std::filesystem::path&)> damage;
    } cases[] = {
        {"not a database", [](const std::filesystem::path& f) { std::ofstream(f) << "this is not a database\n"; }},
        {"malformed", [](const std::filesystem::path& f) { WriteDamagedStore(f); }},
        // Found by fuzzing: every page reads, but rows are missing from the key index, so a save
        // wrote a second row and the next start read the old one back.
        {"index out of step", [](const std::filesystem::path& f) {
             for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(f.string() + suffix);
             std::filesystem::copy_file(std::string(QUABON_SOURCE_DIR) + "/tests/platform/fixtures/prefs_index_out_of_step.db", f);
         }},
    };
    std::vector<std::string> warnings;
    int sink = engine::Log::add_sink([&](engine::LogLevel level, std::string_view m) {
        if (level == engine::LogLevel::Warning) warnings.emplace_back(m);
    });
    int n = 0;
    for (const Case& c : cases) {
        ++n;
        c.damage(dir / "prefs.db");
        const std::string damaged = ReadBytes(dir / "prefs.db");
        auto store = open();
        ASSERT_TRUE(store) << c.name;
        const std::filesystem::path aside = dir / ("prefs.db.damaged-" + std::to_string(n));
        ASSERT_EQ(store->set_aside(), aside) << c.name;
        EXPECT_EQ(ReadBytes(aside), damaged) << c.name;
        EXPECT_FALSE(store->has_key("coinsCount")) << c.name;
        ASSERT_FALSE(warnings.empty()) << c.name;
        EXPECT_NE(warnings.back().find("kept as prefs.db.damaged-" + std::to_string(n)), std::string::npos)
            << warnings.back();
        // The new store works and stays.
        store->set_int("coinsCount", 9);
        ASSERT_TRUE(store->save().ok()) << c.name;
        store.reset();
        auto again = open();
        EXPECT_FALSE(again->set_aside()) << c.name;
        EXPECT_EQ(again->get_int("coinsCount"), 9) << c.name;
    }
    engine::Log::remove_sink(sink);
}

// A number that does not fit 32 bits was not written by the store; it is skipped, not wrapped.
TEST_F(KeyValueStoreTest, AStoredNumberPast32BitsIsSkippedNotWrapped) {
    { open(); }
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((dir / "prefs.db").c_str(), &db), SQLITE_OK);
    sqlite3_exec(db, "INSERT INTO kv VALUES('PlayerXP', 'int', 4294967301), ('Low', 'int', -2147483649),"
                     "('Edge', 'int', 2147483647)", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    auto store = open();
    EXPECT_FALSE(store->has_key("PlayerXP"));
    EXPECT_FALSE(store->has_key("Low"));
    EXPECT_EQ(store->get_int("Edge"), 2147483647);
}

// A disk that fills up in the middle of a save: the save reports the error, nothing of it reaches
// the file, and once there is room again the same changes save whole.
TEST_F(KeyValueStoreTest, ASaveThatFailsOnAFullDiskLeavesNothingHalfSaved) {
    {
        auto store = open();
        store->set_int("coinsCount", 150);
        store->set_string("PlayerName", "Ana");
        ASSERT_TRUE(store->save().ok());
    }
    auto store = open();
    store->set_int("coinsCount", 999);
    store->set_string("Big", std::string(256 * 1024, 'x'));
    store->set_string("PlayerName", "Changed");

    // The process may write no file past its current size: the write-ahead log cannot grow.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit old{};
    getrlimit(RLIMIT_FSIZE, &old);
    rlimit tight = old;
    tight.rlim_cur = std::filesystem::file_size(dir / "prefs.db") + 4096;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &tight), 0);
    Status failed = store->save();
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &old), 0);
    std::signal(SIGXFSZ, SIG_DFL);

    ASSERT_FALSE(failed.ok());
    EXPECT_FALSE(failed.error().message.empty());
    EXPECT_TRUE(store->has_unsaved_changes());
    {
        // What another opener (the next start) sees: the last whole save.
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open_v2((dir / "prefs.db").c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(db, "SELECT count(*), sum(key = 'Big'), max(CASE WHEN key = 'coinsCount' THEN value END) FROM kv",
                           -1, &stmt, nullptr);
        ASSERT_EQ(sqlite3_step(stmt), SQLITE_ROW);
        EXPECT_EQ(sqlite3_column_int(stmt, 0), 2);
        EXPECT_EQ(sqlite3_column_int(stmt, 1), 0);
        EXPECT_EQ(sqlite3_column_int(stmt, 2), 150);
        sqlite3_finalize(stmt);
        sqlite3_close(db);
    }
    // The failed transaction is over: the next save starts a new one and keeps everything.
    ASSERT_TRUE(store->save().ok());
    store.reset();
    auto reopened = open();
    EXPECT_EQ(reopened->get_int("coinsCount"), 999);
    EXPECT_EQ(reopened->get_string("PlayerName"), "Changed");
    EXPECT_EQ(reopened->get_string("Big").size(), 256u * 1024u);
}

// A commit that fails, however it fails: the save says so, the file keeps the last whole save, and
// the same changes save whole at the next try. A file found locked leaves the transaction open, so
// the store must end it itself or every later save fails.
struct CommitFault {
    const char* name;
    FailingVfs::Op op;
    int rc;
    friend void PrintTo(const CommitFault& fault, std::ostream* os) { *os << fault.name; }
};

class FailedCommitTest : public KeyValueStoreTest, public ::testing::WithParamInterface<CommitFault> {
protected:
    FailingVfs vfs;  // outlives every store of the test
};

TEST_P(FailedCommitTest, TheFileKeepsTheLastSaveAndTheNextSaveKeepsEverything) {
    const CommitFault& fault = GetParam();
    auto store = open();
    store->set_int("coinsCount", 150);
    store->set_string("PlayerName", "Ana");
    ASSERT_TRUE(store->save().ok());

    store->set_int("coinsCount", 999);
    store->set_string("PlayerName", "Changed");
    store->set_int("hintsCount", 3);
    vfs.FailNext(fault.op, fault.rc);
    Status failed = store->save();
    ASSERT_FALSE(vfs.Pending()) << "the commit never reached the log";
    ASSERT_FALSE(failed.ok());
    EXPECT_NE(failed.error().message.find("COMMIT"), std::string::npos) << failed.error().message;
    EXPECT_TRUE(store->has_unsaved_changes());
    {
        auto other = open();
        EXPECT_EQ(other->get_int("coinsCount"), 150);
        EXPECT_EQ(other->get_string("PlayerName"), "Ana");
        EXPECT_FALSE(other->has_key("hintsCount"));
    }

    Status again = store->save();
    ASSERT_TRUE(again.ok()) << again.error().message;
    store.reset();
    auto reopened = open();
    EXPECT_EQ(reopened->get_int("coinsCount"), 999);
    EXPECT_EQ(reopened->get_string("PlayerName"), "Changed");
    EXPECT_EQ(reopened->get_int("hintsCount"), 3);
}

INSTANTIATE_TEST_SUITE_P(Faults, FailedCommitTest,
                         ::testing::Values(CommitFault{"full_disk", FailingVfs::Op::Write, SQLITE_FULL},
                                           CommitFault{"failed_sync", FailingVfs::Op::Sync, SQLITE_IOERR_FSYNC},
                                           CommitFault{"found_locked", FailingVfs::Op::Write, SQLITE_BUSY}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace platform
