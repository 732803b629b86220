/*
 * Checks when Ref handles turn null after an object, a component or a whole scene goes away.
 * Destroy only marks its target, and the next Step carries it out, so tests look at handles on
 * both sides of a Step. The last test builds on this: a singleton handle whose object has been
 * destroyed counts as free to claim.
 */
#include <gtest/gtest.h>

#include "engine/core.h"
#include "engine/first_instance.h"
#include "engine/headless_runner.h"
#include "engine/instantiate.h"
#include "engine/scene_manager.h"
#include "recorder.h"

namespace {
using namespace engine;

struct Dummy : Behaviour {};

TEST(Destroy, HandlesTurnNullAtTheEndOfTheFrameForTheObjectItsChildrenAndComponents) {
    HeadlessRunner run;
    auto parent = GameObject::Create("parent");
    auto child = GameObject::Create("child");
    child->transform()->SetParent(parent->transform());
    // Handles to the child's parts, though only the parent is destroyed below: destruction has to
    // reach down through the hierarchy.
    Ref<Dummy> comp = child->AddComponent<Dummy>();
    Ref<Transform> tr = child->transform();

    Destroy(parent);
    Destroy(parent);  // twice is harmless
    EXPECT_TRUE(parent) << "still there until the end of the frame";
    EXPECT_TRUE(parent->destroyPending());
    run.Step();
    for (bool alive : {bool(parent), bool(child), bool(comp), bool(tr)}) EXPECT_FALSE(alive);
    EXPECT_TRUE(parent == nullptr);
    EXPECT_EQ(comp.get(), nullptr);
    Destroy(parent);  // destroying a dead handle does nothing
    // A null handle can be tested and compared, but going through it throws instead of touching
    // freed memory.
    EXPECT_THROW(parent->name(), MissingReferenceError);
    run.Step();
}

TEST(Destroy, DelayedDestroyWaitsForGameTime) {
    HeadlessRunner run(0.1);
    auto go = GameObject::Create("x");
    // Three frames reach 0.3 s, short of the delay; the fourth reaches 0.4 s and passes it.
    Destroy(go, 0.35f);
    run.RunFrames(3);
    EXPECT_TRUE(go);
    run.Step();
    EXPECT_FALSE(go);
}

TEST(Destroy, ComponentAloneLeavesItsObject) {
    HeadlessRunner run;
    auto go = GameObject::Create("x");
    auto d = go->AddComponent<Dummy>();
    Destroy(d.get());
    run.Step();
    EXPECT_FALSE(d);
    EXPECT_TRUE(go);
    EXPECT_FALSE(go->GetComponent<Dummy>());
    Destroy(go->transform());  // refused: a Transform lives as long as its object
    // Logging to stderr is switched off only for the step that meets the refused request. The
    // switch is global, so it has to be turned on again.
    engine::Log::set_stderr_enabled(false);
    run.Step();
    engine::Log::set_stderr_enabled(true);
    EXPECT_TRUE(go);
}

TEST(Destroy, HandlesIntoAnUnloadedSceneTurnNullAndAHandleFromAnEarlierEngineStaysNull) {
    // Declared outside the block so that it outlives the first runner and can be tested while a
    // second one is running.
    Ref<GameObject> kept_from_old_engine;
    {
        HeadlessRunner run;
        SceneManager::Register("DestroyA", 90, [] { GameObject::Create("inA")->AddComponent<Dummy>(); });
        SceneManager::Register("DestroyB", 91, [] {});
        SceneManager::LoadScene("DestroyA");
        // LoadScene only asks for the change; the scene's objects can be found after this step.
        run.Step();
        auto in_a = GameObject::Find("inA");
        Ref<Dummy> comp = in_a->GetComponent<Dummy>();
        ASSERT_TRUE(comp);
        SceneManager::LoadScene("DestroyB");
        run.Step();
        EXPECT_FALSE(in_a);
        EXPECT_FALSE(comp);
        kept_from_old_engine = GameObject::Create("old");
    }
    HeadlessRunner fresh;
    auto newcomer = GameObject::Create("new");  // may reuse the slot, never the generation
    EXPECT_FALSE(kept_from_old_engine);
    EXPECT_TRUE(newcomer);
    // The scenes were registered under the first runner, so its end did not remove them.
    SceneManager::Unregister("DestroyA");
    SceneManager::Unregister("DestroyB");
}

}  // namespace

namespace {

// A singleton that settles its claim in Awake: kept tells whether this instance became the one in
// Instance.
struct Manager : engine::Behaviour {
    static inline engine::Ref<Manager> Instance;
    bool kept = false;
    void Awake() override { kept = engine::ClaimFirstInstance(Instance, this); }
};

TEST(FirstInstance, ANewcomerDestroysItsObjectUntilTheFirstIsGone) {
    engine::HeadlessRunner run;
    auto first = engine::GameObject::Create("first");
    engine::Ref<Manager> kept = first->AddComponent<Manager>();
    auto second = engine::GameObject::Create("second");
    second->AddComponent<Manager>();
    // The second manager lost its claim during AddComponent, but its object goes only when this
    // step ends.
    run.Step();
    EXPECT_FALSE(second) << "the newcomer removes its own object";
    EXPECT_EQ(Manager::Instance, kept);

    engine::Destroy(first);
    run.Step();
    auto third = engine::GameObject::Create("third");
    engine::Ref<Manager> next = third->AddComponent<Manager>();
    EXPECT_TRUE(next->kept) << "an instance whose object is gone counts as absent";
    EXPECT_EQ(Manager::Instance, next);
    // Instance is static and outlives the runner, so it is cleared for whatever runs next.
    Manager::Instance = nullptr;
}

}  // namespace
