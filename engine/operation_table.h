#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <variant>

#include "engine/routine/routine.h"

namespace engine {

class Behaviour;

// The argument an animation event may pass to the operation it calls.
using OperationArg = std::variant<std::monostate, int, float, std::string>;

// A component's named operations: what delayed calls (`Invoke("Name", s)`), routines started by name
// and animation events may call. Each class fills its table once, in RegisterOperations; a bad or
// repeated name throws there, and a call by an unknown name throws at the call, so a typo fails at
// once instead of doing nothing later.
class OperationTable {
public:
    struct Operation {
        std::string name;
        std::function<void(Behaviour&, const OperationArg&)> call;  // plain operations
        std::function<Routine(Behaviour&)> routine;                  // routines started by name
    };

    template <typename T>
    void Add(std::string name, void (T::*method)()) {
        Insert(std::move(name), check(method) ? [method](Behaviour& b, const OperationArg&) {
            (static_cast<T&>(b).*method)();
        } : Call{});
    }
    template <typename T>
    void Add(std::string name, void (T::*method)(int)) {
        Insert(std::move(name), check(method) ? [method](Behaviour& b, const OperationArg& a) {
            (static_cast<T&>(b).*method)(std::holds_alternative<int>(a) ? std::get<int>(a) : 0);
        } : Call{});
    }
    template <typename T>
    void Add(std::string name, void (T::*method)(float)) {
        Insert(std::move(name), check(method) ? [method](Behaviour& b, const OperationArg& a) {
            (static_cast<T&>(b).*method)(std::holds_alternative<float>(a) ? std::get<float>(a) : 0.f);
        } : Call{});
    }
    template <typename T>
    void Add(std::string name, void (T::*method)(const std::string&)) {
        Insert(std::move(name), check(method) ? [method](Behaviour& b, const OperationArg& a) {
            static const std::string empty;
            (static_cast<T&>(b).*method)(std::holds_alternative<std::string>(a) ? std::get<std::string>(a) : empty);
        } : Call{});
    }
    template <typename T>
    void AddRoutine(std::string name, Routine (T::*method)()) {
        if (!method) Reject(name, "null routine");
        InsertRoutine(std::move(name), [method](Behaviour& b) { return (static_cast<T&>(b).*method)(); });
    }

    // The operation, or null.
    const Operation* Find(std::string_view name) const;
    std::size_t size() const { return operations_.size(); }

private:
    using Call = std::function<void(Behaviour&, const OperationArg&)>;
    template <typename M>
    static bool check(M method) {
        return method != nullptr;
    }
    void Insert(std::string name, Call call);
    void InsertRoutine(std::string name, std::function<Routine(Behaviour&)> routine);
    [[noreturn]] static void Reject(const std::string& name, const char* why);
    std::map<std::string, Operation, std::less<>> operations_;
};

// Registers the member function of the same name: `ENGINE_OPERATION(table, Hide_Written_Word);` inside
// RegisterOperations. The name is taken from the member itself, so it cannot be misspelt.
#define ENGINE_OPERATION(table, member) \
    (table).Add(#member, &std::remove_cvref_t<decltype(*this)>::member)
#define ENGINE_ROUTINE(table, member) \
    (table).AddRoutine(#member, &std::remove_cvref_t<decltype(*this)>::member)

}  // namespace engine
