/*
 * Declares one engine behaviour that is both the scene object of a match's board and the match
 * version of WordBoard, so code holding only a WordBoard can hand it a spelled word. Nearly all of
 * its state is public, and other classes work on it directly: the rematch builder reads PlayAgain
 * and writes Invitation, and the result popup reads levelStarts. The private part keeps what must
 * hold across words and levels: whether the level is completed, how many levels have started and
 * the words in flight.
 */
#pragma once

#include <map>
#include <string>
#include <vector>

#include "crossword/grid_layout.h"
#include "crossword/grid_word_list.h"
#include "crossword/word_board.h"
#include "engine/core.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"

namespace quabon {

// Forward declarations are enough because these types are only named inside a Ref or as a pointer;
// a source file that uses their members needs their own headers.
class Grid_Button;
class Letter_Spawner;
class DictionaryTranslationPopUI;
class BackgroundOnline;
class OnlineLevelPopUp;
class AIScript;
class OnlineAbilitiesEffects;
class PlayOnlineAgain;
class RoundInvitationScript;

// The crossword board of a match: builds the level, judges the words spelled on the wheel, reveals
// them, keeps both progress bars, shows the opponent's cells and reports the player's words and cells
// to the other device or to the computer opponent.
class OnlineGridUIScript : public engine::Behaviour, public WordBoard {
public:
    using Word = crossword::Word;
    // Can be empty: the result popup tests it before it asks for levelStarts and takes 0
    // otherwise.
    static inline engine::Ref<OnlineGridUIScript> Instance;
    static constexpr float vPaddingRatio = kVPaddingRatio;
    static constexpr float hPaddingRatio = kHPaddingRatio;
    static constexpr float wpx = kRowWidth;

    std::string filledWord;
    std::vector<engine::Ref<engine::GameObject>> Rows;
    std::vector<engine::Ref<Grid_Button>> Visible_Buttons;
    int length = 0, width = 0, numberOfWordsInTheGrid = 0;
    std::vector<Word> gridWords, wordsInTheGrid, AIWords, wordsDrawnBefore;
    float gridHeight = 0, rowHeight = 0, cellWidth = 0, rowPadding = 0, cellPadding = 0, gridPosition = 0,
          letterSpawner = 0, fontSize = 0;
    float currentFontSizeForGrid = 0, size = 0;
    // Unlike the padding ratios and wpx this is an ordinary member that merely starts at the
    // shared constant, so one board can change it.
    float maxHeight = kReferenceHeight;
    std::vector<std::string> Characters_Array, WordsInGrid, levelWords;
    int solvedByPlayerCount = 0, solvedByOpponentCount = 0, solvedByOpponent = 0;
    int gradeCount = 0;
    std::vector<std::vector<engine::Ref<Grid_Button>>> Words;
    // A std::map walks its keys in sorted order and holds one entry per key: TREE followed by ANT
    // comes back as ANT, TREE. That is why WordOrder is kept beside it, and both have to change
    // together.
    std::map<std::string, std::vector<engine::Ref<Grid_Button>>> WordsWithTheirButtons;
    std::vector<std::string> WordOrder;  // keys of WordsWithTheirButtons in level order
    engine::Vector3 PlayerBarPos;

    // Scene references.
    engine::Ref<engine::Transform> GridFrame;  // the frame drawn behind the cells, which they stay inside
    engine::Ref<Letter_Spawner> Letter_Wheel;
    engine::Ref<engine::Animator> playerStreaks;
    engine::Ref<ui::Button> TranslatorButton;
    std::vector<engine::Ref<ui::Text>> lettersForDrawingOnGrid;
    engine::Ref<engine::GameObject> Line_Renderer;
    engine::Ref<engine::GameObject> TranslatorPopUp;
    engine::Ref<BackgroundOnline> GameBackGround;
    // Despite the name this is a Canvas, the component that carries sorting settings, and not the
    // clickable part.
    engine::Ref<ui::Canvas> dictionaryBtn;
    engine::Ref<DictionaryTranslationPopUI> dictionaryTranslatorUI;
    engine::Ref<ui::Image> OpponentProgress, PlayerProgress;
    engine::Ref<OnlineLevelPopUp> OnlineFinishPopups;
    engine::Ref<AIScript> AIObj;
    engine::Ref<RoundInvitationScript> Invitation;  // the rematch invitation
    engine::Ref<ui::Image> playerMask, playerImg, playerHemlet, opponentMask, opponentImg, opponentHemlet;
    engine::Ref<OnlineAbilitiesEffects> Hint, Rocket, Solar;
    // BuildRematchInvitation copies this reference into the invitation, so it has to be set before
    // that builder runs; a later change here does not reach the copy.
    engine::Ref<PlayOnlineAgain> PlayAgain;
    engine::Ref<engine::Transform> playerBar;
    engine::Ref<ui::Canvas> Parent;
    ui::Sprite Collision_Sprite = "Collision_Sprite";
    std::string CellTemplate = "Button";

    bool isMatchBoard() const override { return true; }
    // Only stores the word, replacing any earlier one; it judges nothing itself.
    void SetFilledWord(const std::string& word) override { filledWord = word; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    void PlayOnlineLevel(int gridLength, int gridWidth, const std::string& gridChars, const std::string& GridWords);
    void FillTheWord() override;
    void RefreshTheWordsStatus();
    void SetOpponentProgress(int Amount);
    void RecieveSolvedTile(const std::string& code);
    void AIIsFillingWord(const std::string& word);
    void FinishGameAfterTimeIsUp();
    void RecieveInviation(const std::string& ID);
    void RejectInviation();
    void RefreshProgress();
    void ShowTranslator();
    // Gives size as it stands, which is 0 until something has set it.
    float GetCurrentLevelCellSize() const { return size; }

    void DrawTheGrid(int columns, int rows, const std::vector<Word>& words);
    void FillTheWord2();
    void AddWordToGrid(const std::string& word);
    void DrawWordOnTheGrid(const std::string& word, engine::Vector3 mid);
    void ShakeTheWord(const std::string& word);
    void PlayerStrickes();
    void CheckGrid();
    void SetupPlayersSprites();

    Grid_Button* CellAt(int row, int column) const;
    bool levelCompleted() const { return level_completed_; }
    // Counts the levels built on this board: each is one match.
    int levelStarts() const { return level_; }

private:
    std::vector<Grid_Button*> CellsOf(const Word& word) const;
    void ClearGrid();
    void BuildRows();
    void ReportCount();
    void SendCellCode(Grid_Button& cell);
    void ResetTheLettersPosition();
    void ResetTheLettersStatus();
    // The level travels with the flight so that it can be compared with level_ on landing: a
    // flight begun at level 3 that lands when the board is at 4 no longer belongs there.
    void FinishFlight(const std::string& word, int level);

    bool level_completed_ = false;
    // The result popup also ties its rule of one result per match to this number, so it must
    // change with each start: a new match that kept the old number would have its result refused.
    int level_ = 0;  // counts level starts, so a late flight never draws onto the next level
    std::vector<std::string> words_in_flight_;
};

}  // namespace quabon
