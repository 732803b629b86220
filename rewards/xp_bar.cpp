/*
 * Shows the player's experience level and plays the level-up when a result popup reports enough
 * stars. Refresh_XP_Info changes and saves the profile first, then runs a tween sequence that
 * hands over to CountUp, then EndOfLevelUp, which frees the caller's buttons and closes the popup.
 * The profile in the game manager is the source; the fields here are a copy for drawing, reloaded
 * by ReadProfile. The isAnimationPlaying flag keeps ClosePopup from acting until that chain is
 * over.
 */
#include "rewards/xp_bar.h"

#include "app/app_language.h"
#include "daily/daily_challenge_pop_up.h"

#include "app/paging_controller.h"
#include "crossword/in_game_ui_script.h"

#include "app/audio_manager_script.h"
#include "app/game_manager_script.h"
#include "app/game_platform.h"
#include "app/player_picture.h"
#include "career/career_level_reward_pop_up.h"
#include "engine/ui/ui_tweens.h"
#include "online/online_level_pop_up.h"
#include "social/facebook_manager_script.h"
#include "social/rate_us.h"
#include "platform/image/picture_download.h"
#include "platform/platform_services.h"

namespace quabon {

namespace {

std::string Progress(int stars, int required) { return std::to_string(stars) + " / " + std::to_string(required); }

}  // namespace

void XpBar::Start() {
    if (ClosePopUpBtn) ClosePopUpBtn->onClick().AddListener(this, &XpBar::ClosePopup);
    isGame = false;
    ReadProfile();
    SetupTheXP();
}

// Level 3 with 10 stars gives a need of 20, a ratio of 0.5 and rank 1. The need is at least 5 from
// level 0 upward, so the division is never by zero there. Without a game manager the old values
// stay.
void XpBar::ReadProfile() {
    auto gm = GameManagerScript::Instance;
    if (!gm) return;
    current_XP_Level = gm->PlayerXP;
    collectedStars = gm->CollectedStars;
    requiredStars = RequiredStars(current_XP_Level);
    currentXPRatio = static_cast<float>(collectedStars) / static_cast<float>(requiredStars);
    Rank_Index = RankOf(current_XP_Level);
}

// Five ranks share a helmet: 0 to 4 take the first, 5 to 9 the second. The empty test must come
// first, since size() - 1 would wrap around on an empty table.
std::string XpBar::HelmetOfRank(int rank) const {
    if (Hemlets.empty()) return {};
    // Ranks past the helmet table keep the last helmet.
    const size_t index = std::min(static_cast<size_t>(rank / 5), Hemlets.size() - 1);
    return Hemlets[index];
}

void XpBar::SetupTheXP() {
    if (Hemlet) Hemlet->SetFillAmount(currentXPRatio);
    if (XP_Text) XP_Text->SetText(std::to_string(current_XP_Level));
    SetProgressText(collectedStars, requiredStars);
    if (RankImage && !Ranks.empty())
        RankImage->SetSprite(Ranks[std::min(static_cast<size_t>(Rank_Index), Ranks.size() - 1)]);
    auto gm = GameManagerScript::Instance;
    // Once the player's own picture is loaded, neither the helmet nor a new download may replace
    // it.
    if (!gm || !PersonalImage || gm->PlayerImageIsLoaded(PersonalImage.get())) return;
    // The helmet stands until the social-network picture arrives.
    PersonalImage->SetSprite(HelmetOfRank(Rank_Index));
    if (FacebookManagerScript::LoggedIn() && !FacebookManagerScript::FBUserPictureLink().empty())
        StartPictureDownload(FacebookManagerScript::FBUserPictureLink());
}

void XpBar::StartPictureDownload(const std::string& link) {
    if (picture_downloading_) return;
    // The bar is mostly hidden: the download runs on the game manager, which every scene keeps active.
    engine::Behaviour* host = GameManagerScript::Instance.get();
    if (!host || !host->isActiveAndEnabled()) host = isActiveAndEnabled() ? this : nullptr;
    // Leaves before the flag is set, so a later call can try again when a host is active.
    if (!host) return;
    // Set before the routine starts: a routine that finished at once would otherwise have its
    // reset overwritten, and no download could follow.
    picture_downloading_ = true;
    host->StartRoutine(DownloadPicture(engine::Ref<XpBar>(this), link));
}

// Static, with its own reference and its own copy of the link, because it runs on another object
// and may outlast both this bar and the caller's string.
engine::Routine XpBar::DownloadPicture(engine::Ref<XpBar> self, std::string link) {
    auto* services = GamePlatform::GetOrNull();
    if (!services) {
        if (self) self->picture_downloading_ = false;
        co_return;
    }
    auto picture = co_await services->pictures().download(link);
    // Cleared before the result is examined, so a failed download can be tried again.
    if (self) self->picture_downloading_ = false;
    // A failed download, or one that is no picture, changes nothing.
    if (!picture || !picture->image) co_return;
    // Saved before the bar is tested: the picture is kept even when the bar is gone by now.
    auto sprite = SavePlayerPicture(*picture->image);
    if (!sprite || !self) co_return;
    if (self->PersonalImage) self->PersonalImage->SetSprite(*sprite);
    if (self->UserPicInTop) self->UserPicInTop->SetSprite(*sprite);
}

void XpBar::SetProgressText(int stars, int required) {
    if (PopUpProgressText) PopUpProgressText->SetText(Progress(stars, required));
}

std::string XpBar::SetTexts() const {
    auto gm = GameManagerScript::Instance;
    return LocalizedTextWith("XPLevel", std::to_string(gm ? gm->PlayerXP : 0));
}

// The order matters: SetupTheXP chooses the badge and the portrait, which are then copied from the
// popup's images into the top bar.
void XpBar::SetXpForTopBar() {
    ReadProfile();
    SetupTheXP();
    if (RankInTop && RankImage) RankInTop->SetSprite(RankImage->sprite());
    if (UserPicInTop && PersonalImage) UserPicInTop->SetSprite(PersonalImage->sprite());
    if (xpTxtInTop) xpTxtInTop->SetText(SetTexts());
    if (ProgressInTop) ProgressInTop->SetFillAmount(currentXPRatio);
}

// Gives null when the popup has too few children, and the sequences then leave that step out.
engine::Transform* XpBar::PopupPart(int index) const {
    auto* t = transform();
    return t->childCount() > index ? t->GetChild(index) : nullptr;
}

void XpBar::Refresh_XP_Info(int starsCount, CareerLevelRewardPopUp* CareerScript) {
    Refresh_XP_Info(starsCount, CareerScript, nullptr);
}

void XpBar::SetCallerButtons(bool status) {
    if (caller_) caller_->SetButtons(status);
    if (daily_caller_) daily_caller_->SetButtons(status);
    if (online_caller_) online_caller_->SetButtons(status);
}

void XpBar::Refresh_XP_Info(int starsCount, CareerLevelRewardPopUp* CareerScript, DailyChallengePopUp* DailyScript) {
    Refresh_XP_Info(starsCount, CareerScript, DailyScript, nullptr);
}

void XpBar::Refresh_XP_Info(int starsCount, CareerLevelRewardPopUp* CareerScript, DailyChallengePopUp* DailyScript,
                            OnlineLevelPopUp* OnlinePopup) {
    auto gm = GameManagerScript::Instance;
    if (!gm) return;
    isGame = true;
    caller_ = CareerScript;
    daily_caller_ = DailyScript;
    online_caller_ = OnlinePopup;
    // The stars are judged against the player's level as it stands: the cache of Start may be
    // missing (the popup activates the bar and calls this in one frame) or older than the profile.
    current_XP_Level = gm->PlayerXP;
    requiredStars = RequiredStars(current_XP_Level);
    // At level 2 the need is 15, so 9 stars fill the bar to 0.6 and no level is gained. Exactly 15
    // already counts as a level-up.
    if (starsCount < requiredStars) {
        isAnimationPlaying = false;
        collectedStars = starsCount;
        currentXPRatio = static_cast<float>(starsCount) / static_cast<float>(requiredStars);
        SetProgressText(starsCount, requiredStars);
        if (Hemlet) ui::UITweens::FillAmount(Hemlet.get(), currentXPRatio, 0.5f);
        if (ProgressInTop) ProgressInTop->SetFillAmount(currentXPRatio);
        if (online_caller_) online_caller_->SetButtons(true);
        gameObject()->SetActive(false);
        return;
    }

    // One level per call; the surplus carries over.
    isAnimationPlaying = true;
    const int level = current_XP_Level;
    // The old values are kept before the profile changes, because CountUp counts from them to the
    // new ones.
    oldXP = gm->PlayerXP;
    oldCollectedStars = gm->CollectedStars;
    current_XP_Level = level + 1;
    oldRequiredStars = RequiredStars(level);
    requiredStars = RequiredStars(level + 1);
    // At level 2 with 18 stars, 15 are spent and 3 stay. Level 3 needs 20, so the bar will fill to
    // 0.15. The amount is taken from the profile and not from starsCount, so the profile must
    // already hold the new stars.
    gm->CollectedStars -= RequiredStars(level);
    collectedStars = gm->CollectedStars;
    currentXPRatio = static_cast<float>(collectedStars) / static_cast<float>(requiredStars);
    gm->PlayerXP = level + 1;
    Rank_Index = RankOf(level + 1);
    // Saved before the animation, so the level is kept even if the player leaves while it plays.
    gm->SaveDataLocally();

    if (LevelUpTxt) SetLocalizedText(LevelUpTxt, "LevelUp");
    SetCallerButtons(false);
    // True at ranks 4, 9, 14 and so on, the last rank before HelmetOfRank moves to the next
    // helmet.
    const bool helmet_glow = (Rank_Index + 1) % 5 == 0;
    if (NextUpgradeText) NextUpgradeText->SetColor(engine::Color::white());
    // Back to its starting height, since the previous level-up left the banner at -215.
    if (LevelUP) LevelUP->transform()->SetLocalPosition({17, -330, 0});
    if (GlowStar) GlowStar->SetActive(true);
    if (HemletGlow) HemletGlow->SetActive(true);

    engine::Ref<XpBar> self(this);
    auto sequence = engine::Tweens::Sequence();
    sequence.SetTarget(this);
    if (XpInTop) sequence.Append(engine::Tweens::Scale(XpInTop->transform(), 0, 0.2f));
    if (auto* part = PopupPart(1)) sequence.Append(engine::Tweens::Scale(part, 1, 0.25f));
    if (auto* part = PopupPart(2)) sequence.Join(engine::Tweens::Scale(part, 1, 0.25f));
    // Shows the upgrade text, hides the banner and writes the new star count. It also restores the
    // text's full opacity, from which the fade below begins.
    sequence.AppendCallback([self] {
        if (self) self->PopUpStatus(true, false, false);
    });
    sequence.AppendInterval(1);
    if (NextUpgradeText) sequence.Append(ui::UITweens::Fade(NextUpgradeText.get(), 0, 0.8f));
    sequence.AppendCallback([self] {
        if (!self) return;
        if (self->LevelUP) {
            self->LevelUP->SetActive(true);
            engine::Tweens::LocalMoveY(self->LevelUP->transform(), -215, 0.5f);
        }
        if (auto audio = AudioManagerScript::Instance) audio->PlayInGameEffects("LevelUp");
    });
    sequence.AppendInterval(1);
    // The glow lit at the start stays on past this point only when helmet_glow is true.
    sequence.AppendCallback([self, helmet_glow] {
        if (self && self->HemletGlow) self->HemletGlow->SetActive(helmet_glow);
    });
    sequence.AppendInterval(1);
    if (Hemlet) sequence.Append(ui::UITweens::FillAmount(Hemlet.get(), currentXPRatio, 0.8f));
    sequence.AppendCallback([self] {
        if (self && self->XP_Text) self->XP_Text->SetText(std::to_string(self->current_XP_Level));
    });
    // The badge changes only now, after the bar has filled and the level number has been replaced.
    sequence.OnComplete([self] {
        if (!self) return;
        if (self->GlowStar) self->GlowStar->SetActive(false);
        if (self->HemletGlow) self->HemletGlow->SetActive(false);
        if (self->RankImage && !self->Ranks.empty())
            self->RankImage->SetSprite(
                self->Ranks[std::min(static_cast<size_t>(self->Rank_Index), self->Ranks.size() - 1)]);
        self->StartRoutine(self->CountUp());
    });
}

// Goes from the old pair to the new one in two passes. From 18 / 15 to 3 / 20, the stars drop in
// 15 steps, about 0.75 s, then the need rises in 5 steps, about 0.25 s. The final pause leaves
// time to read the result.
engine::Routine XpBar::CountUp() {
    int shown = oldCollectedStars;
    while (shown > collectedStars) {
        --shown;
        SetProgressText(shown, oldRequiredStars);
        co_await engine::WaitForSeconds{0.05f};
    }
    int required = oldRequiredStars;
    while (required < requiredStars) {
        ++required;
        SetProgressText(collectedStars, required);
        co_await engine::WaitForSeconds{0.05f};
    }
    co_await engine::WaitForSeconds{1.2f};
    EndOfLevelUp();
}

void XpBar::EndOfLevelUp() {
    auto prompt = RateUs ? RateUs->GetComponent<AdaptiveRateUS>() : nullptr;
    engine::GameObject* popup = CallerPopup();
    // The prompt needs a due level, its component and a popup to return to. If one is missing, the
    // buttons are released at once.
    if (CanShowRateUS() && prompt && popup) {
        RateUs->SetActive(true);
        // The popup comes back under the not-now button; only then do its buttons take taps, or
        // the player could never leave it.
        engine::Ref<XpBar> self(this);
        // Set before Show, so the callback is in place however soon the prompt closes.
        prompt->OnClosed = [self] {
            if (self) self->SetCallerButtons(true);
        };
        prompt->Show(popup);
    } else {
        SetCallerButtons(true);
    }
    PopUpStatus(false, false, true);
}

// The online popup goes before the daily one, and that before the career one, when several callers
// were given.
engine::GameObject* XpBar::CallerPopup() const {
    if (online_caller_) return online_caller_->gameObject();
    if (daily_caller_) return daily_caller_->gameObject();
    if (caller_) return caller_->gameObject();
    return nullptr;
}

// During a level-up current_XP_Level is already the new level, so the prompt is judged by the
// level just reached.
bool XpBar::CanShowRateUS() const {
    auto gm = GameManagerScript::Instance;
    return gm && RatePromptComesAt(current_XP_Level, gm->MinXpToRateUS, gm->RateUsXPFrequency);
}

void XpBar::PopUpStatus(bool NextUpgrade, bool Click, bool closePopup) {
    auto gm = GameManagerScript::Instance;
    if (Click)
        if (auto audio = AudioManagerScript::Instance) audio->PlayClick();
    if (NextUpgradeText) {
        NextUpgradeText->gameObject()->SetActive(NextUpgrade);
        NextUpgradeText->SetColor(engine::Color::FromBytes(242, 201, 255, 255));
    }
    // Uses the cached level for the need, so that level must match the profile when this is
    // called.
    if (gm) SetProgressText(gm->CollectedStars, RequiredStars(current_XP_Level));
    if (closePopup) {
        // Must be false before ClosePopup, which returns at once while it is true and would leave
        // the popup open.
        isAnimationPlaying = false;
        ClosePopup();
        SetXpForTopBar();
    }
    if (isGame && LevelUP) LevelUP->SetActive(false);
}

void XpBar::ClosePopup() {
    // Ignores taps during the level-up and while a closing is already under way, so two closing
    // sequences cannot overlap.
    if (isAnimationPlaying || IsClosingPopUp) return;
    if ((Swiper && Swiper->isAnimatingXp) || (InGame && InGame->isAnimatingXP)) return;
    IsClosingPopUp = true;
    // The level-up shrank the top-bar copy to 0, and the last step below brings it back to full
    // size.
    if (XpInTop) XpInTop->SetActive(true);
    if (auto audio = AudioManagerScript::Instance) audio->PlayClick();
    engine::Ref<XpBar> self(this);
    auto sequence = engine::Tweens::Sequence();
    sequence.SetTarget(this);
    if (auto* part = PopupPart(1)) sequence.Append(engine::Tweens::Scale(part, 0, 0.25f));
    if (auto* part = PopupPart(2)) sequence.Join(engine::Tweens::Scale(part, 0, 0.25f));
    if (XpInTop) sequence.Append(engine::Tweens::Scale(XpInTop->transform(), 1, 0.25f));
    // Hidden only after the shrinking is done. The flag is cleared here too, or the popup could
    // not be closed next time.
    sequence.OnComplete([self] {
        if (!self) return;
        self->IsClosingPopUp = false;
        self->gameObject()->SetActive(false);
    });
}

}  // namespace quabon
