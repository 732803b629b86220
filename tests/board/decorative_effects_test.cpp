// The decorative components run with their objects and stop with them.

#include <algorithm>
#include <cmath>
#include <sstream>

#include "../ui/drawn_frame.h"
#include "board_fixture.h"
#include "engine/math/mathf.h"
#include "engine/ui/graphic.h"
#include "crossword/decorative_effects.h"
#include "engine/ui/text.h"

namespace boardtest {
namespace {

using engine::Animator;
using engine::GameObject;

// Seen as the renderer draws it: a 200 x 100 picture tilted 30 degrees about x, on a parent turned
// 12 about z, spins about its vertical axis, so its drawn width narrows as the cosine of the turn
// and, past a quarter turn, it shows its back; its tilt and its turn about z stay.
TEST_F(BoardTest, RotateSpinsAPictureAboutTheVerticalAxisAsItIsDrawn) {
    auto orbit = GameObject::Create("Orbit");
    orbit->transform()->SetLocalEulerAngles({0, 0, 12});
    auto go = GameObject::Create("Planet");
    go->transform()->SetParent(orbit->transform(), false);
    go->transform()->SetSizeDelta({200, 100});
    go->transform()->SetLocalEulerAngles({30, 0, 0});
    go->AddComponent<quabon::Rotate>();
    run.Step();  // starts: the angles are taken from the object
    const float y0 = go->transform()->eulerAngles().y;
    const double start = engine::Time::time();
    struct Moment {
        double at;          // seconds of spinning
        bool back;          // past a quarter turn
    };
    for (const Moment m : {Moment{0.5, false}, Moment{0.85, false}, Moment{1.2, true}, Moment{1.7, true}}) {
        run.RunSeconds(m.at - (engine::Time::time() - start));
        const double spun = engine::Time::time() - start;
        SCOPED_TRACE(spun);
        const ui::CanvasQuad drawn = ui::QuadOf(go->transform());
        const double turn = (y0 + 100 * spun) * engine::Mathf::Deg2Rad;
        EXPECT_NEAR(drawn.size.x, 200 * std::fabs(std::cos(turn)), 4);
        EXPECT_EQ(drawn.mirrored, m.back);
        EXPECT_NEAR(drawn.rotation, 12, 0.5) << "the turn about z stays";
        const engine::Vector3 angles = go->transform()->eulerAngles();
        EXPECT_NEAR(angles.x, 30, 1e-3);
        EXPECT_NEAR(angles.z, 12, 1e-3);
    }
    const auto still = go->transform()->GetWorldCorners();
    go->SetActive(false);
    Wait(0.5);
    const auto after = go->transform()->GetWorldCorners();
    EXPECT_NEAR(after[3].x - after[0].x, still[3].x - still[0].x, 1e-3) << "a hidden object does not spin";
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

// The text of the banner's one title shown.
std::string ShownTitle(const GameObject& banner) {
    std::string shown;
    for (const auto& child : banner.transform()->children())
        if (auto text = child->GetComponent<ui::Text>(); text && child->activeSelf()) shown += text->text();
    return shown;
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
    Spell(words[0]);
    Wait(1);
    EXPECT_FALSE(banner->activeSelf()) << "one word is no streak";
    for (auto [word, shown] : {std::pair{words[1], "Nice!"}, std::pair{words[2], "Great!"}}) {
        SCOPED_TRACE(shown);
        Spell(word);
        Wait(0.6);  // the word's flight, then the banner
        ASSERT_TRUE(banner->activeSelf());
        EXPECT_EQ(ShownTitle(*banner), shown);
        Wait(1.2);
        EXPECT_FALSE(banner->activeSelf()) << "its clip's end hid it";
    }

}

// The banner's titles are the app language's: a change while a banner shows writes it again.
TEST_F(BoardTest, TheStreakBannersTitleIsTheAppLanguages) {
    int id = 0;
    const auto words = FourWordLevel(id);
    ASSERT_GE(words.size(), 3u);
    PlayCareer(id);
    Wait(1.5);
    GameObject* banner = board().playerStreaks->gameObject();
    Spell(words[0]);
    Wait(1);
    Spell(words[1]);
    Wait(0.6);
    ASSERT_TRUE(banner->activeSelf());
    EXPECT_EQ(ShownTitle(*banner), "Nice!");
    gm->SetAppLang("fr");
    services->localization().set_language("fr");
    run.Step();
    EXPECT_EQ(ShownTitle(*banner), "Bien !");
    Wait(1.2);
    Spell(words[2]);
    Wait(0.6);
    ASSERT_TRUE(banner->activeSelf());
    EXPECT_EQ(ShownTitle(*banner), "Super !");
}

// The stars beside the banner's title, as drawn: they turn about their vertical axis, narrowing to
// an edge and coming round with their backs shown.
TEST_F(BoardTest, TheStreakBannersStarsAreDrawnTurningAboutTheirVerticalAxis) {
    drawn::Camera camera{ui};
    int id = 0;
    const auto words = FourWordLevel(id);
    ASSERT_GE(words.size(), 2u);
    PlayCareer(id);
    Wait(1.5);
    GameObject* banner = board().playerStreaks->gameObject();
    GameObject* star = banner->transform()->Find("LeftStar")->gameObject();
    Spell(words[0]);
    Wait(1);
    Spell(words[1]);
    ASSERT_TRUE(run.RunUntil([&] { return banner->activeSelf(); }, 120));
    float narrowest = 2;
    bool front_first = false, back_later = false;
    while (banner->activeSelf()) {
        drawn::Frame frame = camera.Take();
        const auto items = frame.Of(*star);
        if (!items.empty()) {
            const float pop = banner->transform()->localScale().x;
            const float share = items.front()->rect.width / (160 * pop);
            narrowest = std::min(narrowest, share);
            if (!items.front()->mirrored && share > 0.9f) front_first = !back_later;
            if (items.front()->mirrored && narrowest < 0.1f) back_later = true;
        }
        run.Step();
    }
    EXPECT_TRUE(front_first) << "the star starts facing the player";
    EXPECT_LT(narrowest, 0.1f) << "the star never turned edge on";
    EXPECT_TRUE(back_later) << "the star never came round to its back";
}

TEST_F(BoardTest, DisableEffectWinHidesItsObjectAtTheEndOfItsClip) {
    auto effect = GameObject::Create("Sparkle");
    effect->AddComponent<quabon::DisableEffectWin>()->SwitchOff();
    EXPECT_FALSE(effect->activeSelf());
}

}  // namespace
}  // namespace boardtest
