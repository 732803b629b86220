/*
 * Dresses the match board from one background number. Awake collects the control panels'
 * transforms and scales the board to cover the screen; PickRandomSprite later reads the number
 * from the game manager, swaps the pictures, then tints and places the controls. The tints and
 * places come from a table row chosen by the new picture's name, not by the number. Awake has to
 * run before PickRandomSprite, because Place passes over transforms that are still null and the
 * controls would then stay where they were.
 */
#include "online/background_online.h"

#include <cstdint>
#include <string>

#include "app/game_manager_script.h"
#include "engine/log.h"
#include "engine/ui/screen.h"
#include "online/match_message_checks.h"

namespace quabon {

namespace {

// Channels are plain ints so the table can be written without casts; they must lie in 0 to 255,
// since color() narrows each one to a byte and a larger value would wrap.
struct Rgba {
    int r, g, b, a;
    engine::Color color() const {
        auto byte = [](int v) { return static_cast<std::uint8_t>(v); };
        return engine::Color::FromBytes(byte(r), byte(g), byte(b), byte(a));
    }
};

// The rows of kRows are filled by position, so a field added or moved here must be added or moved
// in every row. The rocket and the hint share one tint and one place.
struct BackgroundRow {
    Rgba panelOne, letterCircle;
    float lettersY;
    Rgba shuffleTint;
    float shuffleX, shuffleY;
    Rgba solarTint;
    float solarX, solarY;
    Rgba emojiTint;
    float emojiX, emojiY;
    Rgba rocketHintTint;
    float rocketHintX, rocketHintY;
};

// Rows "1" to "9".
const BackgroundRow kRows[] = {
    {{221, 221, 221, 255}, {255, 255, 255, 255}, 768.6f, {4, 38, 35, 255}, -128, 491, {234, 229, 237, 255}, -90.6f, -35,
     {4, 38, 35, 255}, -555, 708.9f, {104, 174, 154, 255}, 265.4f, 462.1f},
    {{255, 255, 255, 255}, {255, 255, 255, 255}, 668.9f, {255, 255, 255, 255}, 460, 942.7f, {234, 229, 237, 255},
     -90.6f, 344.6f, {255, 255, 255, 255}, -555, 708.9f, {255, 255, 255, 255}, 265.4f, 409.9f},
    {{255, 255, 255, 255}, {255, 240, 240, 238}, 668.9f, {255, 255, 255, 255}, 406, 161.2f, {244, 238, 248, 255},
     -90.6f, -321.4f, {255, 255, 255, 255}, -555, 812.7f, {219, 168, 168, 255}, 265.4f, -449.4f},
    {{255, 255, 255, 255}, {253, 253, 253, 246}, 429, {218, 218, 218, 255}, 406, 939.1f, {223, 223, 223, 255}, -721.2f,
     212.1f, {214, 212, 212, 255}, -555, 1490, {218, 218, 218, 255}, 265.4f, -725.4f},
    {{255, 255, 255, 255}, {253, 253, 253, 246}, 905.5f, {167, 167, 167, 255}, 406, 824.1f, {223, 223, 223, 255},
     -363.4f, 559.8f, {255, 255, 255, 255}, -541, 1390, {218, 218, 218, 255}, 359.7f, 674.8f},
    {{255, 255, 255, 255}, {255, 255, 255, 246}, 905.5f, {206, 193, 193, 255}, 406, 1173.8f, {253, 253, 253, 255},
     -363.4f, 319, {206, 193, 193, 255}, -541, 1165, {236, 236, 236, 255}, 359.7f, 248},
    {{255, 249, 249, 255}, {255, 255, 255, 246}, 870, {204, 201, 201, 255}, 406, 1368.2f, {255, 255, 255, 255},
     -609.5f, 713.4f, {186, 186, 186, 255}, -604, 1109, {221, 221, 221, 255}, 359.7f, -154.5f},
    {{255, 255, 255, 255}, {255, 255, 255, 246}, 870, {225, 225, 225, 255}, 406, 1400, {232, 232, 232, 255}, -609.5f,
     1032, {219, 219, 219, 255}, -736, 1335, {227, 225, 225, 255}, 359.7f, 71.6f},
    {{255, 255, 255, 255}, {255, 255, 255, 246}, 982, {255, 255, 255, 255}, 406, 1339, {232, 232, 232, 255}, -250, 594,
     {219, 219, 219, 255}, -282, 1310, {255, 234, 234, 255}, 703.1f, 382},
};

// Height over width at which CoverFactor gives exactly 1.
constexpr float kDesignAspect = 1.77972f;

// The row a background sprite's name selects: its last path part, "1" to "9".
const BackgroundRow* RowFor(const ui::Sprite& sprite) {
    // A name such as "boards/4" is cut to "4" and selects kRows[3]; a name without a slash is used
    // whole.
    const std::string& path = sprite.name;
    const std::string name = path.substr(path.find_last_of('/') == std::string::npos ? 0 : path.find_last_of('/') + 1);
    // The length test comes first, so an empty name never reaches name[0] and "12" is refused
    // instead of being read as "1".
    if (name.size() != 1 || name[0] < '1' || name[0] > '9') return nullptr;
    return &kRows[name[0] - '1'];
}

void Tint(const engine::Ref<ui::Image>& image, Rgba c) {
    if (image) image->SetColor(c.color());
}

void Place(const engine::Ref<engine::Transform>& t, engine::Vector2 size, float x, float y) {
    if (!t) return;
    t->SetSizeDelta(size);
    t->SetLocalPosition({x, y, 0});
}

// Keeps an unset image as a null transform, which Place accepts.
engine::Ref<engine::Transform> RectOf(const engine::Ref<ui::Image>& image) {
    return image ? engine::Ref<engine::Transform>(image->transform()) : nullptr;
}

}  // namespace

void BackgroundOnline::Awake() {
    if (!BG) BG = GetComponent<ui::Image>();
    letters = RectOf(letterCircleBG);
    shuffle = RectOf(shuffleBg);
    solarRay = RectOf(solarRayBg);
    rocket = RectOf(rocketBG);
    hint = RectOf(hintBG);
    emoji = RectOf(emojiBG);
    SetBackGroundDims();
}

// The factor is never below 1, whichever way the screen differs from the design. At 1080 x 2400
// the ratio is 2.222 and the factor 2.222 / 1.77972 = 1.249; at 1536 x 2048 the ratio is 1.333 and
// the factor 1.77972 / 1.333 = 1.335. A size of zero or less gives 1, which also avoids the
// division by zero.
float BackgroundOnline::CoverFactor(float width, float height) {
    if (width <= 0 || height <= 0) return 1;
    const float r = height / width;
    return r > kDesignAspect ? r / kDesignAspect : kDesignAspect / r;
}

void BackgroundOnline::SetBackGroundDims() {
    const float w = screenWidth > 0 ? screenWidth : static_cast<float>(ui::Screen::width());
    const float h = screenHeight > 0 ? screenHeight : static_cast<float>(ui::Screen::height());
    const float f = CoverFactor(w, h);
    // Sets the scale outright, so calling this again after a size change does not multiply the
    // factors.
    transform()->SetLocalScale({f, f, f});
}

// Nothing is drawn at random here: the number was settled beforehand and is only applied.
void BackgroundOnline::PickRandomSprite() {
    auto gm = GameManagerScript::Instance;
    const int i = gm ? gm->OnlineBGChoosen : 0;
    // The number comes from the other device: an index outside the pictures keeps the dress as it is.
    if (!match::IsBackgroundNumber(i) || static_cast<std::size_t>(i) >= OnlineBackGrounds.size() ||
        static_cast<std::size_t>(i) >= OnlineBluredEffects.size()) {
        engine::Log::warning("match background " + std::to_string(i) + " is not one of the pictures");
        return;
    }
    // The picture must be set before the row is looked up, because RowFor reads the name from BG's
    // current sprite.
    if (BG) BG->SetSprite(OnlineBackGrounds[static_cast<std::size_t>(i)]);
    for (const auto& panel : {letterCircleBG, rocketBG, hintBG, shuffleBg, solarRayBg, emojiBG})
        if (panel) panel->SetSprite(OnlineBluredEffects[static_cast<std::size_t>(i)]);
    // Going by name keeps tints and picture together even if the list is in another order: a
    // picture named "4" at index 0 still gets the fourth row.
    const BackgroundRow* row = BG ? RowFor(BG->sprite()) : nullptr;
    // With no row the new pictures stay, and the controls keep their earlier tints and places.
    if (!row) return;
    Tint(PanelOne, row->panelOne);
    Tint(letterCircleBG, row->letterCircle);
    Tint(shuffleBg, row->shuffleTint);
    Tint(solarRayBg, row->solarTint);
    Tint(emojiBG, row->emojiTint);
    Tint(rocketBG, row->rocketHintTint);
    Tint(hintBG, row->rocketHintTint);
    const engine::Vector2 full{1920, 3416};
    Place(letters, {3000, 3500}, 0, row->lettersY);
    Place(shuffle, full, row->shuffleX, row->shuffleY);
    Place(solarRay, full, row->solarX, row->solarY);
    Place(emoji, full, row->emojiX, row->emojiY);
    Place(rocket, full, row->rocketHintX, row->rocketHintY);
    Place(hint, full, row->rocketHintX, row->rocketHintY);
}

}  // namespace quabon
