// The meteor shower at level start: its banner, its three meteors and the coins they leave.
#include <algorithm>

#include "app/game_manager_script.h"
#include "career/career_levels_manager.h"
#include "crossword/grid_button.h"
#include "crossword/grid_ui_script.h"
#include "crossword/in_game_effects.h"
#include "crossword/letter_spawner.h"
#include "crossword/meteor.h"
#include "crossword/tutorial_script.h"
#include "engine/ui/ui_tweens.h"

namespace quabon {

namespace {

void SetBool(const engine::Ref<engine::Animator>& animator, const char* name, bool value) {
    if (animator) animator->SetBool(name, value);
}

}  // namespace

// As a raycast target the image catches touches before they reach the board; without an Image this
// does nothing.
void In_Game_Effects::BlockBoard(bool on) {
    if (auto image = GetComponent<ui::Image>()) image->SetRaycastTarget(on);
}

// Puts the shower's banner back to its start: the animator flags off, both count labels at their
// starting places and empty.
void In_Game_Effects::ResetAnimators() {
    SetBool(Meteor_Shower_Background, "Show_Background", false);
    SetBool(Meteor_Shower_Background, "Hide_Background", false);
    SetBool(Meteor_Shower_Icon, "Meteor_Shower_Idle", false);
    SetBool(Meteor_Shower_Icon, "Meteor_Shower_Animation", false);
    SetBool(Meteor_Shower_Highlight, "Meteor_Shower_Highlight", false);
    SetBool(Meteor_Shower_Count, "Meteor_Shower_Start", false);
    SetBool(Meteor_Shower_Count, "Meteor_Shower_Count_Hide", false);
    if (Old_Meteor_Shower_Count) {
        Old_Meteor_Shower_Count->transform()->SetLocalPosition({-0.5f, -0.5f, 0});
        Old_Meteor_Shower_Count->SetText("");
    }
    if (New_Meteor_Shower_Count) {
        New_Meteor_Shower_Count->transform()->SetLocalPosition({-3, 214.9f, 0});
        New_Meteor_Shower_Count->SetText("");
    }
    if (gameObject()->name() == "Meteor_Shower_Animation") BlockBoard(true);
    auto gm = GameManagerScript::Instance;
    // Comes after the blocking above so that it wins: with no bees left no shower will run, and
    // nothing would free the board later.
    if (gm && gm->beesCount <= 0) BlockBoard(false);
}

// Decides whether a shower runs and, if so, pays for it and starts the banner. Each refusal once
// the manager is found or missing frees the board, because ResetAnimators may have blocked it.
// lvlID matters only in career mode.
void In_Game_Effects::Start_Metetor_Shower(int lvlID) {
    auto gm = GameManagerScript::Instance;
    if (!gm || gm->beesCount <= 0) {
        BlockBoard(false);
        return;
    }
    // A level resumed with progress gets no shower unless it has been played before.
    if (gm->IsLevelHasProgress() && !gm->IsPlayedBefore) {
        BlockBoard(false);
        return;
    }
    if (gm->Mode() == GameMode::Career) {
        const auto* record = CareerLevelsManager::Instance ? CareerLevelsManager::Instance->GetCareerLevelByID(lvlID) : nullptr;
        // Career levels 1 to 4 have no shower, and level 5 is the first that can. An unknown level
        // has no record and is not refused here.
        if (record && record->LevelID < 5) {
            BlockBoard(false);
            return;
        }
    } else if (gm->DailyChallengeLevelID == 1 && gm->CurrentMilestoneIndex == 1) {
        BlockBoard(false);
        // This level skips the shower, so the event that MeteorRoutine raises for other daily
        // levels is raised at once.
        if (OnGenerateFirstAlien.HasHandlers()) OnGenerateFirstAlien.Raise(false);
        return;
    }
    if (gameObject()->name() == "Meteor_Shower_Animation") BlockBoard(true);
    shower_running_ = true;
    const int b = gm->beesCount;
    // The bee is spent and saved before the animation starts, so leaving midway does not give it
    // back. With 3 bees the old label shows 3, the new one 2, and 2 is saved.
    gm->beesCount = b - 1;
    gm->SaveDataLocally();
    if (Old_Meteor_Shower_Count) Old_Meteor_Shower_Count->SetText(std::to_string(b));
    if (New_Meteor_Shower_Count) New_Meteor_Shower_Count->SetText(std::to_string(b - 1));
    if (MeteorShowerText) MeteorShowerText->gameObject()->SetActive(true);
    // Works on a copy, since Set_Meteor_Target erases words as they are used and the grid must
    // keep its own list.
    Word_For_Effects = Grid_Drawer ? Grid_Drawer->Words : decltype(Word_For_Effects){};
    if (Meteor_Shower_Background) Meteor_Shower_Background->gameObject()->SetActive(true);
    BeeTutorial = gm->Current_Level == 5;
    SetBool(Meteor_Shower_Background, "Show_Background", true);
}

void In_Game_Effects::Show_Highlight_And_Icon() {
    if (Meteor_Shower_Icon) Meteor_Shower_Icon->gameObject()->SetActive(true);
    if (Meteor_Shower_Highlight) Meteor_Shower_Highlight->gameObject()->SetActive(true);
    SetBool(Meteor_Shower_Highlight, "Meteor_Shower_Highlight", true);
    SetBool(Meteor_Shower_Icon, "Meteor_Shower_Idle", true);
    if (!Meteor_Shower_Count) return;
    Meteor_Shower_Count->gameObject()->SetActive(true);
    // The callback holds its own reference and checks it, as the counter may be gone when the fade
    // ends.
    engine::Ref<engine::Animator> count = Meteor_Shower_Count;
    auto image = Meteor_Shower_Count->GetComponent<ui::Image>();
    // With no image to fade in, the counter starts at once instead of after 0.1 s.
    if (!image) {
        count->SetBool("Meteor_Shower_Start", true);
        return;
    }
    ui::UITweens::Fade(image.get(), 1, 0.1f).SetTarget(this).OnComplete([count] {
        if (count) count->SetBool("Meteor_Shower_Start", true);
    });
}

// Swaps the two numbers: the new one springs to its parent's position while the old one moves to
// twice its own world position, so (1, 2, 0) goes to (2, 4, 0).
void In_Game_Effects::Change_Meteor_Shower_Count() {
    if (New_Meteor_Shower_Count)
        if (engine::Transform* parent = New_Meteor_Shower_Count->transform()->parent())
            engine::Tweens::Move(New_Meteor_Shower_Count->transform(), parent->position(), 1.0f)
                .SetEase(engine::Ease::OutElastic)
                .SetTarget(this);
    if (Old_Meteor_Shower_Count) {
        engine::Vector3 p = Old_Meteor_Shower_Count->transform()->position();
        engine::Tweens::Move(Old_Meteor_Shower_Count->transform(), {2 * p.x, 2 * p.y, 2 * p.z}, 1.0f)
            .SetEase(engine::Ease::OutElastic)
            .SetTarget(this);
    }
}

void In_Game_Effects::Icon_Animation() {
    SetBool(Meteor_Shower_Icon, "Meteor_Shower_Animation", true);
    SetBool(Meteor_Shower_Count, "Meteor_Shower_Count_Hide", true);
}

void In_Game_Effects::Instantiate_Meteors() {
    // Cleared before the routine starts, because each aimed meteor adds its coin cells to this
    // list.
    GemsButtons.clear();
    StartRoutine(MeteorRoutine());
}

void In_Game_Effects::Close_Background() {
    SetBool(Meteor_Shower_Background, "Hide_Background", true);
    if (MeteorShowerText) MeteorShowerText->gameObject()->SetActive(false);
}

// Launches up to three meteors 0.3 s apart, then waits for them before placing coins and freeing
// the board. The third starts at 0.6 s and flies 0.7 s, so it lands at about 1.3 s; the routine
// goes on at about 1.9 s.
engine::Routine In_Game_Effects::MeteorRoutine() {
    ratio = MeteorRatio(Grid_Drawer ? Grid_Drawer->size : 0);
    for (int i = 0; i < 3; ++i) {
        if (auto meteor = MakeMeteor()) {
            if (auto a = meteor->GetComponent<engine::Animator>()) a->SetBool("Collision", true);
            Set_Meteor_Target(*meteor);
        }
        // The wait also runs when no meteor could be made, so the later steps keep their timing.
        co_await engine::WaitForSeconds{0.3f};
    }
    co_await engine::WaitForSeconds{1.0f};
    FillGemsForMeteorShower();
    BlockBoard(false);
    shower_running_ = false;
    if (Grid_Drawer) {
        Grid_Drawer->RefreshTheWordsStatus();
        // Meteors that struck the last hidden cells end the level as any other reveal does.
        if (Grid_Drawer->Visible_Buttons.empty()) Grid_Drawer->CompleteLevel();
    }
    // Waits until the shower is over; daily level 1 is left out here.
    auto gm = GameManagerScript::Instance;
    if (gm && gm->Mode() == GameMode::DailyChallenge && gm->DailyChallengeLevelID != 1 &&
        OnGenerateFirstAlien.HasHandlers())
        OnGenerateFirstAlien.Raise(false);
    if (BeeTutorial) {
        // Cleared before the wait, so the bee tutorial is shown once for each shower that asked
        // for it.
        BeeTutorial = false;
        co_await engine::WaitForSeconds{1.1f};
        if (Tutorial) {
            Tutorial->gameObject()->SetActive(true);
            Tutorial->ShowAbilityTutorial("bee");
        }
    }
}

// Picks a word, sends the meteor to its first cell and takes that cell out of every list it could
// be chosen from again. If no usable cell is found, the meteor is destroyed and the shower has one
// fewer.
void In_Game_Effects::Set_Meteor_Target(engine::GameObject& meteor) {
    const int k = static_cast<int>(Word_For_Effects.size());
    auto m = meteor.GetComponent<Meteor>();
    if (k == 0 || !m) {
        // No word left to aim at (a grid whose words start on fewer than three cells): the meteor
        // goes without a target and leaves.
        engine::Destroy(&meteor);
        return;
    }
    const int r = k == 1 ? 0 : engine::Random::Range(0, k - 1);
    index = r;
    auto word = Word_For_Effects[static_cast<std::size_t>(r)];
    if (word.empty() || !word[0]) {
        // The unusable word is removed as well, so the next meteor does not pick it again.
        Word_For_Effects.erase(Word_For_Effects.begin() + r);
        engine::Destroy(&meteor);
        return;
    }
    engine::Ref<Grid_Button> first = word[0];
    m->Target = first->transform()->position();
    // The word's second and third cells become candidates for coins. A five-letter word gives two,
    // a two-letter word one, so three meteors collect at most six.
    for (std::size_t i = 1; i < 3 && i < word.size(); ++i)
        if (word[i]) GemsButtons.push_back(word[i]);
    m->Target_Button = first;
    m->Launcher = this;
    // Comes after Target is set, because Move reads it when it starts the flight.
    m->Move(false, Letter_Spawner::Instance.get());
    TurnToward(meteor.transform(), first->transform()->position());
    // Tagged when aimed at, not when struck: the next meteor leaves 0.3 s later, while this one is
    // still flying, and must not choose the same cell.
    first->gameObject()->SetTag("Full");
    Word_For_Effects.erase(Word_For_Effects.begin() + r);
    // Taken off the hidden cells for the same reason; null entries go with it.
    if (auto* hidden = HiddenCells())
        std::erase_if(*hidden, [&](const auto& c) { return !c || c == first; });
    Clear_List();
}

// Drops words that start on a cell already taken. When an across and a down word share their first
// cell, one meteor uses up both.
void In_Game_Effects::Clear_List() {
    std::erase_if(Word_For_Effects, [](const auto& word) { return word.empty() || !word[0] || word[0]->CompareTag("Full"); });
}

void In_Game_Effects::FillGemsForMeteorShower() {
    gemSize = Grid_Drawer ? Grid_Drawer->size : 0;
    // Filtered only now because a cell noted for one meteor may have become the target of a later
    // one. Cells that already have a bonus are left out too.
    std::erase_if(GemsButtons, [](const auto& c) { return !c || c->CompareTag("Full") || c->IHaveBonus; });
    for (auto& cell : GemsButtons)
        if (cell) cell->ShowTheBonusWithFading(CoinPanel.get(), CoinsInBar.get(), gemSize);
}

}  // namespace quabon
