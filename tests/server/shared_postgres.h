#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "postgres_process.h"

// The test binary's one PostgreSQL, started by the first test that asks and stopped at exit. A test
// is skipped, saying why, when PostgreSQL is not installed, unless QUABON_REQUIRE_POSTGRES=1 (CI,
// whose setup installs it), where that fails it.
inline PostgresProcess* SharedPostgres() {
    static std::unique_ptr<PostgresProcess> server;
    static std::string failure;
    if (!server && failure.empty()) {
        try {
            server = std::make_unique<PostgresProcess>();
        } catch (const std::exception& e) {
            failure = e.what();
        }
    }
    return server.get();
}

inline std::string SharedPostgresFailure() {
    if (PostgresProcess::BinaryFolder().empty()) return "PostgreSQL is not installed (scripts/setup installs it)";
    return "the test's PostgreSQL did not start";
}

// At the top of a test that needs PostgreSQL: its server, or the test skipped or failed.
#define QUABON_NEED_POSTGRES(server)                                                                  \
    PostgresProcess* server = SharedPostgres();                                                      \
    if (!server) {                                                                                   \
        const char* required = std::getenv("QUABON_REQUIRE_POSTGRES");                                \
        if (required && std::string(required) == "1") FAIL() << SharedPostgresFailure();              \
        if (PostgresProcess::BinaryFolder().empty()) GTEST_SKIP() << SharedPostgresFailure();        \
        FAIL() << SharedPostgresFailure();                                                           \
    }
