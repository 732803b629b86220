#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <thread>
#include <string>

#include "board_fixture.h"
#include "lookup/dictionary_translation_pop_ui.h"
#include "lookup/look_up_builder.h"
#include "server_process.h"

namespace lookuptest {

// A play screen whose look-up popup talks to a real quabon-server (one per suite), with the
// internet reachable.
class LookUpTest : public boardtest::BoardTest {
protected:
    static void SetUpTestSuite() { server_ = std::make_unique<ServerProcess>(); }
    static void TearDownTestSuite() { server_.reset(); }
    static ServerProcess& server() { return *server_; }

    LookUpTest();
    ~LookUpTest() override;

    quabon::DictionaryTranslationPopUI& popup() const { return *o.lookUp; }
    // The board's look-up button: the popup opens on the found words.
    void OpenPopup();
    // How many requests for this path the server has logged.
    int Requests(const std::string& path) const;
    // Answers come from another process, so the wait is bounded by real time, not by frames: a
    // loaded machine runs 600 headless frames before the server has answered.
    bool RunUntil(const std::function<bool()>& condition) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!condition()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            run.Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }

    quabon::LookUpObjects look;

private:
    static inline std::unique_ptr<ServerProcess> server_;
};

}  // namespace lookuptest
