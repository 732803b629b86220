/*
 * Runs the shuffle and pick of a prize wheel and builds its trays. A shuffle tap leads to an ad
 * when no spin is left; otherwise it spends a spin and starts a routine that speeds the wheel up
 * and slows it down. That routine then opens the pick phase through the static
 * Spinner_Tray::Clickable flag, which all wheels share. PickTray ends the phase, pays at once and
 * starts the show, which moves and fades things and finally rolls a new prize. The shuffle button
 * stays disabled from the spin until the show is over, so shuffles and picks take turns.
 */
#include "rewards/prize_wheel.h"

#include <cmath>

#include "app/app_language.h"
#include "app/audio_manager_script.h"
#include "app/game_manager_script.h"
#include "app/game_platform.h"
#include "engine/log.h"
#include "engine/ui/ui_tweens.h"
#include "rewards/ad_manager.h"
#include "rewards/rewarded_ad_gift.h"

namespace quabon {

namespace {
void Fade(const engine::Ref<ui::Text>& g, float alpha, float seconds) {
    if (g) ui::UITweens::Fade(g.get(), alpha, seconds);
}
void Fade(const engine::Ref<ui::Image>& g, float alpha, float seconds) {
    if (g) ui::UITweens::Fade(g.get(), alpha, seconds);
}
}  // namespace

void PrizeWheel::RegisterOperations(engine::OperationTable& table) { ENGINE_OPERATION(table, Fade_Out_Caps); }

void PrizeWheel::Awake() {
    WireTrays();
    ReactivateSpinner();
}

void PrizeWheel::WireTrays() {
    for (auto& tray : Trays)
        if (tray) tray->wheel = this;
}

bool PrizeWheel::HasInternet() const {
    auto* services = GamePlatform::GetOrNull();
    return services && services->network().reachable();
}

void PrizeWheel::Update() {
    if (!rotate || !Wheel) return;
    // Degrees per frame, as the wheel has always turned; prizes, caps and discs turn back to stay upright.
    Wheel->SetLocalRotationZ(Wheel->localEulerAngles().z - Wheel_Rotate_Speed);
    // These turn back by the step the wheel just took, so the two cancel out. The step is per
    // frame: at 60 frames a second the idle 0.3 makes 18 degrees a second.
    for (auto& tray : Trays) {
        if (!tray) continue;
        for (const auto* image : {tray->Prize.get(), tray->Cap.get(), tray->Base.get()})
            if (image) image->transform()->SetLocalRotationZ(image->transform()->localEulerAngles().z + Wheel_Rotate_Speed);
    }
}

int PrizeWheel::TrayAt(float screen_degrees) const {
    const float wheel_z = Wheel ? Wheel->localEulerAngles().z : 0;
    // A positive z turns the wheel anticlockwise, carrying tray i from i * 45 to i * 45 - z.
    const float at_rest = screen_degrees + wheel_z;
    // Rounding picks the nearest tray centre. With the wheel at z 90, the top gives 90 / 45 = tray
    // 2. At z 0, a direction of 350 rounds to 8 and wraps to 0, while -30 rounds to -1, keeps its
    // sign through the remainder and becomes 7 below.
    int index = static_cast<int>(std::lround(at_rest / (360.0f / kTrays))) % kTrays;
    if (index < 0) index += kTrays;
    return index;
}

void PrizeWheel::RefreshShufleStatus() {
    auto gm = GameManagerScript::Instance;
    isShuffleIsAvailable = gm && gm->spinerCount > 0;
    if (Shuffle_Button)
        if (auto image = Shuffle_Button->GetComponent<ui::Image>())
            image->SetSprite(isShuffleIsAvailable ? shuffleIsAvailable : shuffleIsNotAvailable);
    if (ShuffleText) {
        SetLocalizedText(ShuffleText, isShuffleIsAvailable ? "ShuffleBtn" : "WatchAD");
        // Both captions sit in the middle of the button: it has no picture beside them.
        ShuffleText->SetAlignment(ui::TextAnchor::MiddleCenter);
    }
    if (Counter) Counter->SetActive(isShuffleIsAvailable);
    if (counterText && gm) counterText->SetText(std::to_string(gm->spinerCount));
}

void PrizeWheel::ReactivateSpinner() {
    // handlerOn_ mirrors whether the listener is attached, so repeated calls add no second one.
    // The captured Ref is tested because the wheel may be gone by the time of a click.
    if (!Shuffle_Button || handlerOn_) return;
    handlerOn_ = true;
    Shuffle_Button->onClick().AddListener([self = engine::Ref<PrizeWheel>(this)] {
        if (self) self->Speed_Rotation();
    });
}

void PrizeWheel::FadeCaps(float alpha, float seconds) {
    for (auto& tray : Trays)
        if (tray && tray->Cap) ui::UITweens::Fade(tray->Cap.get(), alpha, seconds);
}

void PrizeWheel::Fade_Out_Caps() { FadeCaps(0, 0.5f); }

void PrizeWheel::Speed_Rotation() {
    if (Spinner_Tray::Clickable || spinning_) return;  // a pick or a spin is under way
    // The handler comes off for both outcomes. After a spin PickTray puts it back; on the ad path
    // it stays off until ReactivateSpinner is called again.
    if (Shuffle_Button) Shuffle_Button->onClick().RemoveAllListeners();
    handlerOn_ = false;
    auto gm = GameManagerScript::Instance;
    RefreshShufleStatus();
    if (!gm || gm->spinerCount <= 0) {
        if (ADPopup) ADPopup->SetActive(true);
        if (HasInternet())
            ADManager::ShowADForSpin();
        else if (ADRewardPopup)
            ADRewardPopup->ShowSuitableCase(1);
        return;
    }
    spinning_ = true;
    if (auto audio = AudioManagerScript::Instance) audio->PlayInGameEffects("Shuffle");
    ShuffleStarts();
    if (Shuffle_Button) Shuffle_Button->SetInteractable(false);
    FadeCaps(1, 0.5f);
    // The spin is charged before the routine starts, so the cost does not depend on the wheel
    // coming to rest. The refresh after it shows the lowered count.
    gm->spinerCount -= 1;
    RefreshShufleStatus();
    gm->SetSpin();
    gm->SaveDataLocally();
    StartRoutine(Ramp());
}

// Takes at least 3.5 seconds: 0.5 for the caps, then 100 steps of 0.03. From the idle 0.3 the
// speed climbs to 50.3 degrees per frame and comes back. Only the speed changes here; Update does
// the turning, and only while rotate is set.
engine::Routine PrizeWheel::Ramp() {
    co_await engine::WaitForSeconds{0.5f};  // the caps close
    if (auto audio = AudioManagerScript::Instance) audio->PlayInGameEffects("Spinning");
    for (int i = 0; i < 50; ++i) {
        co_await engine::WaitForSeconds{0.03f};
        Wheel_Rotate_Speed += 1;
    }
    for (int i = 0; i < 50; ++i) {
        co_await engine::WaitForSeconds{0.03f};
        Wheel_Rotate_Speed -= 1;
    }
    Wheel_Rotate_Speed = kIdleSpeed;
    spinning_ = false;
    // Picks open only once the speed is back at idle. The flag belongs to no single wheel, hence
    // PickTray's own check of the tray's wheel.
    Spinner_Tray::Clickable = true;
    if (SelectText) SelectText->gameObject()->SetActive(true);
    Fade(HitText, 0, 1);
    Fade(ShuffleText, 0, 1);
    Fade(counterBG, 0, 1);
    Fade(counterText, 0, 1);
    if (Shuffle_Button)
        if (auto image = Shuffle_Button->GetComponent<ui::Image>()) ui::UITweens::Fade(image.get(), 0, 1);
    Fade(SelectText, 1, 1);
    PickPromptShown();
}

void PrizeWheel::PickTray(Spinner_Tray& tray) {
    // Taps outside the pick phase, and a second tap on the way out, start nothing.
    if (!Spinner_Tray::Clickable || tray.wheel != this) return;
    // Speed 0 and rotate off hold the wheel still during the show; PresentPick sets both again
    // near its end.
    Wheel_Rotate_Speed = 0;
    rotate = false;
    Spinner_Tray::Clickable = false;
    if (tray.Highlight) tray.Highlight->transform()->SetAsLastSibling();
    if (auto audio = AudioManagerScript::Instance) audio->PlayClick();
    StartRoutine(Congratulate());
    engine::Ref<Spinner_Tray> picked(&tray);
    StartRoutine(PresentPick(picked));
    // The prize leaves its tray for the spotlight, drawn over the dimmed wheel.
    if (tray.Prize && tray.Highlight) {
        engine::Transform* prize = tray.Prize->transform();
        // Place and order are saved before the move, because changing the parent rewrites both;
        // PresentPick needs them to put the prize back.
        prizeAt_ = prize->localPosition();
        prizeSibling_ = prize->GetSiblingIndex();
        prize->SetParent(tray.Highlight->transform(), true);
    }
    ReactivateSpinner();
    // Paid once, at the pick: the prize the tray shows now.
    lastPaid = tray.PrizeCode();
    ++picksPaid;
    tray.Credit();
    RefreshShufleStatus();
    engine::Log::info("prize wheel: paid " + lastPaid);
}

// The tray is tested again after waits, since it can be destroyed during them. The waits add up to
// 3.5 seconds before EndCongratulating, then 0.8 more until the new prize is rolled.
engine::Routine PrizeWheel::PresentPick(engine::Ref<Spinner_Tray> tray) {
    if (!tray) co_return;
    if (tray->Cap) ui::UITweens::Fade(tray->Cap.get(), 0, 0.5f);
    co_await engine::WaitForSeconds{0.5f};
    if (!tray) co_return;
    if (tray->Prize) {
        engine::Transform* prize = tray->Prize->transform();
        // Local zero is the centre of the spotlight, as PickTray has made it the prize's parent.
        engine::Tweens::LocalMove(prize, {0, 0, 0}, 0.25f).SetTarget(this);
        engine::Tweens::Scale(prize, 2, 0.25f).SetTarget(this);
    }
    if (tray->Fading_Panel) ui::UITweens::Fade(tray->Fading_Panel.get(), 0.5f, 0.3f);
    if (tray->Highlight) ui::UITweens::Fade(tray->Highlight.get(), 1, 0.5f);
    co_await engine::WaitForSeconds{0.5f};
    co_await engine::WaitForSeconds{1.5f};
    if (!tray) co_return;
    Fade(tray->Prize, 0, 1);
    Fade(tray->PrizeText, 0, 1);
    co_await engine::WaitForSeconds{1};
    if (!tray) co_return;
    EndCongratulating();
    if (tray->Fading_Panel) ui::UITweens::Fade(tray->Fading_Panel.get(), 0, 0.3f);
    if (tray->Highlight) ui::UITweens::Fade(tray->Highlight.get(), 0, 0.3f);
    co_await engine::WaitForSeconds{0.3f};
    if (!tray) co_return;
    Wheel_Rotate_Speed = kIdleSpeed;
    // Taking the wheel's index puts the spotlight back just behind the wheel, where
    // BuildPickPresentation left it.
    if (tray->Highlight) tray->Highlight->transform()->SetSiblingIndex(Wheel ? Wheel->GetSiblingIndex() : 0);
    // The shown prize goes back under its cap, where the new one is rolled.
    if (tray->Prize) {
        engine::Transform* prize = tray->Prize->transform();
        // The parent comes first, as the values set after it are relative to the tray. Scale and
        // angle are reset too, since the show doubled the prize away from its tray.
        prize->SetParent(tray->transform(), false);
        prize->SetSiblingIndex(prizeSibling_);
        prize->SetLocalPosition(prizeAt_);
        prize->SetLocalScale({1, 1, 1});
        prize->SetLocalRotationZ(tray->UprightAngle());
    }
    if (tray->Cap) ui::UITweens::Fade(tray->Cap.get(), 1, 0.5f);
    co_await engine::WaitForSeconds{0.5f};
    if (!tray) co_return;
    // Turning resumes only after the prize is back under its tray; Update would otherwise turn it
    // against a wheel it is not on.
    rotate = true;
    tray->Set_Random_Reward();
}

engine::Routine PrizeWheel::Congratulate() {
    if (CongratulationsText) CongratulationsText->gameObject()->SetActive(true);
    if (auto audio = AudioManagerScript::Instance) audio->PlayInGameEffects("Gift");
    Fade(SelectText, 0, 1);
    Fade(CongratulationsText, 1, 1);
    co_await engine::WaitForSeconds{1};
    if (SpinnerEffect) SpinnerEffect->SetActive(true);
    co_await engine::WaitForSeconds{0.5f};
    if (ParticlesParent) ParticlesParent->SetActive(true);
}

void PrizeWheel::EndCongratulating() {
    Fade(counterBG, 1, 1);
    Fade(ShuffleText, 1, 1);
    Fade(counterText, 1, 1);
    if (Shuffle_Button)
        if (auto image = Shuffle_Button->GetComponent<ui::Image>()) ui::UITweens::Fade(image.get(), 1, 1);
    Fade(CongratulationsText, 0, 1);
    engine::Ref<PrizeWheel> self(this);
    // The delay lets the congratulation text fade out before it is deactivated. It is also longer
    // than the 0.8 seconds PresentPick still waits, so by these timings the new prize is rolled
    // before the button works and the caps open.
    engine::Tweens::DelayedCall(1, [self] {
        if (!self) return;
        if (self->CongratulationsText) self->CongratulationsText->gameObject()->SetActive(false);
        if (self->SelectText) self->SelectText->gameObject()->SetActive(false);
        if (self->ParticlesParent) self->ParticlesParent->SetActive(false);
        if (self->SpinnerEffect) self->SpinnerEffect->SetActive(false);
        if (self->Shuffle_Button) self->Shuffle_Button->SetInteractable(true);
        if (self->CapsOpenAfterPick()) self->Fade_Out_Caps();
        Fade(self->HitText, 1, 1);
        self->CongratulationEnds();
    }).SetTarget(this);
}

void PrizeWheel::FillTexts() {
    RefreshShufleStatus();
    if (SelectText) SetLocalizedText(SelectText, "SpinnerPick");
}

void PrizeWheel::OnDestroy() { UnsubscribeLanguageChanged(languageSubscription_); }

}  // namespace quabon

namespace quabon {

void BuildPrizeWheelTrays(PrizeWheel& wheel, Spinner_Tray::SpinnerType type, float radius, float tray_size) {
    using Kind = Spinner_Tray::Tray_Type;
    struct Table {
        Kind kind;
        std::vector<int> values;
    };
    // One entry per tray, in tray order: trays 0, 3 and 5 give coins, 1, 4 and 7 abilities. Trays
    // 2 and 6 carry no values, and neither list is set for them.
    static const Table kTables[PrizeWheel::kTrays] = {
        {Kind::Coin, {10, 20, 30}}, {Kind::Ability, {1, 2}},    {Kind::Spinner_Or_Meteor_Shower, {}}, {Kind::Coin, {25, 50}},
        {Kind::Ability, {1, 2, 3}}, {Kind::Coin, {15, 40}},     {Kind::Spinner_Or_Meteor_Shower, {}}, {Kind::Ability, {1, 2}},
    };
    wheel.Trays.clear();
    for (int i = 0; i < PrizeWheel::kTrays; ++i) {
        const float angle = static_cast<float>(i) * 3.14159265f / 4;
        auto go = engine::GameObject::Create("Tray " + std::to_string(i));
        go->transform()->SetParent(wheel.Wheel.get(), false);
        // Sine for x and cosine for y run clockwise from the top: tray 0 sits at (0, radius) and
        // tray 2, at 90 degrees, at (radius, 0). TrayAt counts on this layout.
        go->transform()->SetAnchoredPosition({radius * std::sin(angle), radius * std::cos(angle)});
        go->transform()->SetSizeDelta({tray_size, tray_size});
        auto add_image = [](engine::GameObject& parent, const char* name, const char* sprite, float size, bool touches) {
            auto child = engine::GameObject::Create(name);
            child->transform()->SetParent(parent.transform(), false);
            child->transform()->SetSizeDelta({size, size});
            auto image = child->AddComponent<ui::Image>();
            image->SetSprite(sprite);
            image->SetRaycastTarget(touches);
            return image;
        };
        // The images are created in drawing order, base, prize, then cap, so a closed cap covers
        // the prize.
        auto base = add_image(*go, "Base", "RoundButton", tray_size, false);
        auto tray = go->AddComponent<Spinner_Tray>();
        tray->Base = base;
        tray->Type = type;
        tray->Reward_Type = kTables[i].kind;
        if (kTables[i].kind == Kind::Coin) tray->Coin_Values = kTables[i].values;
        if (kTables[i].kind == Kind::Ability) tray->Ability_Values = kTables[i].values;
        tray->Prize = add_image(*go, "Prize", "Coin", tray_size * 0.62f, false);
        auto text_go = engine::GameObject::Create("Amount");
        text_go->transform()->SetParent(tray->Prize->transform(), false);
        // Inside the cap's circle, so a closed cap hides the amount too.
        text_go->transform()->SetAnchoredPosition({0, -tray_size * 0.2f});
        // The lower corners of this box lie 0.4 across and 0.33 down, about 0.519 of the tray size
        // from the centre, just within the cap's radius of 0.52. Widening the box or moving it
        // down would let it stick out.
        text_go->transform()->SetSizeDelta({tray_size * 0.8f, tray_size * 0.26f});
        tray->PrizeText = text_go->AddComponent<ui::Text>();
        tray->PrizeText->SetFontSize(tray_size * 0.22f);
        tray->PrizeText->SetFontStyle(ui::FontStyle::Bold);
        tray->PrizeText->SetAlignment(ui::TextAnchor::MiddleCenter);
        tray->PrizeText->SetHorizontalOverflow(ui::HorizontalWrapMode::Overflow);
        tray->PrizeText->SetRaycastTarget(false);
        tray->Cap = add_image(*go, "Cap", "RoundButton", tray_size * 1.04f, true);  // takes the tray's taps
        tray->Cap->SetColor(engine::Color::FromBytes(120, 90, 200));
        base->SetRaycastTarget(true);
        tray->wheel = &wheel;
        wheel.Trays.push_back(tray);
    }
    BuildPickPresentation(wheel);
}

void BuildPickPresentation(PrizeWheel& wheel) {
    engine::Transform* holder = wheel.Wheel ? wheel.Wheel->parent() : nullptr;
    if (!holder) return;
    auto layer = [&](const char* name, const char* sprite, engine::Vector2 size, engine::Color color) {
        auto go = engine::GameObject::Create(name);
        go->transform()->SetParent(holder, false);
        go->transform()->SetAnchoredPosition(engine::Vector2(wheel.Wheel->localPosition()));
        go->transform()->SetSizeDelta(size);
        auto image = go->AddComponent<ui::Image>();
        image->SetSprite(sprite);
        image->SetColor(color);
        // Left out of touch handling, or the large panel would take the taps meant for the wheel
        // even while invisible.
        image->SetRaycastTarget(false);
        return image;
    };
    // The dimming layer lies over the wheel and under the texts and buttons built after it; the
    // spotlight waits behind the wheel until a pick brings it to the front.
    auto fading = layer("PickFadingPanel", "", {6000, 8000}, engine::Color{0, 0, 0, 0});
    fading->transform()->SetSiblingIndex(wheel.Wheel->GetSiblingIndex() + 1);
    const float side = wheel.Wheel->sizeDelta().x * 0.8f;
    auto spotlight = layer("PickSpotlight", "Highlight", {side, side}, engine::Color{1, 1, 1, 0});
    // With the wheel at index 3 the panel went to 4; the spotlight now takes 3, which pushes the
    // wheel to 4 and the panel to 5.
    spotlight->transform()->SetSiblingIndex(wheel.Wheel->GetSiblingIndex());
    for (auto& tray : wheel.Trays) {
        tray->Fading_Panel = fading;
        tray->Highlight = spotlight;
    }
}

}  // namespace quabon
