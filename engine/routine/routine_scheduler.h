#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/object_db.h"
#include "engine/routine/routine.h"

namespace engine {

class Behaviour;
class Engine;

// Runs the routines of every component. Routines resume in the order they were started; a routine
// that ends resumes, at once, the routines waiting for it.
class RoutineScheduler {
public:
    explicit RoutineScheduler(Engine& engine) : engine_(engine) {}
    ~RoutineScheduler();

    RoutineHandle Start(Behaviour& owner, Routine routine, std::string name = {});
    void Stop(RoutineHandle handle);
    void StopNamed(const Behaviour& owner, std::string_view name);
    void StopAll(const Behaviour& owner);
    bool IsRunning(RoutineHandle handle) const;
    std::size_t count() const { return by_id_.size(); }

    // The frame's routine step: every routine whose wait is over resumes once.
    void RunFramePhase();
    // After drawing: routines waiting for the end of the frame resume.
    void RunEndOfFrame();
    void Shutdown();

    // For a routine awaiting another: starts `child` for the routine being resumed; true when the
    // parent must wait for it (false when it already ended).
    bool StartNested(std::uint64_t parent_id, Routine child);

private:
    struct Record {
        std::uint64_t id = 0;
        ObjectId owner;
        Behaviour* owner_ptr = nullptr;
        std::string name;
        Routine::Handle handle;
        bool running = false;
        bool stop_requested = false;
        bool finished = false;
    };
    bool Due(const Record& r) const;
    void Resume(Record& r);
    void Finish(Record& r);
    void Compact();

    Engine& engine_;
    std::vector<std::unique_ptr<Record>> records_;
    std::unordered_map<std::uint64_t, Record*> by_id_;
    std::unordered_map<std::uint64_t, std::vector<std::uint64_t>> waiters_;
    std::uint64_t next_id_ = 1;
    int depth_ = 0;
    bool dirty_ = false;
};

}  // namespace engine
