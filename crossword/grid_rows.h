#pragma once

#include <string>
#include <vector>

#include "engine/core.h"

namespace quabon {

class Grid_Button;

// The parts of laying out a board that the crossword board and the match board share.

// "Row n" objects under the board, each a one-row layout of `columns` cells made from the cell
// template, named "Cell n", their letter at `font` and their frames sized to `cell`.
std::vector<engine::Ref<engine::GameObject>> BuildGridRows(engine::Transform* board, const std::string& cell_template,
                                                          int rows, int columns, float cell, float padding, float font);
// The cell at row and column (from 0), or null.
Grid_Button* GridCellAt(const std::vector<engine::Ref<engine::GameObject>>& rows, int row, int column);
// The board's layouts place its rows and cells once; then they stand aside, so that shakes and
// flights are not undone.
void FreezeGridLayout(engine::GameObject& board, const std::vector<engine::Ref<engine::GameObject>>& rows);
// A cell no word covers: transparent, empty and inert, its children left out of the frame.
void HideEmptyCell(Grid_Button& cell);
// After the word cells are tagged "Used": each of them loses its button's transition and joins
// `hidden` (appended: the list object is shared with the solar ray); every other cell is hidden.
void CollectWordCells(const std::vector<engine::Ref<engine::GameObject>>& rows,
                      std::vector<engine::Ref<Grid_Button>>& hidden);
// A word's letters into its cells in reading order (shown only on revealed cells), the word added
// to each cell's list; the cells found.
std::vector<engine::Ref<Grid_Button>> PutWordLetters(const std::vector<Grid_Button*>& cells, const std::string& word);
// The flying letters' holder, 100 left of the board's lower-left corner and scaled as the board is:
// there a flight's target (cell x + 100, grid height - |row y|) is the cell's centre.
void PlaceFlyingLetters(engine::Transform* holder, const engine::Transform& board, float grid_height);
// The streak banner and sound after a drawn word, by the number of words found in a row.
void ShowStreak(engine::Animator* banner, int gradeCount);

}  // namespace quabon
