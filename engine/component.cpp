/*
 * Forwards a component's transform, name and tag lookups to its object, with empty answers while
 * it has none.
 */
#include "engine/component.h"

#include "engine/game_object.h"
#include "engine/transform.h"

namespace engine {

Component::~Component() = default;

Transform* Component::transform() const { return game_object_ ? game_object_->transform() : nullptr; }

std::string Component::name() const { return game_object_ ? game_object_->name() : std::string(); }

const std::string& Component::tag() const {
    // Static, since tag() returns a reference that must outlive the call.
    static const std::string none;
    return game_object_ ? game_object_->tag() : none;
}

bool Component::CompareTag(std::string_view tag) const { return game_object_ && game_object_->CompareTag(tag); }

}  // namespace engine
