#pragma once

#include <sqlite3.h>

// While alive, the default SQLite file layer of the process: the real one, except that the next
// write or sync of a write-ahead log can be made to fail with a chosen code (a full disk, a failed
// sync, a file found locked).
class FailingVfs {
public:
    enum class Op { None, Write, Sync };

    FailingVfs();
    ~FailingVfs();
    FailingVfs(const FailingVfs&) = delete;
    FailingVfs& operator=(const FailingVfs&) = delete;

    void FailNext(Op op, int rc);
    // Whether the armed failure has happened yet.
    bool Pending() const;
};
