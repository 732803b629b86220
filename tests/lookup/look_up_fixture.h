#pragma once

#include <memory>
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
    bool RunUntil(const std::function<bool()>& condition) { return run.RunUntil(condition, 600); }

    quabon::LookUpObjects look;

private:
    static inline std::unique_ptr<ServerProcess> server_;
};

}  // namespace lookuptest
