// The decorative components run with their objects and stop with them.

#include <sstream>

#include "board_fixture.h"
#include "crossword/decorative_effects.h"
#include "engine/ui/text.h"

namespace boardtest {
namespace {

using engine::Animator;
using engine::GameObject;

TEST_F(BoardTest, RotateSpinsAboutTheVerticalAxisWhileItsObjectIsActive) {
    auto go = GameObject::Create("Planet");
    go->transform()->SetEulerAngles({0, 0, 12});
    auto spin = go->AddComponent<quabon::Rotate>();
    run.Step();  // starts: the angles are taken from the object
    const float y0 = spin->angle.y;
    Wait(0.5);
    EXPECT_NEAR(spin->angle.y - y0, 50, 1.5);
    EXPECT_NEAR(spin->angle.z, 12, 1e-4) << "z is kept";
    EXPECT_NEAR(go->transform()->eulerAngles().z, 12, 1e-4);
    go->SetActive(false);
    const float stopped = spin->angle.y;
    Wait(0.5);
    EXPECT_EQ(spin->angle.y, stopped) << "a hidden object does not spin";
}

TEST_F(BoardTest, TiltInputOpensTheGiftOnceOnAShake) {
    auto panel_go = GameObject::Create("ShakePanel");
    auto box = GameObject::Create("PrizeBox")->AddComponent<Animator>();
    auto phone = GameObject::Create("Phone")->AddComponent<Animator>();
    for (const char* p : {"PlayGift", "ExplodeBox"}) box->AddParameter(p, Animator::ParameterType::Bool);
    phone->AddParameter("phoneAnimation", Animator::ParameterType::Bool);
    auto caption = GameObject::Create("ShakeTxt"), left = GameObject::Create("Left"), right = GameObject::Create("Right");
    auto panel = GameObject::Create("Panel")->AddComponent<ui::Image>();
    auto tilt = panel_go->AddComponent<quabon::TiltInput>();
    tilt->PrizeBox = box;
    tilt->Phone = phone;
    tilt->ShakeTxt = caption;
    tilt->leftArrow = left;
    tilt->rightArrow = right;
    tilt->panel = panel;
    auto& device = services->device();
    const int before = device.vibration_count();
    device.set_acceleration({0.4f, -1, 0});
    Wait(0.2);
    EXPECT_TRUE(box->GetBool("PlayGift"));
    EXPECT_TRUE(phone->GetBool("phoneAnimation"));
    EXPECT_EQ(device.vibration_count(), before) << "below the threshold nothing happens";

    device.set_acceleration({0.6f, -1, 0});
    run.Step();
    EXPECT_EQ(device.vibration_count(), before + 1);
    EXPECT_TRUE(box->GetBool("ExplodeBox"));
    EXPECT_FALSE(box->GetBool("PlayGift"));
    EXPECT_FALSE(phone->GetBool("phoneAnimation"));
    EXPECT_FALSE(panel_go->activeSelf()) << "the check ends with its object";
    Wait(0.3);
    for (const Ref<GameObject>& go : {caption, left, right, Ref<GameObject>(phone->gameObject())}) EXPECT_FALSE(go->activeSelf());
    EXPECT_NEAR(panel->color().a, 0.5f, 1e-3);
    Wait(0.3);
    EXPECT_EQ(device.vibration_count(), before + 1) << "further shakes do nothing";
}

// The grid words of the first career level with at least four of them.
std::vector<std::string> FourWordLevel(int& id) {
    for (id = 1; id < 100; ++id) {
        std::vector<std::string> words;
        std::stringstream entries(CareerLevel(id).GridWords);
        for (std::string entry; std::getline(entries, entry, '-');) words.push_back(entry.substr(0, entry.find('@')));
        if (words.size() >= 4) return words;
    }
    return {};
}

TEST_F(BoardTest, EachStreakBannerPlaysItsClipAndHidesItselfAtTheEnd) {
    int id = 0;
    const auto words = FourWordLevel(id);
    ASSERT_GE(words.size(), 4u);
    PlayCareer(id);
    Wait(1.5);
    GameObject* banner = board().playerStreaks->gameObject();
    auto title = banner->transform()->Find("Title")->gameObject()->GetComponent<ui::Text>();
    Spell(words[0]);
    Wait(1);
    EXPECT_FALSE(banner->activeSelf()) << "one word is no streak";
    for (auto [word, shown] : {std::pair{words[1], "Nice!"}, std::pair{words[2], "Great!"}}) {
        SCOPED_TRACE(shown);
        Spell(word);
        Wait(0.6);  // the word's flight, then the banner
        ASSERT_TRUE(banner->activeSelf());
        EXPECT_EQ(title->text(), shown);
        Wait(1.2);
        EXPECT_FALSE(banner->activeSelf()) << "its clip's end hid it";
    }

    auto effect = GameObject::Create("Sparkle");
    effect->AddComponent<quabon::DisableEffectWin>()->SwitchOff();
    EXPECT_FALSE(effect->activeSelf());
}

}  // namespace
}  // namespace boardtest
