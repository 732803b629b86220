#pragma once

#include <filesystem>
#include <optional>

#include <gtest/gtest.h>

#include "engine/async_result.h"
#include "engine/headless_runner.h"
#include "platform/device/network_status.h"
#include "platform/device/secure_store.h"
#include "platform/files/data_folder.h"

namespace services::testing {

// A fresh data folder and secure store, the network forced up, and an engine to step frames.
class CloudFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    platform::SecureStore& secure();
    // Reopens the secure store from its file, as a restart does.
    void reopen_secure();
    void set_online(bool online);

    // The value of a call's answer, which must come in the next frame and never inside the call.
    template <typename T>
    T answer(const engine::AsyncResultPtr<T>& result) {
        EXPECT_FALSE(result->done()) << "answered inside the call";
        runner_.Step();
        EXPECT_TRUE(result->done()) << "no answer in the next frame";
        return result->value();
    }

    std::filesystem::path dir_;
    std::optional<platform::DataFolder> folder_;
    std::optional<platform::SecureStore> secure_;
    engine::HeadlessRunner runner_;
};

}  // namespace services::testing
