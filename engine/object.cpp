/*
 * Ties each object's lifetime to an entry in the object table: construction obtains an id and
 * destruction releases it, after which looking up that id gives null. Destroy only schedules the
 * work on the current engine's queue, while DestroyImmediate goes straight to Lifecycle.
 */
#include "engine/object.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

#include "engine/clone_context.h"
#include "engine/component_type.h"
#include "engine/destroy_queue.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/lifecycle.h"
#include "engine/log.h"
#include "engine/ref.h"
#include "engine/scene_system.h"

namespace engine {

Object::Object() : id_(ObjectDB::Register(this)) {}

Object::Object(const Object& other) {
    // While a clone is in progress the copy binds itself to an id that is already reserved;
    // otherwise it registers like a new object.
    if (CloneContext* context = CloneContext::current()) {
        id_ = context->Map(other.id_);
        if (id_ == other.id_) id_ = ObjectDB::Reserve();  // not part of the copy plan: a fresh id
        ObjectDB::Bind(id_, this);
    } else {
        id_ = ObjectDB::Register(this);
    }
}

Object::~Object() { ObjectDB::Release(id_); }

void Destroy(Object* object, float delay) {
    if (!object) return;
    Engine::Current().destroyQueue().Schedule(*object, delay);
}

void DestroyImmediate(Object* object) {
    if (!object) return;
    Lifecycle::DestroyNow(*object);
}

void DontDestroyOnLoad(Object* object) {
    if (!object) return;
    // A component stands for its game object, so when the first cast fails the owner is used.
    GameObject* go = dynamic_cast<GameObject*>(object);
    if (!go)
        if (auto* c = dynamic_cast<Component*>(object)) go = c->gameObject();
    if (!go) return;
    if (go->transform()->parent()) {
        Log::warning("DontDestroyOnLoad only works for root objects: " + go->name());
        return;
    }
    Engine::Current().scenes().MakePersistent(*go);
}

void ThrowMissingReference(const char* type_name) {
    throw MissingReferenceError("the " + DemangledTypeName(type_name) +
                                " behind this handle has been destroyed (or was never set)");
}

std::string DemangledTypeName(const char* mangled) {
    int status = 0;
    // __cxa_demangle returns memory from malloc, hence std::free as the deleter. If it fails, the
    // mangled name is used as it is.
    std::unique_ptr<char, void (*)(void*)> out(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    std::string name = status == 0 && out ? out.get() : mangled;
    // Removes the 8 characters of the namespace prefix: engine::GameObject becomes GameObject.
    if (name.rfind("engine::", 0) == 0) name = name.substr(8);
    return name;
}

}  // namespace engine
