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

bool GridUIScript::WordSpelled(const std::string& word) const {
    // A word whose letters are still flying has been spelled: no step may teach it any more.
    return words_in_flight_.count(word) > 0 ||
           std::any_of(wordsDrawnBefore.begin(), wordsDrawnBefore.end(), [&](const auto& w) { return w.word == word; });
}

void GridUIScript::ShowSuitableTutorial() {
    if (!OnFirstLevel() || !Tutorial || level_completed_ || !HiddenCellLeft()) return;
    const bool cat = WordSpelled("cat"), act = WordSpelled("act");
    if (cat && act) return;
    Tutorial->gameObject()->SetActive(true);
    if (!cat && !act) Tutorial->MatchTutorial("");
    else if (act) Tutorial->CatConnect();
    else Tutorial->ActConnect();
}

void GridUIScript::GoToAnotherTutorial(const std::string& word) {
    if (!OnFirstLevel() || level_completed_) return;
    last_drawn_word_ = word;
    Invoke("ShowTutorialLater", 1.0f);
}

void GridUIScript::ShowTutorialLater() {
    // The step comes only for a word still hidden: the other word may have been spelled during the
    // second, and a step opened for it would have nothing left to close it.
    const std::string taught = last_drawn_word_ == "cat" ? "act" : "cat";
    if (!Tutorial || level_completed_ || !HiddenCellLeft() || WordSpelled(taught)) return;
    Tutorial->gameObject()->SetActive(true);
    if (taught == "act") Tutorial->ActConnect();
    else Tutorial->CatConnect();
}

void GridUIScript::CloseLevelTutorials() {
    CancelInvoke("ShowTutorialLater");
    CancelInvoke("StartMatchingTutorialLater");
    CancelInvoke("ShowAbilityTutorialLater");
    if (Tutorial && Tutorial->gameObject()->activeSelf()) Tutorial->CloseTutorialForHint();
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
