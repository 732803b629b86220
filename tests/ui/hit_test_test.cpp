#include "engine/ui/selectable.h"
#include "ui_fixture.h"

namespace uitest {
namespace {

// Two root canvases and a nested one, with images that do and do not take hits.
class HitTest : public UiTest {
protected:
    Ref<GameObject> back_canvas, back, inline_canvas, inline_box, lifted, dark, overlay_canvas, overlay;

    void SetUp() override {
        back_canvas = MakeCanvas("BackCanvas", 0);
        back = MakeBox("Back", back_canvas.get(), {0, 0}, {1920, 3416});
        // Nested canvases inside Back: one draws with its parent, one on its own order.
        inline_canvas = MakeCanvas("InlineCanvas", 50, back.get(), false);
        inline_box = MakeBox("Inline", inline_canvas.get(), {-600, 1200}, {200, 200});
        auto lifted_holder = MakeBox("LiftedHolder", back.get(), {0, 1200}, {200, 200}, false);
        auto lifted_canvas = MakeCanvas("LiftedCanvas", 5, lifted_holder.get(), true);
        lifted = MakeBox("Lifted", lifted_canvas.get(), {0, 0}, {200, 200});
        dark = MakeBox("Dark", back_canvas.get(), {0, 0}, {1920, 3416});
        dark->GetComponent<ui::Image>()->SetColor({0, 0, 0, 0.5f});

        // Over the dark layer, images that must not take the hit.
        MakeBox("NoRaycast", back_canvas.get(), {-600, 0}, {200, 200})->GetComponent<ui::Image>()->SetRaycastTarget(false);
        auto group = MakeBox("Group", back_canvas.get(), {-300, 0}, {200, 200}, false);
        group->AddComponent<ui::CanvasGroup>()->SetBlocksRaycasts(false);
        MakeBox("InGroup", group.get(), {0, 0}, {200, 200});
        MakeBox("Inactive", back_canvas.get(), {0, 0}, {200, 200})->SetActive(false);
        auto masked = MakeBox("Mask", back_canvas.get(), {300, 0}, {200, 200}, false);
        masked->AddComponent<ui::RectMask2D>();
        MakeBox("OutsideMask", masked.get(), {0, -300}, {200, 200});
        auto turned = MakeBox("Turned", back_canvas.get(), {600, 0}, {200, 200});
        turned->transform()->SetLocalRotationZ(45);

        overlay_canvas = MakeCanvas("OverlayCanvas", 2);
        overlay = MakeBox("Overlay", overlay_canvas.get(), {0, -1200}, {400, 400});
        MakeBox("OverlayUnderLifted", overlay_canvas.get(), {0, 1200}, {400, 400});
        ui.Refresh();
    }

    std::string HitName(Vector2 p) {
        GameObject* go = ui.Raycast(p);
        return go ? go->name() : "nothing";
    }
};

TEST_F(HitTest, SortingOrderThenHierarchyThenRaycastFlags) {
    struct Case {
        Vector2 point;
        const char* expected;
    };
    const Case cases[] = {
        {At(0, 1200), "Lifted"},                 // its own order 5 beats the overlay canvas (2)
        {At(150, 1200), "OverlayUnderLifted"},   // beside the lifted element: order 2 beats 0
        {At(0, -1200), "Overlay"},
        {At(-600, 1200), "Dark"},                // a nested canvas without override stays under Dark
        {At(0, 600), "Dark"},                    // later in the hierarchy than Back
        {At(-600, 0), "Dark"},                   // not a raycast target
        {At(-300, 0), "Dark"},                   // canvas group lets hits through
        {At(0, 0), "Dark"},                      // inactive
        {At(300, -300), "Dark"},                 // outside its mask
        {At(600, 0), "Turned"},
        {At(690, 90), "Dark"},                   // inside the unturned square, outside the turned one
        {At(600, 130), "Turned"},                // a corner of the turned square pokes up
        {{-5, -5}, "nothing"},
    };
    for (const Case& c : cases) EXPECT_EQ(HitName(c.point), c.expected) << c.point.x << "," << c.point.y;
}

TEST_F(HitTest, CachedPlacesMatchTheTransforms) {
    // Nested, stretched, turned and scaled: the list's corners agree with each transform's own.
    auto outer = MakeBox("Outer", overlay_canvas.get(), {100, -50}, {800, 600});
    outer->transform()->SetLocalRotationZ(30);
    outer->transform()->SetLocalScale({1.5f, 0.5f, 1});
    outer->transform()->SetPivot({0.2f, 0.9f});
    auto inner = MakeBox("Inner", outer.get(), {10, 20}, {-100, -50});
    inner->transform()->SetAnchorMin({0.1f, 0.2f});
    inner->transform()->SetAnchorMax({0.9f, 1});
    inner->transform()->SetLocalRotationZ(-75);
    ui.Refresh();
    int checked = 0;
    for (const auto& layer : ui.renderList().layers())
        for (const auto& e : layer.elements) {
            auto expected = e.graphic->transform()->GetWorldCorners();
            for (int i = 0; i < 4; ++i) {
                EXPECT_NEAR(e.corners[i].x, expected[i].x, 0.01f) << e.graphic->gameObject()->name();
                EXPECT_NEAR(e.corners[i].y, expected[i].y, 0.01f) << e.graphic->gameObject()->name();
            }
            ++checked;
        }
    EXPECT_GT(checked, 10);
}

TEST_F(HitTest, ButtonBehindADarkLayerOrInANonInteractableGroupGetsNoClick) {
    int clicks = 0;
    auto holder = MakeBox("Holder", overlay_canvas.get(), {600, -1200}, {300, 300}, false);
    auto group = holder->AddComponent<ui::CanvasGroup>();
    auto button_go = MakeBox("Button", holder.get(), {0, 0}, {300, 300});
    auto button = button_go->AddComponent<ui::Button>();
    button->onClick().AddListener([&] { ++clicks; });

    auto click = [&] {
        Press(0, At(600, -1200));
        run.Step();
        Release(0, At(600, -1200));
        run.Step();
    };
    click();
    EXPECT_EQ(clicks, 1);

    group->SetInteractable(false);
    click();
    EXPECT_EQ(clicks, 1) << "a non-interactable group keeps its buttons from clicking";
    group->SetInteractable(true);

    auto blocker_canvas = MakeCanvas("BlockerCanvas", 10);
    auto blocker = MakeBox("Blocker", blocker_canvas.get(), {0, 0}, {1920, 3416});
    blocker->GetComponent<ui::Image>()->SetColor({0, 0, 0, 0});  // invisible still blocks
    click();
    EXPECT_EQ(clicks, 1);
    blocker->SetActive(false);
    click();
    EXPECT_EQ(clicks, 2);
}

}  // namespace
}  // namespace uitest
