#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core.h"
#include "engine/headless_runner.h"
#include "engine/math/mathf.h"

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

// A 200 x 100 rect seen from the front, as its world corners place it: turned about the vertical
// axis it narrows, past 90 degrees it shows its back (its corners run the other way round), and the
// turns of a hierarchy add up.
TEST_F(Transforms, ATurnAboutTheVerticalAxisNarrowsTheRectAndShowsItsBackPastAQuarter) {
    struct Case {
        const char* what;
        Vector3 parent_turn, own_turn;
        float width;  // the bottom edge, left corner to right corner
        float up_x, up_y;  // the left edge, lower corner to upper corner
    };
    const float c60 = std::cos(60 * Mathf::Deg2Rad), c30 = std::cos(30 * Mathf::Deg2Rad);
    const float s30 = std::sin(30 * Mathf::Deg2Rad), s60 = std::sin(60 * Mathf::Deg2Rad);
    const std::vector<Case> cases = {
        {"front", {}, {}, 200, 0, 100},
        {"a sixth of a turn", {}, {0, 60, 0}, 200 * c60, 0, 100},
        {"edge on", {}, {0, 90, 0}, 0, 0, 100},
        {"its back", {}, {0, 180, 0}, -200, 0, 100},
        {"two quarter turns make its back", {0, 90, 0}, {0, 90, 0}, -200, 0, 100},
        {"tilted about x, then turned", {}, {30, 60, 0}, 200 * c60, 100 * s30 * s60, 100 * c30},
        {"a half turn about z is no back", {}, {0, 0, 180}, -200, 0, -100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        parent->transform()->SetLocalEulerAngles(c.parent_turn);
        Transform* t = child->transform();
        t->SetSizeDelta({200, 100});
        t->SetLocalEulerAngles(c.own_turn);
        const auto corners = t->GetWorldCorners();  // lower-left, upper-left, upper-right, lower-right
        EXPECT_NEAR(corners[3].x - corners[0].x, c.width, 1e-2);
        EXPECT_NEAR(corners[3].y - corners[0].y, 0, 1e-2);
        EXPECT_NEAR(corners[1].x - corners[0].x, c.up_x, 1e-2);
        EXPECT_NEAR(corners[1].y - corners[0].y, c.up_y, 1e-2);
        ExpectNear(t->eulerAngles(), c.parent_turn + c.own_turn);
    }
    // Moved to the root with its world pose kept, it keeps its turn.
    parent->transform()->SetLocalEulerAngles({0, 40, 0});
    child->transform()->SetLocalEulerAngles({0, 20, 0});
    child->transform()->SetParent(nullptr, true);
    ExpectNear(child->transform()->eulerAngles(), {0, 60, 0});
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
