/*
 * Runs the help popup: a panel of topics, and for the chosen topic a strip of pages moved by two
 * arrows. Create wires the buttons once, Open shows the panel, and choosing a topic grows its
 * strip before the arrows, dots and title are set up. Help holds the open topic and NumberOfClicks
 * the page index from 0; together they decide what the arrows may do. Leaving a topic puts the
 * page index and the strips back to the start, which the next topic relies on. The animations
 * carry this script as their target, so disabling or destroying it stops them.
 */
#include "crossword/help_player_script.h"

#include "app/audio_manager_script.h"
#include "engine/ui/ui_tweens.h"

namespace quabon {

namespace {

using engine::Tweens;
using ui::UITweens;

void Click() {
    if (AudioManagerScript::Instance) AudioManagerScript::Instance->PlayClick();
}

// Changes the alpha and keeps the picture's own colour. A null image is ignored, so callers can
// pass the result of Title directly.
void SetAlpha(const engine::Ref<ui::Image>& image, float alpha) {
    if (!image) return;
    engine::Color c = image->color();
    c.a = alpha;
    image->SetColor(c);
}

void ShowObject(const engine::Ref<ui::Image>& image, bool on) {
    if (image) image->gameObject()->SetActive(on);
}

}  // namespace

void HelpPlayerScript::Create() {
    // A second run would add the listeners again, and one press of an arrow would then turn two
    // pages.
    if (created_) return;
    created_ = true;
    if (HowToPlay) HowToPlay->onClick().AddListener(this, &HelpPlayerScript::HowOnClick);
    if (DailyChallenge) DailyChallenge->onClick().AddListener(this, &HelpPlayerScript::DailyOnClick);
    if (Other) Other->onClick().AddListener(this, &HelpPlayerScript::OtherOnClick);
    if (Right) Right->onClick().AddListener(this, &HelpPlayerScript::RightOnClick);
    if (Left) Left->onClick().AddListener(this, &HelpPlayerScript::LeftOnClick);
    if (ExitHelpShot) ExitHelpShot->onClick().AddListener(this, &HelpPlayerScript::ExitHelpShots);
    if (ExitBtn) ExitBtn->onClick().AddListener(this, &HelpPlayerScript::ExitOnClick);
    if (Right) RightImg = Right->GetComponent<ui::Image>();
    if (Left) LeftImg = Left->GetComponent<ui::Image>();
    if (ExitHelpShot) exitHelpShotImg = ExitHelpShot->GetComponent<ui::Image>();
    PopupLayer = gameObject()->GetComponent<ui::Image>();
    Help = HelpWay::None;
}

// Only the popup's own tweens stop with it: a flight or a payment elsewhere finishes.
void HelpPlayerScript::OnDisable() { Tweens::Kill(this); }
void HelpPlayerScript::OnDestroy() { Tweens::Kill(this); }

// Gives an empty reference when no topic is open, so callers test the result before using it.
engine::Ref<engine::GameObject> HelpPlayerScript::Strip(HelpWay topic) const {
    switch (topic) {
        case HelpWay::How: return HowBG;
        case HelpWay::Daily: return DailyBG;
        case HelpWay::Other: return OtherBG;
        default: return {};
    }
}

engine::Ref<ui::Image> HelpPlayerScript::Title(HelpWay topic) const {
    switch (topic) {
        case HelpWay::How: return HowTitle;
        case HelpWay::Daily: return DailyTitle;
        case HelpWay::Other: return OtherTitle;
        default: return {};
    }
}

void HelpPlayerScript::Open() {
    gameObject()->SetActive(true);
    auto sequence = Tweens::Sequence();
    sequence.SetTarget(this);
    SetAlpha(PopupLayer, 0);
    // When the layer is missing, an empty step of the same length takes its place, so the panel's
    // growth still has a step to join.
    if (PopupLayer) sequence.Append(UITweens::Fade(PopupLayer.get(), 0.85f, 0.2f));
    else sequence.AppendInterval(0.2f);
    if (HelpPopUp) {
        HelpPopUp->transform()->SetLocalScale({0, 0, 0});
        sequence.Join(Tweens::Scale(HelpPopUp->transform(), 1, 0.2f));
    }
}

// Shows the strip and the way back at once, with the title active but transparent. The arrows and
// dots wait for InitializeHelp, which runs when the strip has finished growing.
void HelpPlayerScript::OpenTopic(HelpWay topic) {
    Click();
    Help = topic;
    auto strip = Strip(topic);
    if (strip) strip->SetActive(true);
    if (ExitHelpShot) ExitHelpShot->gameObject()->SetActive(true);
    ShowObject(Title(topic), true);
    SetAlpha(Title(topic), 0);
    auto sequence = Tweens::Sequence();
    sequence.SetTarget(this);
    if (strip) {
        strip->transform()->SetLocalScale({0, 0, 0});
        sequence.Append(Tweens::Scale(strip->transform(), 1, 0.2f));
    } else {
        sequence.AppendInterval(0.2f);
    }
    if (exitHelpShotImg) sequence.Join(UITweens::Fade(exitHelpShotImg.get(), 1, 0.2f));
    engine::Ref<HelpPlayerScript> self(this);
    sequence.OnComplete([self] {
        if (self) self->InitializeHelp();
    });
}

void HelpPlayerScript::InitializeHelp() {
    if (Right) Right->gameObject()->SetActive(true);
    if (Left) Left->gameObject()->SetActive(true);
    auto sequence = Tweens::Sequence();
    sequence.SetTarget(this);
    // An empty first step for the fades below to join, since any of the images may be missing.
    sequence.AppendInterval(0);
    for (const auto& image : {RightImg, LeftImg, Dot1, Dot2, Dot3})
        if (image) sequence.Join(UITweens::Fade(image.get(), 1, 0.2f));
    if (Help == HelpWay::None) return;
    const bool daily = Help == HelpWay::Daily;
    // How uses dots 1, 2 and 3, Daily the middle one, and Other dots 1 and 3.
    ShowObject(Dot1, !daily);
    ShowObject(Dot2, Help != HelpWay::Other);
    ShowObject(Dot3, !daily);
    // Outside Daily both arrows stay pressable even at the first or last page, where just their
    // picture changes; the click handlers hold the limits.
    if (Right) Right->SetInteractable(!daily);
    if (Left) Left->SetInteractable(!daily);
    if (RightImg) RightImg->SetSprite(daily ? RightLeftNotAvailable : RightLeftAvailable);
    // A topic opens at its first page, so there is nothing to the left yet.
    if (LeftImg) LeftImg->SetSprite(RightLeftNotAvailable);
    if (Dot1) Dot1->SetSprite(daily ? OffLed : OnLed);
    if (Dot2) Dot2->SetSprite(daily ? OnLed : OffLed);
    if (Dot3) Dot3->SetSprite(OffLed);
    if (auto title = Title(Help)) sequence.Join(UITweens::Fade(title.get(), 1, 0.2f));
}

// The amount is the strip's final x, not a step: going back from page 2 to page 1 passes minus one
// page width.
void HelpPlayerScript::ShowNextImage(float amount) {
    if (Help != HelpWay::How && Help != HelpWay::Other) return;
    if (auto strip = Strip(Help)) {
        auto tween = Tweens::LocalMoveX(strip->transform(), amount, 0.2f);
        tween.SetTarget(this);
    }
}

// The arrows' pictures and the lit dot for a page of the open topic (How or Other).
void HelpPlayerScript::ShowPage(int page) {
    NumberOfClicks = page;
    // The index of the last page: How has pages 0 to 2, Other 0 and 1.
    const int last = Help == HelpWay::How ? 2 : 1;
    if (RightImg) RightImg->SetSprite(page < last ? RightLeftAvailable : RightLeftNotAvailable);
    if (LeftImg) LeftImg->SetSprite(page > 0 ? RightLeftAvailable : RightLeftNotAvailable);
    // Other shows its two pages by dots 1 and 3.
    const int lit = Help == HelpWay::Other && page == 1 ? 3 : page + 1;
    if (Dot1) Dot1->SetSprite(lit == 1 ? OnLed : OffLed);
    if (Dot2) Dot2->SetSprite(lit == 2 ? OnLed : OffLed);
    if (Dot3) Dot3->SetSprite(lit == 3 ? OnLed : OffLed);
    // Negative because later pages lie to the right: page 2 needs the strip two page widths to the
    // left.
    ShowNextImage(-(page * PageWidth));
}

void HelpPlayerScript::RightOnClick() {
    Click();
    // Daily, or no open topic, gives 0, so the press makes its sound and nothing moves. ShowPage
    // relies on this, as it treats a topic other than How as having two pages.
    const int last = Help == HelpWay::How ? 2 : Help == HelpWay::Other ? 1 : 0;
    if (NumberOfClicks < last) ShowPage(NumberOfClicks + 1);
}

void HelpPlayerScript::LeftOnClick() {
    Click();
    if ((Help == HelpWay::How || Help == HelpWay::Other) && NumberOfClicks > 0) ShowPage(NumberOfClicks - 1);
}

void HelpPlayerScript::ExitHelpShots() {
    Click();
    // The page index and the strips' positions are reset together, so the next topic starts on its
    // first page with matching dots. This happens before the shrinking starts, so the strip closes
    // from its first page.
    NumberOfClicks = 0;
    for (const auto& strip : {HowBG, DailyBG, OtherBG})
        if (strip) strip->transform()->SetLocalPosition({0, 0, 0});
    if (Help == HelpWay::None) return;
    auto strip = Strip(Help);
    auto title = Title(Help);
    auto sequence = Tweens::Sequence();
    sequence.SetTarget(this);
    if (strip) sequence.Append(Tweens::Scale(strip->transform(), 0, 0.2f));
    else sequence.AppendInterval(0.2f);
    for (const auto& image : {title, RightImg, LeftImg, Dot1, Dot2, Dot3, exitHelpShotImg})
        if (image) sequence.Join(UITweens::Fade(image.get(), 0, 0.2f));
    engine::Ref<HelpPlayerScript> self(this);
    // The strip and title are captured as they were when closing began. Help turns to None at the
    // end, once the faded objects have been switched off.
    sequence.OnComplete([self, strip, title] {
        if (!self) return;
        if (strip) strip->SetActive(false);
        for (const auto& image : {title, self->Dot1, self->Dot2, self->Dot3}) ShowObject(image, false);
        for (const auto& button : {self->Right, self->Left, self->ExitHelpShot})
            if (button) button->gameObject()->SetActive(false);
        self->Help = HelpWay::None;
    });
}

void HelpPlayerScript::ExitOnClick() {
    Click();
    auto sequence = Tweens::Sequence();
    sequence.SetTarget(this);
    if (HelpPopUp) sequence.Append(Tweens::Scale(HelpPopUp->transform(), 0, 0.2f));
    else sequence.AppendInterval(0.2f);
    if (PopupLayer) sequence.Join(UITweens::Fade(PopupLayer.get(), 0, 0.2f));
    engine::Ref<HelpPlayerScript> self(this);
    // Switching the object off has to wait for the end, because OnDisable kills this script's
    // tweens and would cut the closing animation short.
    sequence.OnComplete([self] {
        if (!self) return;
        self->gameObject()->SetActive(false);
        self->Help = HelpWay::None;
    });
}

}  // namespace quabon
