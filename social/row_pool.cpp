/*
 * Lays out and updates list rows that are children of one content object and are hidden rather
 * than destroyed, so a later layout can use them again. LayOutRowPool sets how many rows show, and
 * its result limits how many the caller may fill. The other two functions work on a single row:
 * one shows its online state, the other shrinks it away and then saves.
 */
#include "social/row_pool.h"

#include <algorithm>

#include "app/game_manager_script.h"
#include "engine/transform.h"
#include "engine/tween/tweens.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_group.h"

namespace quabon {

namespace {

constexpr float kContentWidth = 1556;
constexpr float kShortListHeight = 1900;
constexpr float kRowExtra = 25;
constexpr float kContentStartY = -6500;
constexpr float kDismissSeconds = 0.25f;
const engine::Color kOnlineName = engine::Color::FromBytes(228, 196, 113, 255);
const engine::Color kOfflineName = engine::Color::FromBytes(163, 163, 163, 255);

}  // namespace

// A null content gives 0. If the pool cannot grow, the result is the smaller count: 5 entries with
// 3 rows return 3, so a caller does not fill a row that does not exist.
int LayOutRowPool(const engine::Ref<engine::GameObject>& content, int n, const RowMaker& add_row) {
    if (!content) return 0;
    engine::Transform* t = content->transform();
    while (add_row && t->childCount() < n) {
        const int before = t->childCount();
        add_row();
        if (t->childCount() == before) break;  // a maker that adds nothing
    }
    int m = t->childCount();
    float height = kShortListHeight;
    // Every entry's row lies inside the content, so scrolling reaches the last one.
    if (n >= 8) {
        auto grid = content->GetComponent<ui::GridLayoutGroup>();
        // With cells 200 high and a spacing of 20, 8 entries need (200 + 20 + 25) * 8 = 1960. Up
        // to 7 entries keep the fixed 1900.
        float row = (grid ? grid->cellSize.y + grid->spacing.y : 0) + kRowExtra;
        height = row * n;
    }
    for (int i = 0; i < m; ++i) t->GetChild(i)->gameObject()->SetActive(i < n);
    t->SetSizeDelta({kContentWidth, height});
    t->SetLocalPosition({0, kContentStartY, 0});
    return std::min(n, m);
}

void ShowOnlineState(bool online, engine::GameObject* row, engine::GameObject* dot, ui::Text* name, ui::Button* play,
                     const ui::Sprite& playOn, const ui::Sprite& playOff) {
    if (dot) dot->SetActive(online);
    if (row) row->SetTag(online ? "Online" : "Offline");
    if (name) name->SetColor(online ? kOnlineName : kOfflineName);
    if (play)
        if (auto image = play->GetComponent<ui::Image>()) image->SetSprite(online ? playOn : playOff);
}

void DismissRow(engine::Behaviour& owner, engine::GameObject* row) {
    if (!row) return;
    engine::Ref<engine::GameObject> target(row);
    // The save waits for the shrink to end, 0.25 seconds after the call.
    engine::Tweens::Scale(row->transform(), 0, kDismissSeconds).SetTarget(&owner).OnComplete([target] {
        if (target) target->SetActive(false);
        if (GameManagerScript::Instance) GameManagerScript::Instance->SaveDataLocally();
    });
}

}  // namespace quabon
