/*
 * Waking switches the object off; should Start run, it clears Signable and reports false to any
 * listeners.
 */
#include "social/sign_in_with_apple_manager.h"

#include "engine/game_object.h"

namespace quabon {

void SignInWithAppleManager::Awake() { gameObject()->SetActive(false); }

void SignInWithAppleManager::Start() {
    if (PlatformSupported()) return;
    Signable = false;
    if (OnAppleChangeState.HasHandlers()) OnAppleChangeState.Raise(false);
}

}  // namespace quabon
