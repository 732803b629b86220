/*
 * Steps a headless engine in frames of 0.1 s and checks what animators, rigid bodies and particle
 * systems have done after a counted number of them. Each test makes its runner before its objects,
 * sets parameters or fields, runs frames and reads the result. Expected values therefore follow
 * from frame count times 0.1 s.
 */
#include <gtest/gtest.h>

#include "engine/core.h"
#include "engine/headless_runner.h"

namespace {
using namespace engine;

struct RocketButton : Behaviour {
    // Each entry joins the operation's name to the frame it ran in, so one comparison checks
    // order, timing and that nothing ran twice.
    std::vector<std::string> calls;
    void Instantiate_Rockets() { calls.push_back("Instantiate_Rockets@" + std::to_string(Time::frameCount())); }
    void Reset_Rocket_Button() { calls.push_back("Reset_Rocket_Button@" + std::to_string(Time::frameCount())); }
    // Clip events know operations only by string; this table is what links those names to the
    // methods.
    void RegisterOperations(OperationTable& table) override {
        ENGINE_OPERATION(table, Instantiate_Rockets);
        ENGINE_OPERATION(table, Reset_Rocket_Button);
    }
};

TEST(Animator, ParametersSelectStatesWhoseClipsCallNamedOperations) {
    HeadlessRunner run(0.1);
    auto go = GameObject::Create("rocket button");
    auto button = go->AddComponent<RocketButton>();
    auto anim = go->AddComponent<Animator>();
    auto clip = [](std::string name, std::string op) {
        auto c = std::make_shared<AnimationClip>();
        c->name = name;
        c->length = 0.3f;
        // At 0.1 s a frame, the event at 0.25 s is passed in the third frame of the state, when
        // its clip reaches 0.3 s.
        c->events.push_back({0.25f, op, {}});
        return AnimationClipRef(c);
    };
    anim->AddParameter("Fade_In", Animator::ParameterType::Bool);
    anim->AddParameter("Fade_Out", Animator::ParameterType::Bool);
    // A state may have no clip. Idle is also where the animator stands until a condition holds.
    anim->AddState("Idle", nullptr);
    anim->AddState("FadeIn", clip("FadeIn", "Instantiate_Rockets"));
    anim->AddState("FadeOut", clip("FadeOut", "Reset_Rocket_Button"));
    anim->AddTransition({"Idle", "FadeIn", {{"Fade_In", Animator::Compare::If}}});
    anim->AddTransition({"FadeIn", "FadeOut", {{"Fade_Out", Animator::Compare::If}}});

    run.RunFrames(2);
    EXPECT_TRUE(anim->IsInState("Idle"));
    anim->SetBool("Fade_In", true);
    // Frames 1 and 2 passed in Idle. Frame 3 enters FadeIn and already plays 0.1 s of it, so the
    // event falls in frame 5; frame 6 must not call it again.
    run.RunFrames(4);
    EXPECT_TRUE(anim->IsInState("FadeIn"));
    EXPECT_EQ(button->calls, (std::vector<std::string>{"Instantiate_Rockets@5"}));
    anim->SetBool("Fade_Out", true);
    // The same count from frame 7, the first in FadeOut, gives frame 9.
    run.RunFrames(4);
    EXPECT_EQ(button->calls, (std::vector<std::string>{"Instantiate_Rockets@5", "Reset_Rocket_Button@9"}));
}

TEST(Animator, TriggerIsUsedUpByItsTransition) {
    HeadlessRunner run(0.1);
    auto anim = GameObject::Create("a")->AddComponent<Animator>();
    anim->AddParameter("Go", Animator::ParameterType::Trigger);
    anim->AddState("A", nullptr);
    anim->AddState("B", nullptr);
    anim->AddTransition({"A", "B", {{"Go", Animator::Compare::If}}});
    anim->AddTransition({"B", "A", {{"Go", Animator::Compare::If}}});
    anim->SetTrigger("Go");
    run.RunFrames(3);
    EXPECT_TRUE(anim->IsInState("B"));
}

// Each comparison against a threshold of 2, with the parameter below, at and above it.
TEST(Animator, ComparisonConditionsAgainstTheirThreshold) {
    using C = Animator::Compare;
    // Expected outcome for the values 1, 2 and 3. If and IfNot ignore the threshold and ask only
    // whether the value is non-zero, which all three are.
    struct Case {
        C mode;
        bool below, at, above;
    } cases[] = {{C::Greater, false, false, true},
                 {C::Less, true, false, false},
                 {C::Equals, false, true, false},
                 {C::NotEqual, true, false, true},
                 {C::If, true, true, true},
                 {C::IfNot, false, false, false}};
    for (const Case& c : cases) {
        for (auto [value, expected] : {std::pair{1, c.below}, {2, c.at}, {3, c.above}}) {
            SCOPED_TRACE(testing::Message() << "mode " << static_cast<int>(c.mode) << ", value " << value);
            // B has no transition back, so a shared animator would stay there and spoil the values
            // that follow.
            HeadlessRunner run(0.1);
            auto anim = GameObject::Create("a")->AddComponent<Animator>();
            anim->AddParameter("Count", Animator::ParameterType::Int);
            anim->AddState("A", nullptr);
            anim->AddState("B", nullptr);
            anim->AddTransition({"A", "B", {{"Count", c.mode, 2}}});
            anim->SetInteger("Count", value);
            run.RunFrames(2);
            EXPECT_EQ(anim->IsInState("B"), expected);
        }
    }
}

TEST(Bodies, VelocityAndAngularVelocityInFixedStepsWithConstraints) {
    HeadlessRunner run(0.1);
    auto go = GameObject::Create("rocket");
    auto body = go->AddComponent<Rigidbody2D>();
    body->velocity = {10, 5};
    body->angularVelocity = 90;
    // Freezing y must cancel the 5 units per second upwards and leave x and the rotation free.
    body->constraints = RigidbodyConstraints2D::FreezePositionY;
    run.RunFrames(10);  // 1 s of fixed steps
    EXPECT_NEAR(go->transform()->position().x, 10, 1e-3);
    EXPECT_NEAR(go->transform()->position().y, 0, 1e-3);
    EXPECT_NEAR(go->transform()->rotationZ(), 90, 1e-3);
    // A quarter turn anticlockwise takes up from (0, 1) to (-1, 0).
    EXPECT_NEAR(body->up().x, -1, 1e-3);
}

TEST(Particles, PlayEmitsAtItsRateAndStopLetsParticlesDie) {
    HeadlessRunner run(0.1);
    auto ps = GameObject::Create("sparks")->AddComponent<ParticleSystem>();
    // 20 a second over ten frames of 0.1 s makes 20 particles; the tolerance of 1 allows for
    // rounding at the ends. Nothing calls Play: the system starts by itself.
    ps->emissionRate = 20;
    ps->startLifetime = 0.5f;
    run.RunFrames(10);
    EXPECT_TRUE(ps->isPlaying());
    EXPECT_NEAR(ps->emittedCount(), 20, 1);
    ps->Stop();
    EXPECT_TRUE(ps->isPlaying()) << "live particles finish their lives";
    // 0.6 s outlasts the 0.5 s lifetime, so even a particle emitted just before Stop is gone.
    run.RunFrames(6);
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_EQ(ps->particleCount(), 0);
}

}  // namespace
