// Child of the kill test: from the state after the stored one, sets a whole state and saves it, over
// and over, reporting each saved state number on stdout, until it is killed.
#include <cstdio>
#include <string>
#include <unistd.h>

#include "platform/storage/key_value_store.h"
#include "kv_kill_state.h"

int main(int argc, char** argv) {
    if (argc != 2) return 2;
    auto store = platform::KeyValueStore::open(argv[1]);
    if (!store) {
        std::fprintf(stderr, "%s\n", store.error().message.c_str());
        return 1;
    }
    for (int state = (*store)->get_int("state") + 1;; ++state) {
        kv_kill::write_state(**store, state);
        if (!(*store)->save()) return 1;
        std::string line = std::to_string(state) + "\n";
        if (write(STDOUT_FILENO, line.data(), line.size()) < 0) return 1;
        // Unsaved changes of the next state are in memory when the kill comes.
        (*store)->set_int("state", -1);
        (*store)->set_string("note", "unsaved");
    }
}
