/*
 * Gives each test its own temporary folder, and sets up the main-thread queue and network status,
 * which are shared by the whole process, around it.
 */
#include "tests/services/cloud_fixture.h"

#include <random>

namespace services::testing {

void CloudFixture::SetUp() {
    std::random_device device;
    dir_ = std::filesystem::temp_directory_path() / ("quabon_cloud_" + std::to_string(device()));
    folder_.emplace(*platform::DataFolder::open(dir_));
    reopen_secure();
    set_online(true);
    // Answers left over from an earlier test must not reach this one.
    engine::MainThreadQueue::instance().drain();
}

void CloudFixture::TearDown() {
    engine::MainThreadQueue::instance().drain();
    platform::NetworkStatus::shared().force(std::nullopt);
    // With an error code, a failed clean-up does not throw out of TearDown.
    std::error_code ignored;
    std::filesystem::remove_all(dir_, ignored);
}

platform::SecureStore& CloudFixture::secure() { return *secure_; }

void CloudFixture::reopen_secure() {
    // The old store is destroyed before its file is opened again, so the two never exist side by
    // side.
    secure_.reset();
    secure_.emplace(*platform::SecureStore::open(dir_ / "secure.json"));
}

void CloudFixture::set_online(bool online) {
    platform::NetworkStatus::shared().force(online ? platform::Reachability::Network : platform::Reachability::None);
}

}  // namespace services::testing
