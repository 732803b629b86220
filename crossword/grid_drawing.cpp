// Laying out a level's rows and cells.
#include <algorithm>
#include <limits>

#include "app/game_manager_script.h"
#include "crossword/grid_button.h"
#include "crossword/grid_rows.h"
#include "crossword/grid_ui_script.h"
#include "crossword/letter_spawner.h"
#include "crossword/in_game_effects.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/ui_system.h"
#include "services/house_ad_platform.h"

namespace quabon {

namespace {

std::string Upper(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return out;
}

}  // namespace

Grid_Button* GridUIScript::CellAt(int row, int column) const { return GridCellAt(Rows, row, column); }

std::vector<Grid_Button*> GridUIScript::CellsOf(const Word& word) const {
    std::vector<Grid_Button*> cells;
    const bool down = word.wordAlignment == "v" || word.wordAlignment == "V";
    for (std::size_t i = 0; i < word.word.size(); ++i) {
        // In 64 bits: a position near the int limit must come out as no cell, never wrap onto one.
        const long long offset = static_cast<long long>(i);
        const long long row = word.yAxis + (down ? offset : 0);
        const long long column = word.xAxis + (down ? 0 : offset);
        const bool fits = row <= std::numeric_limits<int>::max() && column <= std::numeric_limits<int>::max();
        cells.push_back(fits ? CellAt(static_cast<int>(row), static_cast<int>(column)) : nullptr);
    }
    return cells;
}

void GridUIScript::ClearGrid() {
    // The old level's flights, pulses and scale-in end here, before their cells go: they belong to
    // a level that is no longer played.
    scaling_in_ = false;
    words_in_flight_.clear();
    engine::Tweens::Kill(this);
    // Old rows leave the board at once, so the layout and the row lookups see only the new ones.
    for (auto& row : Rows)
        if (row) {
            row->SetActive(false);
            row->transform()->SetParent(nullptr);
            engine::Destroy(row.get());
        }
    Rows.clear();
    Visible_Buttons.clear();
    letters_.clear();
}

void GridUIScript::DrawTheGrid(int lvlID, int columns, int rows, const std::vector<Word>& words, const Word& Bonus,
                               bool custom) {
    ResetTheState();
    ControlAbilitiesTexts();

    const GridLayout layout = ComputeGridLayout(rows, columns, custom);
    rowPadding = layout.rowPadding;
    cellPadding = layout.cellPadding;
    fontSize = layout.fontSize;
    cellWidth = rowHeight = size = layout.cell;
    gridHeight = layout.gridHeight;

    if (Line_Renderer) {
        auto p = Line_Renderer->transform()->position();
        Line_Renderer->transform()->SetPosition({p.x, 10000, p.z});
    }
    if (Meteor_Shower) Meteor_Shower->ResetAnimators();

    wordsInTheGrid = words;
    wordsDrawnBefore.clear();
    words_in_flight_.clear();
    level_completed_ = false;
    currentFontSizeForGrid = fontSize;
    if (GameManagerScript::Instance) GameManagerScript::Instance->CurrentFontSize = fontSize;

    engine::Transform* board = transform();
    board->SetSizeDelta({kRowWidth, gridHeight});
    const float fit = GridFrame ? GridFitScale(layout, rows, columns, GridFrame->sizeDelta().x, GridFrame->sizeDelta().y) : 1;
    board->SetLocalScale({fit, fit, 1});
    if (Letter_Wheel) {
        auto p = Letter_Wheel->transform()->anchoredPosition();
        // The disc stays above the bottom banner, however low the layout would place it.
        const float lowest = -maxHeight / 2 + services::kBannerHeight + Letter_Wheel->transform()->sizeDelta().y / 2;
        Letter_Wheel->transform()->SetAnchoredPosition({p.x, std::max(ScaleToCanvasHeight(layout.letterSpawner, maxHeight), lowest)});
    }
    gradeCount = 0;
    if (auto lines = GetComponent<ui::GridLayoutGroup>()) {
        lines->cellSize = {kRowWidth, rowHeight};
        lines->spacing = {0, rowPadding};
        lines->SetEnabled(true);
    }

    ClearGrid();
    BuildRows();
    auto p = board->anchoredPosition();
    board->SetAnchoredPosition({p.x, ScaleToCanvasHeight(layout.gridPosition, maxHeight)});
    if (!lettersForDrawingOnGrid.empty() && lettersForDrawingOnGrid[0])
        PlaceFlyingLetters(lettersForDrawingOnGrid[0]->transform()->parent(), *board, gridHeight);

    FreezeLayout();
    TagWordCells(words);
    CollectWordCells(Rows, Visible_Buttons);

    auto gm = GameManagerScript::Instance;
    if (!gm || gm->Mode() != GameMode::CustomBuilt) GetTheSavedSquares(lvlID);
    // Every cell back from the saved progress: the game stopped between the last word and the
    // popup whose save pays the win. The level ends now; no word is left to end it later.
    const bool won_before = !wordsInTheGrid.empty() && !HiddenCellLeft();
    StartScaleIn(lvlID);
    PlaceBonusCoins(Bonus);
    FillTheWord2();
    if (won_before) CompleteLevel();
}

void GridUIScript::BuildRows() {
    for (auto& row : BuildGridRows(transform(), CellTemplate, length, width, cellWidth, cellPadding, fontSize))
        Rows.push_back(row);
}

void GridUIScript::FreezeLayout() { FreezeGridLayout(*gameObject(), Rows); }

void GridUIScript::TagWordCells(const std::vector<Word>& words) {
    for (const auto& word : words) {
        auto cells = CellsOf(word);
        const bool down = word.wordAlignment == "v" || word.wordAlignment == "V";
        for (std::size_t i = 0; i < cells.size(); ++i) {
            if (!cells[i]) continue;  // outside the grid: such data is refused by the level checks
            cells[i]->gameObject()->SetTag("Used");
            int offset = static_cast<int>(i);
            auto key = down ? std::pair{word.yAxis + offset, word.xAxis} : std::pair{word.yAxis, word.xAxis + offset};
            letters_.emplace(key, Upper(word.word.substr(i, 1))[0]);
        }
    }
}

void GridUIScript::StartScaleIn(int lvlID) {
    scaling_in_ = false;
    if (Visible_Buttons.empty()) return;
    scaling_in_ = true;
    scale_in_level_ = lvlID;
    for (auto& cell : Visible_Buttons) cell->transform()->SetLocalScale({0, 0, 0});
    if (Meteor_Shower) Meteor_Shower->transform()->SetAsLastSibling();
    auto sequence = engine::Tweens::Sequence();
    for (auto& cell : Visible_Buttons) sequence.Join(engine::Tweens::Scale(cell->transform(), 1.0f, 1.0f));
    // However the scale-in ends (completed, or stopped by another component), the cells end at full
    // size and the shower still starts.
    engine::Ref<GridUIScript> self(this);
    sequence.SetTarget(this).OnKill([self] {
        if (self) self->FinishScaleIn();
    });
}

void GridUIScript::FinishScaleIn() {
    if (!scaling_in_) return;
    scaling_in_ = false;
    for (auto& cell : Visible_Buttons)
        if (cell) cell->transform()->SetLocalScale({1, 1, 1});
    if (Meteor_Shower) Meteor_Shower->Start_Metetor_Shower(scale_in_level_);
}

void GridUIScript::PlaceBonusCoins(const Word& bonus) {
    if (bonus.word.empty()) return;
    const float scale = BonusCoinScale(cellWidth);
    for (Grid_Button* cell : CellsOf(bonus))
        if (cell) cell->ShowTheBonus(CoinPanel.get(), CoinsInCoinsBar.get(), scale);
}

void GridUIScript::FillTheWord2() {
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

}  // namespace quabon
