#include "services/notifications/local_notifications.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <random>
#include <thread>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace services::testing {
namespace {

std::vector<std::string> events(const std::filesystem::path& file) {
    std::vector<std::string> out;
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line)) {
        auto event = nlohmann::json::parse(line);
        out.push_back(event["event"].get<std::string>() + " " + event["text"].get<std::string>());
    }
    return out;
}

TEST(DesktopNotifications, RecordsWhatIsScheduledCancelledAndDue) {
    unsetenv("DBUS_SESSION_BUS_ADDRESS");  // no desktop service: a due reminder is only recorded
    std::random_device rd;
    auto file = std::filesystem::temp_directory_path() / ("quabon-notifications-" + std::to_string(rd()) + ".jsonl");
    {
        DesktopNotifications notifications(file, std::string("opened-with"));
        EXPECT_EQ(notifications.opened_from_custom_data(), "opened-with");
        notifications.initialize();
        notifications.schedule({"Quabon", "later", std::chrono::seconds(3600), "small", "large", "later"});
        notifications.schedule({"Quabon", "soon", std::chrono::seconds(0), "small", "large", "soon"});
        for (int i = 0; i < 200 && events(file).size() < 3; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
        notifications.initialize();  // the game is back: the later one is cancelled
    }
    EXPECT_EQ(events(file), (std::vector<std::string>{"scheduled later", "scheduled soon", "due soon", "cancelled later"}));
    std::filesystem::remove(file);
}

// Reminders scheduled while the worker waits for an earlier one grow the list under it.
TEST(DesktopNotifications, SchedulesWhileTheWorkerWaitsLeaveItsWaitSound) {
    unsetenv("DBUS_SESSION_BUS_ADDRESS");
    std::random_device rd;
    auto file = std::filesystem::temp_directory_path() / ("quabon-notifications-" + std::to_string(rd()) + ".jsonl");
    {
        DesktopNotifications notifications(file, std::nullopt);
        notifications.schedule({"Quabon", "later", std::chrono::seconds(3600), "", "", ""});
        std::this_thread::sleep_for(std::chrono::milliseconds(50));  // the worker is waiting for "later"
        for (int i = 0; i < 16; ++i) notifications.schedule({"Quabon", "tomorrow", std::chrono::hours(24), "", "", ""});
        notifications.schedule({"Quabon", "soon", std::chrono::seconds(0), "", "", ""});
        auto due = [&] {
            auto all = events(file);
            return std::count(all.begin(), all.end(), "due soon");
        };
        for (int i = 0; i < 400 && due() == 0; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
        EXPECT_EQ(due(), 1);
    }
    std::filesystem::remove(file);
}

}  // namespace
}  // namespace services::testing
