/*
 * Validates and stores named operations, then finds them by name. Both insert paths throw
 * std::logic_error on a bad or repeated name, before the table is changed.
 */
#include "engine/operation_table.h"

#include <cctype>
#include <stdexcept>

namespace engine {

namespace {

// Accepts letters, digits and underscores with no leading digit, so Fire_2 passes while 2Fire and
// an empty name fail. The casts matter because the ctype functions are undefined for negative char
// values.
bool ValidName(const std::string& name) {
    if (name.empty() || std::isdigit(static_cast<unsigned char>(name[0]))) return false;
    for (char c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') return false;
    return true;
}

}  // namespace

void OperationTable::Reject(const std::string& name, const char* why) {
    throw std::logic_error("operation \"" + name + "\": " + why);
}

void OperationTable::Insert(std::string name, Call call) {
    if (!call) Reject(name, "null member");
    if (!ValidName(name)) Reject(name, "not a valid name");
    if (operations_.contains(name)) Reject(name, "registered twice");
    Operation op;
    op.name = name;
    op.call = std::move(call);
    // The name was copied into op first because it is moved into the key here.
    operations_.emplace(std::move(name), std::move(op));
}

void OperationTable::InsertRoutine(std::string name, std::function<Routine(Behaviour&)> routine) {
    if (!ValidName(name)) Reject(name, "not a valid name");
    if (operations_.contains(name)) Reject(name, "registered twice");
    Operation op;
    op.name = name;
    op.routine = std::move(routine);
    operations_.emplace(std::move(name), std::move(op));
}

const OperationTable::Operation* OperationTable::Find(std::string_view name) const {
    // The map's transparent std::less<> compares a string_view directly, without building a
    // string.
    auto it = operations_.find(name);
    return it == operations_.end() ? nullptr : &it->second;
}

}  // namespace engine
