// Extra words: the marker's flight to the extras button, the coin each pays, and the popup that
// lists the ones found in the level.
#include <algorithm>

#include "app/audio_manager_script.h"
#include "app/game_manager_script.h"
#include "crossword/grid_ui_script.h"
#include "engine/ui/layout_group.h"

namespace quabon {

namespace {

void PlayEffect(const char* name) {
    if (AudioManagerScript::Instance) AudioManagerScript::Instance->PlayInGameEffects(name);
}

void PlayClick() {
    if (AudioManagerScript::Instance) AudioManagerScript::Instance->PlayClick();
}

void ShowButtonSprite(ui::Button* button, const ui::Sprite& sprite) {
    if (!button) return;
    if (auto image = button->GetComponent<ui::Image>()) image->SetSprite(sprite);
}

// Changes only a plain a to z first letter, so "cat" becomes "Cat" while an empty word or one
// starting with an accented letter comes back unchanged.
std::string Capitalised(const std::string& word) {
    std::string out = word;
    if (!out.empty() && out[0] >= 'a' && out[0] <= 'z') out[0] = static_cast<char>(out[0] - 'a' + 'A');
    return out;
}

// Anchored positions the marker and the coin return to after a flight, so the next one starts from
// the same place.
constexpr engine::Vector2 kMarkerRest{0, 760};
constexpr engine::Vector2 kCoinRest{-766, 0};

}  // namespace

// Adds listeners without removing earlier ones, so call it once per board. The handlers hold a
// reference and test it, which makes a click after the board is gone do nothing.
void GridUIScript::WireExtrasPopup() {
    engine::Ref<GridUIScript> self(this);
    auto hide = [self] {
        if (self) self->HideExtraPopUp();
    };
    if (ExtraWords)
        ExtraWords->onClick().AddListener([self] {
            if (self) self->ShowExtraWords();
        });
    if (ExtraWordsPopUpLayer) ExtraWordsPopUpLayer->onClick().AddListener(hide);
    if (ExitExtraPopUp) ExitExtraPopUp->onClick().AddListener(hide);
}

void GridUIScript::ExtraWordFound(const std::string& word) {
    // The word stays in `extras` until its flight ends; while it flies it is not counted again.
    extras_in_flight_.insert(word);
    // Counted at once but shown only on landing: if words three and four are both in flight, the
    // counter already reads 4 when the third lands.
    extraCount += 1;
    // Remembered so that a flight landing after HideExtraWordsInPopup has raised the level number
    // is recognised as belonging to the level before.
    const int level = extras_level_;
    auto sequence = engine::Tweens::Sequence();
    if (NewCollectedExtra) {
        NewCollectedExtra->SetActive(true);
        engine::Transform* marker = NewCollectedExtra->transform();
        sequence.Append(engine::Tweens::AnchorPosX(marker, 600, 0.3f));
        sequence.Join(engine::Tweens::Scale(marker, 0.6f, 0.3f));
        sequence.Append(engine::Tweens::AnchorPos(marker, {-730, 0}, 0.5f));
    } else {
        // Matches the marker's 0.3 plus 0.5 seconds, so sound and payment come at the same moment
        // without a marker.
        sequence.AppendInterval(0.8f);
    }
    sequence.AppendCallback([] { PlayEffect("Extra"); });
    // The flight ends once however it ends, so the word is moved to the found list and paid for
    // even when another component stops the tweens.
    engine::Ref<GridUIScript> self(this);
    // Shared, so every copy of the callback sees the same flag.
    auto done = std::make_shared<bool>(false);
    sequence.SetTarget(this).OnKill([self, word, level, done] {
        if (*done || !self) return;
        *done = true;
        self->FinishExtraFlight(word, level);
    });
}

void GridUIScript::FinishExtraFlight(const std::string& word, int level) {
    if (level == extras_level_) {
        // The first word of a level makes the button pressable and slides the counter in, and that
        // slide writes the number when it ends. Later words only update the number.
        if (isItFirstExtra) {
            isItFirstExtra = false;
            ShowButtonSprite(ExtraWords.get(), ExtraPressable);
            ExtraCountAnimation();
        } else if (ExtraCounter) {
            ExtraCounter->SetText(std::to_string(extraCount));
        }
        // The popup lists extrasFilledBefore, so a word appears there only after landing. Removing
        // it from `extras` and from the in-flight set in the same step leaves it recorded in one
        // place.
        extrasFilledBefore.push_back(word);
        std::erase(extras, word);
        extras_in_flight_.erase(word);
        if (NewCollectedExtra) {
            NewCollectedExtra->SetActive(false);
            NewCollectedExtra->transform()->SetAnchoredPosition(kMarkerRest);
            NewCollectedExtra->transform()->SetLocalScale({1, 1, 1});
        }
    }
    // A coin earned in the level before is still paid.
    CollectCoinForExtra();
}

void GridUIScript::ExtraCountAnimation() {
    if (!CollectedExtraCount) return;
    CollectedExtraCount->SetActive(true);
    // Blank during the slide; the callback below fills in the count, which by then may include
    // further words.
    if (ExtraCounter) ExtraCounter->SetText("");
    engine::Ref<GridUIScript> self(this);
    const int level = extras_level_;
    auto done = std::make_shared<bool>(false);
    engine::Tweens::AnchorPosY(CollectedExtraCount->transform(), -125, 0.5f).SetTarget(this).OnKill(
        [self, level, done] {
            // A slide left over from an earlier level must not enable the button or write a count
            // in the new one.
            if (*done || !self || level != self->extras_level_) return;
            *done = true;
            if (self->ExtraWords) self->ExtraWords->SetInteractable(true);
            if (self->ExtraCounter) self->ExtraCounter->SetText(std::to_string(self->extraCount));
        });
}

// Flies the coin to the coin bar, squeezes the bar to 0.9, then pays. The intervals used when an
// object is absent keep the total at 0.25 plus 0.2 seconds.
void GridUIScript::CollectCoinForExtra() {
    auto sequence = engine::Tweens::Sequence();
    if (ExtraCoin && CoinsInCoinsBar) {
        ExtraCoin->SetActive(true);
        sequence.Append(engine::Tweens::Move(ExtraCoin->transform(), CoinsInCoinsBar->position(), 0.25f));
        sequence.Join(engine::Tweens::Scale(ExtraCoin->transform(), 0.5f, 0.25f));
    } else {
        sequence.AppendInterval(0.25f);
    }
    if (CoinPanel) sequence.Append(engine::Tweens::Scale(CoinPanel->transform(), 0.9f, 0.2f));
    else sequence.AppendInterval(0.2f);
    sequence.AppendCallback([] { PlayEffect("GemCollect"); });
    engine::Ref<GridUIScript> self(this);
    auto paid = std::make_shared<bool>(false);
    // Paid exactly once, also when the flight is stopped or the board goes meanwhile.
    sequence.SetTarget(this).OnKill([self, paid] {
        if (*paid) return;
        *paid = true;
        // The payment comes before the check on the board, because the coin belongs to the game
        // manager and must be counted and saved even if the board is gone.
        if (auto gm = GameManagerScript::Instance) {
            gm->coinsCount += 1;
            gm->RefreshCoinsTexts();
            gm->SaveDataLocally();
        }
        if (!self) return;
        // Undoes the squeeze. The coin below goes back to its rest place at full size and is left
        // active for the next word.
        if (self->CoinPanel) engine::Tweens::Scale(self->CoinPanel->transform(), 1.0f, 0.2f).SetTarget(self.get());
        if (auto& coin = self->ExtraCoin) {
            coin->SetActive(false);
            coin->transform()->SetAnchoredPosition(kCoinRest);
            coin->transform()->SetLocalScale({1, 1, 1});
            coin->SetActive(true);
        }
    });
}

// Answers a repeated extra word with a sound and a 0.4 second shake of the button and its counter.
// The steps are absolute x positions ending at -760, so repeated shakes do not drift, but both
// objects must rest at that x.
void GridUIScript::ExtraAddedBefore() {
    PlayEffect("Existing");
    auto shake = [this](engine::GameObject* go) {
        if (!go) return;
        engine::Transform* t = go->transform();
        auto sequence = engine::Tweens::Sequence();
        sequence.Append(engine::Tweens::AnchorPosX(t, -740, 0.1f));
        sequence.Append(engine::Tweens::AnchorPosX(t, -780, 0.2f));
        sequence.Append(engine::Tweens::AnchorPosX(t, -760, 0.1f));
        sequence.SetTarget(this);
    };
    if (ExtraWords) shake(ExtraWords->gameObject());
    shake(CollectedExtraCount.get());
}

void GridUIScript::ShowExtraWords() {
    PlayClick();
    if (!ExtraWordsPopUp) return;
    ExtraWordsPopUp->SetActive(true);
    if (ExtraWordsPopUpLayer) ExtraWordsPopUpLayer->gameObject()->SetActive(true);
    ShowButtonSprite(ExtraWords.get(), ExtraPressed);
    // Child 0 is the panel that grows and shrinks; the popup object itself is only switched on and
    // off.
    engine::Transform* panel = ExtraWordsPopUp->transform()->GetChild(0);
    engine::Ref<GridUIScript> self(this);
    // The panel holds the rows of words found and no more, never shorter than its title needs.
    engine::Transform* words = panel ? panel->Find("Words") : nullptr;
    if (auto grid = words ? words->gameObject()->GetComponent<ui::GridLayoutGroup>() : nullptr) {
        const int shown = static_cast<int>(std::min(extrasFilledBefore.size(), ExtraWordsInPopUp.size()));
        const int columns = std::max(1, grid->constraintCount);
        // Rounds up: 7 words in 3 columns give (7 + 2) / 3 = 3 rows, and no words give 0. The
        // minimum of one column above avoids dividing by zero.
        const int rows = (shown + columns - 1) / columns;
        // The list's y is negative below the top, so negating it gives the space above the rows.
        // With y at -200 and cells of 100 plus 20 spacing, 3 rows need 200 + 360 + 140 = 700,
        // while no rows give 340, which is raised to 560.
        const float height = -words->anchoredPosition().y + rows * (grid->cellSize.y + grid->spacing.y) + 140;
        panel->SetSizeDelta({panel->sizeDelta().x, std::max(height, 560.0f)});
    }
    if (!panel) {
        ShowExtraWordsInsidePopUP();
        return;
    }
    // The rows are filled in only once the panel has reached full size.
    engine::Tweens::Scale(panel, 1.0f, 0.2f).SetTarget(this).OnComplete([self] {
        if (self) self->ShowExtraWordsInsidePopUP();
    });
}

void GridUIScript::ShowExtraWordsInsidePopUP() {
    // Words beyond the number of slots are not listed. Slots past this count are left as they are,
    // since HideExtraWordsInPopup is what hides them.
    const std::size_t shown = std::min(extrasFilledBefore.size(), ExtraWordsInPopUp.size());
    for (std::size_t i = 0; i < shown; ++i) {
        auto& slot = ExtraWordsInPopUp[i];
        if (!slot) continue;
        slot->gameObject()->SetActive(true);
        slot->SetText("-  " + Capitalised(extrasFilledBefore[i]));
    }
}

void GridUIScript::HideExtraPopUp() {
    PlayClick();
    if (!ExtraWordsPopUp) return;
    engine::Ref<GridUIScript> self(this);
    // Shared by both ways of closing: straight away when there is no panel, otherwise after the
    // shrink. It hides the popup and its layer together and restores the button's picture.
    auto closed = [self] {
        if (!self) return;
        if (self->ExtraWordsPopUp) self->ExtraWordsPopUp->SetActive(false);
        if (self->ExtraWordsPopUpLayer) self->ExtraWordsPopUpLayer->gameObject()->SetActive(false);
        ShowButtonSprite(self->ExtraWords.get(), self->ExtraPressable);
    };
    engine::Transform* panel = ExtraWordsPopUp->transform()->GetChild(0);
    if (!panel) {
        closed();
        return;
    }
    // Closed however the shrink ends: a popup left open would cover the board.
    auto done = std::make_shared<bool>(false);
    engine::Tweens::Scale(panel, 0.0f, 0.2f).SetTarget(this).OnKill([closed, done] {
        if (*done) return;
        *done = true;
        closed();
    });
}

// Separates one level's extra words from the next. Raising the level number makes flights and
// counter slides still running count as old: they leave the new level's lists and button alone,
// yet their coins are still paid. The found words and the count are not reset here.
void GridUIScript::HideExtraWordsInPopup() {
    ++extras_level_;
    extras_in_flight_.clear();
    for (auto& slot : ExtraWordsInPopUp)
        if (slot) slot->gameObject()->SetActive(false);
}

}  // namespace quabon
