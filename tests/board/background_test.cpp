// The play screen's background: the cover scale, and the tints and placements of each picture's row.
#include <gtest/gtest.h>

#include "board_fixture.h"
#include "crossword/background_sprite.h"

namespace boardtest {
namespace {

using quabon::BackGroundSprite;

// The expected scale is the screen's height-to-width ratio against 1779.72/1000, the larger over
// the smaller. 2400/1080 = 2.2222 over 1.77972 gives 1.2486; the squatter 2048/1536 = 1.3333 turns
// the quotient round and gives 1.3348. Size alone does not matter: 540 by 960 stays near 1.
struct ScaleCase {
    float width, height, scale;
};

class CoverScaleTest : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(CoverScaleTest, TheBackgroundCoversTheScreen) {
    const auto& c = GetParam();
    EXPECT_NEAR(BackGroundSprite::CoverScale(c.width, c.height), c.scale, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Screens, CoverScaleTest,
                         ::testing::Values(ScaleCase{1000, 1779.72f, 1}, ScaleCase{1080, 2400, 1.2486f},
                                           ScaleCase{1536, 2048, 1.3348f}, ScaleCase{540, 960, 1.00115f}));

class BackgroundTest : public BoardTest {
protected:
    BackGroundSprite& bg() const { return *board().GameBackGround; }
    // Only one picture to draw from, so the row applied is known.
    void Draw(const std::string& name) {
        // Both lists are replaced for the rest of the test, and must name the same picture for the
        // background and its blurred copies to match.
        bg().CareerBackGrounds = {"CareerBG/" + name};
        bg().CareerBluredEffects = {"CareerBGBlur/" + name};
        bg().PickRandomSpriteForCareer();
    }
    static engine::Color Bytes(int r, int g, int b, int a) { return engine::Color::FromBytes(r, g, b, a); }
    // The tolerance is finer than one byte step (1/255 is about 0.0039), so a channel that is off
    // by one still fails.
    static void ExpectColor(engine::Color got, engine::Color want) {
        EXPECT_NEAR(got.r, want.r, 1e-3f);
        EXPECT_NEAR(got.g, want.g, 1e-3f);
        EXPECT_NEAR(got.b, want.b, 1e-3f);
        EXPECT_NEAR(got.a, want.a, 1e-3f);
    }
};

TEST_F(BackgroundTest, ACareerPictureAppliesItsRow) {
    Draw("5");
    EXPECT_EQ(bg().BG->sprite().name, "CareerBG/5");
    EXPECT_EQ(bg().letterCircleBG->sprite().name, "CareerBGBlur/5");
    EXPECT_EQ(bg().rocketBG->sprite().name, "CareerBGBlur/5");
    ExpectColor(bg().letterCircleBG->color(), Bytes(249, 232, 216, 255));
    ExpectColor(bg().shuffleBg->color(), Bytes(191, 191, 191, 242));
    ExpectColor(bg().PanelOne->color(), Bytes(255, 255, 255, 247));
    EXPECT_EQ(bg().letters->sizeDelta(), engine::Vector2(3000, 3500));
    EXPECT_NEAR(bg().letters->localPosition().y, 566.9f, 1e-3f);
    EXPECT_EQ(bg().shuffle->sizeDelta(), engine::Vector2(3416, 3416));
    EXPECT_EQ(bg().solarRay->sizeDelta(), engine::Vector2(3416, 3416));
    EXPECT_EQ(bg().meteorRite->localPosition(), engine::Vector3(-555, 743, 0));
    EXPECT_NEAR(bg().rocket->localPosition().x, 138.3f, 1e-3f);

    // Drawn over row 5 on the same object, so the width of 1920 proves that the earlier 3416 was
    // overwritten.
    Draw("19");
    EXPECT_EQ(bg().shuffle->sizeDelta(), engine::Vector2(1920, 3416));
    EXPECT_EQ(bg().solarRay->sizeDelta(), engine::Vector2(1920, 3500));
    EXPECT_NEAR(bg().solarRay->localPosition().y, 795.8f, 1e-3f);
    // Row 19 left the solar ray 3500 high, so 3416 here has to come from this row.
    Draw("13");
    EXPECT_EQ(bg().solarRay->sizeDelta(), engine::Vector2(1920, 3416)) << "rows 12 and 13 keep the screen's height";
}

TEST_F(BackgroundTest, APictureWithoutARowKeepsThePlacements) {
    Draw("34");
    const auto circle = bg().letters->localPosition();
    // The picture itself still changes; only the placement left by "34" must survive.
    Draw("Nebula");
    EXPECT_EQ(bg().BG->sprite().name, "CareerBG/Nebula");
    EXPECT_EQ(bg().letters->localPosition(), circle);
}

TEST_F(BackgroundTest, DailyMilestonesApplyTheirRowsAndKeepTheButtonSizes) {
    // Leaves the shuffle button at 3416 by 3416, a known size that the daily rows below must not
    // touch.
    Draw("5");
    // The argument is an index that starts at milestone 2, so the picture number is the index plus
    // 2: 0 gives DailyBG/2 and 16 gives DailyBG/18.
    bg().SetEffectsForDailyChallengeBG(0);  // milestone 2
    EXPECT_EQ(bg().BG->sprite().name, "DailyBG/2");
    ExpectColor(bg().letterCircleBG->color(), Bytes(94, 39, 85, 241));
    EXPECT_EQ(bg().shuffle->localPosition(), engine::Vector3(557, 1248, 0));
    EXPECT_EQ(bg().shuffle->sizeDelta(), engine::Vector2(3416, 3416)) << "daily rows set no button size";
    bg().SetEffectsForDailyChallengeBG(16);  // milestone 18
    EXPECT_EQ(bg().BG->sprite().name, "DailyBG/18");
    EXPECT_EQ(bg().rocket->localPosition(), engine::Vector3(384, 166, 0));
}

TEST_F(BackgroundTest, EachLevelLaidOutDrawsACareerPicture) {
    PlayCareer(1);
    // The lists are left as the screen was built, so just the folder is checked. Searching
    // backwards from position 0 can match at the start of the name and nowhere else.
    EXPECT_EQ(bg().BG->sprite().name.rfind("CareerBG/", 0), 0u);
}

}  // namespace
}  // namespace boardtest
