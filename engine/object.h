#pragma once

#include <string>

#include "engine/object_db.h"

namespace engine {

// Base of everything a Ref<T> can name: game objects and components. An object keeps its id for
// life; once destroyed, every handle to it compares equal to null.
class Object {
public:
    Object();
    // Copies made while cloning take the id reserved for them; the engine state is not copied.
    Object(const Object& other);
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    ObjectId id() const { return id_; }
    int GetInstanceID() const { return static_cast<int>(id_.index); }
    // True between Destroy() and the end of the frame where the destruction takes effect.
    bool destroyPending() const { return destroy_pending_; }

    virtual std::string name() const = 0;

private:
    friend class Lifecycle;
    friend class DestroyQueue;
    ObjectId id_;
    bool destroy_pending_ = false;
};

// Destruction takes effect at the end of the frame (or at the end of the first frame whose game time
// reaches the delay). Destroying twice, or destroying null, does nothing.
void Destroy(Object* object, float delay = 0);
// Destroys at once; for tools and tests, never from inside the object's own callbacks.
void DestroyImmediate(Object* object);
// Keeps the root of this object's hierarchy across scene loads.
void DontDestroyOnLoad(Object* object);

}  // namespace engine
