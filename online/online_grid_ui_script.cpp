/*
 * Runs the match board: it checks and draws a level, takes the words the player spells, and tracks
 * both sides' progress. PlayOnlineLevel resets the counts and calls DrawTheGrid, which builds the
 * rows before any word is tied to its cells. A correct word passes from FillTheWord through a
 * letter flight to FinishFlight and DrawWordOnTheGrid, which tags its cells "Full". CheckGrid
 * drops full cells from Visible_Buttons and ends the match once when none remain. Opponent and AI
 * moves change looks and counts but leave the player's open words alone.
 */
#include "online/online_grid_ui_script.h"
#include "online/round_invitation_script.h"

#include <algorithm>
#include <limits>

#include "app/audio_manager_script.h"
#include "app/game_manager_script.h"
#include "crossword/grid_button.h"
#include "crossword/grid_rows.h"
#include "crossword/in_game_effects.h"
#include "crossword/letter_spawner.h"
#include "engine/log.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/ui_system.h"
#include "lookup/dictionary_translation_pop_ui.h"
#include "online/ai_script.h"
#include "online/background_online.h"
#include "online/match_message_checks.h"
#include "online/online_abilities_effects.h"
#include "online/online_ui_layout_manager.h"
#include "online/online_level_pop_up.h"
#include "online/opponent_picture.h"
#include "online/play_online_again.h"
#include "online/photon_lobby.h"
#include "online/photon_room.h"
#include "rewards/ad_manager.h"

namespace quabon {

namespace {

// The match board's places of the grid and the wheel on the reference height.
constexpr float kGridPositionSmall = 708.67f, kGridPositionLarge = 646.23f;
constexpr float kWheelSmall = -693.51f, kWheelLarge = -816.09f;

// Changes only the bytes a to z and leaves the rest alone, whatever the locale: "ab1" becomes
// "AB1".
std::string Upper(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return out;
}

// For " a-b " the first kept index is 1 and the last is 3, so 3 characters are taken: "a-b". Text
// of blanks alone returns early, because substr would throw when given npos as its start.
std::string Trim(std::string_view s) {
    const auto first = s.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return {};
    const auto last = s.find_last_not_of(" \t\r\n");
    return std::string(s.substr(first, last - first + 1));
}

bool AgainstHuman() { return GameManagerScript::Instance && GameManagerScript::Instance->IsOpponent; }

// Without a layout manager the match counts as still running.
bool MatchOver() { return OnlineUILayoutManager::Instance && OnlineUILayoutManager::Instance->GameIsFinish; }

void PlayEffect(const char* name) {
    if (AudioManagerScript::Instance) AudioManagerScript::Instance->PlayInGameEffects(name);
}

// 3 of 8 words give 0.375. A total of 0 gives an empty bar instead of a division by zero.
void Fill(const engine::Ref<ui::Image>& bar, int count, int total) {
    if (bar) bar->SetFillAmount(total > 0 ? static_cast<float>(count) / static_cast<float>(total) : 0.f);
}

void Show(const engine::Ref<ui::Image>& image, bool on) {
    if (image) image->gameObject()->SetActive(on);
}

bool Down(const crossword::Word& w) { return w.wordAlignment == "v" || w.wordAlignment == "V"; }

}  // namespace

void OnlineGridUIScript::Awake() {
    // A newer board replaces the older one. Instance is reassigned right after, and OnDestroy
    // clears it only if it still points to the object being destroyed, so the old board cannot
    // wipe out the new one.
    if (Instance && Instance.get() != this) engine::Destroy(Instance->gameObject());
    Instance = engine::Ref<OnlineGridUIScript>(this);
    if (TranslatorPopUp && !dictionaryTranslatorUI)
        dictionaryTranslatorUI = TranslatorPopUp->GetComponent<DictionaryTranslationPopUI>();
    if (TranslatorButton) {
        engine::Ref<OnlineGridUIScript> self(this);
        TranslatorButton->onClick().AddListener([self] {
            if (self) self->ShowTranslator();
        });
    }
    if (AudioManagerScript::Instance) AudioManagerScript::Instance->PlayOnlineInGameMusic();
    if (playerBar) PlayerBarPos = playerBar->position();
    if (Parent) maxHeight = Parent->transform()->rect().height;
    if (GameManagerScript::Instance) GameManagerScript::Instance->SaveDataLocally();
}

void OnlineGridUIScript::OnEnable() {
    // Removing first keeps a single subscription even if the handler is already registered.
    Grid_Button::OnFillLastLetter.Remove(this, &OnlineGridUIScript::RefreshProgress);
    Grid_Button::OnFillLastLetter.Add(this, &OnlineGridUIScript::RefreshProgress);
}

void OnlineGridUIScript::OnDisable() { Grid_Button::OnFillLastLetter.Remove(this, &OnlineGridUIScript::RefreshProgress); }

void OnlineGridUIScript::OnDestroy() {
    Grid_Button::OnFillLastLetter.Remove(this, &OnlineGridUIScript::RefreshProgress);
    ADManager::HideBanner();
    if (Instance.get() == this) Instance = nullptr;
}

// Starts a level for both kinds of opponent. The order matters: the counts are zeroed before the
// grid is drawn, because drawing already refreshes the word status, and the AI starts last,
// because it needs the finished rows and word list.
void OnlineGridUIScript::PlayOnlineLevel(int gridLength, int gridWidth, const std::string& gridChars,
                                         const std::string& GridWords) {
    // The level may come from the other device: one that cannot be shown starts nothing.
    if (auto why = match::MatchLevelError(gridLength, gridWidth, gridChars, GridWords); !why.empty()) {
        engine::Log::warning("match level ignored: " + why);
        return;
    }
    if (auto lines = GetComponent<ui::GridLayoutGroup>()) {
        lines->startCorner = ui::GridLayoutGroup::Corner::UpperLeft;
        lines->startAxis = ui::GridLayoutGroup::Axis::Horizontal;
        lines->constraint = ui::GridLayoutGroup::Constraint::FixedColumnCount;
        // One column, so each child of this layout is a whole row of the grid.
        lines->constraintCount = 1;
        lines->childAlignment = ui::TextAnchor::UpperLeft;
    }
    ADManager::RequestADS();
    if (GameBackGround) GameBackGround->PickRandomSprite();
    length = gridLength;
    width = gridWidth;
    Characters_Array = crossword::WheelLetters(Trim(gridChars));
    // Both players race on this level: its wheel sets the clock and the points, also for the player
    // who joined by an invitation and never chose a word length.
    // A rematch or a replay keeps the word length of the match played, whoever's level it was.
    if (auto gm = GameManagerScript::Instance)
        gm->OnlineLevelLettersCount = gm->OnlineLevelWheel = static_cast<int>(Characters_Array.size());
    if (Letter_Wheel) {
        Letter_Wheel->Letters = Characters_Array;
        Letter_Wheel->Remove_All();
    }
    auto entries = crossword::SplitPieces(Trim(GridWords), '-');
    // This total is the full length of both progress bars and the highest count accepted from the
    // opponent.
    numberOfWordsInTheGrid = static_cast<int>(entries.size());
    WordsInGrid.clear();
    gridWords = crossword::FillWordsList(entries);
    for (const auto& w : gridWords) WordsInGrid.push_back(w.word);
    SetupPlayersSprites();
    levelWords = WordsInGrid;
    if (dictionaryTranslatorUI)
        dictionaryTranslatorUI->IninilizeTheWordPanel(levelWords, static_cast<int>(gridChars.size()));
    solvedByPlayerCount = solvedByOpponentCount = solvedByOpponent = 0;
    if (TranslatorButton) TranslatorButton->transform()->SetLocalPosition({763, 0, 0});
    // The width goes first here: DrawTheGrid takes columns before rows, the reverse of this
    // method's own parameters.
    DrawTheGrid(width, length, gridWords);
    if (Letter_Wheel) Letter_Wheel->Generate_Circle();
    auto gm = GameManagerScript::Instance;
    if (gm && !gm->IsOpponent && AIObj) {
        AIObj->gameObject()->SetActive(true);
        AIObj->GetLevelSettings(numberOfWordsInTheGrid, static_cast<float>(gm->GetOnlineMissionTime()), WordsInGrid);
    }
}

// For each player exactly one of helmet and mask is shown: the mask with a picture, the helmet
// without one. The AI has its own sprite and so always gets the mask.
void OnlineGridUIScript::SetupPlayersSprites() {
    auto gm = GameManagerScript::Instance;
    const bool mine = gm && playerImg && gm->PlayerImageIsLoaded(playerImg.get());
    Show(playerHemlet, !mine);
    Show(playerMask, mine);
    if (!gm) return;
    if (!gm->IsOpponent) {
        Show(opponentHemlet, false);
        Show(opponentMask, true);
        if (opponentImg) opponentImg->SetSprite(gm->AISprite);
        return;
    }
    // The picture comes from the other device: one that does not decode leaves the helmet.
    const bool has_picture = ShowOpponentPicture(opponentImg.get());
    Show(opponentHemlet, !has_picture);
    Show(opponentMask, has_picture);
}

Grid_Button* OnlineGridUIScript::CellAt(int row, int column) const { return GridCellAt(Rows, row, column); }

// Returns one entry per letter, in spelling order, so an index into the word is also an index into
// the cells. "cat" at xAxis 2, yAxis 1 covers rows 1, 2, 3 of column 2 when it runs down, and
// columns 2, 3, 4 of row 1 when it runs across. Callers test each entry for null.
std::vector<Grid_Button*> OnlineGridUIScript::CellsOf(const Word& word) const {
    std::vector<Grid_Button*> cells;
    const bool down = Down(word);
    for (std::size_t i = 0; i < word.word.size(); ++i) {
        const int offset = static_cast<int>(i);
        cells.push_back(down ? CellAt(word.yAxis + offset, word.xAxis) : CellAt(word.yAxis, word.xAxis + offset));
    }
    return cells;
}

void OnlineGridUIScript::ClearGrid() {
    // Emptied before the tweens are killed: killing a flight runs FinishFlight, which then finds
    // no word in flight and draws nothing on the board being removed.
    words_in_flight_.clear();
    engine::Tweens::Kill(this);
    for (auto& row : Rows)
        if (row) {
            row->SetActive(false);
            // Detached first, so the old row no longer counts as a child when the new rows are
            // laid out, whenever the object itself goes away.
            row->transform()->SetParent(nullptr);
            engine::Destroy(row.get());
        }
    Rows.clear();
    Visible_Buttons.clear();
}

void OnlineGridUIScript::DrawTheGrid(int columns, int rows, const std::vector<Word>& words) {
    // Raised before ClearGrid kills the running flights, so their callbacks carry an older number
    // and are ignored.
    ++level_;
    level_completed_ = false;
    const GridLayout layout = ComputeGridLayout(rows, columns, true);
    // Grids of 7 rows or more use the large positions for both grid and wheel.
    const bool large = rows >= 7;
    cellWidth = rowHeight = size = layout.cell;
    rowPadding = layout.rowPadding;
    cellPadding = layout.cellPadding;
    fontSize = layout.fontSize;
    gridHeight = layout.gridHeight;
    gridPosition = large ? kGridPositionLarge : kGridPositionSmall;
    letterSpawner = large ? kWheelLarge : kWheelSmall;

    if (Line_Renderer) {
        auto p = Line_Renderer->transform()->position();
        // Parks the line far outside the visible area until it is needed.
        Line_Renderer->transform()->SetPosition({0, 10000, p.z});
    }
    // Two separate lists: the first shrinks as the player draws words, the second as the AI does.
    // Each side can therefore solve a word the other already has.
    wordsInTheGrid = words;
    AIWords = words;
    wordsDrawnBefore.clear();
    currentFontSizeForGrid = fontSize;
    if (GameManagerScript::Instance) GameManagerScript::Instance->CurrentFontSize = fontSize;
    transform()->SetSizeDelta({kRowWidth, gridHeight});
    // Wide grids are drawn smaller, inside the frame behind them, as on the crossword board.
    const float fit = GridFrame ? GridFitScale(layout, rows, columns, GridFrame->sizeDelta().x, GridFrame->sizeDelta().y) : 1;
    transform()->SetLocalScale({fit, fit, 1});
    if (Letter_Wheel) Letter_Wheel->transform()->SetLocalPosition({0, ScaleToCanvasHeight(letterSpawner, maxHeight), 0});
    gradeCount = 0;
    if (auto lines = GetComponent<ui::GridLayoutGroup>()) {
        lines->cellSize = {kRowWidth, rowHeight};
        lines->spacing = {rowPadding, rowPadding};
        lines->SetEnabled(true);
    }
    Fill(PlayerProgress, 0, 1);
    Fill(OpponentProgress, 0, 1);
    ClearGrid();
    if (OnlineUILayoutManager::Instance) OnlineUILayoutManager::Instance->ResetLayout();
    // The abilities are reset for every grid drawn, so a rematch starts with fresh uses.
    for (const auto& ability : {Hint, Rocket, Solar})
        if (ability) ability->ResetStatus();
    BuildRows();
    transform()->SetLocalPosition({0, ScaleToCanvasHeight(gridPosition, maxHeight), 0});
    if (!lettersForDrawingOnGrid.empty() && lettersForDrawingOnGrid[0])
        PlaceFlyingLetters(lettersForDrawingOnGrid[0]->transform()->parent(), *transform(), gridHeight);
    FreezeGridLayout(*gameObject(), Rows);
    // "Used" marks the letter cells and has to be set before they are collected. RecieveSolvedTile
    // also relies on it to tell letter cells from blanks. A cell where two words cross is simply
    // tagged twice.
    for (const auto& word : words)
        for (Grid_Button* cell : CellsOf(word))
            if (cell) cell->gameObject()->SetTag("Used");
    CollectWordCells(Rows, Visible_Buttons);
    auto grow = engine::Tweens::Sequence();
    // Joined tweens run together, so all cells grow from nothing to full size within the same
    // second.
    for (auto& cell : Visible_Buttons) {
        cell->transform()->SetLocalScale({0, 0, 0});
        grow.Join(engine::Tweens::Scale(cell->transform(), 1.0f, 1.0f));
    }
    // However the growth ends, every cell ends at full size.
    std::vector<engine::Ref<Grid_Button>> grown = Visible_Buttons;
    grow.SetTarget(this).OnKill([grown] {
        for (auto& cell : grown)
            if (cell) cell->transform()->SetLocalScale({1, 1, 1});
    });
    FillTheWord2();
}

void OnlineGridUIScript::BuildRows() {
    Rows = BuildGridRows(transform(), CellTemplate, length, width, cellWidth, cellPadding, fontSize);
}

// Ties each word to its cells; the rows must exist by now. If a word occurs twice, emplace keeps
// the cells of the first and WordOrder lists it once, while Words holds both.
void OnlineGridUIScript::FillTheWord2() {
    Words.clear();
    WordsWithTheirButtons.clear();
    WordOrder.clear();
    for (const auto& word : wordsInTheGrid) {
        auto list = PutWordLetters(CellsOf(word), word.word);
        Words.push_back(list);
        if (WordsWithTheirButtons.emplace(word.word, std::move(list)).second) WordOrder.push_back(word.word);
    }
    RefreshTheWordsStatus();
}

// Passes on the running total, not a step of one: to the other device against a human, otherwise
// to the AI.
void OnlineGridUIScript::ReportCount() {
    if (AgainstHuman()) {
        if (PhotonRoom::Instance) PhotonRoom::Instance->IncrementCountOfWords(solvedByPlayerCount);
    } else if (AIObj) {
        AIObj->GetSolvedByPlayer(solvedByPlayerCount);
    }
}

// Judges the word just spelled, in three ways. An open word of the level is counted and sent
// flying, one already drawn or in flight is shaken, and anything else is wrong. After the end of
// the match the wheel is only cleared.
void OnlineGridUIScript::FillTheWord() {
    auto wheel = Letter_Wheel ? Letter_Wheel : Letter_Spawner::Instance;
    if (MatchOver()) {
        if (wheel) wheel->Reset_Writed_Word();
        return;
    }
    auto drawn = [&](const std::string& w) {
        return std::any_of(wordsDrawnBefore.begin(), wordsDrawnBefore.end(), [&](const Word& d) { return d.word == w; });
    };
    // A word whose letters are still flying has been counted: spelled again, it is a repeat.
    const bool in_flight = std::find(words_in_flight_.begin(), words_in_flight_.end(), filledWord) != words_in_flight_.end();
    const bool in_level = std::any_of(wordsInTheGrid.begin(), wordsInTheGrid.end(),
                                      [&](const Word& w) { return w.word == filledWord; });
    if (in_level && !in_flight && !drawn(filledWord)) {
        gradeCount += 1;
        if (dictionaryTranslatorUI) dictionaryTranslatorUI->UpdateList(filledWord);
        AddWordToGrid(filledWord);
        if (wheel) wheel->Invoke_Hiding_Written_Word();
        // Counted when spelled, not when the letters land, so the opponent's side hears of it
        // before the 0.2 s flight is over.
        solvedByPlayerCount += 1;
        ReportCount();
    } else if (in_flight || drawn(filledWord)) {
        ShakeTheWord(filledWord);
        if (wheel) wheel->Hide_Written_Word();
    } else {
        if (wheel) wheel->Wrong_Word_Animation();
        PlayEffect("Wrong");
        // Only a wrong try of three letters or more breaks the streak; a two-letter slip leaves
        // gradeCount as it is.
        if (filledWord.size() > 2) gradeCount = 0;
    }
    CheckGrid();
}

void OnlineGridUIScript::ResetTheLettersPosition() {
    // Lines the letters up 60 units apart: the letter at index 3 starts at x = 180.
    for (std::size_t i = 0; i < lettersForDrawingOnGrid.size(); ++i)
        if (auto& letter = lettersForDrawingOnGrid[i]) letter->transform()->SetAnchoredPosition({60.f * static_cast<float>(i), 0});
}

void OnlineGridUIScript::ResetTheLettersStatus() {
    for (auto& letter : lettersForDrawingOnGrid)
        if (letter) letter->gameObject()->SetActive(false);
}

// Sends the word's letters from the wheel to their cells. The word is listed as in flight first,
// because FinishFlight draws only words it finds in that list.
void OnlineGridUIScript::AddWordToGrid(const std::string& word) {
    words_in_flight_.push_back(word);
    ResetTheLettersPosition();
    auto it = WordsWithTheirButtons.find(word);
    auto sequence = engine::Tweens::Sequence();
    if (it != WordsWithTheirButtons.end()) {
        const auto& cells = it->second;
        // Stops at the shortest of the three, so a word longer than the supply of flying letters
        // still flies with those there are.
        for (std::size_t i = 0; i < word.size() && i < cells.size() && i < lettersForDrawingOnGrid.size(); ++i) {
            auto& letter = lettersForDrawingOnGrid[i];
            if (!letter || !cells[i]) continue;
            letter->SetText(Upper(word.substr(i, 1)));
            letter->SetFontSize(GameManagerScript::Instance ? GameManagerScript::Instance->CurrentFontSize : fontSize);
            letter->gameObject()->SetActive(true);
            engine::Transform* cell = cells[i]->transform();
            engine::Transform* row = cell->parent();
            const float row_y = row ? row->anchoredPosition().y : 0;
            // A cell's x is relative to its row and the row's y is an offset from the top, so both
            // are converted. With gridHeight 900, a row at y = -200 and a cell at x = 50, the
            // letter flies to (150, 700). Joined moves land together.
            sequence.Join(engine::Tweens::LocalMove(letter->transform(),
                                                    {cell->anchoredPosition().x + 100, gridHeight - std::abs(row_y), 0}, 0.2f));
        }
    }
    // If no letter could fly, a pause of the same 0.2 s stands in, so the word is still finished
    // by the callback below.
    if (sequence.Duration() <= 0) sequence.AppendInterval(0.2f);
    // The word is drawn however the flight ends; a flight of an earlier level draws nothing.
    engine::Ref<OnlineGridUIScript> self(this);
    const int level = level_;
    sequence.SetTarget(this).OnKill([self, word, level] {
        if (self) self->FinishFlight(word, level);
    });
}

// Ends a flight at most once per listed word. The level number rejects flights from an earlier
// grid, even if the new one contains the same word.
void OnlineGridUIScript::FinishFlight(const std::string& word, int level) {
    if (level != level_) return;
    auto it = std::find(words_in_flight_.begin(), words_in_flight_.end(), word);
    if (it == words_in_flight_.end()) return;
    words_in_flight_.erase(it);
    auto cells = WordsWithTheirButtons.find(word);
    engine::Vector3 mid{};
    if (cells != WordsWithTheirButtons.end() && !cells->second.empty()) {
        // The middle cell gives the point passed to the solved-word animation: index 2 for both
        // four and five letters. Without such a cell the point stays at the zero vector.
        const auto& middle = cells->second[cells->second.size() / 2];
        if (middle) mid = middle->transform()->position();
    }
    DrawWordOnTheGrid(word, mid);
    ResetTheLettersStatus();
}

void OnlineGridUIScript::SendCellCode(Grid_Button& cell) {
    if (AgainstHuman() && PhotonRoom::Instance) PhotonRoom::Instance->SendTileCode(cell.GetCellCode());
}

void OnlineGridUIScript::DrawWordOnTheGrid(const std::string& word, engine::Vector3 mid) {
    auto entry = std::find_if(wordsInTheGrid.begin(), wordsInTheGrid.end(), [&](const Word& w) { return w.word == word; });
    if (entry == wordsInTheGrid.end()) return;  // drawn meanwhile
    // A copy, because the erase further down removes the entry the iterator points to.
    const Word record = *entry;
    auto cells = CellsOf(record);
    const float font = GameManagerScript::Instance ? GameManagerScript::Instance->CurrentFontSize : fontSize;
    for (std::size_t k = 0; k < cells.size(); ++k) {
        Grid_Button* cell = cells[k];
        if (!cell) continue;
        if (cell->txt) {
            cell->txt->SetText(Upper(record.word.substr(k, 1)));
            cell->txt->SetFontSize(font);
        }
        cell->SetButtonStateByPlayer();
        // The last argument is true for the final letter only, for example k = 4 in a word of
        // five.
        cell->AnimateSolvedWord(mid, PlayerBarPos, k + 1 == cells.size());
        auto bounce = engine::Tweens::Sequence();
        bounce.Append(engine::Tweens::Scale(cell->transform(), 1.2f, 0.1f));
        bounce.Append(engine::Tweens::Scale(cell->transform(), 1.0f, 0.1f));
        engine::Ref<Grid_Button> ref(cell);
        bounce.SetTarget(this).OnKill([ref] {
            if (ref) ref->transform()->SetLocalScale({1, 1, 1});
        });
        // From here on CheckGrid drops the cell from Visible_Buttons, so abilities no longer pick
        // it.
        cell->gameObject()->SetTag("Full");
        SendCellCode(*cell);
    }
    PlayEffect("Found");
    // The word moves from the open list to the drawn one, so spelling it again leads to the shake.
    // Both lists must be up to date before CheckGrid, which may end the match.
    wordsDrawnBefore.push_back(record);
    std::erase_if(wordsInTheGrid, [&](const Word& w) { return w.word == word; });
    PlayerStrickes();
    CheckGrid();
}

// Shakes a repeated word along its own direction: 20 units one way, 20 the other, then back, 0.4 s
// in all. A word still in flight is not in the drawn list yet and shakes sideways.
void OnlineGridUIScript::ShakeTheWord(const std::string& word) {
    auto it = WordsWithTheirButtons.find(word);
    if (it == WordsWithTheirButtons.end() || it->second.empty()) return;
    auto entry = std::find_if(wordsDrawnBefore.begin(), wordsDrawnBefore.end(), [&](const Word& w) { return w.word == word; });
    const bool down = entry != wordsDrawnBefore.end() ? Down(*entry) : false;
    PlayEffect("Existing");
    for (auto& cell : it->second) {
        if (!cell) continue;
        engine::Transform* t = cell->transform();
        const engine::Vector3 at = t->localPosition();
        const engine::Vector3 step = down ? engine::Vector3{0, 20, 0} : engine::Vector3{20, 0, 0};
        auto shake = engine::Tweens::Sequence();
        shake.Append(engine::Tweens::LocalMove(t, {at.x + step.x, at.y + step.y, at.z}, 0.1f));
        shake.Append(engine::Tweens::LocalMove(t, {at.x - step.x, at.y - step.y, at.z}, 0.2f));
        shake.Append(engine::Tweens::LocalMove(t, at, 0.1f));
        engine::Ref<engine::Transform> ref(t);
        // If the shake is cut short, the cell still returns to where it stood.
        shake.SetTarget(this).OnKill([ref, at] {
            if (ref) ref->SetLocalPosition(at);
        });
    }
}

void OnlineGridUIScript::PlayerStrickes() { ShowStreak(playerStreaks.get(), gradeCount); }

void OnlineGridUIScript::CheckGrid() {
    std::erase_if(Visible_Buttons, [](const auto& cell) { return !cell || cell->CompareTag("Full"); });
    // An empty list means completion only when rows exist; before a grid is built it would be
    // empty as well.
    if (!Visible_Buttons.empty() || level_completed_ || Rows.empty()) return;
    // The match ends once, whoever reveals the last cell.
    level_completed_ = true;
    In_Game_Effects::Level_Completed = true;
    if (!OnlineFinishPopups) return;
    OnlineFinishPopups->gameObject()->SetActive(true);
    OnlineFinishPopups->LevelCompleted();
}

// Credits words whose cells were all filled by abilities or by crossing words rather than spelled.
// A word must be still open, not yet drawn and not in flight, since FillTheWord has already
// counted those in flight.
void OnlineGridUIScript::RefreshTheWordsStatus() {
    for (const auto& word : WordOrder) {
        const auto& cells = WordsWithTheirButtons[word];
        const bool all_full = !cells.empty() && std::all_of(cells.begin(), cells.end(), [](const auto& c) {
            return c && c->CompareTag("Full");
        });
        if (!all_full) continue;
        const bool open = std::any_of(wordsInTheGrid.begin(), wordsInTheGrid.end(), [&](const Word& w) { return w.word == word; });
        const bool drawn = std::any_of(wordsDrawnBefore.begin(), wordsDrawnBefore.end(), [&](const Word& w) { return w.word == word; });
        const bool flying = std::find(words_in_flight_.begin(), words_in_flight_.end(), word) != words_in_flight_.end();
        if (!open || drawn || flying) continue;
        auto entry = std::find_if(wordsInTheGrid.begin(), wordsInTheGrid.end(), [&](const Word& w) { return w.word == word; });
        // This entry prevents a second credit on the next refresh, because the word itself stays
        // in wordsInTheGrid.
        wordsDrawnBefore.push_back(*entry);
        solvedByPlayerCount += 1;
        ReportCount();
        Fill(PlayerProgress, solvedByPlayerCount, numberOfWordsInTheGrid);
        if (dictionaryTranslatorUI) dictionaryTranslatorUI->UpdateList(word);
    }
}

// Runs on OnFillLastLetter, so a spelled word moves the bar on that event and not when it is
// counted. It sets the bar from the total, so extra calls do no harm.
void OnlineGridUIScript::RefreshProgress() { Fill(PlayerProgress, solvedByPlayerCount, numberOfWordsInTheGrid); }

// With 8 words in the grid, 0 to 8 are accepted and 9 is ignored. The stored value decides the
// result when time runs out, so a count outside the grid must not reach it.
void OnlineGridUIScript::SetOpponentProgress(int Amount) {
    if (Amount < 0 || Amount > numberOfWordsInTheGrid) {
        engine::Log::warning("match message \"SendCount\" ignored: " + std::to_string(Amount) + " of " +
                             std::to_string(numberOfWordsInTheGrid) + " words");
        return;
    }
    solvedByOpponent = Amount;
    Fill(OpponentProgress, Amount, numberOfWordsInTheGrid);
}

// Shows a cell the opponent solved. Nothing here tags it "Full" or takes it from Visible_Buttons,
// so the player still has to solve it.
void OnlineGridUIScript::RecieveSolvedTile(const std::string& code) {
    auto at = match::ReadCellCode(code, length, width);
    Grid_Button* cell = at ? CellAt(at->first, at->second) : nullptr;
    // Only a letter cell of this grid takes the opponent's look.
    if (!cell || (!cell->CompareTag("Used") && !cell->CompareTag("Full"))) {
        engine::Log::warning("match message \"RecieveTileCode\" ignored: \"" + code.substr(0, 32) +
                             "\" names no letter cell of the grid");
        return;
    }
    cell->SetButtonStateByOpponent();
}

void OnlineGridUIScript::AIIsFillingWord(const std::string& word) {
    auto entry = std::find_if(AIWords.begin(), AIWords.end(), [&](const Word& w) { return w.word == word; });
    if (entry == AIWords.end()) return;
    for (Grid_Button* cell : CellsOf(*entry))
        if (cell) cell->SetButtonStateByOpponent();
    // Each word is shown once for the AI; a second call with it finds no entry and returns.
    AIWords.erase(entry);
}

void OnlineGridUIScript::FinishGameAfterTimeIsUp() {
    if (!OnlineFinishPopups) return;
    OnlineFinishPopups->gameObject()->SetActive(true);
    // Compares words solved when the clock ends: 3 against 5 is "Defeat", 5 against 3 is "Win",
    // and equal counts are "Draw".
    const char* result = solvedByPlayerCount < solvedByOpponent   ? "Defeat"
                         : solvedByPlayerCount > solvedByOpponent ? "Win"
                                                                  : "Draw";
    OnlineFinishPopups->ShowSuitablePopup(result);
}

// Hides any result popup before showing the invitation. Its first child grows after a pause of
// 0.25 s, and the popup is tested again then because it may be gone by that time.
void OnlineGridUIScript::RecieveInviation(const std::string& ID) {
    if (OnlineFinishPopups) OnlineFinishPopups->HidePopup();
    if (!Invitation) return;
    Invitation->gameObject()->SetActive(true);
    Invitation->Show(ID);
    engine::Ref<engine::GameObject> popup(Invitation->gameObject());
    auto sequence = engine::Tweens::Sequence();
    sequence.AppendInterval(0.25f);
    sequence.AppendCallback([popup] {
        if (popup && popup->transform()->childCount() > 0)
            engine::Tweens::Scale(popup->transform()->GetChild(0), 1.0f, 0.2f).SetTarget(popup.get());
    });
    sequence.SetTarget(this);
}

void OnlineGridUIScript::RejectInviation() {
    if (PlayAgain) PlayAgain->ShowRejectInvitation();
}

void OnlineGridUIScript::ShowTranslator() {
    if (AudioManagerScript::Instance) AudioManagerScript::Instance->PlayClick();
    // The popup object is activated before its script is asked to show itself.
    if (TranslatorPopUp) TranslatorPopUp->SetActive(true);
    if (dictionaryTranslatorUI) dictionaryTranslatorUI->ShowPopUp();
}

}  // namespace quabon
