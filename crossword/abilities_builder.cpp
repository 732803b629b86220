// The abilities' scene objects: their three instances and buttons, the projectile templates with
// the clips that call their steps, the pointer's ray and dim layer, the no-coins popup, the meteor
// shower's banner, and the daily aliens' counter.
#include <cmath>

#include "app/app_language.h"
#include "crossword/alien.h"
#include "crossword/board_builder.h"
#include "crossword/builder_parts.h"
#include "crossword/game_mode_manager.h"
#include "crossword/grid_ui_script.h"
#include "crossword/in_game_effects.h"
#include "crossword/in_game_ui_script.h"
#include "crossword/meteor.h"
#include "crossword/reward_popups_manager.h"
#include "crossword/rocket.h"
#include "crossword/solar_ray.h"
#include "crossword/tutorial_script.h"
#include "engine/ui/canvas.h"
#include "engine/ui/selectable.h"

namespace quabon {
namespace {

using namespace building;
using engine::Animator;
using engine::AnimationClip;
using engine::AnimationClipRef;

using Sampler = std::function<void(GameObject&, float)>;

// Each event is a time in seconds, the name of the method to call and its argument. A clip may
// have events, a sampler that sets the look for time t, or both; without a sampler it only calls
// its events.
AnimationClipRef Clip(std::string name, float length, std::vector<engine::AnimationEvent> events, Sampler sample = {}) {
    auto clip = std::make_shared<AnimationClip>();
    clip->name = std::move(name);
    clip->length = length;
    clip->events = std::move(events);
    clip->sample = std::move(sample);
    return clip;
}

// Adds the parameters only. States, transitions and the default state are left to the caller.
Ref<Animator> BoolAnimator(GameObject& go, std::initializer_list<const char*> bools) {
    auto animator = go.AddComponent<Animator>();
    for (const char* name : bools) animator->AddParameter(name, Animator::ParameterType::Bool);
    return animator;
}

// A state entered while `parameter` is set, left for "Idle" once it is cleared.
void OnWhile(Animator& animator, const std::string& state, const std::string& parameter, AnimationClipRef clip) {
    // Relies on the caller having an "Idle" state, since both transitions name it.
    animator.AddState(state, std::move(clip));
    animator.AddTransition({"Idle", state, {{parameter, Animator::Compare::If}}});
    animator.AddTransition({state, "Idle", {{parameter, Animator::Compare::IfNot}}});
}

void BuildExplosion(GameObject& root) {
    root.transform()->SetSizeDelta({260, 260});
    // Alpha 0 keeps the image unseen until the Boom clip first sets its colour.
    AddImage(root, "", false, Color{1, 0.62f, 0.15f, 0});
    auto animator = BoolAnimator(root, {"Start_Explosion"});
    animator->AddState("Idle", nullptr);
    animator->SetDefaultState("Idle");
    // A flash that grows and fades where the projectile struck.
    animator->AddState("Boom", Clip("Boom", 0.5f, {}, [](GameObject& go, float t) {
                           // k runs from 0 to 1 over the half second and is held at 1 after it.
                           // Halfway, at 0.25 s, the scale is 0.4 + 1.4 * 0.5 = 1.1 and the alpha
                           // 0.45; at the end the scale is 1.8 and the image is fully clear.
                           const float k = std::min(t / 0.5f, 1.f);
                           go.transform()->SetLocalScale({0.4f + 1.4f * k, 0.4f + 1.4f * k, 1});
                           if (auto image = go.GetComponent<ui::Image>()) image->SetColor({1, 0.62f, 0.15f, 0.9f * (1 - k)});
                       }));
    // No transition leads back out of Boom, so an instance flashes once.
    animator->AddTransition({"Idle", "Boom", {{"Start_Explosion", Animator::Compare::If}}});
}

engine::PrefabRef ExplosionPrefab() {
    // The static registers the template on the first call and hands the same reference to later
    // ones. Meteors and rockets share it.
    static const engine::PrefabRef prefab = engine::Resources::RegisterPrefab("Explosion", &BuildExplosion);
    return prefab;
}

void BuildMeteor(GameObject& root) {
    root.transform()->SetSizeDelta({200, 320});
    AddImage(root, "Meteor");
    auto meteor = root.AddComponent<Meteor>();
    meteor->ExplosionTemplate = ExplosionPrefab();
    auto animator = BoolAnimator(root, {"Collision"});
    // Idle has no clip, so nothing plays until the Collision bool is set. The event's time must
    // stay below the clip's length of 1.0 s, or the letter's step would fall outside the clip; a
    // longer flight needs a longer clip.
    animator->AddState("Idle", nullptr);
    animator->SetDefaultState("Idle");
    // The letter shows as the meteor lands (its flight takes 0.7 s).
    animator->AddState("Collision", Clip("Collision", 1.0f, {{Meteor::kFlightSeconds + 0.02f, "Show_Letters", {}}}));
    animator->AddTransition({"Idle", "Collision", {{"Collision", Animator::Compare::If}}});
}

void BuildRocket(GameObject& root) {
    root.transform()->SetSizeDelta({130, 260});
    AddImage(root, "Rocket");
    root.AddComponent<engine::Rigidbody2D>();
    auto rocket = root.AddComponent<Rocket>();
    rocket->ExplasionTemplate = ExplosionPrefab();
    auto animator = BoolAnimator(root, {"Change_Scale"});
    animator->AddState("Idle", nullptr);
    animator->SetDefaultState("Idle");
    // The letters come first, at 0.04 s, and the explosion at 0.08 s, while the rocket is still at
    // about 73% of its size (1 - 0.08 / 0.3). It has shrunk to nothing at 0.3 s, and the max keeps
    // the scale from going negative after that.
    animator->AddState("Impact", Clip("Impact", 0.3f, {{0.04f, "Show_Letters", {}}, {0.08f, "Explation_Method", {}}},
                                      [](GameObject& go, float t) {
                                          const float s = std::max(0.f, 1 - t / 0.3f);
                                          go.transform()->SetLocalScale({s, s, 1});
                                      }));
    animator->AddTransition({"Idle", "Impact", {{"Change_Scale", Animator::Compare::If}}});
}

void BuildAlien(GameObject& root) {
    root.transform()->SetSizeDelta({200, 200});
    auto canvas = root.AddComponent<ui::Canvas>();
    canvas->SetSortingOrder(3);
    AddImage(root, "Alien");
    auto alien = root.AddComponent<Alien>();
    alien->alienCanvas = canvas;
    auto animator = BoolAnimator(root, {"Summon", "Beam", "Sad"});
    animator->AddState("Idle", nullptr);
    animator->SetDefaultState("Idle");
    // Beam_Move is called at 0.3 s, partway through the half-second clip, so the beam has a short
    // lead before the move.
    animator->AddState("Beam", Clip("Beam", 0.5f, {{0.3f, "Beam_Move", {}}}));
    animator->AddTransition({"", "Beam", {{"Beam", Animator::Compare::If}}});
    // Return_To_Idle is called just before the clip's end. The state itself is left when the Sad
    // bool is cleared, by the second transition that OnWhile adds.
    OnWhile(*animator, "Sad", "Sad", Clip("Sad", 0.6f, {{0.55f, "Return_To_Idle", {}}}));
}

// The rocket and solar ray abilities run on the same component as the hint; the tag is what marks
// which ability an instance serves.
Ref<In_Game_Effects> MakeAbilityInstance(Transform* canvas, const char* name, const char* tag) {
    auto go = MakeRect(name, canvas, {0, 0}, {0, 0});
    go->SetTag(tag);
    return go->AddComponent<In_Game_Effects>();
}

// Gives an instance the buttons, counts, prices and badges of all three abilities, not just its
// own, so it can reach the others' counters too. A missing button image or coins text leaves that
// link null instead of failing here.
void LinkCounters(In_Game_Effects& effects, const GridUIScript& board, const InGameBoardObjects& o) {
    effects.Grid_Drawer = o.board;
    effects.Hint_Button = board.Hint.image ? board.Hint.image->GetComponent<ui::Button>() : nullptr;
    effects.Rocket_Button = board.Rocket.image ? board.Rocket.image->GetComponent<ui::Button>() : nullptr;
    effects.Solar_Ray_Button = board.Pointer.image ? board.Pointer.image->GetComponent<ui::Button>() : nullptr;
    effects.Hints = board.Hint.count;
    effects.HintsPrice = board.Hint.price;
    effects.hintsBG = board.Hint.badge;
    effects.Rockets = board.Rocket.count;
    effects.RocketsPrice = board.Rocket.price;
    effects.rocketsBG = board.Rocket.badge;
    effects.Points = board.Pointer.count;
    effects.PointsPrice = board.Pointer.price;
    effects.pointsBG = board.Pointer.badge;
    effects.Coins = o.coinsText ? o.coinsText->GetComponent<ui::Text>() : nullptr;
    effects.Reward_Popups_Script = o.rewardPopups;
    effects.Tutorial = o.tutorial;
}

// The hint's instance also carries the meteor shower: a transparent image over the screen that
// blocks the board while the shower runs, and the banner whose clip calls the shower's steps.
void BuildShowerBanner(In_Game_Effects& effects) {
    GameObject& root = *effects.gameObject();
    AddImage(root, "", false, Color::clear());
    auto backdrop = MakeRect("Meteor_Shower_Background", root.transform(), {0, 0}, {0, 0});
    Stretch(backdrop->transform());
    auto backdrop_image = AddImage(*backdrop, "PopLayer", false, Color{0.02f, 0.01f, 0.08f, 0});
    auto banner = BoolAnimator(root, {"Show_Background", "Hide_Background"});
    // The two clips below keep their own copy of this reference and test it at each sample,
    // because the clips are shared objects that could outlast the image.
    Ref<ui::Image> shade = backdrop_image;
    banner->AddState("Idle", nullptr);
    banner->SetDefaultState("Idle");
    // The event times set the order of the show: icon and highlight, then the count, then the
    // icon's animation, and the meteors right after it at 1.6 s. Close_Background comes at 2.3 s,
    // inside the 2.4 s length; move it past the end and the banner would lose its closing step.
    banner->AddState("Shower",
                     Clip("Shower", 2.4f,
                          {{0.2f, "Show_Highlight_And_Icon", {}},
                           {0.5f, "Change_Meteor_Shower_Count", {}},
                           {1.5f, "Icon_Animation", {}},
                           {1.6f, "Instantiate_Meteors", {}},
                           {2.3f, "Close_Background", {}}},
                          [shade](GameObject&, float t) {
                              if (shade) shade->SetColor({0.02f, 0.01f, 0.08f, 0.55f * std::min(t / 0.3f, 1.f)});
                          }));
    // Takes the shade from 0.55 back to 0 in 0.4 s, starting at the very alpha where the Shower
    // clip left it, so there is no jump between the two.
    banner->AddState("Closing", Clip("Closing", 0.4f, {}, [shade](GameObject& go, float t) {
                         if (shade) shade->SetColor({0.02f, 0.01f, 0.08f, 0.55f * std::max(0.f, 1 - t / 0.4f)});
                         // Hides the parts only when the fade is over. They are looked up by name
                         // because they are created further down, so these names must match the
                         // ones given there.
                         if (t >= 0.4f)
                             for (const char* name : {"Meteor_Shower_Icon", "Meteor_Shower_Highlight", "Meteor_Shower_Count"})
                                 if (auto* child = go.transform()->Find(name)) child->gameObject()->SetActive(false);
                     }));
    // The banner goes round Idle, Shower, Closing and Idle again. The last step waits until
    // Show_Background is cleared; if Closing returned to Idle with it still set, the shower would
    // start again at once.
    banner->AddTransition({"Idle", "Shower", {{"Show_Background", Animator::Compare::If}}});
    banner->AddTransition({"Shower", "Closing", {{"Hide_Background", Animator::Compare::If}}});
    banner->AddTransition({"Closing", "Idle", {{"Show_Background", Animator::Compare::IfNot}}});
    effects.Meteor_Shower_Background = banner;

    auto highlight = MakeRect("Meteor_Shower_Highlight", root.transform(), {0, 300}, {700, 700});
    AddImage(*highlight, "", false, Color{1, 0.85f, 0.4f, 0.35f});
    // This and the icon and count below start inactive, and the Closing clip switches them off
    // again, so a new shower has to activate them.
    effects.Meteor_Shower_Highlight = BoolAnimator(*highlight, {"Meteor_Shower_Highlight"});
    highlight->SetActive(false);
    auto icon = MakeRect("Meteor_Shower_Icon", root.transform(), {0, 300}, {420, 420});
    AddImage(*icon, "Meteor_Shower_Icon");
    effects.Meteor_Shower_Icon = BoolAnimator(*icon, {"Meteor_Shower_Idle", "Meteor_Shower_Animation"});
    icon->SetActive(false);
    auto count = MakeRect("Meteor_Shower_Count", root.transform(), {230, 120}, {170, 170});
    AddImage(*count, "AbilityAvailable", false, Color{1, 1, 1, 0});
    effects.Meteor_Shower_Count = BoolAnimator(*count, {"Meteor_Shower_Start", "Meteor_Shower_Count_Hide"});
    effects.Old_Meteor_Shower_Count = AddText(count->transform(), "Old", "", 80, Color::white());
    effects.New_Meteor_Shower_Count = AddText(count->transform(), "New", "", 80, Color::white());
    count->SetActive(false);
    // Under the shower's icon, inside the board's frame.
    effects.MeteorShowerText = AddText(MakeRect("MeteorShowerText", root.transform(), {0, 20}, {1600, 160})->transform(),
                                       "Text", "", 110, Color::FromBytes(255, 215, 80));
    SetLocalizedText(effects.MeteorShowerText, "MetoerLeft");
    effects.MeteorShowerText->gameObject()->SetActive(false);
    // Puts the shade first among the children, including the spawn point made before this call, so
    // it is drawn beneath the icon, highlight and count.
    backdrop->transform()->SetAsFirstSibling();
}

void BuildSolarRay(InGameBoardObjects& o, Transform* canvas, In_Game_Effects& solar, const GridUIScript& board) {
    auto layer = MakeRect("SolarPopupLayer", canvas, {0, 0}, {0, 0});
    Stretch(layer->transform());
    // The solar ray's parts are stacked by sorting order: this dim layer at 1, the reveal text at
    // 2 and the ray at 3. Overriding the sorting makes these numbers count in place of the order
    // in the tree.
    auto layer_canvas = layer->AddComponent<ui::Canvas>();
    layer_canvas->SetOverrideSorting(true);
    layer_canvas->SetSortingOrder(1);
    auto dim = AddImage(*layer, "PopLayer", true, Color{0, 0, 0, 0});
    // The button covers the whole dimmed screen, and the ray's script receives it as popupBtn.
    layer->AddComponent<ui::Button>()->targetGraphic = dim.get();
    auto text = AddText(MakeRect("SolarRayTextReveal", layer->transform(), {0, -300}, {1600, 200})->transform(), "Text",
                        "", 100, Color::white());
    SetLocalizedText(text, "RevealTxt");
    layer->SetActive(false);
    solar.PopupLayer = dim;
    solar.SolarRayTextReveal = text->gameObject();
    // Moves the text out of the layer while keeping its place on the screen. From here it is shown
    // and hidden on its own, and the layer's active state no longer affects it.
    text->gameObject()->transform()->SetParent(canvas, true);
    text->gameObject()->AddComponent<ui::Canvas>()->SetOverrideSorting(true);
    text->gameObject()->GetComponent<ui::Canvas>()->SetSortingOrder(2);
    text->gameObject()->SetActive(false);
    // Must come before the ray's script is filled in, as the script copies this animator. Without
    // a pointer button the reference stays empty.
    if (board.Pointer.image)
        solar.Solar_Ray_Animator = BoolAnimator(*board.Pointer.image->gameObject(), {"Fade_In", "Fade_Out"});

    auto ray = MakeRect("Solar_Ray", canvas, {0, 0}, {200, 1400});
    ray->SetTag("Solar_Ray");
    // With the pivot at the middle of the bottom edge, the ray turns and stretches from its foot
    // and not from its centre.
    ray->transform()->SetPivot({0.5f, 0});
    auto ray_canvas = ray->AddComponent<ui::Canvas>();
    ray_canvas->SetOverrideSorting(true);
    ray_canvas->SetSortingOrder(3);
    AddImage(*ray, "", false, Color{1, 0.93f, 0.55f, 0.75f});
    auto burst = MakeRect("Explosion", ray->transform(), {0, 0}, {300, 300});
    AddImage(*burst, "", false, Color{1, 0.8f, 0.3f, 0});
    auto burst_anim = BoolAnimator(*burst, {"Explosion"});
    // Collects what was made above: the burst's animator, the dim layer, its button and the reveal
    // text. solar must already hold its animator and text, or the script would copy empty
    // references.
    auto script = ray->AddComponent<Solar_Ray>();
    script->Explosion_Anim = burst_anim;
    script->Grid_Drawer = o.board;
    script->popupLayer = dim;
    script->popupBtn = layer->GetComponent<ui::Button>();
    script->SolarRayButton = solar.Solar_Ray_Animator;
    script->RevealText = solar.SolarRayTextReveal;
    script->SolarRayButtonScript = solar;
    o.solarRay = script;
}

Ref<GameObject> BuildNoGemsPopup(Transform* canvas, InGameUIScript& shell) {
    auto popup = MakeRect("NoGemsPopup", canvas, {0, 0}, {0, 0});
    Stretch(popup->transform());
    auto sorting = popup->AddComponent<ui::Canvas>();
    sorting->SetOverrideSorting(true);
    // Lies far above the ray and the rockets, which use 3, so the popup covers them.
    sorting->SetSortingOrder(15);
    auto panel = MakeRect("Panel", popup->transform(), {0, 200}, {1500, 1000});
    AddImage(*panel, "POPUP", true);
    // The panel starts at scale 0, so activating the popup alone shows nothing; the panel has to
    // be scaled up as well.
    panel->transform()->SetLocalScale({0, 0, 0});
    SetLocalizedText(AddText(MakeRect("Title", panel->transform(), {0, 300}, {1300, 200})->transform(), "Text", "", 80,
                             Color::FromBytes(255, 215, 80)),
                     "NoGemsMsg");
    // Returns the button together with its caption, since the caption gets its localised text
    // afterwards.
    auto button = [&](const char* name, Vector2 at) {
        auto go = MakeRect(name, panel->transform(), at, {800, 180});
        AddImage(*go, "PurpleBtn", true);
        return std::pair{go->AddComponent<ui::Button>(), AddText(go->transform(), "Text", "", 72, Color::white())};
    };
    auto [watch, watch_caption] = button("ShowAdsBtn", {0, -50});
    auto [exit, exit_caption] = button("ExitNoGems", {0, -300});
    SetLocalizedText(watch_caption, "WatchAD");
    SetLocalizedText(exit_caption, "Back");
    shell.ShowAdsBtn = watch;
    shell.ExitNoGems = exit;
    popup->SetActive(false);
    return popup;
}

void BuildAlienCounter(InGameBoardObjects& o, Transform* canvas) {
    // The bar goes beside the coin panel, under the same parent, so that it shares the top bar's
    // space. Without a coin panel it goes straight on the canvas.
    auto* top = o.board->CoinPanel ? o.board->CoinPanel->transform()->parent() : canvas;
    auto bar = MakeRect("Alien_Count_Bar", top, {-520, 0}, {360, 130});
    AddImage(*bar, "ProgressBack");
    auto icon = MakeRect("AlienIcon", bar->transform(), {-150, 0}, {140, 140});
    AddImage(*icon, "Alien");
    auto text = AddText(bar->transform(), "AliensCountText", "0", 74, Color::white());
    // Moves the text's left edge in by 60 units to leave room for the icon at the bar's left end.
    text->transform()->SetOffsetMin({60, 0});
    bar->SetActive(false);
    o.alienCountBar = bar;

    auto holder = MakeRect("Game_Mode_Manager", canvas, {0, 0}, {0, 0});
    auto manager = holder->AddComponent<Game_Mode_Manager>();
    // The manager gets the XP bar, coin panel and timer bar by reference, so they have to exist
    // before this function runs.
    manager->Xp_Bar = o.xpTop.root;
    manager->Alien_Count_Bar = bar;
    manager->CoinsTopBar = o.board->CoinPanel;
    manager->TimerTopBar = o.timerTopBar;  // built before, with the custom mode's objects
    manager->AliensCountText = text;
    manager->AlienOb = engine::Resources::RegisterPrefab("Alien", &BuildAlien);
    auto spawn = MakeRect("Alien_Spwan_Point", canvas, {0, 1500}, {0, 0});
    manager->Alien_Spwan_Point = spawn->transform();
    manager->Grid_Drawer = o.board;
    manager->Tutorial = o.tutorial;
    o.modeManager = manager;
    if (o.rewardPopups) o.rewardPopups->AlienCountBar = bar;
}

}  // namespace

// Registered on the first call and the same template from then on, so building another board does
// not register it again.
engine::PrefabRef MeteorPrefab() {
    static const engine::PrefabRef prefab = engine::Resources::RegisterPrefab("Meteor", &BuildMeteor);
    return prefab;
}

engine::PrefabRef RocketPrefab() {
    static const engine::PrefabRef prefab = engine::Resources::RegisterPrefab("Rocket", &BuildRocket);
    return prefab;
}

// Needs o.board and o.effects, both used without a test; the in-game UI and the reward popups may
// be missing. The hint comes first, then the rockets, the solar ray, the no-coins popup and the
// alien counter. The order matters: the popup step reads what the solar ray step made, and the
// effects get the popup only once it exists.
void BuildAbilities(InGameBoardObjects& o, Transform* canvas) {
    GridUIScript& board = *o.board;
    const auto meteor = MeteorPrefab();
    const auto rocket = RocketPrefab();

    // The hint's instance already exists, while the rocket and solar ray instances are created
    // below.
    In_Game_Effects& hint = *o.effects;
    LinkCounters(hint, board, o);
    hint.Meteor_Prefab = meteor;
    hint.Meteor_Spawn_Point = MakeRect("Meteor_Spawn_Point", hint.transform(), {600, 1900}, {0, 0})->transform();
    hint.CoinPanel = board.CoinPanel;
    hint.CoinsInBar = board.CoinsInCoinsBar;
    BuildShowerBanner(hint);

    o.rocketEffects = MakeAbilityInstance(canvas, "Rocket_Ability", In_Game_Effects::kRocketTag);
    In_Game_Effects& rockets = *o.rocketEffects;
    LinkCounters(rockets, board, o);
    rockets.Rocket_Prefab = rocket;
    auto rockets_parent = MakeRect("Rockets", canvas, {0, 0}, {0, 0});
    Stretch(rockets_parent->transform());
    rockets_parent->AddComponent<ui::Canvas>()->SetOverrideSorting(true);
    rockets_parent->GetComponent<ui::Canvas>()->SetSortingOrder(3);
    rockets.RocketsParent = rockets_parent->transform();
    o.rocketsParent = rockets.RocketsParent;
    // Rockets start from their own button. Without that button there is no launch point.
    rockets.Rocket_Launch_Point = board.Rocket.image ? board.Rocket.image->transform() : nullptr;
    // The rocket button's own clips: the rockets leave once it has faded in, and the button is
    // reset once it has faded out.
    auto button = BoolAnimator(*rockets.gameObject(), {"Fade_In", "Fade_Out"});
    // This animator sits on the object with In_Game_Effects and not on the button's picture, so
    // that the clips' events can reach that component's methods.
    button->AddState("Idle", nullptr);
    button->SetDefaultState("Idle");
    button->AddState("Fade_In", Clip("Fade_In", 0.2f, {{0.15f, "Instantiate_Rockets", {}}}));
    button->AddState("Fade_Out", Clip("Fade_Out", 0.2f, {{0.15f, "Reset_Rocket_Button", {}}}));
    button->AddTransition({"Idle", "Fade_In", {{"Fade_In", Animator::Compare::If}}});
    button->AddTransition({"Fade_In", "Fade_Out", {{"Fade_Out", Animator::Compare::If}}});
    // Waits for Fade_In to be cleared. Returning to Idle with it still set would send the rockets
    // off a second time.
    button->AddTransition({"Fade_Out", "Idle", {{"Fade_In", Animator::Compare::IfNot}}});
    rockets.Rocket_Button_Animator = button;

    o.solarEffects = MakeAbilityInstance(canvas, "Solar_Ray_Ability", In_Game_Effects::kSolarTag);
    In_Game_Effects& solar = *o.solarEffects;
    LinkCounters(solar, board, o);
    BuildSolarRay(o, canvas, solar, board);

    if (o.inGameUI) {
        o.noGemsPopup = BuildNoGemsPopup(canvas, *o.inGameUI);
        o.inGameUI->NoGemsPopup = o.noGemsPopup;
        // Set after BuildSolarRay, which creates both the dim layer and the ray.
        o.inGameUI->SolarPopup = solar.PopupLayer ? solar.PopupLayer->gameObject() : nullptr;
        o.inGameUI->solarRay = o.solarRay;
    }
    // The three instances share one popup. Without an in-game UI none is built here, and they get
    // whatever o.noGemsPopup already held.
    for (In_Game_Effects* effects : {&hint, &rockets, &solar}) effects->NoGemsPopup = o.noGemsPopup;
    BuildAlienCounter(o, canvas);
}

}  // namespace quabon
