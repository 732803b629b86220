#include <gtest/gtest.h>

#include "engine/core.h"
#include "engine/headless_runner.h"

namespace {
using namespace engine;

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
    EXPECT_EQ(made->name(), "Button(Clone)");
    EXPECT_EQ(made->transform()->parent(), parent->transform());
    auto label = made->GetComponent<Label>();
    EXPECT_TRUE(label->seen_icon_at_awake);
    EXPECT_EQ(Resources::LoadAll<Prefab>("Test_Prefabs").size(), 1u);
    EXPECT_EQ(Resources::Load<Prefab>("Test_Prefabs/Button"), prefab);
    Resources::Unregister<Prefab>("Test_Prefabs/Button");
}

TEST(Instantiate, CopyPointsItsReferencesAtTheCopyAndKeepsOutsideOnes) {
    HeadlessRunner run;
    auto outside = GameObject::Create("outside");
    auto original = GameObject::Create("Alien");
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
    copy->SetActive(true);
    auto copied = copy->GetComponent<Label>();
    ASSERT_TRUE(copied);
    EXPECT_EQ(copied->text, "hello");
    EXPECT_EQ(copied->icon, Ref<GameObject>(copy->transform()->GetChild(0)->gameObject()));
    EXPECT_FALSE(copied->icon == icon);
    EXPECT_EQ(copied->outside, outside->transform());
    EXPECT_EQ(copied->awakes, 1);
    EXPECT_EQ(label->awakes, 0) << "the inactive original never woke";
    EXPECT_EQ(copy->transform()->position(), Vector3(7, 8, 0));
}

}  // namespace
