/*
 * Feeds JSON text and the shipped catalogue file to a SpriteCatalogue and checks which entries it
 * then holds. A load reports through the string it returns, empty when it succeeded, so tests
 * check that before they resolve an entry by name. Two tests pass the resolved spec on to
 * rasterise_sprite and read index 3 of a pixel, its alpha, to tell painted from clear.
 */
#include "platform/draw/sprite_catalogue.h"

#include <gtest/gtest.h>

#include "platform/draw/sprite_rasteriser.h"

namespace draw {
namespace {

TEST(SpriteCatalogue, BadEntriesAreRejectedAndLeaveTheCatalogueAsItWas) {
    SpriteCatalogue catalogue;
    ASSERT_EQ(catalogue.load_text(R"({"sprites": {"A": {"shape": "circle"}}})", "."), "");
    // Apart from text that does not parse, these cover a missing "sprites" object, a shape and a
    // colour that cannot be read, a "like" cycle (B to C and back), a "like" to an absent entry,
    // and an entry with neither "shape" nor "like".
    const char* bad[] = {
        R"(not json)",
        R"({"nothing": {}})",
        R"({"sprites": {"B": {"shape": "hexagon"}}})",
        R"({"sprites": {"B": {"shape": "circle", "fill": "#12"}}})",
        R"({"sprites": {"B": {"like": "C"}, "C": {"like": "B"}}})",
        R"({"sprites": {"B": {"like": "Missing"}}})",
        R"({"sprites": {"B": {"fill": "#ffffff"}}})",
    };
    for (const char* text : bad) {
        EXPECT_NE(catalogue.load_text(text, "."), "") << text;
        // One catalogue takes all the bad texts in turn, so a failed load that dropped A would
        // show here.
        EXPECT_TRUE(catalogue.contains("A")) << text;
    }
}

// The numbers that size the rasteriser's work are bounded; each edge value still loads.
TEST(SpriteCatalogue, NumbersOutsideTheirBoundsAreRefused) {
    // 4294967295 is the largest unsigned 32-bit value, so one more must be refused, not wrapped to
    // 0. 1e39 fits a double but is beyond a float's maximum, about 3.4e38.
    struct Case {
        const char* fields;
        bool loads;
    } cases[] = {
        {R"("seed": 4294967295)", true},    {R"("seed": 4294967296)", false}, {R"("seed": -1)", false},
        {R"("seed": 1.5)", false},          {R"("seed": "7")", false},        {R"("bands": 64)", true},
        {R"("bands": 65)", false},          {R"("bands": -1)", false},        {R"("bands": 1e20)", false},
        {R"("stars": 10000)", true},        {R"("stars": 10001)", false},     {R"("stars": -1)", false},
        {R"("stars": 1e300)", false},       {R"("glyph_scale": 2)", true},    {R"("glyph_scale": 2.01)", false},
        {R"("glyph_scale": -0.1)", false},  {R"("radius": 1e39)", false},     {R"("shadow": {"blur": 1e9})", false},
        {R"("thickness": "wide")", false},
    };
    for (const Case& c : cases) {
        // A new catalogue for each case: P can only be present because this very text loaded.
        SpriteCatalogue catalogue;
        // The three closing braces end the entry, the "sprites" object and the root; a nested
        // object such as the shadow brings its own.
        std::string text = std::string(R"({"sprites": {"P": {"shape": "planet", )") + c.fields + "}}}";
        EXPECT_EQ(catalogue.load_text(text, ".").empty(), c.loads) << c.fields;
        EXPECT_EQ(catalogue.contains("P"), c.loads) << c.fields;
    }
}

TEST(SpriteCatalogue, LikeStartsFromAnotherEntry) {
    SpriteCatalogue catalogue;
    ASSERT_EQ(catalogue.load_text(R"({"sprites": {
        "Base": {"shape": "rounded_rect", "fill": "#102030", "border": {"width": 0.1, "color": "#ffffff"}},
        "Red": {"like": "Base", "fill": "#ff0000"}}})", "."), "");
    const SpriteSpec& red = catalogue.resolve("Red");
    // Red gives only a fill, so its shape and border width can only have come from Base.
    EXPECT_EQ(red.shape, SpriteShape::RoundedRect);
    EXPECT_EQ(red.fill, (Color{255, 0, 0, 255}));
    EXPECT_FLOAT_EQ(red.border_width, 0.1f);
}

TEST(SpriteCatalogue, ShippedCatalogueLoadsAndEveryEntryRasterises) {
    SpriteCatalogue catalogue;
    ASSERT_EQ(catalogue.load_file(std::string(QUABON_SOURCE_DIR) + "/data/sprites/catalogue.json"), "");
    for (const char* name : {"Background", "Normal", "Pressed", "Cell", "Collision_Sprite", "LetterWheel", "Saturn",
                             "WrittenBg_8", "Coin", "Popup", "DarkLayer", "AbilityAvailable"})
        EXPECT_TRUE(catalogue.contains(name)) << name;
    // A white letter disc is opaque at its centre and clear in its corner.
    PixelImage disc = rasterise_sprite(catalogue.resolve("Normal"), 64, 64);
    EXPECT_EQ(disc.at(32, 32)[3], 255);
    EXPECT_EQ(disc.at(0, 0)[3], 0);
}

// A star field fills its whole drawing; a round one only the disc in its middle.
TEST(SpriteCatalogue, RoundStarFieldIsCutToADisc) {
    SpriteCatalogue catalogue;
    // With no stars the alpha values below depend on the fill and the cut alone.
    ASSERT_EQ(catalogue.load_text(R"({"sprites": {
        "Field": {"shape": "star_field", "fill": "#102040", "stars": 0},
        "Round": {"like": "Field", "round": true}}})", "."), "");
    PixelImage field = rasterise_sprite(catalogue.resolve("Field"), 80, 60);
    PixelImage round = rasterise_sprite(catalogue.resolve("Round"), 80, 60);
    EXPECT_EQ(field.at(1, 1)[3], 255);
    EXPECT_EQ(round.at(1, 1)[3], 0);
    // In an 80 by 60 drawing the disc has a radius of 30 around (40, 30) and spans x from 10 to
    // 70. So (8, 30) lies outside it, while (40, 1), 29 above the centre, is still inside.
    EXPECT_EQ(round.at(8, 30)[3], 0);  // past the disc's edge sideways: the shorter side sets it
    EXPECT_EQ(round.at(40, 30)[3], 255);
    EXPECT_EQ(round.at(40, 1)[3], 255);
}

}  // namespace
}  // namespace draw
