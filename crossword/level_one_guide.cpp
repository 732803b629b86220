// The guide through the first career level and the ability tutorials of the next ones.
#include <algorithm>

#include "app/game_manager_script.h"
#include "crossword/grid_ui_script.h"
#include "crossword/tutorial_script.h"

namespace quabon {

namespace {

bool OnFirstLevel() {
    auto gm = GameManagerScript::Instance;
    return gm && gm->Current_Level == 1;
}

}  // namespace

void GridUIScript::FirstLetterIsPressed() {
    if (OnFirstLevel() && Tutorial) Tutorial->CloseTutorialForHint();
}

void GridUIScript::ShowSuitableTutorial() {
    if (!OnFirstLevel() || !Tutorial || !HiddenCellLeft()) return;
    Tutorial->gameObject()->SetActive(true);
    if (wordsDrawnBefore.empty()) Tutorial->MatchTutorial("");
    else if (std::any_of(wordsDrawnBefore.begin(), wordsDrawnBefore.end(), [](const auto& w) { return w.word == "act"; }))
        Tutorial->CatConnect();
    else Tutorial->ActConnect();
}

void GridUIScript::GoToAnotherTutorial(const std::string& word) {
    if (!OnFirstLevel()) return;
    last_drawn_word_ = word;
    Invoke("ShowTutorialLater", 1.0f);
}

void GridUIScript::ShowTutorialLater() {
    if (!Tutorial || !HiddenCellLeft()) return;
    Tutorial->gameObject()->SetActive(true);
    if (last_drawn_word_ == "cat") Tutorial->ActConnect();
    else Tutorial->CatConnect();
}

void GridUIScript::StartMatchingTutorial(const std::string& progress) {
    pending_match_progress_ = progress;
    Invoke("StartMatchingTutorialLater", 1.0f);
}

void GridUIScript::StartMatchingTutorialLater() {
    // A level that came back whole has ended: no first-word step over its popup.
    if (Tutorial && HiddenCellLeft()) Tutorial->MatchTutorial(pending_match_progress_);
}

void GridUIScript::GoToSuitableTutorial(const std::string& type) {
    if (Tutorial) Tutorial->gameObject()->SetActive(true);
    pending_ability_tutorial_ = type;
    Invoke("ShowAbilityTutorialLater", 1.0f);
}

void GridUIScript::ShowAbilityTutorialLater() {
    if (Tutorial) Tutorial->ShowAbilityTutorial(pending_ability_tutorial_);
}

}  // namespace quabon
