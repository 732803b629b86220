/*
 * Runs the milestone prize panel: OnEnable fills it from the current milestone's reward row,
 * GivePrize plays the reveal, and the summary and Continue button follow. The reveal is one
 * sequence of three bursts, coins, spins and abilities, and its completion calls
 * StartSummaryAndContinue. The tweens target this script, so Restore can stop them with one Kill
 * before it undoes what they changed. `revealing_` goes up in GivePrize and stays up until
 * Restore, which marks a panel that has been played. Nothing here adds the prize to the player's
 * balance.
 */
#include "daily/prize_script.h"

#include <initializer_list>
#include <string>

#include "app/game_manager_script.h"
#include "daily/daily_challenge_manager.h"
#include "daily/daily_ui_parts.h"
#include "engine/ui/ui_tweens.h"

namespace quabon {

namespace {

using engine::Ref;
using engine::Tweens;
using namespace daily_parts;

// One burst: grows, then blows up to 20 while its pictures fade out, then hides. `steps` are the
// scales before the growth, 0.07 s each.
void Burst(engine::Sequence& s, engine::GameObject* group, float at, std::initializer_list<float> steps, float grow_to,
           float grow_time, std::initializer_list<ui::Graphic*> fade) {
    // Tweens are placed by absolute time. With `at` 1.19, steps {0.8, 1.0} and a growth of 1.35 s,
    // the growth starts at 1.33, the blow-up and fade at 2.68, and the group hides at 2.75.
    if (!group) return;
    float t = at;
    for (float step : steps) {
        s.Insert(t, Tweens::Scale(group->transform(), step, 0.07f));
        t += 0.07f;
    }
    s.Insert(t, Tweens::Scale(group->transform(), grow_to, grow_time));
    t += grow_time;
    s.Insert(t, Tweens::Scale(group->transform(), 20.0f, 0.07f));
    for (ui::Graphic* g : fade)
        if (g) s.Insert(t, ui::UITweens::Fade(g, 0, 0.07f));
    Ref<engine::GameObject> hidden(group);
    s.InsertCallback(t + 0.07f, [hidden] { Show(hidden.get(), false); });
}

}  // namespace

void PrizeScript::OnEnable() {
    // Each showing presents the prize that its Continue pays: after a Continue that leaves the next
    // milestone complete, the panel comes back whole, for that milestone.
    auto gm = GameManagerScript::Instance;
    // An unplayed panel for the same milestone is kept as it is. A new milestone index, or a
    // reveal already started, goes through Restore and SetUp, even if the index has not changed.
    if (set_up_ && gm && gm->CurrentMilestoneIndex == currentMilestoneIndex && !revealing_) return;
    if (set_up_) Restore();
    SetUp();
}

void PrizeScript::Restore() {
    // The kill comes first, so no running tween can write over the scales and colours reset below.
    Tweens::Kill(this);
    revealing_ = false;
    if (prizeImg) prizeImg->SetEnabled(true);
    Show(Highlight, true);
    auto opaque = [](ui::Graphic* g) {
        if (!g) return;
        engine::Color c = g->color();
        c.a = 1;
        g->SetColor(c);
    };
    opaque(hightlightImage.get());
    // A finished burst leaves its group at scale 20 with clear pictures. The groups go back to
    // scale 1 but stay hidden, since the reveal shows each one at its turn.
    for (auto* group : {Coins.get(), Spins.get(), Abilities.get()})
        if (group) {
            group->transform()->SetLocalScale({1, 1, 1});
            group->SetActive(false);
        }
    for (ui::Graphic* g : std::initializer_list<ui::Graphic*>{
             coinsImage.get(), coinsBG.get(), coinsText.get(), spinsImage.get(), spinsBG.get(), spinText.get(),
             hintsImage.get(), hintsBG.get(), hintText.get(), pointersImage.get(), pointersBG.get(), pointerText.get(),
             rocketsImage.get(), rocketsBG.get(), rocketText.get(), beesImage.get(), beesBG.get(), beesText.get()})
        opaque(g);
}

void PrizeScript::SetUp() {
    set_up_ = true;
    if (!prizeImg) prizeImg = GetComponent<ui::Image>();
    if (Highlight && !hightlightImage) hightlightImage = Highlight->GetComponent<ui::Image>();
    auto gm = GameManagerScript::Instance;
    auto manager = DailyChallengeManager::Instance;
    currentMilestoneIndex = gm ? gm->CurrentMilestoneIndex : 0;
    const Rewards* row = manager ? manager->GetMileStoneReward(currentMilestoneIndex) : nullptr;
    // Without a manager or a reward row, setup ends here and the counts, texts and items keep
    // their earlier state.
    if (!row) return;
    currentMilestoneReward = *row;
    coinsCount = row->Coins;
    for (auto [bg, text] : {std::pair{coinsBG.get(), coinsText.get()}, std::pair{coinsBGSummary.get(), coinsTextSummary.get()}}) {
        SetDems(coinsCount, bg, text, "G", badges);
        if (text) text->SetText(std::to_string(coinsCount) + "$");
    }
    spinCount = row->Spinner;
    for (auto* text : {spinText.get(), spinTextSummary.get()})
        if (text) text->SetText(std::to_string(spinCount));
    hintCount = row->Hint;
    pointerCount = row->Pointer;
    rocketCount = row->Rocket;
    beeCount = row->Bee;
    struct Item {
        int amount;
        ui::Image* bg;
        ui::Text* text;
        engine::GameObject* item;
    };
    // Each ability appears twice, in the reveal and in the summary, and both get the same amount;
    // an amount of 0 hides the item in both places.
    for (const Item& it : {Item{hintCount, hintsBG.get(), hintText.get(), Hint.get()},
                           Item{hintCount, hintsBGSummary.get(), hintTextSummary.get(), HintInSummary.get()},
                           Item{pointerCount, pointersBG.get(), pointerText.get(), Pointer.get()},
                           Item{pointerCount, pointersBGSummary.get(), pointerTextSummary.get(), PointerInSummary.get()},
                           Item{rocketCount, rocketsBG.get(), rocketText.get(), Rocket.get()},
                           Item{rocketCount, rocketsBGSummary.get(), rocketTextSummary.get(), RocketInSummary.get()},
                           Item{beeCount, beesBG.get(), beesText.get(), Bee.get()},
                           Item{beeCount, beesBGSummary.get(), beesTextSummary.get(), BeeInSummary.get()}}) {
        SetDems(it.amount, it.bg, it.text, "A", badges);
        if (it.text) it.text->SetText(std::to_string(it.amount));
        Show(it.item, it.amount != 0);
    }
    // A row shows if either of its two abilities is present: 2 hints and nothing else show the
    // lower row and hide the upper one.
    const bool upper = rocketCount != 0 || beeCount != 0;
    const bool lower = hintCount != 0 || pointerCount != 0;
    Show(UpperAbilities, upper);
    Show(UpperAbilitiesInSummary, upper);
    Show(LowerAbilities, lower);
    Show(LowerAbilitiesInSummary, lower);
    // Both start hidden at scale 0, so StartSummaryAndContinue can grow them into view.
    for (auto* hidden : {Summary.get(), Continue.get()})
        if (hidden) {
            hidden->transform()->SetLocalScale({0, 0, 0});
            hidden->SetActive(false);
        }
}

void PrizeScript::GivePrize() {
    // One reveal per showing: a second tap on the gift changes nothing.
    if (revealing_) return;
    revealing_ = true;
    if (prizeImg) prizeImg->SetEnabled(false);
    auto s = Tweens::Sequence();
    s.SetTarget(this);
    if (hightlightImage) s.Insert(0, ui::UITweens::Fade(hightlightImage.get(), 0, 0.25f));
    Ref<PrizeScript> self(this);
    s.InsertCallback(0.25f, [self] {
        if (self) Show(self->Highlight, false);
    });
    // The coins are shown at once because their burst starts at time 0.
    Show(Coins, true);
    s.InsertCallback(0.07f, [self] {
        if (!self) return;
        Show(self->PrizeParticles, true);
        Show(self->ParticlesHighlight, true);
        if (self->particles) self->particles->Play();
    });
    Burst(s, Coins.get(), 0, {3.0f}, 3.5f, 1.05f, {coinsImage.get(), coinsBG.get(), coinsText.get()});
    // Each group is switched on about 0.1 s before its own burst, while the one before is blowing
    // up: spins at 1.1 s for a burst at 1.19, abilities at 2.65 s for 2.75.
    s.InsertCallback(1.1f, [self] {
        if (self) Show(self->Spins, true);
    });
    Burst(s, Spins.get(), 1.19f, {0.8f, 1.0f}, 1.5f, 1.35f, {spinsBG.get(), spinText.get(), spinsImage.get()});
    s.InsertCallback(2.65f, [self] {
        if (self) Show(self->Abilities, true);
    });
    Burst(s, Abilities.get(), 2.75f, {0.5f, 1.0f}, 1.5f, 1.05f,
          {hintsImage.get(), hintsBG.get(), hintText.get(), pointersImage.get(), pointersBG.get(), pointerText.get(),
           rocketsImage.get(), rocketsBG.get(), rocketText.get(), beesImage.get(), beesBG.get(), beesText.get()});
    // The last burst also ends at 4.01 s: 2.75 + 0.14 for its steps + 1.05 of growth + 0.07 for
    // the blow-up.
    s.InsertCallback(4.01f, [self] {
        if (!self) return;
        if (self->particles) self->particles->Stop();
        Show(self->PrizeParticles, false);
    });
    s.OnComplete([self, s] {
        if (self) self->StartSummaryAndContinue(s);
    });
}

void PrizeScript::StartSummaryAndContinue(engine::Sequence prev) {
    (void)prev;
    // The summary comes in first, then Continue: the prize is all on show before it can be taken.
    auto s = Tweens::Sequence();
    s.SetTarget(this);
    if (Summary) {
        Summary->SetActive(true);
        s.Append(Tweens::Scale(Summary->transform(), 1.0f, 0.75f));
    } else {
        // The pause lasts as long as the summary's growth, so Continue appears at 0.75 s with or
        // without a summary.
        s.AppendInterval(0.75f);
    }
    if (Continue) {
        Ref<engine::GameObject> button = Continue;
        s.AppendCallback([button] { Show(button.get(), true); });
        s.Append(Tweens::Scale(Continue->transform(), 2.0f, 0.75f));
    }
    s.OnComplete([] {
        if (auto audio = AudioManagerScript::Instance) audio->CustomeUnMute();
    });
}

void PrizeScript::ScalePrizeAndHighlight() {
    // Targeting this script lets the Kill in Restore stop this tween too.
    if (Highlight) Tweens::Scale(Highlight->transform(), 3.0f, 0.2f).SetTarget(this);
}

void PrizeScript::PlaySoundEffect() { PlayMilestone("Gift"); }

}  // namespace quabon
