/*
 * Takes a button's click listeners away when a drag starts and puts one back, chosen by `Type`,
 * when it ends, which silences the swipe only if the release's click is handled before OnEndDrag.
 */
#include "engine/core.h"
#include "app/ignore_dragging.h"

#include <utility>

#include "online/online_ui_script.h"
#include "app/ui_manageer.h"

namespace quabon {

void IgnoreDragging::Start() { btn = GetComponent<ui::Button>(); }

void IgnoreDragging::OnBeginDrag(ui::PointerEventData&) {
    if (btn) btn->onClick().RemoveAllListeners();
}

void IgnoreDragging::OnEndDrag(ui::PointerEventData&) {
    if (!btn) return;
    btn->onClick().RemoveAllListeners();
    if (Type == "CareerLeader" && MainManager) {
        engine::Ref<UI_Manageer> manager = MainManager;
        btn->onClick().AddListener(manager.get(), "ShowTheLeaderBoard", [manager] {
            if (manager) manager->ShowTheLeaderBoard();
        });
        return;
    }
    using Action = void (OnlineUIScript::*)();
    // Apart from "CareerLeader" above, a button's `Type` must match a row here exactly, or its
    // first drag leaves it without a listener.
    static const std::pair<const char*, Action> kActions[] = {
        {"Friend", &OnlineUIScript::PlayVsFriendOnClick}, {"Random", &OnlineUIScript::PlayVsRandomOnClick},
        {"FList", &OnlineUIScript::ShowFriendList},       {"OnlineLeader", &OnlineUIScript::ShowLeaderBoard},
        {"PlayerName", &OnlineUIScript::ShowData},        {"CustomBuilt", &OnlineUIScript::ShowCustomBuilt}};
    if (!Manager) return;
    for (const auto& [type, action] : kActions)
        if (Type == type) btn->onClick().AddListener(Manager.get(), action);
}

}  // namespace quabon
