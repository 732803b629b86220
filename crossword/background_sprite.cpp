/*
 * Chooses the picture behind the play screen and fits the blurred copies, tints and panel colour
 * to it. Awake caches the transforms of the copies, scales the background to cover the screen and
 * then, in the daily mode, picks by milestone: the first takes a random career picture, later ones
 * their own. Both paths go through ShowPictures and then apply a row of one of the two tables. A
 * picture without a row is still shown, with tints and placements left as they were.
 */
#include "crossword/background_sprite.h"

#include <array>
#include <string_view>

#include "app/game_manager_script.h"
#include "engine/ui/screen.h"

namespace quabon {

namespace {

using engine::Color;
using engine::Vector2;

// The circle needs only a height because it is placed at x 0, and the hint only a height because
// its x is kHintX. The values are filled in by position: here the rocket comes before the pointer,
// the reverse of DailyRow.
struct CareerRow {
    std::string_view name;
    std::array<int, 4> circleTint, buttonTint, panelTint;
    float circleY;
    Vector2 shuffle;
    float hintY;
    Vector2 rocket, pointer;
};

// Tints and placements by career picture; sizes that differ from the usual ones are set in Apply.
constexpr CareerRow kCareerRows[] = {
    {"5", {249, 232, 216, 255}, {191, 191, 191, 242}, {255, 255, 255, 247}, 566.9f, {-555, -122}, 743, {138.3f, -111.9f}, {-503.7f, -110.7f}},
    {"12", {255, 255, 255, 255}, {180, 174, 191, 255}, {255, 244, 244, 255}, 768.6f, {-128, 965.3f}, 1082.7f, {392.7f, 462.1f}, {-90.6f, -35}},
    {"13", {251, 238, 238, 255}, {255, 255, 255, 244}, {251, 251, 251, 246}, 62.4f, {-128, 1470.2f}, 1366, {392.7f, 109.7f}, {-610.3f, 795.8f}},
    {"19", {245, 255, 240, 255}, {171, 171, 171, 244}, {255, 255, 255, 255}, 310, {-128, 1470.2f}, 1366, {392.7f, 109.7f}, {-610.3f, 795.8f}},
    {"33", {255, 255, 255, 255}, {255, 255, 255, 244}, {255, 255, 255, 178}, 392.4f, {-128, 696.9f}, 880.5f, {392.7f, 164.5f}, {-610.3f, 301.2f}},
    {"34", {255, 255, 255, 255}, {255, 255, 255, 244}, {255, 255, 255, 255}, 929.5f, {-128, 1151}, 1081.4f, {392.7f, -97.7f}, {-368.9f, 355.6f}},
    {"35", {255, 255, 255, 255}, {255, 255, 255, 244}, {255, 255, 255, 255}, 693.7f, {-128, 1117.9f}, 1006, {531.3f, -96.1f}, {-632.3f, 387.6f}},
    {"36", {255, 255, 255, 255}, {255, 255, 255, 244}, {249, 249, 249, 255}, 695.5f, {-128, 1117.9f}, 1006, {568.8f, 300.8f}, {-632.3f, 519.6f}},
    {"37", {255, 255, 255, 255}, {255, 255, 255, 244}, {249, 249, 249, 255}, 695.5f, {-128, 1117.9f}, 1006, {568.8f, 300.8f}, {-632.3f, 519.6f}},
    {"38", {255, 255, 255, 255}, {246, 246, 246, 244}, {255, 255, 255, 255}, 901.5f, {-128, 1355.2f}, 1345.5f, {563.4f, -282}, {-632.3f, 742.9f}},
    {"39", {255, 255, 255, 255}, {178, 168, 168, 248}, {255, 255, 255, 255}, 1116.8f, {-128, 979.7f}, 1167, {563.4f, 101.2f}, {-632.3f, 155.3f}},
};

// These rows have no name; their place in the table is the key, so they must stay in milestone
// order and in step with DailyBackGrounds. The hint has a full position here, and the pointer
// comes before the rocket.
struct DailyRow {
    std::array<int, 4> circleTint, buttonTint, panelTint;
    float circleY;
    Vector2 shuffle, hint, pointer, rocket;
};

// Milestones 2 to 18, by index 0 to 16.
constexpr DailyRow kDailyRows[] = {
    {{94, 39, 85, 241}, {114, 88, 131, 255}, {255, 255, 255, 255}, 213.6f, {557, 1248}, {-555, 1248}, {-555, 186}, {551, 166}},
    {{255, 255, 255, 255}, {193, 193, 193, 242}, {255, 255, 255, 159}, 1038, {557, 1248}, {-555, 1248}, {-555, 186}, {551, 166}},
    {{255, 255, 255, 255}, {212, 216, 255, 242}, {255, 255, 255, 221}, 1038, {-640, 452}, {-555, 903}, {555, -178}, {551, 166}},
    {{204, 198, 198, 247}, {164, 175, 188, 237}, {163, 163, 163, 203}, 1038, {557, -893}, {-555, 1248}, {-444, 476}, {551, 551}},
    {{246, 246, 246, 255}, {176, 167, 161, 218}, {255, 255, 255, 214}, 1038, {557, 1248}, {-555, 1248}, {-555, 186}, {551, 166}},
    {{231, 231, 231, 255}, {227, 223, 220, 255}, {255, 255, 255, 214}, 674.6f, {557, -1073}, {-591, 119}, {-555, 186}, {551, 166}},
    {{218, 218, 218, 255}, {236, 236, 236, 255}, {255, 255, 255, 228}, 674, {148, 698}, {-508, 1251}, {-312, 82}, {551, 166}},
    {{255, 255, 255, 234}, {251, 253, 255, 249}, {255, 255, 255, 225}, 785, {557, -1485}, {-555, -827}, {-555, 413}, {551, 377}},
    {{240, 240, 240, 255}, {242, 242, 242, 255}, {255, 255, 255, 225}, 836, {557, 745}, {622, 897}, {232, 884}, {551, 166}},
    {{204, 204, 204, 243}, {219, 219, 219, 255}, {255, 255, 255, 241}, 674, {624, -1174}, {622, -1032}, {-496, 315}, {551, 166}},
    {{161, 161, 161, 232}, {232, 232, 232, 249}, {255, 255, 255, 248}, 674, {-758, 521}, {-555, 507}, {-555, 186}, {551, 379}},
    {{227, 227, 227, 227}, {255, 255, 255, 255}, {255, 255, 255, 248}, 674, {688, -1438}, {-252, -1439}, {-578, 177}, {551, 166}},
    {{223, 223, 223, 250}, {246, 246, 246, 255}, {255, 255, 255, 206}, 780, {688, -980}, {-252, -636}, {-670, 177}, {551, 166}},
    {{255, 255, 255, 255}, {255, 255, 255, 228}, {255, 255, 255, 98}, 707, {7, 973}, {-252, 998}, {-441, 174}, {188, 566}},
    {{238, 238, 238, 255}, {255, 255, 255, 255}, {255, 255, 255, 241}, 707, {-143, 720}, {-252, 587}, {-441, 266}, {418, 432}},
    {{238, 238, 238, 255}, {207, 205, 216, 255}, {255, 255, 255, 241}, 91, {-155, -494}, {-252, -614}, {-11, -485}, {418, -292}},
    {{255, 255, 255, 255}, {255, 255, 255, 255}, {255, 255, 255, 212}, 674, {721, 902}, {-697, 207}, {-172, 500}, {384, 166}},
};

constexpr Vector2 kCircleSize{3000, 3500};
constexpr Vector2 kScreenSize{1920, 3416};
constexpr float kHintX = -555;
// Height over width at which the background needs no scaling, close to kScreenSize's 3416 / 1920 =
// 1.779.
constexpr float kReferenceRatio = 1.77972f;

Color Tint(const std::array<int, 4>& c) { return Color::FromBytes(c[0], c[1], c[2], c[3]); }

// Takes unset images, so a screen lacking some of the buttons can still be tinted.
void SetColor(const engine::Ref<ui::Image>& image, Color color) {
    if (image) image->SetColor(color);
}

void Place(const engine::Ref<engine::Transform>& rect, Vector2 at) {
    if (rect) rect->SetLocalPosition({at.x, at.y, 0});
}

// Career rows go through this overload because the size of some copies depends on the picture;
// daily rows only move the copies and keep their size.
void Place(const engine::Ref<engine::Transform>& rect, Vector2 size, Vector2 at) {
    if (!rect) return;
    rect->SetSizeDelta(size);
    Place(rect, at);
}

engine::Ref<engine::Transform> RectOf(const engine::Ref<ui::Image>& image) {
    return image ? engine::Ref<engine::Transform>(image->transform()) : engine::Ref<engine::Transform>();
}

}  // namespace

// The transforms must be cached before a picture is chosen, since Place skips empty ones and the
// copies would stay where they were.
void BackGroundSprite::Awake() {
    BG = GetComponent<ui::Image>();
    letters = RectOf(letterCircleBG);
    shuffle = RectOf(shuffleBg);
    meteorRite = RectOf(meteorRiteBg);
    solarRay = RectOf(solarRayBg);
    rocket = RectOf(rocketBG);
    SetBackGroundDims();
    auto gm = GameManagerScript::Instance;
    // Outside the daily mode Awake clears the picture and applies no row.
    if (!gm || gm->Mode() != GameMode::DailyChallenge) {
        if (BG) BG->SetSprite(ui::Sprite());
        return;
    }
    // Milestone 2 becomes index 0 and milestone 18 index 16. A milestone below 1 gives a negative
    // index, which the callee ignores.
    const int milestone = gm->CurrentMilestoneIndex;
    if (milestone == 1) PickRandomSpriteForCareer();
    else SetEffectsForDailyChallengeBG(milestone - 2);
}

// The result is 1 or more, growing as the screen's shape departs from the reference either way. A
// 1080 by 2400 screen has ratio 2.222 and gives 2.222 / 1.77972 = 1.249; a 1536 by 2048 one has
// 1.333 and gives 1.77972 / 1.333 = 1.335. Both sizes must be above zero, as each can end up as a
// divisor.
float BackGroundSprite::CoverScale(float screen_width, float screen_height) {
    const float r = screen_height / screen_width;
    return r > kReferenceRatio ? r / kReferenceRatio : kReferenceRatio / r;
}

void BackGroundSprite::SetBackGroundDims() {
    const float s = CoverScale(ui::Screen::width(), ui::Screen::height());
    transform()->SetLocalScale({s, s, s});
}

// A name without a slash is returned whole.
std::string BackGroundSprite::PictureName(const ui::Sprite& sprite) {
    const auto slash = sprite.name.rfind('/');
    return slash == std::string::npos ? sprite.name : sprite.name.substr(slash + 1);
}

// The five copies share one blurred picture; what differs between them is the part each shows, set
// by its placement.
void BackGroundSprite::ShowPictures(const ui::Sprite& picture, const ui::Sprite& blurred) {
    if (BG) BG->SetSprite(picture);
    for (auto* image : {&letterCircleBG, &shuffleBg, &meteorRiteBg, &solarRayBg, &rocketBG})
        if (*image) (*image)->SetSprite(blurred);
}

void BackGroundSprite::PickRandomSpriteForCareer() {
    if (CareerBackGrounds.empty()) return;
    // The result is used as an index without a check, so Range has to leave out its upper bound.
    const auto i = static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(CareerBackGrounds.size())));
    // A blurred list shorter than the picture list gives an empty sprite instead of a read past
    // its end.
    ShowPictures(CareerBackGrounds[i], i < CareerBluredEffects.size() ? CareerBluredEffects[i] : ui::Sprite());
    const std::string name = PictureName(CareerBackGrounds[i]);
    const CareerRow* row = nullptr;
    for (const auto& r : kCareerRows)
        if (r.name == name) row = &r;
    if (!row) return;  // keeps the tints and placements it had
    // Picture "5" uses 3416 square copies for the shuffle and the pointer. Pictures "12" and "13"
    // use the screen size for the pointer, and the rest use 1920 by 3500 there.
    const bool five = row->name == "5";
    const bool screen_pointer = five || row->name == "12" || row->name == "13";
    SetColor(letterCircleBG, Tint(row->circleTint));
    Place(letters, kCircleSize, {0, row->circleY});
    for (auto* image : {&rocketBG, &shuffleBg, &meteorRiteBg, &solarRayBg}) SetColor(*image, Tint(row->buttonTint));
    Place(shuffle, five ? Vector2{3416, 3416} : kScreenSize, row->shuffle);
    Place(meteorRite, kScreenSize, {kHintX, row->hintY});
    Place(rocket, kScreenSize, row->rocket);
    Place(solarRay, five ? Vector2{3416, 3416} : (screen_pointer ? kScreenSize : Vector2{1920, 3500}), row->pointer);
    SetColor(PanelOne, Tint(row->panelTint));
}

// An index outside DailyBackGrounds changes nothing, so the current picture and tints stay.
void BackGroundSprite::SetEffectsForDailyChallengeBG(int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= DailyBackGrounds.size()) return;
    const auto i = static_cast<std::size_t>(index);
    ShowPictures(DailyBackGrounds[i], i < DailyChallengeBluredEffects.size() ? DailyChallengeBluredEffects[i] : ui::Sprite());
    if (i >= std::size(kDailyRows)) return;  // pictures only
    const DailyRow& row = kDailyRows[i];
    SetColor(letterCircleBG, Tint(row.circleTint));
    for (auto* image : {&rocketBG, &shuffleBg, &meteorRiteBg, &solarRayBg}) SetColor(*image, Tint(row.buttonTint));
    SetColor(PanelOne, Tint(row.panelTint));
    Place(letters, kCircleSize, {0, row.circleY});
    Place(shuffle, row.shuffle);
    Place(meteorRite, row.hint);
    Place(solarRay, row.pointer);
    Place(rocket, row.rocket);
}

}  // namespace quabon
