#include <gtest/gtest.h>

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

TEST_F(KeyValueStoreTest, AFileThatIsNotADatabaseIsAnError) {
    {
        std::FILE* f = std::fopen((dir / "prefs.db").c_str(), "w");
        std::fputs("this is not a database, just some text that is long enough", f);
        std::fclose(f);
    }
    EXPECT_FALSE(KeyValueStore::open(dir / "prefs.db").ok());
}

}  // namespace
}  // namespace platform
