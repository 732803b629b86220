/*
 * Takes a level from its data to a playable board and keeps the scene's buttons and ability events
 * connected to it. Each kind of level follows the same path: prepare the board's layout, read the
 * sizes, words and wheel letters into members, give the translator its words, draw the grid, then
 * build the wheel. Drawing reads the sizes from those members, so they must be filled first. Event
 * handlers are removed by the counterpart of the method that added them.
 */
#include "crossword/grid_ui_script.h"

#include "app/audio_manager_script.h"
#include "app/game_manager_script.h"
#include "crossword/grid_button.h"
#include "crossword/letter_spawner.h"
#include "crossword/background_sprite.h"
#include "crossword/in_game_ui_script.h"
#include "crossword/meteor.h"
#include "crossword/rocket.h"
#include "crossword/solar_ray.h"
#include "rewards/ad_manager.h"
#include "crossword/in_game_effects.h"
#include "engine/ui/layout_group.h"
#include "lookup/dictionary_translation_pop_ui.h"

namespace quabon {

void GridUIScript::Awake() {
    if (!Meteor_Shower)
        if (auto go = engine::GameObject::FindWithTag("Meteor_Shower_Animation"))
            Meteor_Shower = go->GetComponent<In_Game_Effects>();
    // The board spans its parent's width and keeps its own height.
    if (engine::Transform* parent = transform()->parent()) {
        // Only the width is replaced; the height read just before is written back.
        auto s = transform()->sizeDelta();
        transform()->SetSizeDelta({parent->rect().width, s.y});
    }
    if (ExtraWords) ExtraWords->SetInteractable(false);
    WireExtrasPopup();
    if (TranslatorButton) {
        // The listener belongs to the button, which may outlive this object, so it tests a
        // reference before calling.
        engine::Ref<GridUIScript> self(this);
        TranslatorButton->onClick().AddListener([self] {
            if (self) self->ShowTranslator();
        });
    }
    if (TranslatorPopUp && !translatorPopUI)
        translatorPopUI = TranslatorPopUp->GetComponentInChildren<DictionaryTranslationPopUI>(true);
    if (AudioManagerScript::Instance) AudioManagerScript::Instance->PlayBackgroundMusic("InGame");
    if (Parent) maxHeight = Parent->transform()->rect().height;
    // Without a usable parent height the reference height stands in, and vertical positions scaled
    // by ScaleToCanvasHeight then come out unchanged.
    if (maxHeight <= 0) maxHeight = kReferenceHeight;
    // Each of these abilities hands control back when it finishes: ResetTheState allows dealing
    // and shuffling again. They stay connected while the object is disabled and are dropped in
    // OnDestroy.
    Solar_Ray::OnSolarFinish.Add(this, &GridUIScript::ResetTheState);
    Meteor::OnMeteorFinish.Add(this, &GridUIScript::ResetTheState);
    Rocket::OnRocketFinish.Add(this, &GridUIScript::ResetTheState);
}

void GridUIScript::OnEnable() {
    // Removing before adding leaves one subscription however often the object is enabled, so the
    // texts are not refreshed twice for one event.
    GameManagerScript::OnUpdateCoins.Remove(this, &GridUIScript::ControlAbilitiesTexts);
    GameManagerScript::OnUpdateCoins.Add(this, &GridUIScript::ControlAbilitiesTexts);
    InGameUIScript::OnAbilityReady.Remove(this, &GridUIScript::ControlAbilitiesTexts);
    InGameUIScript::OnAbilityReady.Add(this, &GridUIScript::ControlAbilitiesTexts);
}

void GridUIScript::OnDisable() {
    GameManagerScript::OnUpdateCoins.Remove(this, &GridUIScript::ControlAbilitiesTexts);
    InGameUIScript::OnAbilityReady.Remove(this, &GridUIScript::ControlAbilitiesTexts);
}

void GridUIScript::RegisterOperations(engine::OperationTable& table) {
    ENGINE_OPERATION(table, ShowTutorialLater);
    ENGINE_OPERATION(table, ShowAbilityTutorialLater);
    ENGINE_OPERATION(table, StartMatchingTutorialLater);
}

void GridUIScript::InitializeGrid() {
    // A level laid out is playable: a blocker left by the level before (a won level with no popup)
    // goes. The first daily level shows its own again.
    if (PreventDealing) PreventDealing->SetActive(false);
    // DrawTheGrid sizes the layout only if it finds one, so it is added here when missing. A
    // single column stacks the rows from the top.
    auto layout = GetComponent<ui::GridLayoutGroup>();
    if (!layout) layout = gameObject()->AddComponent<ui::GridLayoutGroup>();
    layout->startCorner = ui::GridLayoutGroup::Corner::UpperLeft;
    layout->startAxis = ui::GridLayoutGroup::Axis::Horizontal;
    layout->childAlignment = ui::TextAnchor::UpperLeft;
    layout->constraint = ui::GridLayoutGroup::Constraint::FixedColumnCount;
    layout->constraintCount = 1;
    ADManager::RequestADS();
}

void GridUIScript::OnDestroy() {
    ADManager::HideBanner();
    Solar_Ray::OnSolarFinish.Remove(this, &GridUIScript::ResetTheState);
    Meteor::OnMeteorFinish.Remove(this, &GridUIScript::ResetTheState);
    Rocket::OnRocketFinish.Remove(this, &GridUIScript::ResetTheState);
}

// Clears what the previous level left of its extra words, in the lists, the counter and the
// button's picture, before the new ones are read in at the end.
void GridUIScript::ResetExtras(const std::string& extra_words) {
    extras.clear();
    HideExtraWordsInPopup();
    extrasFilledBefore.clear();
    extraCount = 0;
    isItFirstExtra = true;
    if (CollectedExtraCount) {
        CollectedExtraCount->SetActive(false);
        CollectedExtraCount->transform()->SetAnchoredPosition({-760, 0});
    }
    if (ExtraWords)
        if (auto image = ExtraWords->GetComponent<ui::Image>()) image->SetSprite(ExtraEmpty);
    extras = crossword::ParseExtraWords(extra_words);
}

// Only hands over the letters and empties the wheel. The circle is generated by the callers after
// DrawTheGrid, which is where the wheel gets its place.
void GridUIScript::LoadWheel(const std::string& level_characters) {
    Characters_Array = crossword::WheelLetters(level_characters);
    if (Letter_Wheel) {
        Letter_Wheel->Letters = Characters_Array;
        Letter_Wheel->Remove_All();
    }
}

namespace {

std::vector<std::string> LookUpWords(const std::vector<crossword::Word>& words, const std::vector<std::string>& extras) {
    std::vector<std::string> out;
    // Grid words come first and the extras follow; duplicates are kept.
    for (const auto& w : words) out.push_back(w.word);
    out.insert(out.end(), extras.begin(), extras.end());
    return out;
}

}  // namespace

// The part shared by career and daily levels. It stops short of drawing, so each caller can settle
// its bonus word and blocker first.
void GridUIScript::LoadBuiltInLevel(const crossword::LevelsController& level, const std::string& extra_words) {
    InitializeGrid();
    if (GameBackGround) GameBackGround->PickRandomSpriteForCareer();
    // Length is the number of rows and width the number of columns: BuildRows reads them that way,
    // and the callers pass width before length to DrawTheGrid.
    length = level.GridLength;
    width = level.GridWidth;
    // Has to come before the translator is filled below, since this is what loads the extras that
    // LookUpWords adds.
    ResetExtras(extra_words);
    LoadWheel(level.LevelCharacters);
    auto entries = crossword::SplitPieces(level.GridWords, '-');
    numberOfWordsInTheGrid = static_cast<int>(entries.size());
    gridWords = crossword::FillWordsList(entries);
    // The list is trimmed only when it holds more words than the level has entries.
    if (numberOfWordsInTheGrid < static_cast<int>(gridWords.size())) crossword::RemoveUnNeededElements(gridWords);
    if (translatorPopUI)
        translatorPopUI->IninilizeTheWordPanel(LookUpWords(gridWords, extras), static_cast<int>(Characters_Array.size()));
}

void GridUIScript::PlayCareerLevel(const crossword::CareerLevelController& level) {
    LoadBuiltInLevel(level, level.ExtraWords);
    // Chosen from the finished word list, so it must follow LoadBuiltInLevel, and DrawTheGrid then
    // lays the coins on its cells.
    bonusWord = crossword::ChooseBonusWord(gridWords, level.BonusWord);
    SetButtonsStates();
    DrawTheGrid(level.LevelID, width, length, gridWords, bonusWord, false);
    if (Letter_Wheel) Letter_Wheel->Generate_Circle();
}

void GridUIScript::PlayDailyChallengeLevel(const crossword::DailyChallengLevelController& level) {
    LoadBuiltInLevel(level, level.ExtraWords);
    // An empty bonus word makes PlaceBonusCoins return at once, so a daily level shows no coins
    // from it.
    bonusWord = {};
    auto gm = GameManagerScript::Instance;
    // InitializeGrid has just switched the blocker off, so this must come after the loading. It
    // returns only at milestone index 1 while no alien has been collected in the level.
    if (PreventDealing && gm && gm->CurrentMilestoneIndex == 1 && gm->CollectedAliensInThisLevel == 0)
        PreventDealing->SetActive(true);
    DrawTheGrid(level.LevelID, width, length, gridWords, bonusWord, false);
    if (Letter_Wheel) Letter_Wheel->Generate_Circle();
}

// The words and their count come ready in the grid, so no text is split. There are no extras:
// their button is hidden and the translator gets the grid words alone. The final true asks for the
// custom layout, with cells at 0.92 of the base size instead of 0.97.
void GridUIScript::PlayCustomLevel(const CustomGird& grid) {
    InitializeGrid();
    if (GameBackGround) GameBackGround->PickRandomSpriteForCareer();
    length = grid.gridHeight;
    width = grid.gridWidth;
    if (ExtraWords) ExtraWords->gameObject()->SetActive(false);
    LoadWheel(grid.levelCharacters);
    numberOfWordsInTheGrid = grid.wordCount;
    gridWords = crossword::FillWordsList(grid.gridWords);
    if (numberOfWordsInTheGrid < static_cast<int>(gridWords.size())) crossword::RemoveUnNeededElements(gridWords);
    bonusWord = {};
    if (translatorPopUI)
        translatorPopUI->IninilizeTheWordPanel(LookUpWords(gridWords, {}), static_cast<int>(Characters_Array.size()));
    SetButtonsStates();
    DrawTheGrid(0, width, length, gridWords, bonusWord, true);
    if (Letter_Wheel) Letter_Wheel->Generate_Circle();
}

// Runs at the start of each drawing as well as after an ability, so a new board never inherits a
// lock on dealing from the one before.
void GridUIScript::ResetTheState() {
    if (Letter_Spawner::Instance) Letter_Spawner::Instance->shufflable = true;
    CanNotDeal = false;
}

void GridUIScript::ShowTranslator() {
    if (AudioManagerScript::Instance) AudioManagerScript::Instance->PlayClick();
    if (TranslatorPopUp) TranslatorPopUp->SetActive(true);
    if (translatorPopUI) translatorPopUI->ShowPopUp();
}

}  // namespace quabon
