/*
 * Gives components their routines, delayed calls and named operations by passing the work to the
 * current engine's schedulers. Calls that run or schedule an operation by name go through
 * RequireOperation, which looks it up in a table shared by the instances of one class. Starting a
 * routine needs an object active in the hierarchy; delayed calls are queued without that check.
 */
#include "engine/behaviour.h"

#include <map>
#include <memory>
#include <stdexcept>
#include <typeindex>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/lifecycle.h"
#include "engine/log.h"
#include "engine/routine/invoke_scheduler.h"
#include "engine/routine/routine_scheduler.h"

namespace engine {

namespace {

// Throws rather than returning null, so a misspelt name shows at the call and not when a delay
// runs out.
const OperationTable::Operation& RequireOperation(const Behaviour& b, std::string_view name) {
    const auto* op = b.operations().Find(name);
    if (!op)
        throw std::invalid_argument("no operation \"" + std::string(name) + "\" registered on " +
                                    b.componentType().name);
    return *op;
}

}  // namespace

void Behaviour::SetEnabled(bool enabled) { Lifecycle::SetEnabled(*this, enabled); }

bool Behaviour::isActiveAndEnabled() const {
    // enable_delivered_ rules out the time before OnEnable is delivered, when the other checks may
    // already hold.
    return enabled_ && gameObject() && gameObject()->activeInHierarchy() && enable_delivered_;
}

const OperationTable& Behaviour::operations() const {
    if (!operations_) {
        static std::map<std::type_index, std::unique_ptr<OperationTable>> tables;
        // Keyed by the dynamic type, so a derived class gets its own table. The table is stored
        // only once filled: if registering throws, the next call tries again.
        auto& slot = tables[std::type_index(typeid(*this))];
        if (!slot) {
            auto table = std::make_unique<OperationTable>();
            const_cast<Behaviour*>(this)->RegisterOperations(*table);
            slot = std::move(table);
        }
        operations_ = slot.get();
    }
    return *operations_;
}

RoutineHandle Behaviour::StartRoutine(Routine routine) {
    if (!routine.valid()) return {};
    if (!gameObject() || !gameObject()->activeInHierarchy()) {
        Log::error("routine not started: " + name() + " (" + componentType().name + ") is inactive");
        return {};
    }
    return Engine::Current().routines().Start(*this, std::move(routine));
}

RoutineHandle Behaviour::StartRoutine(std::string_view name) {
    const auto& op = RequireOperation(*this, name);
    if (!op.routine) throw std::invalid_argument("operation \"" + std::string(name) + "\" is not a routine");
    if (!gameObject() || !gameObject()->activeInHierarchy()) {
        Log::error("routine " + std::string(name) + " not started: " + this->name() + " is inactive");
        return {};
    }
    // The name goes with the routine so that StopRoutine by name can find it; one started from a
    // Routine value is given none.
    return Engine::Current().routines().Start(*this, op.routine(*this), std::string(name));
}

void Behaviour::StopRoutine(RoutineHandle handle) {
    if (handle) Engine::Current().routines().Stop(handle);
}

void Behaviour::StopRoutine(std::string_view name) { Engine::Current().routines().StopNamed(*this, name); }

void Behaviour::StopAllRoutines() { Engine::Current().routines().StopAll(*this); }

bool Behaviour::IsRoutineRunning(RoutineHandle handle) const { return Engine::Current().routines().IsRunning(handle); }

void Behaviour::Invoke(std::string_view name, float seconds) {
    RequireOperation(*this, name);
    // The -1 marks a call that does not repeat.
    Engine::Current().invokes().Add(*this, name, seconds, -1);
}

void Behaviour::InvokeRepeating(std::string_view name, float seconds, float repeat_seconds) {
    RequireOperation(*this, name);
    // Written as a negated comparison so that NaN is rejected as well.
    if (!(repeat_seconds > 0)) throw std::invalid_argument("InvokeRepeating needs a repeat time above 0");
    Engine::Current().invokes().Add(*this, name, seconds, repeat_seconds);
}

void Behaviour::CancelInvoke() { Engine::Current().invokes().Cancel(*this); }

void Behaviour::CancelInvoke(std::string_view name) { Engine::Current().invokes().Cancel(*this, name); }

bool Behaviour::IsInvoking() const { return Engine::Current().invokes().IsInvoking(*this); }

bool Behaviour::IsInvoking(std::string_view name) const { return Engine::Current().invokes().IsInvoking(*this, name); }

void Behaviour::CallOperation(std::string_view name, const OperationArg& arg) {
    const auto& op = RequireOperation(*this, name);
    if (op.call) {
        op.call(*this, arg);
    } else {
        // Without a direct call the operation is started as a routine, and the argument is not
        // passed on.
        StartRoutine(name);
    }
}

}  // namespace engine
