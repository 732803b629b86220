/*
 * Puts a thin layer between SQLite and its real file system that passes calls on and can make one
 * write or sync of a write-ahead log fail. The constructor registers a copy of the default layer
 * with its own Open, which gives opened files a method table of forwarding functions. FailNext
 * stores an operation and a code in shared state, and the next matching call on a log file uses
 * them up. That state is global to the process and has no lock, so one instance at a time is
 * assumed.
 */
#include "failing_vfs.h"

#include <cstring>

namespace {

sqlite3_vfs* real = nullptr;
// Static because SQLite keeps the pointer to a registered layer instead of copying it.
sqlite3_vfs shim;
FailingVfs::Op armed = FailingVfs::Op::None;
int armed_rc = SQLITE_OK;

// Our header, then the real layer's own file object.
struct File {
    // Has to be the first member: SQLite handles the object as a plain sqlite3_file, and the casts
    // below depend on both sharing one address.
    sqlite3_file base;
    bool wal;
    // The real file object starts directly behind this header, in the extra space requested
    // through szOsFile.
    sqlite3_file* inner() { return reinterpret_cast<sqlite3_file*>(this + 1); }
};
File* Of(sqlite3_file* f) { return reinterpret_cast<File*>(f); }
sqlite3_file* In(sqlite3_file* f) { return Of(f)->inner(); }

// Disarms itself when it hits, so one failure is reported and the following call goes through.
// With Write armed, a write to the main database passes and leaves it armed; the next log write
// returns the code without touching the file.
bool Trips(sqlite3_file* f, FailingVfs::Op op) {
    if (!Of(f)->wal || armed != op) return false;
    armed = FailingVfs::Op::None;
    return true;
}

int Close(sqlite3_file* f) { return In(f)->pMethods->xClose(In(f)); }
int Read(sqlite3_file* f, void* b, int n, sqlite3_int64 o) { return In(f)->pMethods->xRead(In(f), b, n, o); }
int Write(sqlite3_file* f, const void* b, int n, sqlite3_int64 o) {
    return Trips(f, FailingVfs::Op::Write) ? armed_rc : In(f)->pMethods->xWrite(In(f), b, n, o);
}
int Truncate(sqlite3_file* f, sqlite3_int64 s) { return In(f)->pMethods->xTruncate(In(f), s); }
int Sync(sqlite3_file* f, int flags) {
    return Trips(f, FailingVfs::Op::Sync) ? armed_rc : In(f)->pMethods->xSync(In(f), flags);
}
int FileSize(sqlite3_file* f, sqlite3_int64* s) { return In(f)->pMethods->xFileSize(In(f), s); }
int Lock(sqlite3_file* f, int l) { return In(f)->pMethods->xLock(In(f), l); }
int Unlock(sqlite3_file* f, int l) { return In(f)->pMethods->xUnlock(In(f), l); }
int CheckReservedLock(sqlite3_file* f, int* r) { return In(f)->pMethods->xCheckReservedLock(In(f), r); }
int FileControl(sqlite3_file* f, int op, void* a) { return In(f)->pMethods->xFileControl(In(f), op, a); }
int SectorSize(sqlite3_file* f) { return In(f)->pMethods->xSectorSize(In(f)); }
int DeviceCharacteristics(sqlite3_file* f) { return In(f)->pMethods->xDeviceCharacteristics(In(f)); }
int ShmMap(sqlite3_file* f, int page, int size, int extend, void volatile** p) {
    return In(f)->pMethods->xShmMap(In(f), page, size, extend, p);
}
int ShmLock(sqlite3_file* f, int offset, int n, int flags) { return In(f)->pMethods->xShmLock(In(f), offset, n, flags); }
void ShmBarrier(sqlite3_file* f) { In(f)->pMethods->xShmBarrier(In(f)); }
int ShmUnmap(sqlite3_file* f, int remove) { return In(f)->pMethods->xShmUnmap(In(f), remove); }

// Version 2 includes the shared-memory methods that write-ahead logging uses. The last two entries
// belong to version 3, memory-mapped reads, and stay null.
const sqlite3_io_methods kMethods = {2, Close, Read, Write, Truncate, Sync, FileSize, Lock, Unlock, CheckReservedLock,
                                     FileControl, SectorSize, DeviceCharacteristics, ShmMap, ShmLock, ShmBarrier,
                                     ShmUnmap, nullptr, nullptr};

int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* out) {
    File* file = Of(f);
    // SQLite calls xClose on a file whose method table is set, even after a failed open, so the
    // table stays null until the real open has succeeded.
    file->base.pMethods = nullptr;
    std::memset(file->inner(), 0, static_cast<std::size_t>(real->szOsFile));
    // The real layer gets its own pointer, not the shim, because it may read its private data from
    // it.
    const int rc = real->xOpen(real, name, file->inner(), flags, out);
    // A file the real layer did not open needs no close.
    if (rc != SQLITE_OK) return rc;
    // SQLite states the kind of file in the open flags, so the log is recognised without looking
    // at its name.
    file->wal = (flags & SQLITE_OPEN_WAL) != 0;
    file->base.pMethods = &kMethods;
    return SQLITE_OK;
}

}  // namespace

FailingVfs::FailingVfs() {
    // Looked up before the shim is registered as default; afterwards the same call would return
    // the shim, and Open would call itself.
    real = sqlite3_vfs_find(nullptr);
    shim = *real;
    shim.zName = "quabon-failing";
    // SQLite allocates this many bytes for a file, which must hold the header and the real object
    // behind it.
    shim.szOsFile = static_cast<int>(sizeof(File)) + real->szOsFile;
    shim.xOpen = Open;
    // The 1 makes it the default, so databases opened without naming a layer go through it.
    sqlite3_vfs_register(&shim, 1);
}

FailingVfs::~FailingVfs() {
    armed = Op::None;
    sqlite3_vfs_unregister(&shim);
}

// A second call before the failure has happened replaces the first; there is no queue of failures.
void FailingVfs::FailNext(Op op, int rc) {
    armed = op;
    armed_rc = rc;
}

bool FailingVfs::Pending() const { return armed != Op::None; }
