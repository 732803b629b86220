#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "server_process.h"

// One server for every test of a suite, for suites whose tests only read from it.
template <typename Base = ::testing::Test>
class WithSharedServer : public Base {
protected:
    static void SetUpTestSuite() { server_ = std::make_unique<ServerProcess>(); }
    static void TearDownTestSuite() { server_.reset(); }
    static ServerProcess& server() { return *server_; }

private:
    static inline std::unique_ptr<ServerProcess> server_;
};
