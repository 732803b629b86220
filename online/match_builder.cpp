/*
 * Builds the object tree of the match screen in code and connects its components to each other.
 * BuildMatchScreen creates an inactive root, lets the helpers add their parts under it and
 * collects the results in a MatchScreenObjects, then activates the root as its last step. The
 * helpers depend on their order: the background comes first because later parts hang their frost
 * on it, BuildTopBar stores the screen that BuildResultPopup reads, and the result popup must
 * exist before the abilities and the lookup popup take references to it. Siblings made later are
 * drawn over earlier ones, so the order of creation is also the order of layers.
 */
#include "online/match_builder.h"

#include "app/app_language.h"
#include "crossword/board_builder.h"
#include "crossword/builder_parts.h"
#include "crossword/grid_ui_script.h"
#include "crossword/letter_spawner.h"
#include "crossword/line_manager.h"
#include "crossword/solar_ray.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/screen.h"
#include "engine/ui/text.h"
#include "online/ai_script.h"
#include "online/background_online.h"
#include "online/online_abilities_effects.h"
#include "online/online_grid_ui_script.h"
#include "online/online_invitation_builder.h"
#include "online/online_ui_layout_manager.h"
#include "online/online_level_pop_up.h"
#include "online/result_popup_builder.h"
#include "lookup/dictionary_translation_pop_ui.h"

namespace quabon {

namespace {

using namespace building;

const Color kGold = Color::FromBytes(255, 215, 80);
const Color kShade{0.02f, 0.01f, 0.08f, 0.7f};

Ref<ui::Button> MakeButton(Transform* parent, const std::string& name, const char* sprite, Vector2 at, Vector2 size) {
    auto go = MakeRect(name, parent, at, size);
    auto image = AddImage(*go, sprite, true);
    auto button = go->AddComponent<ui::Button>();
    button->targetGraphic = image.get();
    return button;
}

// The text is created empty and filled through SetLocalizedText, so `key` names an entry to look
// up and is not the wording itself.
Ref<ui::Button> MakeTextButton(Transform* parent, const std::string& name, const char* key, Vector2 at, Vector2 size,
                               const char* sprite = "PurpleBtn") {
    auto button = MakeButton(parent, name, sprite, at, size);
    SetLocalizedText(AddText(button->transform(), "Text", "", 76, Color::white()), key);
    return button;
}

// Returns the inner fill, not the whole bar, because the fill amount is what changes during a
// match. A caller that needs the whole bar takes the parent, as BuildTopBar does for playerBar.
// The fill is 310 x 52 inside 330 x 70, which leaves a rim of 10 at the sides and 9 above and
// below.
Ref<ui::Image> MakeBar(Transform* parent, const char* name, Vector2 at, Color fill) {
    auto back = MakeRect(name, parent, at, {330, 70});
    AddImage(*back, "ProgressBack");
    auto inner = MakeRect("Fill", back->transform(), {0, 0}, {310, 52});
    auto image = AddImage(*inner, "ProgressFill", false, fill);
    // The fill amount only has an effect on an image of type Filled. Starting at 0 shows an empty
    // bar.
    image->SetType(ui::Image::Type::Filled);
    image->SetFillMethod(ui::FillMethod::Horizontal);
    image->SetFillAmount(0);
    return image;
}

// A side's picture: the frame (mask), the picture and the helmet shown without one.
struct Face {
    Ref<ui::Image> mask, img, helmet;
};

// The picture is a child of the mask, while the helmet is the mask's sibling and comes after it.
// The helmet can therefore be shown with the mask hidden, and covers the picture when both are on.
Face MakeFace(Transform* parent, const char* name, Vector2 at) {
    Face face;
    auto root = MakeRect(name, parent, at, {210, 210});
    face.mask = AddImage(*MakeRect("Mask", root->transform(), {0, 0}, {210, 210}), "RoundButton");
    face.img = AddImage(*MakeRect("Img", face.mask->transform(), {0, 0}, {190, 190}), "Avatar");
    face.helmet = AddImage(*MakeRect("Hemlet", root->transform(), {0, 0}, {210, 210}), "Helmet");
    return face;
}

void BuildBackground(MatchScreenObjects& o, Transform* canvas) {
    auto bg = MakeRect("BG", canvas, {0, 0}, {1920, 3416});
    AddImage(*bg, "OnlineBG/1");
    // Created inactive, so the picker takes its panels when it wakes.
    bg->SetActive(false);
    auto picker = bg->AddComponent<BackgroundOnline>();
    // Sprite names count from 1 but list positions from 0: position 0 holds "OnlineBG/1" and
    // position 8 holds "OnlineBG/9". The blurred list runs in step, so one number selects a
    // matching pair.
    for (int i = 1; i <= 9; ++i) {
        picker->OnlineBackGrounds.emplace_back("OnlineBG/" + std::to_string(i));
        picker->OnlineBluredEffects.emplace_back("OnlineBGBlur/" + std::to_string(i));
    }
    o.background = picker;
}

// The top bar: the way out, both faces and bars, the clock between them.
void BuildTopBar(MatchScreenObjects& o, OnlineGridUIScript& board, OnlineUILayoutManager& screen, Transform* canvas) {
    auto top = MakeRect("TopBar", canvas, {0, 0}, {0, 300});
    // Anchors at both upper corners with a width of 0 make the bar as wide as the canvas, and the
    // pivot on its upper edge lets its height of 300 hang down from the top.
    top->transform()->SetAnchorMin({0, 1});
    top->transform()->SetAnchorMax({1, 1});
    top->transform()->SetPivot({0.5f, 1});
    AddImage(*top, "TopBar");
    Transform* bar = top->transform();
    screen.back = MakeButton(bar, "Back", "Back", {-860, -150}, {150, 150});

    Face me = MakeFace(bar, "Player", {-650, -150});
    board.playerMask = me.mask;
    board.playerImg = me.img;
    board.playerHemlet = me.helmet;
    board.PlayerProgress = MakeBar(bar, "PlayerBar", {-340, -150}, Color::FromBytes(120, 220, 140));
    // PlayerProgress is the fill, so its parent is the complete bar with the background.
    board.playerBar = board.PlayerProgress->transform()->parent();
    Face other = MakeFace(bar, "Opponent", {650, -150});
    board.opponentMask = other.mask;
    board.opponentImg = other.img;
    board.opponentHemlet = other.helmet;
    board.OpponentProgress = MakeBar(bar, "OpponentBar", {340, -150}, Color::FromBytes(255, 140, 90));

    auto clock = MakeRect("Clock", bar, {0, -150}, {300, 150});
    AddImage(*clock, "ProgressBack");
    // The clock is 300 wide, so its side lies at 150; half a leaf is 35, and 150 + 35 = 185 puts
    // each leaf right against the side.
    for (float x : {-185.0f, 185.0f}) {
        auto leaf = MakeRect("Leaf", clock->transform(), {x, 0}, {70, 70});
        screen.TimerLeaves.push_back(AddImage(*leaf, "Star", false, Color::FromBytes(120, 220, 140)));
    }
    // Made before the time text so that the red highlight lies under the digits.
    auto effect = MakeRect("Effect", clock->transform(), {0, 0}, {300, 150});
    screen.Effect = AddImage(*effect, "Highlight", false, Color::FromBytes(255, 80, 80));
    effect->SetActive(false);
    screen.timeText = AddText(clock->transform(), "TimeText", "", 96, Color::white());
    // BuildResultPopup dereferences o.screen, so this function has to run before it.
    o.screen = &screen;
}

// A bubble starts hidden in three ways: scale 0, alpha 0 and inactive. Whatever shows it has to
// undo all three.
Ref<ui::Image> MakeBubble(Transform* parent, const char* name, Vector2 at) {
    auto bubble = MakeRect(name, parent, at, {230, 230});
    auto image = AddImage(*bubble, "Emoji/1");
    bubble->transform()->SetLocalScale({0, 0, 0});
    image->SetColor({1, 1, 1, 0});
    bubble->SetActive(false);
    return image;
}

void BuildEmoji(OnlineUILayoutManager& screen, Transform* canvas) {
    screen.EmojiBtn = MakeButton(canvas, "EmojiBtn", "Emoji/1", {-780, -560}, {230, 230});
    // A full-screen catcher under the panel closes it.
    auto closer = MakeRect("EmojiPopupBtn", canvas, {0, 0}, {0, 0});
    // Stretched over the canvas and drawn in a clear colour, the catcher can't be seen but still
    // takes presses. It is made before the panel, so a press on the panel reaches the panel and
    // not the catcher.
    Stretch(closer->transform());
    AddImage(*closer, "", true, Color::clear());
    screen.EmojiPopupBtn = closer->AddComponent<ui::Button>();
    closer->SetActive(false);
    auto panel = MakeRect("EmojiPanel", canvas, {-440, -1465}, {760, 440});
    AddImage(*panel, "POPUP", true);
    // The grid places the six buttons itself, which is why they are created at {0, 0}. Three
    // columns need 3 x 200 + 2 x 30 = 660 of the panel's 760, and two rows need 2 x 200 + 30 = 430
    // of its 440; a larger cell or gap would spill over.
    auto grid = panel->AddComponent<ui::GridLayoutGroup>();
    grid->cellSize = {200, 200};
    grid->spacing = {30, 30};
    grid->constraint = ui::GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = 3;
    grid->childAlignment = ui::TextAnchor::MiddleCenter;
    // Both lists are filled in the same pass, so em[i] is the sprite shown on button Em[i]. Number
    // 1 sits at position 0.
    for (int i = 1; i <= 6; ++i) {
        const std::string sprite = "Emoji/" + std::to_string(i);
        screen.em.emplace_back(sprite);
        screen.Em.push_back(MakeButton(panel->transform(), "Em" + std::to_string(i), sprite.c_str(), {0, 0}, {200, 200}));
    }
    // The panel starts at scale 0 as well as inactive, so activating it alone doesn't make it
    // visible.
    panel->transform()->SetLocalScale({0, 0, 0});
    panel->SetActive(false);
    screen.EmojiPanel = panel;
    screen.EmojiSentToOpponent = MakeBubble(canvas, "EmojiSentToOpponent", {-780, -290});
    screen.EmojiRecievedFromOpponent = MakeBubble(canvas, "EmojiRecievedFromOpponent", {780, -290});
}

void BuildLeavePopup(OnlineUILayoutManager& screen, Transform* canvas) {
    auto popup = MakeRect("LeaveOnlinePopup", canvas, {0, 0}, {0, 0});
    Stretch(popup->transform());
    // Order 20 puts this popup above the canvases that BuildAbilities sorts at 1 to 3, so a ray or
    // rocket in flight doesn't cover the question.
    popup->AddComponent<ui::Canvas>()->SetOverrideSorting(true);
    popup->GetComponent<ui::Canvas>()->SetSortingOrder(20);
    auto panel = MakeRect("Panel", popup->transform(), {0, 100}, {1500, 1000});
    AddImage(*popup, "PopLayer", true, kShade);
    AddImage(*panel, "POPUP", true);
    panel->transform()->SetLocalScale({0, 0, 0});
    panel->transform()->SetAsFirstSibling();
    SetLocalizedText(AddText(MakeRect("Title", panel->transform(), {0, 300}, {1300, 200})->transform(), "Text", "", 110, kGold),
                     "LeaveOnline");
    SetLocalizedText(AddText(MakeRect("Msg", panel->transform(), {0, 80}, {1300, 200})->transform(), "Text", "", 70,
                             Color::white()),
                     "LeaveMsg");
    // Each button is 560 wide and centred 330 from the middle, so their inner sides lie at 50 and
    // leave a gap of 100 between them.
    screen.stay = MakeTextButton(panel->transform(), "Stay", "StayInGame", {-330, -300}, {560, 200}, "GreenBtn");
    screen.leave = MakeTextButton(panel->transform(), "Leave", "LeaveGame", {330, -300}, {560, 200}, "RedBtn");
    popup->SetActive(false);
    screen.leaveOnlinePopup = popup;
}

void BuildResultPopup(MatchScreenObjects& o, Transform* canvas) {
    o.popup = BuildResultPopups(canvas, *o.board, *o.screen).popup;
}

// The hint, the rocket and the solar ray share one component class; the tag is what this function
// sets differently for each. The object has no size of its own and serves as a holder for the
// component.
Ref<OnlineAbilitiesEffects> MakeAbility(Transform* canvas, const char* name, const char* tag) {
    auto go = MakeRect(name, canvas, {0, 0}, {0, 0});
    go->SetTag(tag);
    return go->AddComponent<OnlineAbilitiesEffects>();
}

// The solar ray, the hint and the rockets: one button each (hint and rockets share a place, a match
// offers one of them), the three components, the projectiles' holders and the ray.
void BuildAbilities(MatchScreenObjects& o, OnlineGridUIScript& board, Transform* canvas) {
    AbilityButtonParts solar_button = MakeAbilityButton(canvas, "Solar", "AvailableSolar", {780, -560});
    AbilityButtonParts hint_button = MakeAbilityButton(canvas, "HintBtn", "AvailableHint", {780, -900});
    AbilityButtonParts rocket_button = MakeAbilityButton(canvas, "RocketBtn", "AvailableRocket", {780, -900});
    // The three buttons come from the shared maker with a price part, which is hidden here, and
    // each count starts at the text "1".
    for (auto* parts : {&solar_button, &hint_button, &rocket_button}) {
        parts->price->gameObject()->SetActive(false);
        parts->count->SetText("1");
        parts->badge->SetSprite("AbilityAvailable");
    }
    if (o.background) {
        o.background->solarRayBg = AddFrost(solar_button.image->transform(), {230, 230});
        o.background->hintBG = AddFrost(hint_button.image->transform(), {230, 230});
        o.background->rocketBG = AddFrost(rocket_button.image->transform(), {230, 230});
    }
    o.hint = MakeAbility(canvas, "Meteor_Shower_Animation", OnlineAbilitiesEffects::kHintTag);
    o.rocket = MakeAbility(canvas, "Rocket_Ability", OnlineAbilitiesEffects::kRocketTag);
    o.solar = MakeAbility(canvas, "Solar_Ray_Ability", OnlineAbilitiesEffects::kSolarTag);
    // A match offers one of hint and rockets: each button shows with its component.
    hint_button.image->transform()->SetParent(o.hint->transform(), true);
    // From here each of these two buttons is a child of its ability, so deactivating the ability
    // hides its button too. The references in the parts still hold after the move, and the code
    // below uses them instead of searching under the canvas.
    rocket_button.image->transform()->SetParent(o.rocket->transform(), true);

    // The sorted canvases of the solar ray and the projectiles stack as follows: the dimming layer
    // at 1, the reveal text at 2, the projectiles and the ray at 3. Changing one number alone can
    // put the dimming over the text or the ray.
    auto projectiles = MakeRect("Projectiles", canvas, {0, 0}, {0, 0});
    Stretch(projectiles->transform());
    projectiles->AddComponent<ui::Canvas>()->SetOverrideSorting(true);
    projectiles->GetComponent<ui::Canvas>()->SetSortingOrder(3);
    auto meteors = MakeRect("MeteorParent", projectiles->transform(), {0, 0}, {0, 0});
    Stretch(meteors->transform());
    // A height of 1900 is beyond half the background's height, 3416 / 2 = 1708, so the point lies
    // above the picture.
    auto spawn = MakeRect("Meteor_Spawn_Point", projectiles->transform(), {600, 1900}, {0, 0});

    auto layer = MakeRect("SolarPopupLayer", canvas, {0, 0}, {0, 0});
    Stretch(layer->transform());
    auto layer_canvas = layer->AddComponent<ui::Canvas>();
    layer_canvas->SetOverrideSorting(true);
    layer_canvas->SetSortingOrder(1);
    // The dimming image starts fully transparent. This same image is later given to the three
    // abilities and to the ray script, so they all act on one layer and not on copies.
    auto dim = AddImage(*layer, "PopLayer", true, Color{0, 0, 0, 0});
    layer->AddComponent<ui::Button>()->targetGraphic = dim.get();
    layer->SetActive(false);
    auto reveal = AddText(MakeRect("SolarRayTextReveal", canvas, {0, -120}, {1600, 200})->transform(), "Text", "", 100,
                          Color::white());
    SetLocalizedText(reveal, "RevealTxt");
    reveal->gameObject()->AddComponent<ui::Canvas>()->SetOverrideSorting(true);
    reveal->gameObject()->GetComponent<ui::Canvas>()->SetSortingOrder(2);
    reveal->gameObject()->SetActive(false);
    // The animator sits on the solar button's own object and gets its two flags here. The
    // abilities and the ray script share it, so a flag set by one is seen by the others.
    auto solar_animator = solar_button.image->gameObject()->AddComponent<engine::Animator>();
    for (const char* name : {"Fade_In", "Fade_Out"}) solar_animator->AddParameter(name, engine::Animator::ParameterType::Bool);

    // Each ability gets the full set of buttons and icons, not just its own, so it can also reach
    // the other two. The result popup is read from o here, so it must have been built already.
    for (OnlineAbilitiesEffects* a : {o.hint.get(), o.rocket.get(), o.solar.get()}) {
        a->Grid_Drawer = &board;
        a->Hint_Button = hint_button.image->GetComponent<ui::Button>();
        a->Rocket_Button = rocket_button.image->GetComponent<ui::Button>();
        a->Solar_Ray_Button = solar_button.image->GetComponent<ui::Button>();
        a->SolarIcon = solar_button.icon;
        a->HintIcon = hint_button.icon;
        a->RocketIcon = rocket_button.icon;
        a->Solar_Ray_Animator = solar_animator;
        a->PopupLayer = dim;
        a->SolarRayTextReveal = reveal->gameObject();
        a->OnlineFinishPopups = o.popup;
    }
    // The solar ability keeps its badge in pointerCount, while the hint and the rocket both use
    // rocketHintCount, each with its own badge.
    o.solar->pointerCount = solar_button.badge->gameObject();
    o.hint->rocketHintCount = hint_button.badge->gameObject();
    o.rocket->rocketHintCount = rocket_button.badge->gameObject();
    o.hint->Meteor_Prefab = MeteorPrefab();
    // Meteors get a separate spawn point and holder, while rockets use their own button as the
    // launch point and sit directly under the projectiles' canvas.
    o.hint->Meteor_Spawn_Point = spawn->transform();
    o.hint->MeteorParent = meteors->transform();
    o.rocket->Rocket_Prefab = RocketPrefab();
    o.rocket->Rocket_Launch_Point = rocket_button.image->transform();
    o.rocket->RocketsParent = projectiles->transform();
    board.Hint = o.hint;
    board.Rocket = o.rocket;
    board.Solar = o.solar;

    auto ray = MakeRect("Solar_Ray", canvas, {0, 0}, {200, 1400});
    ray->SetTag("Solar_Ray");
    // The pivot in the middle of the lower edge makes the ray turn and stretch from its base and
    // not from its centre.
    ray->transform()->SetPivot({0.5f, 0});
    ray->AddComponent<ui::Canvas>()->SetOverrideSorting(true);
    ray->GetComponent<ui::Canvas>()->SetSortingOrder(3);
    AddImage(*ray, "", false, Color{1, 0.93f, 0.55f, 0.75f});
    auto burst = MakeRect("Explosion", ray->transform(), {0, 0}, {300, 300});
    // Alpha 0 keeps the burst invisible at the start; its animator is declared with the one flag
    // "Explosion".
    AddImage(*burst, "", false, Color{1, 0.8f, 0.3f, 0});
    auto burst_anim = burst->AddComponent<engine::Animator>();
    burst_anim->AddParameter("Explosion", engine::Animator::ParameterType::Bool);
    auto script = ray->AddComponent<Solar_Ray>();
    script->Explosion_Anim = burst_anim;
    script->OnlineGrid = &board;
    // The script needs the solar ability, the dimming layer with its button and the reveal text,
    // so it is wired at the end, once all of them exist.
    script->OnlineSolarRayButtonScript = o.solar;
    script->popupLayer = dim;
    script->popupBtn = layer->GetComponent<ui::Button>();
    script->SolarRayButton = solar_animator;
    script->RevealText = reveal->gameObject();
    o.solarRay = script;
}

}  // namespace

MatchScreenObjects BuildMatchScreen() {
    GridCellPrefab();
    MatchScreenObjects o;
    auto root = GameObject::Create("Canvas");
    root->SetActive(false);  // every component wakes once its references are set
    o.canvas = root->AddComponent<ui::Canvas>();
    root->transform()->SetSizeDelta({ui::Screen::kReferenceWidth, ui::Screen::kReferenceHeight});
    Transform* canvas = root->transform();

    // Has to come first: the lines below use o.background without a test, for the panel and for
    // each frost.
    BuildBackground(o, canvas);
    auto grid_canvas = MakeRect("GridCanvas", canvas, {0, 0}, {0, 0});
    Stretch(grid_canvas->transform());
    grid_canvas->AddComponent<ui::Canvas>();
    // The backdrop must be child 0 and the grid child 1 of "GridCanvas", the place the header
    // states for the grid. The flying letters are added after both, so they pass over the grid.
    auto backdrop = MakeRect("GridBackdrop", grid_canvas->transform(), {0, 600}, {1840, 1700});
    o.background->PanelOne = AddImage(*backdrop, "Panel", false, Color{1, 1, 1, 0.35f});
    auto grid = MakeRect("Grid", grid_canvas->transform(), {0, 708.67f}, {1920, 1516});
    grid->SetTag("Container");
    grid->AddComponent<ui::GridLayoutGroup>();
    auto board = grid->AddComponent<OnlineGridUIScript>();
    o.board = board;
    board->lettersForDrawingOnGrid = BuildFlyingLetters(grid_canvas->transform());
    board->GridFrame = backdrop->transform();

    LetterWheelObjects wheel = BuildLetterWheel(*o.canvas, -693.51f);
    board->Letter_Wheel = wheel.spawner;
    // The wheel's parts may be missing, so each is tested before use; without a line the board
    // gets a null Line_Renderer.
    board->Line_Renderer = wheel.line ? wheel.line->gameObject() : nullptr;
    if (wheel.spawner) o.background->letterCircleBG = AddFrost(wheel.spawner->transform(), {1240, 1240});
    if (wheel.shuffleButton) o.background->shuffleBg = AddFrost(wheel.shuffleButton->transform(), {190, 190});

    auto screen_go = MakeRect("OnlineUILayoutManager", canvas, {0, 0}, {0, 0});
    Stretch(screen_go->transform());
    auto screen = screen_go->AddComponent<OnlineUILayoutManager>();
    BuildTopBar(o, *board, *screen, canvas);
    BuildEmoji(*screen, canvas);
    // The emoji button exists only after BuildEmoji, so its frost can't be added with the others
    // above.
    o.background->emojiBG = AddFrost(screen->EmojiBtn->transform(), {230, 230});
    board->playerStreaks = BuildStreakBanner(canvas, 600);  // the board backdrop's middle

    auto translator_holder = MakeRect("DictionaryHolder", canvas, {0, -1240}, {0, 0});
    auto translator = MakeRect("DictionaryBtn", translator_holder->transform(), {763, 0}, {230, 230});
    AddImage(*translator, "RoundButton", true);
    AddText(translator->transform(), "Text", "Aa", 90, Color::white());
    // The board keeps two handles to this one object: its canvas as dictionaryBtn and its button
    // as TranslatorButton.
    board->dictionaryBtn = translator->AddComponent<ui::Canvas>();
    board->TranslatorButton = translator->AddComponent<ui::Button>();

    // Comes before the abilities and the lookup popup, which both copy references out of o.popup.
    BuildResultPopup(o, canvas);
    board->OnlineFinishPopups = o.popup;
    o.popup->Manager = screen;
    BuildAbilities(o, *board, canvas);
    BuildLeavePopup(*screen, canvas);

    auto lookup = BuildLookUpPopupObject(canvas);
    board->TranslatorPopUp = lookup->gameObject();
    board->dictionaryTranslatorUI = lookup;
    o.lookUp = lookup;
    screen->Translator = lookup;
    // The lookup popup receives all three result popups and the win sun, so it has to be built
    // after them.
    lookup->FinishGamePopups = {o.popup->WinPopup, o.popup->DrawPopup, o.popup->DefeatPopup};
    lookup->WinSun = o.popup->winSun;
    screen->Popup = o.popup;

    auto ai = MakeRect("AIObj", canvas, {0, 0}, {0, 0});
    o.ai = ai->AddComponent<AIScript>();
    o.ai->Manager = screen;
    // The AI object keeps its own inactive flag, so activating the root below doesn't wake it. It
    // wakes when something activates it during the match.
    ai->SetActive(false);
    board->AIObj = o.ai;
    BuildRematchInvitation(canvas, *board, *screen, *o.popup);

    board->Parent = o.canvas;
    board->GameBackGround = o.background;
    // The root is still inactive, so this only clears the background's own flag. It then wakes
    // together with the rest, after its panel and frosts have been set.
    o.background->gameObject()->SetActive(true);
    // All active components wake inside this call, so a reference assigned after it would come too
    // late for their Awake.
    root->SetActive(true);
    return o;
}

}  // namespace quabon
