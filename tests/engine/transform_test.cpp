#include <gtest/gtest.h>

#include "engine/core.h"
#include "engine/headless_runner.h"

namespace {
using namespace engine;

void ExpectNear(Vector3 a, Vector3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-3);
    EXPECT_NEAR(a.y, b.y, 1e-3);
    EXPECT_NEAR(a.z, b.z, 1e-3);
}

class Transforms : public ::testing::Test {
protected:
    HeadlessRunner run;
    // A 1000 x 2000 parent with its pivot at the lower-left corner, at (10, 20).
    Ref<GameObject> parent = [] {
        auto p = GameObject::Create("parent");
        p->transform()->SetSizeDelta({1000, 2000});
        p->transform()->SetPivot({0, 0});
        p->transform()->SetAnchoredPosition({10, 20});
        return p;
    }();
    Ref<GameObject> child = [this] {
        auto c = GameObject::Create("child");
        c->transform()->SetParent(parent->transform(), false);
        return c;
    }();
};

TEST_F(Transforms, AnchoredPositionIsRelativeToTheAnchorsInTheParentRect) {
    struct Case {
        Vector2 anchor_min, anchor_max, pivot, anchored, size_delta;
        Vector3 local;
        Vector2 size;
    };
    const std::vector<Case> cases = {
        {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 100}, {500, 1000, 0}, {100, 100}},
        {{0, 0}, {0, 0}, {0, 0}, {5, 6}, {10, 10}, {5, 6, 0}, {10, 10}},
        {{1, 1}, {1, 1}, {1, 1}, {-5, 0}, {10, 10}, {995, 2000, 0}, {10, 10}},
        // Stretched across the parent with a 50-unit margin on each side.
        {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-100, -100}, {500, 1000, 0}, {900, 1900}},
        {{0, 1}, {1, 1}, {0.5f, 1}, {0, -10}, {0, 200}, {500, 1990, 0}, {1000, 200}},
    };
    for (const auto& c : cases) {
        Transform* t = child->transform();
        t->SetAnchorMin(c.anchor_min);
        t->SetAnchorMax(c.anchor_max);
        t->SetPivot(c.pivot);
        t->SetAnchoredPosition(c.anchored);
        t->SetSizeDelta(c.size_delta);
        ExpectNear(t->localPosition(), c.local);
        EXPECT_NEAR(t->rect().width, c.size.x, 1e-3);
        EXPECT_NEAR(t->rect().height, c.size.y, 1e-3);
        ExpectNear(t->position(), c.local + Vector3(10, 20, 0));
        t->SetLocalPosition(c.local + Vector3(1, 2, 0));
        EXPECT_NEAR(t->anchoredPosition().x, c.anchored.x + 1, 1e-3);
        EXPECT_NEAR(t->anchoredPosition().y, c.anchored.y + 2, 1e-3);
    }
}

TEST_F(Transforms, SetParentKeepsOrResetsTheWorldPose) {
    parent->transform()->SetLocalScale({2, 2, 1});
    parent->transform()->SetLocalRotationZ(90);
    auto loose = GameObject::Create("loose");
    loose->transform()->SetPosition({110, 20});
    loose->transform()->SetParent(parent->transform(), true);
    ExpectNear(loose->transform()->position(), {110, 20, 0});
    EXPECT_NEAR(loose->transform()->rotationZ(), 0, 1e-3);
    EXPECT_NEAR(loose->transform()->lossyScale().x, 1, 1e-3);
    ExpectNear(loose->transform()->localPosition(), {0, -50, 0});  // 100 to the right is -50 on the turned y axis

    auto other = GameObject::Create("other");
    other->transform()->SetLocalPosition({3, 4});
    other->transform()->SetParent(parent->transform(), false);
    // Without keeping the world pose the anchored data stay, now relative to the new parent's rect.
    EXPECT_EQ(other->transform()->anchoredPosition(), Vector2(3, 4));
    ExpectNear(other->transform()->localPosition(), {503, 1004, 0});
}

TEST_F(Transforms, HierarchyOrderFindAndActiveInHierarchy) {
    auto second = GameObject::Create("second");
    second->transform()->SetParent(parent->transform());
    second->SetTag("Used");
    EXPECT_EQ(parent->transform()->GetChild(1), second->transform());
    second->transform()->SetAsFirstSibling();
    EXPECT_EQ(parent->transform()->GetChild(0), second->transform());
    EXPECT_EQ(child->transform()->GetSiblingIndex(), 1);
    EXPECT_EQ(parent->transform()->Find("child"), child->transform());
    EXPECT_EQ(GameObject::Find("parent/second"), second);
    EXPECT_EQ(GameObject::FindWithTag("Used"), second);

    parent->SetActive(false);
    EXPECT_TRUE(child->activeSelf());
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_FALSE(GameObject::Find("child")) << "Find sees active objects only";
    EXPECT_EQ(parent->transform()->Find("child"), child->transform()) << "Transform::Find sees inactive ones";
    engine::Log::set_stderr_enabled(false);
    parent->transform()->SetParent(child->transform());  // refused: would make a loop
    engine::Log::set_stderr_enabled(true);
    EXPECT_EQ(parent->transform()->parent(), nullptr);
}

}  // namespace
