/*
 * Contexts nest per thread like a stack: constructing one makes it current, destroying it restores
 * the one before.
 */
#include "engine/clone_context.h"

namespace engine {

CloneContext::CloneContext() : previous_(current_) { current_ = this; }

CloneContext::~CloneContext() { current_ = previous_; }

ObjectId CloneContext::ReserveFor(ObjectId original) {
    ObjectId id = ObjectDB::Reserve();
    ids_[original.key()] = id;
    return id;
}

}  // namespace engine
