/*
 * Checks how objects are made from registered prefabs and from live objects, and how resources are
 * found by path. A prefab's builder fills in a root object before any Awake runs, while a copy of
 * a live object takes over its fields and has its references redirected. Resource registrations
 * are not tied to a runner, so each test that makes them removes them at its end.
 */
#include <gtest/gtest.h>

#include "engine/core.h"
#include "engine/headless_runner.h"

namespace {
using namespace engine;

// Has one reference meant to point inside the copied hierarchy and one meant to point outside it.
// Awake counts its runs and notes whether icon was already set.
struct Label : Behaviour {
    Ref<GameObject> icon;
    Ref<Transform> outside;
    std::string text;
    int awakes = 0;
    void Awake() override {
        ++awakes;
        seen_icon_at_awake = static_cast<bool>(icon);
    }
    bool seen_icon_at_awake = false;
};

TEST(Instantiate, PrefabIsBuiltWholeBeforeAwakeAndNamedAsAClone) {
    HeadlessRunner run;
    auto prefab = Resources::RegisterPrefab("Test_Prefabs/Button", [](GameObject& root) {
        auto label = root.AddComponent<Label>();
        auto icon = GameObject::Create("Icon");
        icon->transform()->SetParent(root.transform(), false);
        label->icon = icon;  // set after AddComponent: Awake must still see it
    });
    auto parent = GameObject::Create("parent");
    auto made = Instantiate(prefab, parent->transform());
    // The name is the last part of the resource path with "(Clone)" added.
    EXPECT_EQ(made->name(), "Button(Clone)");
    EXPECT_EQ(made->transform()->parent(), parent->transform());
    auto label = made->GetComponent<Label>();
    EXPECT_TRUE(label->seen_icon_at_awake);
    EXPECT_EQ(Resources::LoadAll<Prefab>("Test_Prefabs").size(), 1u);
    EXPECT_EQ(Resources::Load<Prefab>("Test_Prefabs/Button"), prefab);
    Resources::Unregister<Prefab>("Test_Prefabs/Button");
}

// A folder is every path at or under it, and nothing that only starts with the same letters.
TEST(Resources, LoadAllTakesOnlyTheFolderInPathOrder) {
    // A type local to this test, so LoadAll<Clip> can return only what is registered here.
    struct Clip {
        std::string name;
    };
    // Out of order on purpose. "Sounds/Wheel" is both a resource and a folder, and
    // "Sounds/Wheels/Other" shares its letters without lying under it.
    const char* paths[] = {"Sounds/Wheel/Letter2", "Sounds/Wheel", "Sounds/Wheel/Deep/Letter9", "Sounds/Wheels/Other",
                           "Sounds/Letter1", "Music/Wheel/Letter3", "Sounds/Wheel/Letter1"};
    for (const char* path : paths) Resources::Register<Clip>(path, std::make_shared<const Clip>(Clip{path}));
    // A trailing slash must make no difference, even to the entry whose path is the folder itself.
    for (const char* folder : {"Sounds/Wheel", "Sounds/Wheel/"}) {
        std::vector<std::string> found;
        for (const auto& clip : Resources::LoadAll<Clip>(folder)) found.push_back(clip->name);
        EXPECT_EQ(found, (std::vector<std::string>{"Sounds/Wheel", "Sounds/Wheel/Deep/Letter9", "Sounds/Wheel/Letter1",
                                                   "Sounds/Wheel/Letter2"}))
            << folder;
    }
    // "Sound" begins five of the paths but is not a whole path part in any of them.
    EXPECT_TRUE(Resources::LoadAll<Clip>("Sound").empty());
    EXPECT_EQ(Resources::LoadAll<Clip>("").size(), std::size(paths));
    for (const char* path : paths) Resources::Unregister<Clip>(path);
}

TEST(Instantiate, CopyPointsItsReferencesAtTheCopyAndKeepsOutsideOnes) {
    HeadlessRunner run;
    auto outside = GameObject::Create("outside");
    auto original = GameObject::Create("Alien");
    // Done before Label is added, so that its Awake is held back and the original's count stays at
    // 0.
    original->SetActive(false);  // a template kept inactive in the scene
    auto icon = GameObject::Create("Icon");
    icon->transform()->SetParent(original->transform());
    auto label = original->AddComponent<Label>();
    label->icon = icon;
    label->outside = outside->transform();
    label->text = "hello";

    auto copy = Instantiate(original.get(), Vector3{7, 8, 0}, 0);
    EXPECT_EQ(copy->name(), "Alien(Clone)");
    EXPECT_FALSE(copy->activeSelf());
    // The copy took over the inactive state, so its Awake runs only now.
    copy->SetActive(true);
    auto copied = copy->GetComponent<Label>();
    ASSERT_TRUE(copied);
    EXPECT_EQ(copied->text, "hello");
    // The original's icon was its own child, so the copy's must be the matching child of the copy.
    // The outside transform was not copied, and both labels share it.
    EXPECT_EQ(copied->icon, Ref<GameObject>(copy->transform()->GetChild(0)->gameObject()));
    EXPECT_FALSE(copied->icon == icon);
    EXPECT_EQ(copied->outside, outside->transform());
    EXPECT_EQ(copied->awakes, 1);
    EXPECT_EQ(label->awakes, 0) << "the inactive original never woke";
    EXPECT_EQ(copy->transform()->position(), Vector3(7, 8, 0));
}

}  // namespace
