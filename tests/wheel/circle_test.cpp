/*
 * Checks where the wheel puts its letters, how big it makes them and what belongs to each. Spawn
 * builds a wheel for a list of letters, and the tests compare the button transforms with positions
 * worked out from the count, the radius and the angle step. The remaining tests cover letter
 * counts with no geometry, the location points, and the takeover of Letter_Spawner::Instance by a
 * newer wheel.
 */
#include <cmath>

#include "crossword/wheel_geometry.h"
#include "wheel_fixture.h"

namespace wheeltest {
namespace {

using Circle = WheelTest;

// Brings an angle into one turn so that equal directions compare equal: fmod keeps the sign, so
// -54 stays -54 and becomes 306 here.
float Normalised(float degrees) {
    float d = std::fmod(degrees, 360.f);
    return d < 0 ? d + 360 : d;
}

// What a wheel of n letters must use: the circle's radius, the letters' font size and the button
// width.
struct GeometryCase {
    int n;
    float radius, font, button;
};

TEST_F(Circle, LettersStandRoundTheCentreByTheGeometryTableFromTheTopCounterClockwise) {
    const GeometryCase cases[] = {{3, 405, 200, 332}, {4, 405, 200, 332}, {5, 415, 170, 320},
                                  {6, 415, 170, 320}, {7, 430, 150, 300}, {8, 430, 150, 300}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.n);
        std::vector<std::string> chars;
        for (int i = 0; i < c.n; ++i) chars.push_back(std::string(1, static_cast<char>('a' + i)));
        Spawn(chars);
        // Whole-number division on purpose of the check: 360 / 7 gives 51, not 51.43. The other
        // counts here divide evenly, such as 360 / 8 = 45.
        const float step = static_cast<float>(360 / c.n);
        EXPECT_FLOAT_EQ(wheel.spawner->Spawning_Angle, step);
        ASSERT_EQ(letters().size(), static_cast<std::size_t>(c.n));
        for (int i = 0; i < c.n; ++i) {
            std::string name(1, static_cast<char>('A' + i));
            auto l = letter(name);
            engine::Transform* b = l->button();
            const float angle = step * static_cast<float>(i);
            const float rad = angle * 3.14159265f / 180.f;
            // Angle 0 is straight up and the minus sign turns the circle counter-clockwise: with
            // four letters, the second has angle 90 and stands at (-405, 0), left of the centre.
            Vector2 expected = wheelCentre() + Vector2{-std::sin(rad), std::cos(rad)} * c.radius;
            EXPECT_NEAR(b->position().x, expected.x, 0.05f) << name;
            EXPECT_NEAR(b->position().y, expected.y, 0.05f) << name;
            EXPECT_NEAR(Normalised(b->rotationZ()), angle, 0.01f) << name;
            // The button is turned by its angle but its first child must end upright. The added
            // 0.001 keeps a rounding error such as -0.00001 from wrapping to nearly 360 and
            // failing.
            EXPECT_NEAR(Normalised(b->GetChild(0)->rotationZ() + 0.001f), 0.001f, 0.01f) << name << " upright";
            EXPECT_FLOAT_EQ(b->sizeDelta().x, c.button);
            EXPECT_FLOAT_EQ(l->letterText()->fontSize(), c.font);
            // The button object keeps the lower-case letter it was spawned with, while the letter
            // is looked up by its upper-case name.
            EXPECT_EQ(b->gameObject()->name(), std::string(1, static_cast<char>('a' + i)));
        }
        EXPECT_FLOAT_EQ(wheel.spawner->transform()->rotationZ(), 0);
        // The previous wheel's letters and points are gone; its button roots go with the level reload.
        EXPECT_EQ(GameObject::FindGameObjectsWithTag("Letter_Point").size(), static_cast<std::size_t>(c.n));
        for (auto& go : wheel.lettersParent->children()) engine::DestroyImmediate(go.get());
    }
}

// Seven letters on a radius of 430, every 51 degrees from the top (sin 51 = 0.77715, cos 51 = 0.62932;
// sin 306 = -0.80902, cos 306 = 0.58779): the last stands 54 degrees before the first.
TEST_F(Circle, SevenLettersLeaveTheWidestGapBetweenTheLastAndTheFirst) {
    // S is the seventh letter, at index 6, so its angle is 6 * 51 = 306.
    Spawn({"p", "l", "a", "n", "e", "t", "s"});
    EXPECT_FLOAT_EQ(wheel.spawner->Spawning_Angle, 51);
    const struct {
        const char* name;
        float x, y, angle;
    } expected[] = {{"P", 0, 430, 0}, {"L", -334.17f, 270.61f, 51}, {"S", 347.88f, 252.75f, 306}};
    for (const auto& e : expected) {
        SCOPED_TRACE(e.name);
        Vector2 offset = centreOf(e.name) - wheelCentre();
        EXPECT_NEAR(offset.x, e.x, 0.05f);
        EXPECT_NEAR(offset.y, e.y, 0.05f);
        EXPECT_NEAR(Normalised(letter(e.name)->button()->rotationZ()), e.angle, 0.01f);
    }
}

TEST(WheelGeometry, NoGeometryOutsideThreeToEightLetters) {
    for (int n : {0, 1, 2, 9}) {
        quabon::WheelGeometry g = quabon::WheelGeometryFor(n);
        EXPECT_EQ(g.radius + g.fontSize + g.buttonSize, 0) << n;
    }
    // The box width has its own range, as a word can be shorter than the smallest wheel; just past
    // both ends there is none.
    EXPECT_FALSE(quabon::SpelledWordBoxWidth(0));
    EXPECT_FALSE(quabon::SpelledWordBoxWidth(9));
}

TEST_F(Circle, EachLetterOwnsALocationPointAtItsCentre) {
    Spawn({"n", "e", "t"});
    auto points = GameObject::FindGameObjectsWithTag("Letter_Point");
    ASSERT_EQ(points.size(), 3u);
    EXPECT_EQ(points[0]->name(), "n_Point");
    for (auto& p : points) {
        engine::Transform* button = p->transform()->parent();
        // The point is a child of the button, so it follows when the button moves.
        EXPECT_EQ(Vector2(p->transform()->position()), Vector2(button->position()));
    }
}

TEST_F(Circle, ANewerWheelDestroysTheOlderOneAndTakesItsPlace) {
    auto older = Letter_Spawner::Instance;
    EXPECT_EQ(older, wheel.spawner);
    auto other = GameObject::Create("Other_Wheel");
    auto newer = other->AddComponent<Letter_Spawner>();
    run.Step();
    EXPECT_EQ(Letter_Spawner::Instance, newer);
    // The older handle was copied before the takeover and tests false once its component is
    // destroyed.
    EXPECT_FALSE(older);
}

}  // namespace
}  // namespace wheeltest
