/*
 * Makes new hierarchies from a prefab or an existing object. The public overloads check for null
 * and pass Place a function that does the making; Place runs it inside a build scope, then names,
 * parents and positions the root before closing the scope. Prefabs go through Build, which runs
 * the prefab's own builder, while copies go through Instantiator, which reserves ids for the whole
 * source tree first and then clones node by node.
 */
#include "engine/instantiate.h"

#include "engine/clone_context.h"
#include "engine/engine.h"
#include "engine/lifecycle.h"
#include "engine/log.h"
#include "engine/scene_system.h"

namespace engine {

// Copies hierarchies: ids of the copies are reserved first so that handles copied with the
// components' fields can be pointed at the copies.
class Instantiator {
public:
    static Ref<GameObject> Copy(const GameObject& original) {
        Engine& engine = Engine::Current();
        SceneSystem& scenes = engine.scenes();
        std::unique_ptr<GameObject> copy;
        {
            CloneContext context;
            // Ids are reserved in a full pass before the first clone, because a field may refer to
            // an object that comes later in the tree. Inactive objects are included, as they are
            // copied too.
            original.VisitSubtree(true, [&](const GameObject& go) {
                context.ReserveFor(go.id());
                for (const auto& c : go.components_) context.ReserveFor(c->id());
                return true;
            });
            copy = CopyNode(original, context);
        }
        GameObject* raw = copy.get();
        // The copies have not been through RefreshActive, so their active_in_hierarchy_ is still
        // false; without `true` this walk would stop at the root and note nothing.
        raw->VisitSubtree(true, [&](const GameObject& go) {
            scenes.NoteBuilt(const_cast<GameObject&>(go));
            return true;
        });
        scenes.AddRoot(std::move(copy), scenes.TargetForNewObjects());
        return Ref<GameObject>(raw);
    }

private:
    static std::unique_ptr<GameObject> CopyNode(const GameObject& source, CloneContext& context) {
        auto go = std::unique_ptr<GameObject>(new GameObject(source));
        go->building_ = true;
        // The Transform is copied apart from the rest, to stay at index 0 and to set transform_;
        // the component loop below therefore starts at 1.
        auto t = std::make_unique<Transform>(*source.transform_);
        t->game_object_ = go.get();
        t->type_ = source.transform_->type_;
        go->transform_ = t.get();
        go->components_.push_back(std::move(t));
        for (std::size_t i = 1; i < source.components_.size(); ++i) {
            const Component& c = *source.components_[i];
            std::unique_ptr<Component> cc = c.type_->clone ? c.type_->clone(c) : nullptr;
            if (!cc) {
                Log::error("Instantiate: " + c.type_->name + " on \"" + source.name() +
                           "\" cannot be copied; the copy goes without it");
                // No copy will take the id reserved for this component, so it is given up.
                ObjectDB::Release(context.Map(c.id()));
                continue;
            }
            cc->game_object_ = go.get();
            cc->type_ = c.type_;
            go->components_.push_back(std::move(cc));
        }
        for (const auto& child : source.transform_->children_) {
            auto cc = CopyNode(*child, context);
            cc->transform_->parent_ = go->transform_;
            go->transform_->children_.push_back(std::move(cc));
        }
        return go;
    }
};

namespace {

// Builds (or copies) inside a build scope, places the new root, and wakes it when the scope closes.
template <typename Make>
Ref<GameObject> Place(Make&& make, Transform* parent, bool world_position_stays, const Vector3* position,
                      float rotation_z) {
    SceneSystem& scenes = Engine::Current().scenes();
    scenes.BeginBuild();
    Ref<GameObject> root;
    try {
        root = make();
    } catch (...) {
        // A build that throws must still close the scope, or later objects would be treated as
        // part of it.
        scenes.EndBuild();
        throw;
    }
    if (root) {
        root->SetName(root->name() + "(Clone)");
        if (parent) root->transform()->SetParent(parent, world_position_stays);
        if (position) {
            // Set after the parent, because this is a world position: under an unrotated, unscaled
            // parent at x = 10, placing at x = 3 and parenting afterwards with the local pose kept
            // would end at x = 13.
            root->transform()->SetPosition(*position);
            root->transform()->SetRotationZ(rotation_z);
        }
    }
    scenes.EndBuild();
    return root;
}

// Create runs inside Place's scope, so the root is marked as being built. A prefab without a build
// function gives an object with just its Transform.
Ref<GameObject> Build(const PrefabRef& prefab) {
    Ref<GameObject> root = GameObject::Create(prefab->name);
    if (prefab->build) prefab->build(*root);
    return root;
}

bool Check(const PrefabRef& prefab) {
    if (!prefab) Log::error("Instantiate: the prefab is null");
    return prefab != nullptr;
}

bool Check(const GameObject* original) {
    if (!original) Log::error("Instantiate: the original object is null");
    return original != nullptr;
}

}  // namespace

Ref<GameObject> Instantiate(const PrefabRef& prefab) {
    if (!Check(prefab)) return nullptr;
    return Place([&] { return Build(prefab); }, nullptr, false, nullptr, 0);
}

Ref<GameObject> Instantiate(const PrefabRef& prefab, Transform* parent, bool world_position_stays) {
    if (!Check(prefab)) return nullptr;
    return Place([&] { return Build(prefab); }, parent, world_position_stays, nullptr, 0);
}

Ref<GameObject> Instantiate(const PrefabRef& prefab, Vector3 position, float rotation_z, Transform* parent) {
    if (!Check(prefab)) return nullptr;
    return Place([&] { return Build(prefab); }, parent, false, &position, rotation_z);
}

Ref<GameObject> Instantiate(const GameObject* original) {
    if (!Check(original)) return nullptr;
    return Place([&] { return Instantiator::Copy(*original); }, nullptr, false, nullptr, 0);
}

Ref<GameObject> Instantiate(const GameObject* original, Transform* parent, bool world_position_stays) {
    if (!Check(original)) return nullptr;
    return Place([&] { return Instantiator::Copy(*original); }, parent, world_position_stays, nullptr, 0);
}

Ref<GameObject> Instantiate(const GameObject* original, Vector3 position, float rotation_z, Transform* parent) {
    if (!Check(original)) return nullptr;
    return Place([&] { return Instantiator::Copy(*original); }, parent, false, &position, rotation_z);
}

}  // namespace engine
