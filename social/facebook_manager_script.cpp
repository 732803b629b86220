#include "social/facebook_manager_script.h"

namespace quabon {

void FacebookManagerScript::Awake() {
    if (Instance && Instance.get() != this) return;
    Instance = this;
}

void FacebookManagerScript::OnDestroy() {
    if (Instance.get() == this) Instance = nullptr;
}

void FacebookManagerScript::Initialize() { initialized_ = true; }

}  // namespace quabon
