#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "crossword/custom_gird.h"
#include "crossword/grid_layout.h"
#include "crossword/grid_word_list.h"
#include "crossword/level_record.h"
#include "crossword/word_board.h"
#include "engine/core.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"

namespace quabon {

class Grid_Button;
class Letter_Spawner;
class In_Game_Effects;
class Reward_Popups_Manager;
class TutorialScript;
class BackGroundSprite;
class DictionaryTranslationPopUI;

// One ability button of the board: its image takes touches when the ability is on.
struct AbilityButtonParts {
    engine::Ref<ui::Image> image;
    engine::Ref<ui::Image> icon;
    engine::Ref<ui::Text> count;
    engine::Ref<ui::Text> price;
    engine::Ref<ui::Image> badge;
    ui::Sprite available;
    ui::Sprite notAvailable;
};


// The crossword board of the play scene: lays out a level's rows and cells, restores its saved
// progress, matches the words spelled on the wheel, reveals them and ends the level when no hidden
// cell is left.
class GridUIScript : public engine::Behaviour, public WordBoard {
public:
    using Word = crossword::Word;
    using WrongAttempt = engine::Event<>;
    static inline WrongAttempt OnWrongAttempt;

    // The level.
    int length = 0;  // rows
    int width = 0;   // columns
    int numberOfWordsInTheGrid = 0;
    std::vector<Word> gridWords;
    std::vector<Word> wordsInTheGrid;  // still to find
    std::vector<Word> wordsDrawnBefore;
    std::vector<engine::Ref<engine::GameObject>> Rows;
    std::vector<engine::Ref<Grid_Button>> Visible_Buttons;  // hidden letter cells, row-major
    std::vector<std::vector<engine::Ref<Grid_Button>>> Words;
    std::map<std::string, std::vector<engine::Ref<Grid_Button>>> WordsWithTheirButtons;
    std::vector<std::string> WordOrder;  // keys of WordsWithTheirButtons in the level's order
    std::vector<std::string> Characters_Array;
    std::string filledWord;
    int gradeCount = 0;
    std::vector<std::string> AlienWords;
    bool CanNotDeal = false;
    Word bonusWord;

    // Extra words.
    std::vector<std::string> extras;
    std::vector<std::string> extrasFilledBefore;
    int extraCount = 0;
    bool isItFirstExtra = true;

    // Layout results.
    float gridHeight = 0, rowHeight = 0, cellWidth = 0, rowPadding = 0, cellPadding = 0, fontSize = 0, size = 0;
    float currentFontSizeForGrid = 0;
    float maxHeight = kReferenceHeight;

    // Scene references.
    engine::Ref<Letter_Spawner> Letter_Wheel;
    engine::Ref<In_Game_Effects> Meteor_Shower;
    engine::Ref<Reward_Popups_Manager> Reward_Popups_Script;
    engine::Ref<TutorialScript> Tutorial;
    engine::Ref<BackGroundSprite> GameBackGround;
    engine::Ref<engine::GameObject> Popup;
    engine::Ref<ui::Canvas> Parent;
    engine::Ref<engine::GameObject> Line_Renderer;
    engine::Ref<ui::Button> ExtraWords;
    engine::Ref<engine::GameObject> CollectedExtraCount;
    engine::Ref<ui::Text> ExtraCounter;
    engine::Ref<engine::GameObject> NewCollectedExtra;  // the marker that flies to the button
    engine::Ref<engine::GameObject> ExtraCoin;          // the coin that flies to the coin counter
    engine::Ref<engine::GameObject> ExtraWordsPopUp;    // child 0 is the panel that scales
    engine::Ref<ui::Button> ExtraWordsPopUpLayer;
    engine::Ref<ui::Button> ExitExtraPopUp;
    std::vector<engine::Ref<ui::Text>> ExtraWordsInPopUp;
    ui::Sprite ExtraEmpty = "ExtraEmpty", ExtraPressable = "ExtraPressable", ExtraPressed = "ExtraPressed";
    engine::Ref<ui::Button> TranslatorButton;
    engine::Ref<engine::GameObject> TranslatorPopUp;
    engine::Ref<DictionaryTranslationPopUI> translatorPopUI;  // taken from TranslatorPopUp
    engine::Ref<engine::GameObject> CoinPanel;
    engine::Ref<engine::Transform> CoinsInCoinsBar;
    engine::Ref<engine::GameObject> PreventDealing;
    engine::Ref<engine::Transform> GridFrame;  // the frame drawn behind the cells, which they stay inside
    AbilityButtonParts Hint, Pointer, Rocket;
    engine::Ref<ui::Image> ShuffleImage;
    ui::Sprite AbilityAvailable = "AbilityAvailable", AbilityNotAvailable = "AbilityNotAvailable";
    ui::Sprite Collision_Sprite = "Collision_Sprite";
    std::vector<engine::Ref<ui::Text>> lettersForDrawingOnGrid;
    engine::Ref<engine::Animator> playerStreaks;
    std::string CellTemplate = "Button";  // resource path of the cell prefab

    // What the wheel hands over.
    bool isMatchBoard() const override { return false; }
    void SetFilledWord(const std::string& word) override { filledWord = word; }

    // Lifecycle.
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Loading a level.
    void PlayCareerLevel(const crossword::CareerLevelController& level);
    void PlayDailyChallengeLevel(const crossword::DailyChallengLevelController& level);
    void PlayCustomLevel(const CustomGird& grid);
    void InitializeGrid();
    void DrawTheGrid(int lvlID, int width, int length, const std::vector<Word>& gridWords, const Word& Bonus,
                     bool custom);
    void SetButtonsStates();
    void ControlAbilitiesTexts();
    void ResetTheState();
    void GetTheSavedSquares(int lvlID);
    bool ShowTheCell(int row, int cell, const std::string& content);
    void ClearrogressWhenConflict();
    void FillTheWord2();
    void ShowTranslator();

    // Matching.
    void FillTheWord() override;
    void AddWordToGrid(const std::string& word);
    void DrawWordOnTheGrid(const std::string& word);
    void ShakeTheWord(const std::string& word);
    void PlayerStrickes();
    void CheckGrid();
    // The end of the level once no hidden cell is left (by a word or an ability); once per level.
    void CompleteLevel();
    void FinishCustomModeChallenge(bool result);
    void RefreshTheWordsStatus();
    void AnimateButton(Grid_Button* cell);
    void ResetTheLettersPosition();
    void ResetTheLettersStatus();

    // Extra words.
    void ExtraWordFound(const std::string& word);
    void ExtraAddedBefore();
    void ExtraCountAnimation();
    void CollectCoinForExtra();
    void ShowExtraWords();
    void ShowExtraWordsInsidePopUP();
    void HideExtraPopUp();
    void HideExtraWordsInPopup();
    // Extra words spelled in this level whose flight has not ended yet.
    const std::set<std::string>& extrasInFlight() const { return extras_in_flight_; }

    // Guide of the first career level.
    void FirstLetterIsPressed() override;
    void ShowSuitableTutorial();
    void GoToAnotherTutorial(const std::string& word);
    void StartMatchingTutorial(const std::string& progress);
    void GoToSuitableTutorial(const std::string& type);

    // The cell at row and column (from 0), or null.
    Grid_Button* CellAt(int row, int column) const;
    // Words whose letters are flying to the grid; spelling one again does not count it twice.
    const std::multiset<std::string>& wordsInFlight() const { return words_in_flight_; }
    bool levelCompleted() const { return level_completed_; }
    bool scalingIn() const { return scaling_in_; }

protected:
    void RegisterOperations(engine::OperationTable& table) override;

private:
    void LoadBuiltInLevel(const crossword::LevelsController& level, const std::string& extra_words);
    void ResetExtras(const std::string& extra_words);
    void LoadWheel(const std::string& level_characters);
    void ClearGrid();
    void BuildRows();
    void FreezeLayout();
    void TagWordCells(const std::vector<Word>& words);
    void StartScaleIn(int lvlID);
    void FinishScaleIn();
    void PlaceBonusCoins(const Word& bonus);
    std::vector<Grid_Button*> CellsOf(const Word& word) const;
    void RevealCellLook(Grid_Button* cell, const std::string& letter, float font_size);
    void RemoveRevealedFromVisible();
    // Drops revealed cells from Visible_Buttons; true while a letter cell is still hidden.
    bool HiddenCellLeft();
    void FinishFlight(const std::string& word);
    void FinishExtraFlight(const std::string& word, int level);
    void WireExtrasPopup();
    void ShowTutorialLater();  // the delayed half of GoToAnotherTutorial
    bool WordSpelled(const std::string& word) const;  // found, or its letters still flying
    // A level's guide steps end with it: none stays over its popup or the next level.
    void CloseLevelTutorials();
    void ShowAbilityTutorialLater();
    void StartMatchingTutorialLater();
    static void SetAbilityButton(AbilityButtonParts& parts, bool on);
    static void ShowAbilityCount(AbilityButtonParts& parts, int count, int price, const ui::Sprite& available,
                                 const ui::Sprite& not_available);

    std::multiset<std::string> words_in_flight_;
    std::set<std::string> extras_in_flight_;
    int extras_level_ = 0;  // counts level starts, so a late flight does not touch the next level
    std::map<std::pair<int, int>, char> letters_;  // (row, column) -> the level's letter there
    bool level_completed_ = false;
    std::string last_drawn_word_;
    std::string pending_ability_tutorial_;
    std::string pending_match_progress_;
    bool scaling_in_ = false;
    int scale_in_level_ = 0;
};

}  // namespace quabon
