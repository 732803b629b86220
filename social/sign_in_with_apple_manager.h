#pragma once

#include <string>

#include "engine/behaviour.h"
#include "engine/event.h"

namespace quabon {

// Sign in with Apple. The component switches its own object off the moment it is created and
// nothing switches it on, so none of its operations runs on this platform, which has no Apple
// sign-in: start would find the platform unsupported and offer nothing.
class SignInWithAppleManager : public engine::Behaviour {
public:
    static constexpr const char* AppleUserIdKey = "AppleUserIdKey";
    static inline engine::Event<bool> OnAppleChangeState;

    bool Signable = false;

    void Awake() override;
    void Start() override;
    void SignInWithApple() {}
    void FakeSignUp(const std::string&, const std::string&) {}
    void FakeLogin(const std::string&, const std::string&) {}

    // This platform offers no Sign in with Apple.
    static bool PlatformSupported() { return false; }
};

}  // namespace quabon
