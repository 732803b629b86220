#include "engine/core.h"
#include "app/ignore_dragging.h"

#include "app/stand_ins/online_page.h"
#include "app/ui_manageer.h"

namespace quabon {

void IgnoreDragging::Start() { btn = GetComponent<ui::Button>(); }

void IgnoreDragging::OnBeginDrag(ui::PointerEventData&) {
    if (btn) btn->onClick().RemoveAllListeners();
}

void IgnoreDragging::OnEndDrag(ui::PointerEventData&) {
    if (!btn) return;
    btn->onClick().RemoveAllListeners();
    // The online page's own actions come with its screen; the career leaderboard is here now.
    if (Type == "CareerLeader" && MainManager) {
        engine::Ref<UI_Manageer> manager = MainManager;
        btn->onClick().AddListener(manager.get(), "ShowTheLeaderBoard", [manager] {
            if (manager) manager->ShowTheLeaderBoard();
        });
    }
}

}  // namespace quabon
