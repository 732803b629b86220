/*
 * Builds a board's rows and cells and prepares them for play. The steps depend on their order: the
 * rows are built, the layouts place them and are switched off, the caller tags the word cells, and
 * only then are the untagged cells hidden and the letters written. The functions keep no board of
 * their own; they work on the row list passed in and on each cell's tag.
 */
#include "crossword/grid_rows.h"

#include <algorithm>

#include "app/audio_manager_script.h"
#include "crossword/grid_button.h"
#include "crossword/grid_layout.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_system.h"

namespace quabon {

namespace {

void SetSquare(engine::Transform* t, float side) {
    if (t) t->SetSizeDelta({side, side});
}

}  // namespace

std::vector<engine::Ref<engine::GameObject>> BuildGridRows(engine::Transform* board, const std::string& cell_template,
                                                          int rows, int columns, float cell, float padding, float font) {
    std::vector<engine::Ref<engine::GameObject>> made;
    // If the template does not load, each cell becomes a plain object that is given a Grid_Button,
    // so the board still has its full count of cells.
    auto prefab = engine::Resources::Load<engine::Prefab>(cell_template);
    for (int y = 0; y < rows; ++y) {
        auto row = engine::GameObject::Create("Row " + std::to_string(y + 1));
        row->transform()->SetParent(board, false);
        auto line = row->AddComponent<ui::GridLayoutGroup>();
        // One fixed row keeps the cells side by side, so a cell's child index is its column, which
        // is what GridCellAt relies on.
        line->constraint = ui::GridLayoutGroup::Constraint::FixedRowCount;
        line->constraintCount = 1;
        line->childAlignment = ui::TextAnchor::MiddleCenter;
        line->cellSize = {cell, cell};
        line->spacing = {padding, padding};
        for (int x = 0; x < columns; ++x) {
            auto go = prefab ? engine::Instantiate(prefab, row->transform()) : engine::GameObject::Create("Button");
            if (!prefab) go->transform()->SetParent(row->transform(), false);
            // The names count from 1 and are read back by Grid_Button::GetCellCode, so changing
            // their form would break the cell codes.
            go->SetName("Cell " + std::to_string(x + 1));
            auto button = go->GetComponent<Grid_Button>();
            if (!button) button = go->AddComponent<Grid_Button>();
            if (button->txt) button->txt->SetFontSize(font);
            // The template's children are addressed by position, so their order matters. SetSquare
            // passes over a null child.
            SetSquare(go->transform()->GetChild(2), cell);
            SetSquare(go->transform()->GetChild(3), 0.95f * cell);
            SetSquare(go->transform()->GetChild(4), cell);
        }
        row->transform()->SetLocalScale({1, 1, 1});
        made.emplace_back(row);
    }
    return made;
}

Grid_Button* GridCellAt(const std::vector<engine::Ref<engine::GameObject>>& rows, int row, int column) {
    // The row is checked here, while the column goes straight to GetChild and a null from it is
    // passed on. Callers can therefore ask for positions off the board and must test the result.
    if (row < 0 || row >= static_cast<int>(rows.size()) || !rows[static_cast<std::size_t>(row)]) return nullptr;
    engine::Transform* cell = rows[static_cast<std::size_t>(row)]->transform()->GetChild(column);
    return cell ? cell->gameObject()->GetComponent<Grid_Button>().get() : nullptr;
}

void FreezeGridLayout(engine::GameObject& board, const std::vector<engine::Ref<engine::GameObject>>& rows) {
    auto* system = ui::UISystem::Current();
    if (!system) return;
    // The refresh has to come before the switching off, because a disabled layout would leave new
    // rows and cells unplaced.
    system->Refresh();
    if (auto lines = board.GetComponent<ui::GridLayoutGroup>()) lines->SetEnabled(false);
    for (auto& row : rows)
        if (auto line = row->GetComponent<ui::GridLayoutGroup>()) line->SetEnabled(false);
}

void HideEmptyCell(Grid_Button& cell) {
    for (auto& graphic : cell.gameObject()->GetComponentsInChildren<ui::Graphic>(true)) {
        // Only the alpha is cleared; the colour itself is kept.
        auto c = graphic->color();
        graphic->SetColor({c.r, c.g, c.b, 0});
    }
    if (cell.txt) cell.txt->SetText("");
    if (auto button = cell.GetComponent<ui::Button>()) button->SetInteractable(false);
    // Nothing under an empty cell ever shows; left out, it costs the frame nothing.
    for (int i = 0; i < cell.transform()->childCount(); ++i) cell.transform()->GetChild(i)->gameObject()->SetActive(false);
}

// Must run after the word cells are tagged, or they would be hidden as empty. The list is not
// cleared here, so the caller empties it before a new board.
void CollectWordCells(const std::vector<engine::Ref<engine::GameObject>>& rows,
                      std::vector<engine::Ref<Grid_Button>>& hidden) {
    for (const auto& row : rows)
        for (int x = 0; x < row->transform()->childCount(); ++x) {
            auto cell = row->transform()->GetChild(x)->gameObject()->GetComponent<Grid_Button>();
            if (!cell) continue;
            if (!cell->CompareTag("Used")) {
                HideEmptyCell(*cell);
                continue;
            }
            if (auto button = cell->GetComponent<ui::Button>()) button->SetTransition(ui::Selectable::Transition::None);
            hidden.push_back(cell);
        }
}

std::vector<engine::Ref<Grid_Button>> PutWordLetters(const std::vector<Grid_Button*>& cells, const std::string& word) {
    std::vector<engine::Ref<Grid_Button>> list;
    // Cells and letters are matched by index, so a null cell skips its own letter and the later
    // ones stay in place. The returned list is then shorter than the word.
    for (std::size_t i = 0; i < cells.size() && i < word.size(); ++i) {
        Grid_Button* cell = cells[i];
        if (!cell) continue;
        if (cell->txt) {
            const char c = word[i];
            cell->txt->SetText(std::string(1, (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c));
            // Size 0 keeps a hidden letter unseen although its text is set. A "Full" cell keeps
            // the size given when it was built, so progress must be restored before this runs.
            if (!cell->CompareTag("Full")) cell->txt->SetFontSize(0);
        }
        // A cell where two words cross is visited once for each and ends up listing both.
        cell->Included_Words.push_back(word);
        list.emplace_back(cell);
    }
    return list;
}

void PlaceFlyingLetters(engine::Transform* holder, const engine::Transform& board, float grid_height) {
    if (!holder) return;
    holder->SetAnchorMin(board.anchorMin());
    holder->SetAnchorMax(board.anchorMax());
    holder->SetPivot({0, 0});
    holder->SetSizeDelta({0, 0});
    const auto at = board.anchoredPosition();
    const auto pivot = board.pivot();
    const auto scale = board.localScale();
    // The holder copies the board's scale, so the offset below is scaled too. For a board at (0,
    // 0) with its pivot in the middle, scale 1 and height 1516, the holder lands at (-1060, -758).
    holder->SetLocalScale({scale.x, scale.y, 1});
    holder->SetAnchoredPosition(
        {at.x - scale.x * (pivot.x * kRowWidth + 100), at.y - scale.y * pivot.y * grid_height});
}

void ShowStreak(engine::Animator* banner, int gradeCount) {
    static const char* const kBanners[] = {"NiceStreak", "GreatStreak", "FabulousStreak", "OutstandingStreak",
                                           "PhenomenalStreak"};
    if (gradeCount < 2) {
        if (banner) banner->gameObject()->SetActive(false);
        return;
    }
    // Two words in a row give level 0 and six give level 4, the last banner; longer streaks stay
    // at 4, which keeps the index inside the table.
    const int level = std::min(gradeCount, 6) - 2;
    if (banner) {
        banner->gameObject()->SetActive(true);
        banner->SetBool(kBanners[level], true);
    }
    if (AudioManagerScript::Instance) AudioManagerScript::Instance->PlayStreak(level);
}

}  // namespace quabon
