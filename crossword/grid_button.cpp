/*
 * Runs a single crossword cell: its coin, its solved look, its sparkle and its response to a
 * press. The object's tag steers most of this, because showing a coin, colouring for the opponent
 * and taking a press each test it, while no method here changes it. A coin goes from being shown
 * to being collected to being paid, and two flags keep each stage from running twice. The coin and
 * sparkle flights are tween sequences whose kill handler does the closing work, so a flight that
 * is cut short still pays its coin or reports its landing.
 */
#include "crossword/grid_button.h"

#include <string_view>

#include "app/audio_manager_script.h"
#include "app/game_manager_script.h"
#include "crossword/alien.h"
#include "crossword/grid_layout.h"
#include "crossword/solar_ray.h"
#include "crossword/in_game_effects.h"
#include "engine/ui/ui_tweens.h"
#include "online/online_abilities_effects.h"

namespace quabon {

namespace {

const engine::Color kRevealedByOne = engine::Color::FromBytes(171, 80, 0);
const engine::Color kRevealedByBoth = engine::Color::FromBytes(108, 38, 150);

// The number after the space of "Row 3" or "Cell 12", minus one; -1 when there is none.
int IndexFromName(std::string_view name) {
    // "Row 3" gives 2 and "Cell 12" gives 11. A name without a space, with nothing after the
    // space, or with a character there that is not a digit gives -1.
    auto space = name.find(' ');
    if (space == std::string_view::npos) return -1;
    int n = 0;
    bool digits = false;
    for (char c : name.substr(space + 1)) {
        if (c < '0' || c > '9') return -1;
        n = n * 10 + (c - '0');
        digits = true;
    }
    return digits ? n - 1 : -1;
}

// A board makes all its cells in one frame; one search of the scene serves them all.
engine::Ref<engine::GameObject> FindSolarRay() {
    // These three outlive the call: the engine and frame of the last search, and what it found.
    // Cells woken in the same frame reuse the result, and a null result is not kept but searched
    // for again.
    static const engine::Engine* searched_engine = nullptr;
    static std::int64_t searched_frame = -1;
    static engine::Ref<engine::GameObject> found;
    const engine::Engine* current = &engine::Engine::Current();
    const std::int64_t frame = engine::Time::frameCount();
    // A later engine (the next test, a restarted game) may sit at the same address on the same
    // frame number, so the cached object must still be the ray.
    if (current != searched_engine || frame != searched_frame || !found || !found->CompareTag("Solar_Ray")) {
        searched_engine = current;
        searched_frame = frame;
        found = engine::GameObject::FindWithTag("Solar_Ray");
    }
    return found;
}

}  // namespace

void Grid_Button::Awake() {
    if (Bonus) {
        // A reference set in the scene wins; the component is looked up only when the field is
        // empty.
        if (!BonusImage) BonusImage = Bonus->GetComponent<ui::Image>();
        bonusRect = Bonus->transform();
        bonusRect->SetSizeDelta({184, 264});
    }
    Solar_Ray = FindSolarRay();
    transform()->SetLocalScale({1, 1, 1});
    FilledByOpponent = false;
    if (Effect && !EffectCanvas) EffectCanvas = Effect->GetComponent<ui::Canvas>();
}

// Puts a coin on the cell at a scale the caller has worked out. A revealed cell gets none, since
// its letter can no longer be won. The counter's position is copied now, so the later flight heads
// for where the counter stood at this moment; with a null target the earlier position stays.
void Grid_Button::ShowTheBonus(engine::GameObject* panel, engine::Transform* target, float scale) {
    if (CompareTag("Full") || !Bonus) return;
    Bonus->transform()->SetLocalScale({scale, scale, 1});
    Bonus->SetActive(true);
    IHaveBonus = true;
    CoinPanel = panel;
    if (target) CoinsBar = target->position();
}

// Works like ShowTheBonus but derives the scale from the cell size, so a cell of 200 gives a coin
// at 0.75. The picture is made transparent before the object is switched on, so the coin fades in
// over half a second instead of flashing at full strength first.
void Grid_Button::ShowTheBonusWithFading(engine::GameObject* panel, engine::Transform* target, float cell_size) {
    if (!Bonus) return;
    float scale = BonusCoinScale(cell_size);
    Bonus->transform()->SetLocalScale({scale, scale, 1});
    if (BonusImage) {
        BonusImage->SetColor({1, 1, 1, 0});
        ui::UITweens::Fade(BonusImage.get(), 1, 0.5f).SetTarget(this);
    }
    Bonus->SetActive(true);
    IHaveBonus = true;
    CoinPanel = panel;
    if (target) CoinsBar = target->position();
}

void Grid_Button::CollectTheCoin() {
    if (!IHaveBonus) return;
    // Lowered before anything else, so a second call for the same coin stops at the check above.
    // From here the pending flag alone records that a payment is due.
    IHaveBonus = false;
    coin_payment_pending_ = true;
    engine::Transform* coin = Bonus ? Bonus->transform() : nullptr;
    // The delay of 0.25 s outlasts the flight of 0.2 s, so the coin is still there while it moves.
    if (Bonus) engine::Destroy(Bonus.get(), 0.25f);

    // The sequence belongs to the cell, not to the coin that is destroyed half-way nor to any other
    // component, and the coin is paid however the sequence ends.
    auto sequence = engine::Tweens::Sequence();
    // Each missing object is replaced by a pause of the same length, so the sequence takes 0.2 +
    // 0.2 + 0.2 = 0.6 s either way and the sound comes at 0.4 s.
    if (coin) {
        sequence.Append(engine::Tweens::Move(coin, CoinsBar, 0.2f));
        sequence.Join(engine::Tweens::Scale(coin, 0.3f, 0.2f));
    } else {
        sequence.AppendInterval(0.2f);
    }
    engine::Transform* panel = CoinPanel ? CoinPanel->transform() : nullptr;
    if (panel) sequence.Append(engine::Tweens::Scale(panel, 0.9f, 0.2f));
    else sequence.AppendInterval(0.2f);
    sequence.AppendCallback([] {
        if (AudioManagerScript::Instance) AudioManagerScript::Instance->PlayInGameEffects("GemCollect");
    });
    if (panel) sequence.Append(engine::Tweens::Scale(panel, 1.0f, 0.2f));
    else sequence.AppendInterval(0.2f);
    // The handler can run after the cell has gone, so it holds a reference it can test instead of
    // a bare pointer.
    engine::Ref<Grid_Button> self(this);
    sequence.SetTarget(this).OnKill([self] {
        if (self) self->PayCollectedCoin();
    });
}

void Grid_Button::PayCollectedCoin() {
    // Both the sequence's end and the cell's destruction lead here. Whichever comes first lowers
    // the flag and pays; the other finds nothing due.
    if (!coin_payment_pending_) return;
    coin_payment_pending_ = false;
    // A flight stopped midway can leave the panel shrunk towards 0.9, so its scale is set back
    // outright.
    if (CoinPanel) CoinPanel->transform()->SetLocalScale({1, 1, 1});
    auto gm = GameManagerScript::Instance;
    if (!gm) return;
    // The count goes up before the texts and the save, so both carry the new total.
    gm->coinsCount += 1;
    gm->RefreshCoinsTexts();
    gm->SaveDataLocally();
}

void Grid_Button::OnDestroy() {
    // A level torn down while a coin flies still credits it.
    PayCollectedCoin();
}

// An alien already on its way is passed over, so calling this again does not start its beam a
// second time.
void Grid_Button::Beam_Alien() {
    for (auto& alien : gameObject()->GetComponentsInChildren<Alien>(true))
        if (alien && !alien->beaming()) alien->Beam();
}

// Chooses the look by whether the opponent got here first, which SetButtonStateByOpponent records
// in FilledByOpponent. The tag is not read, so it may change before or after this call.
void Grid_Button::SetButtonStateByPlayer() {
    bool both = FilledByOpponent;
    if (Cell) Cell->SetSprite(both ? SolvedByBoth : SolvedByMe);
    if (txt) txt->SetColor(both ? kRevealedByBoth : kRevealedByOne);
}

// A cell still tagged "Used" is hidden from the player, so the opponent alone has solved it; with
// another tag it counts as solved by both. The flag is raised in either case, so if the player
// solves the cell later, SetButtonStateByPlayer picks the shared look.
void Grid_Button::SetButtonStateByOpponent() {
    FilledByOpponent = true;
    bool hidden = CompareTag("Used");
    if (Cell) Cell->SetSprite(hidden ? SolvedByOpponent : SolvedByBoth);
    if (txt) txt->SetColor(hidden ? kRevealedByOne : kRevealedByBoth);
}

// The cell "Cell 12" under "Row 3" gives "2,11". A missing parent or an unreadable name puts -1 in
// its place, so the text keeps its two parts.
std::string Grid_Button::GetCellCode() const {
    engine::Transform* row = transform()->parent();
    int r = row ? IndexFromName(row->gameObject()->name()) : -1;
    int c = IndexFromName(gameObject()->name());
    return std::to_string(r) + "," + std::to_string(c);
}

void Grid_Button::AnimateSolvedWord(engine::Vector3 transition, engine::Vector3 destination, bool Last) {
    // Shared by the early return and the normal end, so the last letter raises the event even when
    // the cell has no sparkle to fly.
    auto finish = [Last] {
        if (Last && OnFillLastLetter.HasHandlers()) OnFillLastLetter.Raise();
    };
    if (!Effect) return finish();
    engine::Transform* sparkle = Effect->transform();
    if (EffectCanvas) EffectCanvas->SetOverrideSorting(false);
    // The random size, place, strength and angle make each sparkle gather differently. Its alpha
    // starts no higher than 150/255, about 0.59, which leaves room for the fade up to 1.
    sparkle->SetLocalScale({engine::Random::Range(0.f, 0.5f), engine::Random::Range(0.f, 0.5f), 0});
    sparkle->SetLocalPosition({static_cast<float>(engine::Random::Range(-100, 100)),
                               static_cast<float>(engine::Random::Range(-100, 100)), 0});
    Effect->SetColor({1, 1, 1, static_cast<float>(engine::Random::Range(0, 150)) / 255.f});
    if (!EffectSprites.empty())
        Effect->SetSprite(EffectSprites[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(EffectSprites.size())))]);
    sparkle->SetLocalRotationZ(static_cast<float>(engine::Random::Range(0, 90)));
    // The flight lasts 0.25 + 0.5 + pause + 0.25 s, so between about 1.01 and 1.2 s. Sparkles
    // started together therefore land slightly apart.
    const float pause = engine::Random::Range(0.01f, 0.2f);
    // The waypoint is moved by up to 15 on x and y, so the letters of a word do not all pass
    // through one point.
    const engine::Vector3 drift{engine::Random::Range(transition.x - 15, transition.x + 15),
                                engine::Random::Range(transition.y - 15, transition.y + 15), 0};
    sparkle->SetSizeDelta(transform()->sizeDelta());
    Effect->gameObject()->SetActive(true);
    engine::Ref<ui::Canvas> canvas = EffectCanvas;
    auto sequence = engine::Tweens::Sequence();
    sequence.Append(ui::UITweens::Fade(Effect.get(), 1, 0.25f));
    sequence.Join(engine::Tweens::Scale(sparkle, 1.0f, 0.25f));
    sequence.Join(engine::Tweens::LocalMove(sparkle, {0, 0, 0}, 0.25f));
    // The canvas sorts with the board while the sparkle gathers in its cell, and takes its own
    // order only once the sparkle leaves to cross other cells.
    sequence.AppendCallback([canvas] {
        if (canvas) canvas->SetOverrideSorting(true);
    });
    sequence.Append(engine::Tweens::Move(sparkle, drift, 0.5f));
    sequence.Join(engine::Tweens::LocalRotate(sparkle, 0, 0.5f));
    sequence.AppendInterval(pause);
    engine::Ref<engine::Transform> ref(sparkle);
    sequence.AppendCallback([ref] {
        if (ref) ref->SetLocalRotationZ(0);
    });
    sequence.Append(engine::Tweens::Move(sparkle, destination, 0.25f));
    engine::Ref<ui::Image> effect = Effect;
    // Copies of the handler share this one flag through the pointer, so the hiding and the event
    // happen once even if the handler is run again.
    auto done = std::make_shared<bool>(false);
    // The progress bar waits for the last sparkle, so it lands even when its flight is cut short.
    sequence.SetTarget(this).OnKill([effect, done, finish] {
        if (*done) return;
        *done = true;
        if (effect) effect->gameObject()->SetActive(false);
        finish();
    });
}

// Sends the solar ray at this cell when the player is aiming and the letter is still hidden. Any
// other press changes nothing.
void Grid_Button::OnPointerDown(ui::PointerEventData&) {
    if (!CompareTag("Used")) return;
    auto gm = GameManagerScript::Instance;
    // Bound by reference to the flag of the mode being played, so lowering it below changes that
    // mode's own flag and the next press is not taken as a shot.
    bool& aiming = gm && gm->Mode() == GameMode::Online ? OnlineAbilitiesEffects::Pointer_Is_On
                                                         : In_Game_Effects::Pointer_Is_On;
    if (!aiming) return;
    aiming = false;
    auto ray = Solar_Ray ? Solar_Ray->GetComponent<quabon::Solar_Ray>() : nullptr;
    if (!ray) return;
    ray->Target = transform();
    ray->Target_Button = gameObject();
    ray->Go_To_The_Target();
}

}  // namespace quabon
