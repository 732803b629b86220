/*
 * Builds the daily challenge page: play button or countdown above, a sliding track of milestone
 * tiles below, and over them the gift preview, prize panel, full-screen milestone view and
 * first-milestone message. BuildDailyPageContent runs the helpers in a fixed order, because the
 * track must exist before the view and the tutorial, which walk its tiles and give each one the
 * same shared objects. References end up in Daily_Challenge_UI, the tiles, the slider and the
 * menu. The top bar isn't known at that point, so LinkDailyTopBar sets it on the slider and the
 * tiles afterwards.
 */
#include "app/scenes/daily_page_builder.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include "app/app_language.h"
#include "app/paging_controller.h"
#include "app/scenes/home_parts.h"
#include "app/ui_manageer.h"
#include "crossword/decorative_effects.h"
#include "daily/daily_challenge_manager.h"
#include "daily/daily_challenge_timer.h"
#include "daily/daily_challenge_ui.h"
#include "daily/milestone.h"
#include "daily/milestone_get_reward.h"
#include "daily/milestone_slider.h"
#include "daily/prize_script.h"
#include "daily/wavescript.h"
#include "engine/animation/animator.h"
#include "engine/ui/canvas.h"
#include "engine/ui/screen.h"

namespace quabon {

namespace {

using namespace home;

constexpr int kTiles = 18;  // the 17 milestones and the one after the last
constexpr float kTrackY = -760;
const Color kGold = Color::FromBytes(255, 215, 80);
constexpr float kTwoPi = 6.2831853f;

// One reward badge: the item's picture, a badge background and its count.
struct Badge {
    Ref<GameObject> root;
    Ref<ui::Image> picture, background;
    Ref<ui::Text> text;
};
// The picture is raised by 30 and the small background hangs at -110, so the count lies over the
// picture's lower edge. The parts are returned separately because callers store them in different
// fields, and some keep just a few of them.
Badge MakeBadge(Transform* parent, const std::string& name, const char* icon, Vector2 at) {
    Badge b;
    b.root = Rect(parent, name, at, {260, 260});
    b.picture = AddImage(*Rect(b.root->transform(), "Picture", {0, 30}, {220, 220}), icon);
    auto bg = Rect(b.root->transform(), "Badge", {0, -110}, {133, 146});
    b.background = AddImage(*bg, "G0");
    b.text = AddText(bg->transform(), "Count", 64);
    return b;
}

// Makes the tiles with their own parts. What they share with each other, such as the large view
// and the tutorial, is set later by BuildMilestoneView and BuildFirstMilestoneTutorial, which find
// them as children of this track.
void BuildTrack(Daily_Challenge_UI& daily, UI_Manageer& menu, Transform* page, Ref<GameObject> lower) {
    auto track = Rect(lower->transform(), "Milestone_Scroll", {Daily_Challenge_UI::kFirstShift, 0}, {0, 560});
    track->AddComponent<ui::CanvasGroup>();
    daily.MileStoneScroll = track;
    auto manager = DailyChallengeManager::Instance;
    for (int k = 1; k <= kTiles; ++k) {
        // The track itself stands at kFirstShift, and the tiles subtract it again. So tile 1 lands
        // at 0, the middle of the lower part, and tile k stands k - 1 steps to its right until the
        // track moves.
        const float x = -Daily_Challenge_UI::kFirstShift + static_cast<float>(k - 1) * Daily_Challenge_UI::kTileStep;
        auto tile_go = Rect(track->transform(), std::to_string(k), {x, 0}, {520, 520});
        AddImage(*tile_go, "Ring", true, Color{1, 1, 1, 0.15f});
        auto tile = tile_go->AddComponent<Milestone>();
        // The last tile has no row of its own and takes that of milestone 17. If there is no
        // manager or no row for the number, the requirement falls back to 1.
        const Rewards* row = manager ? manager->GetMileStoneReward(std::min(k, 17)) : nullptr;
        tile->Required_Comets_Amount = row ? row->AlinesRequired : 1;
        tile->emptyStroke = AddImage(*Rect(tile_go->transform(), "emptyStroke", {0, 0}, {480, 480}), "Ring", false, Color{1, 1, 1, 0.35f});
        // Same size and place as the empty ring and made after it, with a fill of 0, so the gold
        // of progress covers the faint ring as the fill grows around the circle.
        tile->fullStroke = AddFilledImage(*Rect(tile_go->transform(), "fullStroke", {0, 0}, {480, 480}), "Ring", ui::FillMethod::Radial360, 0);
        tile->frame = AddImage(*Rect(tile_go->transform(), "frame", {0, 0}, {520, 520}), "Ring", false, kGold);
        // The pictures run one ahead of the tiles: tile 1 takes DailyBG/2 and tile 17 takes
        // DailyBG/18. The limit of 18 gives the last tile that same picture again instead of a
        // number 19. MilestoneFullSprite below uses the same formula, and the two have to stay
        // equal for the small and the full picture to match.
        tile->MilestoneSmallImage = AddImage(*Rect(tile_go->transform(), "MilestoneSmallImage", {0, 0}, {420, 420}),
                                             ("DailyBG/" + std::to_string(std::min(k + 1, 18))).c_str());
        // Each tile starts out locked: its picture, the completed banner and the percentage are
        // inactive, while the lock and the required count are active.
        tile->MilestoneSmallImage->gameObject()->SetActive(false);
        tile->Lock = AddImage(*Rect(tile_go->transform(), "Lock", {0, 50}, {190, 190}), "PlanetLock");
        auto completed = Rect(tile_go->transform(), "completed", {0, -200}, {420, 120});
        tile->CompletedBG = AddImage(*completed, "GreenBtn");
        tile->CompletedText = AddText(completed->transform(), "CompletedText", 56, Color::FromBytes(68, 40, 78));
        SetLocalizedText(tile->CompletedText, "Completed");
        completed->SetActive(false);
        tile->completed = completed;
        auto required = Rect(tile_go->transform(), "Required", {0, -120}, {420, 160});
        tile->RequiredCountText = Label(required->transform(), "Count", {0, 20}, {420, 90}, 70);
        tile->RequiredText = Label(required->transform(), "Label", {0, -55}, {420, 70}, 46);
        SetLocalizedText(tile->RequiredText, "AliensNeeded");
        tile->Required = required;
        auto percentage = Rect(tile_go->transform(), "Percentage", {0, -110}, {420, 160});
        tile->CompletionPercentage = Label(percentage->transform(), "Value", {0, 20}, {420, 100}, 80,
                                             Color::FromBytes(254, 234, 174));
        tile->CompletedInPercentage = Label(percentage->transform(), "Label", {0, -55}, {420, 70}, 46,
                                              Color::FromBytes(254, 234, 174));
        SetLocalizedText(tile->CompletedInPercentage, "CompletedIn");
        percentage->SetActive(false);
        tile->Percentage = percentage;
        tile->mileStoneClicked = tile_go->AddComponent<ui::Button>();
        tile->Milestone_Scroll = track;
        tile->DailyChallengeUIScript = Ref<Daily_Challenge_UI>(&daily);
        tile->ManagerScript = Ref<UI_Manageer>(&menu);
        tile->height = ui::Screen::kReferenceHeight;
        tile->MilestoneFullSprite = "DailyBG/" + std::to_string(std::min(k + 1, 18));
    }
    // In the corners the side rings leave free, on none of them.
    daily.rightArrow = AddButton(lower->transform(), "rightArrow", "NextBtnSprite", {905, -235}, {100, 100});
    daily.leftArrow = AddButton(lower->transform(), "leftArrow", "BackBtnSprite", {-905, -235}, {100, 100});
    // Made after the track and the arrows, so it lies over both, and as large as the lower part.
    // It is invisible and starts inactive; activating it covers the tiles without touching any of
    // them.
    auto blocker = Rect(lower->transform(), "PreventClickingOnMileStones", {0, 0}, {1920, 620});
    AddImage(*blocker, "", true, Color::clear());
    blocker->SetActive(false);
    daily.PreventClickingOnMileStones = blocker;
    (void)page;
}

void BuildPreview(Daily_Challenge_UI& daily, Transform* page, Transform* upper) {
    daily.AlioGift = AddButton(upper, "AlioGift", "Gift", {760, -200}, {230, 230});
    auto root = DarkLayer(page, "AlioReward");
    auto panel = GrowingPanel(root->transform(), "AlioRewardPopup", {1600, 1200});
    SetLocalizedText(Label(panel->transform(), "Title", {0, 430}, {1400, 180}, 100, kGold), "DailyGift");
    // One row of the preview: what to build, where, and which fields of Daily_Challenge_UI receive
    // the parts. The fields are held as pointers to the references, so the loop can fill them
    // without a branch for each reward.
    struct Kind {
        const char* name;
        const char* icon;
        Vector2 at;
        Ref<GameObject>* root;
        Ref<ui::Image>* bg;
        Ref<ui::Text>* text;
    };
    // The spin reward has no background field in Daily_Challenge_UI. Its row points here, so the
    // loop can write through bg for all six rows; the reference is dropped when the function ends.
    Ref<ui::Image> no_background;
    // Two rows of three, at heights 150 and -250 and 500 apart. A new reward needs a row here and
    // fields to point at, and none of the pointers may be null.
    for (const Kind& k : {Kind{"coinRwd", "Coin", {-500, 150}, &daily.coinRwd, &daily.GemBg, &daily.coinTxt},
                          Kind{"spinRwd", "PrizeWheel", {0, 150}, &daily.spinRwd, &no_background, &daily.spinTxt},
                          Kind{"hintRwd", "HintIcon", {500, 150}, &daily.hintRwd, &daily.HintBg, &daily.hintTxt},
                          Kind{"pointRwd", "Point", {-500, -250}, &daily.pointRwd, &daily.SolarBG, &daily.pointTxt},
                          Kind{"rocketRwd", "RocketIcon", {0, -250}, &daily.rocketRwd, &daily.RocketBG, &daily.rocketTxt},
                          Kind{"beeRwd", "Meteor_Shower_Icon", {500, -250}, &daily.beeRwd, &daily.BeeBG, &daily.beeTxt}}) {
        Badge b = MakeBadge(panel->transform(), k.name, k.icon, k.at);
        *k.root = b.root;
        *k.bg = b.background;
        *k.text = b.text;
    }
    daily.ExitReward = AddButton(panel->transform(), "ExitReward", "Close", {700, 520}, {170, 170});
    root->SetActive(false);
    daily.AlioReward = root;
    daily.AlioRewardPopup = panel;
}

// Builds the panel for a reached milestone in three stages that lie over each other: the gift to
// tap, the reward groups and the summary. PrizeScript receives the parts of all three.
void BuildPrizePanel(Daily_Challenge_UI& daily, Transform* page) {
    auto root = DarkLayer(page, "MilestoneReward");
    AddImage(*Stretched(root->transform(), "Shade"), "DarkLayer");  // twice: the page must not show through
    auto glow = root->AddComponent<MilestoneGetReward>();
    SetLocalizedText(Label(root->transform(), "Title", {0, 900}, {1700, 200}, 110, kGold), "Congratulate");
    auto highlight = Rect(root->transform(), "Highlight", {0, 250}, {1100, 1100});
    // Two objects are called Highlight further on. MilestoneGetReward gets these inner rays, while
    // PrizeScript gets the outer object, which also carries the caption. What is done to the rays
    // alone therefore leaves the caption as it is.
    auto rays = Rect(highlight->transform(), "Rays", {0, 0}, {1100, 1100});
    glow->Highlight = rays;
    auto gift = Rect(root->transform(), "Gift", {0, 250}, {600, 600});
    auto prize = gift->AddComponent<PrizeScript>();
    prize->prizeImg = AddImage(*gift, "Gift", true);
    // Tapping the gift calls GivePrize on the PrizeScript that sits on the same object, so button
    // and target live and go together.
    gift->AddComponent<ui::Button>()->onClick().AddListener(prize.get(), &PrizeScript::GivePrize);
    prize->Highlight = highlight;
    prize->hightlightImage = AddImage(*rays, "GlowStar");
    // Under the highlight, so it goes with it when the gift opens.
    SetLocalizedText(Label(highlight->transform(), "TapTheGift", {0, -500}, {1600, 150}, 70), "TapTheGift");
    auto particles = Rect(root->transform(), "PrizeParticles", {0, 250}, {0, 0});
    prize->ParticlesHighlight = Rect(particles->transform(), "ParticlesHighlight", {0, 0}, {1400, 1400});
    AddImage(*prize->ParticlesHighlight, "Highlight");
    particles->SetActive(false);
    prize->PrizeParticles = particles;

    // The groups for coins, spins and abilities take the same place and start inactive, so that
    // they can follow each other at one spot.
    auto group = [&](const char* name) {
        auto go = Rect(root->transform(), name, {0, 250}, {1600, 700});
        go->SetActive(false);
        return go;
    };
    prize->Coins = group("Coins");
    Badge coins = MakeBadge(prize->Coins->transform(), "Coin", "Coin", {0, 0});
    prize->coinsImage = coins.picture, prize->coinsBG = coins.background, prize->coinsText = coins.text;
    prize->Spins = group("Spins");
    Badge spins = MakeBadge(prize->Spins->transform(), "Spin", "PrizeWheel", {0, 0});
    prize->spinsImage = spins.picture, prize->spinsBG = spins.background, prize->spinText = spins.text;
    prize->Abilities = group("Abilities");
    prize->UpperAbilities = Rect(prize->Abilities->transform(), "UpperAbilities", {0, 170}, {1200, 300});
    prize->LowerAbilities = Rect(prize->Abilities->transform(), "LowerAbilities", {0, -170}, {1200, 300});
    // The pairs are bee with rocket above and hint with pointer below. The summary repeats this
    // split, so moving an ability to the other row has to be done in both. Unlike coins and spins,
    // each ability also hands over its root, which lets it be shown or hidden apart from its row.
    Badge bee = MakeBadge(prize->UpperAbilities->transform(), "Bee", "Meteor_Shower_Icon", {-250, 0});
    Badge rocket = MakeBadge(prize->UpperAbilities->transform(), "Rocket", "RocketIcon", {250, 0});
    Badge hint = MakeBadge(prize->LowerAbilities->transform(), "Hint", "HintIcon", {-250, 0});
    Badge pointer = MakeBadge(prize->LowerAbilities->transform(), "Pointer", "Point", {250, 0});
    prize->Bee = bee.root, prize->beesImage = bee.picture, prize->beesBG = bee.background, prize->beesText = bee.text;
    prize->Rocket = rocket.root, prize->rocketsImage = rocket.picture, prize->rocketsBG = rocket.background,
    prize->rocketText = rocket.text;
    prize->Hint = hint.root, prize->hintsImage = hint.picture, prize->hintsBG = hint.background, prize->hintText = hint.text;
    prize->Pointer = pointer.root, prize->pointersImage = pointer.picture, prize->pointersBG = pointer.background,
    prize->pointerText = pointer.text;

    auto summary = Rect(root->transform(), "Summary", {0, 200}, {1700, 1000});
    AddImage(*summary, "Popup");
    prize->Summary = summary;
    // The summary has its own badges, since an object can't stand in two places. Their pictures
    // aren't stored: they keep the icon given here, while PrizeScript receives the counts and,
    // except for the spins, the backgrounds.
    Badge s_coins = MakeBadge(summary->transform(), "CoinInSummary", "Coin", {-350, 250});
    Badge s_spins = MakeBadge(summary->transform(), "SpinInSummary", "PrizeWheel", {350, 250});
    prize->coinsBGSummary = s_coins.background, prize->coinsTextSummary = s_coins.text;
    prize->spinTextSummary = s_spins.text;
    prize->UpperAbilitiesInSummary = Rect(summary->transform(), "UpperAbilitiesInSummary", {0, -60}, {1500, 280});
    prize->LowerAbilitiesInSummary = Rect(summary->transform(), "LowerAbilitiesInSummary", {0, -340}, {1500, 280});
    Badge s_bee = MakeBadge(prize->UpperAbilitiesInSummary->transform(), "BeeInSummary", "Meteor_Shower_Icon", {-250, 0});
    Badge s_rocket = MakeBadge(prize->UpperAbilitiesInSummary->transform(), "RocketInSummary", "RocketIcon", {250, 0});
    Badge s_hint = MakeBadge(prize->LowerAbilitiesInSummary->transform(), "HintInSummary", "HintIcon", {-250, 0});
    Badge s_pointer = MakeBadge(prize->LowerAbilitiesInSummary->transform(), "PointerInSummary", "Point", {250, 0});
    prize->BeeInSummary = s_bee.root, prize->beesBGSummary = s_bee.background, prize->beesTextSummary = s_bee.text;
    prize->RocketInSummary = s_rocket.root, prize->rocketsBGSummary = s_rocket.background,
    prize->rocketTextSummary = s_rocket.text;
    prize->HintInSummary = s_hint.root, prize->hintsBGSummary = s_hint.background, prize->hintTextSummary = s_hint.text;
    prize->PointerInSummary = s_pointer.root, prize->pointersBGSummary = s_pointer.background,
    prize->pointerTextSummary = s_pointer.text;
    auto continue_button = AddButton(root->transform(), "Continue", "GreenBtn", {0, -600}, {400, 120});
    SetLocalizedText(AddText(continue_button->transform(), "Text", 40), "Continue");
    // The same button goes to two owners: PrizeScript gets the object, Daily_Challenge_UI gets the
    // button component.
    prize->Continue = continue_button->gameObject();
    daily.ContinueBtn = continue_button;
    root->SetActive(false);
    daily.MilestoneReward = root;
}

// Needs the track in daily.MileStoneScroll. One view serves all tiles, so its picture, progress
// bar, percentage and fact text must be written anew for whichever milestone is opened. The
// top_bar passed in may be empty and be filled in later.
void BuildMilestoneView(Daily_Challenge_UI& daily, UI_Manageer& menu, Transform* page, Ref<GameObject> upper,
                        Ref<GameObject> lower, Ref<GameObject> top_bar) {
    auto view = Stretched(page, "MilestonePopUp");
    auto bg = AddImage(*view, "DailyBG/2", true);
    auto progress = AddFilledImage(*Rect(view->transform(), "progressPercentage", {0, 1500}, {1600, 60}), "ProgressFill",
                         ui::FillMethod::Horizontal, 0);
    auto wave_mask = Rect(view->transform(), "WaveMask", {-700, 0}, {3459, 3416});
    AddImage(*wave_mask, "Wave");
    auto wave = Rect(view->transform(), "Wave", {700, -50}, {3501, 3416});
    AddImage(*wave, "Wave", false, Color{1, 1, 1, 0.6f});
    // The content with the Wavescript lies inside the mask, while the second, fainter wave is a
    // child of the view and isn't bound to it. The script gets both, as they are separate objects
    // in different places.
    auto content = Rect(wave_mask->transform(), "WaveContent", {0, 0}, {1920, 3416});
    auto wave_script = content->AddComponent<Wavescript>();
    wave_script->Wave = wave;
    wave_script->WaveMask = wave_mask;
    daily.WaveScript = wave_script;
    auto percent_holder = Rect(view->transform(), "MilestoneBackgroundPercentage", {0, -1200}, {1600, 400});
    auto percent = AddText(percent_holder->transform(), "BackgroundCompletionPercentage", 300, Color::white());
    auto panel = Rect(view->transform(), "MilestoneBG_Panel", {0, -700}, {1400, 200});
    AddImage(*panel, "PopLayer");
    auto fact = Rect(view->transform(), "DoYouKnowPopUp", {0, -400}, {1600, 700});
    AddImage(*fact, "Popup");
    SetLocalizedText(Label(fact->transform(), "DoUKnowTitle", {0, 270}, {1400, 120}, 85, kGold), "DoYouKnowTitle");
    auto fact_text = Label(fact->transform(), "DoYouknowText", {0, -60}, {1400, 480}, 70);
    // Two points without pictures, far above and below the centre. UpperPart is 1400 tall, so
    // centred on the upper point it would reach from 2700 to 4100. They are children of the page
    // and not of the view, which is set inactive right after.
    auto upper_target = Rect(page, "UpperTarget", {0, 3400}, {10, 10});
    auto lower_target = Rect(page, "LowerTarget", {0, -3400}, {10, 10});
    view->SetActive(false);

    auto slider_go = Rect(page, "MilestoneSlider", {0, -1600}, {1920, 600});
    auto slider = slider_go->AddComponent<MilestoneSlider>();
    // The arrows are 120 high and 120 apart, so they stack without a gap: the first at -60, the
    // second at 60, the third, if the array has one, at 180. The size of UpArrows decides how many
    // are made.
    for (std::size_t i = 0; i < slider->UpArrows.size(); ++i)
        slider->UpArrows[i] = AddImage(*Rect(slider_go->transform(), "UpArrow" + std::to_string(i + 1),
                                             {0, 120.0f * static_cast<float>(i) - 60}, {180, 120}),
                                       "UpArrow", false, Color{1, 1, 1, 0.5f});
    // Between the track and the navigation bar: what the arrows ask for.
    SetLocalizedText(Label(slider_go->transform(), "SlideUpTxt", {0, 400}, {1600, 100}, 55, kSoftWhite), "SlideUpText");
    // The slider gets the very objects the tiles get below, not copies, so both act on the same
    // view and the same halves of the page. A part replaced in one list has to be replaced in the
    // other.
    slider->Wave = wave, slider->WaveMask = wave_mask, slider->UpperPart = upper, slider->LowerPart = lower;
    slider->DoYouKnowPopUp = fact, slider->Percentage = percent_holder, slider->MileStoneBG = view;
    slider->Milestone_Scroll = daily.MileStoneScroll, slider->TopBar = top_bar;
    slider->UpperTarget = upper_target, slider->LowerTarget = lower_target;
    slider->Manager = Ref<UI_Manageer>(&menu);
    slider_go->SetActive(false);
    daily.SliderScript = slider;
    menu.Slider = slider;

    // Each direct child of the track has to be a tile, because the Milestone is used here without
    // a check. Anything else put straight under the track would break this loop and the one in the
    // tutorial.
    for (int k = 0; k < daily.MileStoneScroll->transform()->childCount(); ++k) {
        auto tile = daily.MileStoneScroll->transform()->GetChild(k)->gameObject()->GetComponent<Milestone>();
        tile->MilestonePopUp = view, tile->MilestoneImageBG = bg, tile->progressPercentage = progress;
        tile->BackgroundCompletionPercentage = percent, tile->MilestoneBackgroundPercentage = percent_holder;
        tile->MilestoneBG_Panel = panel, tile->DoYouKnowPopUp = fact, tile->DoYouknowText = fact_text;
        tile->Wave = wave, tile->WaveMask = wave_mask, tile->SliderPart = slider_go;
        tile->LowerPart = lower, tile->UpperPart = upper, tile->TopBar = top_bar;
        tile->UpperTarget = upper_target, tile->LowerTarget = lower_target, tile->WaveScript = wave_script;
    }
}

// A looping clip that poses its object by the time in the loop.
engine::AnimationClipRef LoopClip(const char* name, float seconds, std::function<void(GameObject&, float)> pose) {
    auto clip = std::make_shared<engine::AnimationClip>();
    clip->name = name;
    clip->length = seconds;
    clip->loop = true;
    clip->sample = std::move(pose);
    return clip;
}

// The gift that opens when the player shakes the phone: the gift pulses and the phone rocks between
// its arrows until a shake bursts the gift open.
void BuildShakePanel(Transform* upper) {
    auto root = Rect(upper, "ShakePanel", {0, 470}, {1700, 400});
    auto panel = AddImage(*root, "Popup");

    auto box_go = Rect(root->transform(), "PrizeBox", {-560, 0}, {280, 280});
    auto box_image = AddImage(*box_go, "Gift");
    auto box = box_go->AddComponent<engine::Animator>();
    box->AddParameter("PlayGift", engine::Animator::ParameterType::Bool);
    box->AddParameter("ExplodeBox", engine::Animator::ParameterType::Bool);
    box->AddState("Idle", nullptr);
    box->SetDefaultState("Idle");
    // The scale swings between 0.92 and 1.08 once a second. The sine is back at 0 when the clip
    // ends, so the loop has no visible jump.
    box->AddState("PlayGift", LoopClip("PlayGift", 1, [](GameObject& go, float t) {
                      const float s = 1 + 0.08f * std::sin(kTwoPi * t);
                      go.transform()->SetLocalScale({s, s, 1});
                  }));
    auto burst = std::make_shared<engine::AnimationClip>();
    burst->name = "ExplodeBox";
    burst->length = 0.6f;
    // Halfway, at 0.3 seconds, the gift has scale 1.4 and alpha 0.5; at the end 1.8 and 0. The
    // limit of 1 on k keeps the alpha from going below 0 if the clip is sampled past its length.
    // The image is captured by value, as the clip outlives this function.
    burst->sample = [box_image](GameObject& go, float t) {
        const float k = std::min(t / 0.6f, 1.0f);
        go.transform()->SetLocalScale({1 + 0.8f * k, 1 + 0.8f * k, 1});
        if (box_image) box_image->SetColor({1, 1, 1, 1 - k});
    };
    box->AddState("ExplodeBox", burst);
    box->AddTransition({"", "ExplodeBox", {{"ExplodeBox", engine::Animator::Compare::If}}});
    // Both transitions between Idle and PlayGift also ask for ExplodeBox to be off. Without that,
    // a change of PlayGift during the burst could compete with it.
    box->AddTransition({"Idle", "PlayGift", {{"PlayGift", engine::Animator::Compare::If}, {"ExplodeBox", engine::Animator::Compare::IfNot}}});
    box->AddTransition({"PlayGift", "Idle", {{"PlayGift", engine::Animator::Compare::IfNot}, {"ExplodeBox", engine::Animator::Compare::IfNot}}});

    auto phone_go = Rect(root->transform(), "Phone", {380, 70}, {130, 220});
    AddImage(*phone_go, "Phone");
    auto phone = phone_go->AddComponent<engine::Animator>();
    phone->AddParameter("phoneAnimation", engine::Animator::ParameterType::Bool);
    phone->AddState("Idle", nullptr);
    phone->SetDefaultState("Idle");
    // The swing takes 0.8 seconds: 15 one way at 0.2, 15 the other way at 0.6, and back to 0 at
    // the end, where the loop starts over. The divisor inside the sine must stay equal to the
    // clip's length.
    phone->AddState("Shake", LoopClip("Shake", 0.8f, [](GameObject& go, float t) {
                        go.transform()->SetLocalRotationZ(15 * std::sin(kTwoPi * t / 0.8f));
                    }));
    phone->AddTransition({"", "Shake", {{"phoneAnimation", engine::Animator::Compare::If}}});
    phone->AddTransition({"Shake", "Idle", {{"phoneAnimation", engine::Animator::Compare::IfNot}}});

    // Right of the gift, under the phone, with room for two lines: the caption is longer in some
    // languages.
    auto caption = Label(root->transform(), "ShakeTxt", {210, -110}, {1180, 160}, 52);
    SetLocalizedText(caption, "ShakeText");
    auto tilt = Rect(root->transform(), "TiltInput", {0, 0}, {0, 0})->AddComponent<TiltInput>();
    tilt->PrizeBox = box;
    tilt->Phone = phone;
    // TiltInput gets the parent of the text's object, not the text itself.
    tilt->ShakeTxt = engine::Ref<GameObject>(caption->transform()->parent()->gameObject());
    tilt->leftArrow = Rect(root->transform(), "leftArrow", {200, 70}, {110, 110});
    AddImage(*tilt->leftArrow, "BackBtnSprite");
    tilt->rightArrow = Rect(root->transform(), "rightArrow", {560, 70}, {110, 110});
    AddImage(*tilt->rightArrow, "NextBtnSprite");
    tilt->panel = panel;
}

// The first milestone's congratulation, over the whole page.
void BuildFirstMilestoneTutorial(Daily_Challenge_UI& daily, Transform* page) {
    // The order of creation is the order of drawing: the dim layer, then the invisible cover, then
    // the message on top. The dim layer starts with alpha 0 and the message box with scale 0, so
    // both can be brought in gradually once active.
    auto layer_go = Stretched(page, "PopupLayer");
    auto layer = AddImage(*layer_go, "DarkLayer", false, {1, 1, 1, 0});
    auto prevent = Stretched(page, "preventDealing");
    AddImage(*prevent, "", true, Color::clear());
    auto tutorial = Stretched(page, "DailyTutorial");
    auto alio = Rect(tutorial->transform(), "AlioTutorial", {0, -300}, {1500, 520});
    AddImage(*alio, "Popup");
    AddImage(*Rect(alio->transform(), "Alien", {-560, 0}, {300, 300}), "Alien");
    SetLocalizedText(Label(alio->transform(), "Msg", {170, 0}, {1050, 460}, 70), "TutorialMainDailyAfter");
    alio->transform()->SetLocalScale({0, 0, 1});
    // The tap area comes after the message box and fills the page, so a tap anywhere counts. It
    // has its own inactive flag below: activating the tutorial alone doesn't activate it, which
    // allows the message to appear before taps are accepted.
    auto tap = Stretched(tutorial->transform(), "TapScreen");
    AddImage(*tap, "", true, Color::clear());
    auto tap_button = tap->AddComponent<ui::Button>();
    for (auto* hidden : {layer_go.get(), prevent.get(), tutorial.get(), tap.get()}) hidden->SetActive(false);
    // Each tile gets the same four objects and the button, so whichever tile reports the first
    // milestone can show the message.
    for (int k = 0; k < daily.MileStoneScroll->transform()->childCount(); ++k) {
        auto tile = daily.MileStoneScroll->transform()->GetChild(k)->gameObject()->GetComponent<Milestone>();
        tile->PopupLayer = layer, tile->preventDealing = prevent, tile->DailyTutorial = tutorial;
        tile->AlioTutorial = alio, tile->TapScreen = tap_button;
    }
}

}  // namespace

// Run once for a page, since a second call would add a second set of objects and point the
// references at it. The swiper and menu are stored first, before the helpers add their parts.
void BuildDailyPageContent(Daily_Challenge_UI& daily, UI_Manageer& menu, PagingController& swiper, Transform* page) {
    daily.Swiper = Ref<PagingController>(&swiper);
    daily.Manager = Ref<UI_Manageer>(&menu);
    auto upper = Rect(page, "UpperPart", {0, 0}, {1920, 1400});
    // The play button sits in a block of its own, at the same place as the timer made next. The
    // timer starts inactive and its countdown holds this block, so one can take the place of the
    // other without moving anything.
    auto block = Rect(upper->transform(), "PlayButtonBlock", {0, 20}, {900, 300});
    daily.PlayButton = AddButton(block->transform(), "PlayButton", "GreenBtn", {0, 0}, {800, 260});
    SetLocalizedText(AddText(daily.PlayButton->transform(), "Text", 110), "Play");
    auto timer = Rect(upper->transform(), "Timer", {0, 20}, {1200, 360});
    AddImage(*timer, "Popup");
    SetLocalizedText(Label(timer->transform(), "Label", {0, 80}, {1100, 120}, 70), "DailyTimer");
    auto countdown = timer->AddComponent<DailyChallengeTimer>();
    countdown->timeText = Label(timer->transform(), "TimeText", {0, -60}, {1100, 160}, 130, kGold);
    countdown->playButton = block;
    timer->SetActive(false);
    daily.PlayButtonBlock = block;
    daily.Timer = timer;
    daily.ProgressText = Label(upper->transform(), "ProgressText", {0, -330}, {1000, 120}, 80);
    auto bar = Rect(upper->transform(), "SliderBG", {0, -440}, {1200, 80});
    AddImage(*bar, "ProgressBack");
    // The fill has the same size as its back, and it starts at 0, so the bar is empty until
    // progress is written.
    daily.SliderImage = AddFilledImage(*Rect(bar->transform(), "SliderImage", {0, 0}, {1200, 80}), "ProgressFill", ui::FillMethod::Horizontal, 0);
    BuildPreview(daily, page, upper->transform());
    BuildShakePanel(upper->transform());

    auto lower = Rect(page, "LowerPart", {0, kTrackY}, {1920, 620});
    // The track's tiles run far past the page on both sides: drawn and touched only on its page.
    lower->AddComponent<ui::RectMask2D>();
    // The track goes first, as the two later calls that walk its tiles would find none without it.
    // The empty last argument of BuildMilestoneView is the top bar, which LinkDailyTopBar
    // supplies.
    BuildTrack(daily, menu, page, lower);
    BuildPrizePanel(daily, page);
    BuildMilestoneView(daily, menu, page, upper, lower, nullptr);
    BuildFirstMilestoneTutorial(daily, page);
    // The preview sits over everything else of the page.
    daily.AlioReward->transform()->SetAsLastSibling();
    menu.AlioReward = daily.AlioReward;
}

// To be called after BuildDailyPageContent. Before that there is neither slider nor track, and the
// call returns without effect, leaving the later tiles with no top bar. Calling it again just
// replaces the reference. Here a child of the track without a Milestone is skipped.
void LinkDailyTopBar(Daily_Challenge_UI& daily, const Ref<GameObject>& top_bar) {
    if (daily.SliderScript) daily.SliderScript->TopBar = top_bar;
    if (!daily.MileStoneScroll) return;
    for (int k = 0; k < daily.MileStoneScroll->transform()->childCount(); ++k)
        if (auto tile = daily.MileStoneScroll->transform()->GetChild(k)->gameObject()->GetComponent<Milestone>())
            tile->TopBar = top_bar;
}

}  // namespace quabon
