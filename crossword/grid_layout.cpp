/*
 * Works out a board's measures from its row and column counts alone, keeping no state. The height
 * sets the cell size first, and the width overrides it when a row would be too long. The fit scale
 * is a separate later step that shrinks the drawn board without changing these measures.
 */
#include "crossword/grid_layout.h"

#include <algorithm>

namespace quabon {

GridLayout ComputeGridLayout(int rows, int columns, bool custom) {
    const bool tall = rows >= 7;
    const float h0 = tall ? 1640.f : 1516.f;
    const float font_divisor = tall ? 2.0f : 2.3f;

    GridLayout g;
    g.gridPosition = tall ? 646.23f : 708.67f;
    g.letterSpawner = tall ? -916.09f : -793.51f;
    // Rows overlap by cell / 4.25, so n rows stand cell * (3.25n + 1) / 4.25 high; this solves
    // that for the cell.
    g.base = h0 * kVPaddingRatio / (3.25f * static_cast<float>(rows) + 1);
    g.cell = g.base * (custom ? 0.92f : 0.97f);
    g.rowPadding = -g.cell / kVPaddingRatio;
    g.cellPadding = -g.cell / kHPaddingRatio;
    // With 5 rows and 10 columns the cell of about 362 makes a row near 2664 wide, so it drops to
    // 6528 / 25 = 261.12, whose row is exactly 1920.
    if ((g.cell + g.cellPadding) * static_cast<float>(columns) - g.cellPadding > kRowWidth) {
        // Wide grids: the cell at which a row is exactly one row width.
        g.cell = kRowWidth * kHPaddingRatio / (2.4f * static_cast<float>(columns) + 1);
        g.rowPadding = -g.cell / kVPaddingRatio;
        g.cellPadding = -g.cell / kHPaddingRatio;
        g.widthFitted = true;
    }
    g.fontSize = g.cell / font_divisor;
    g.gridHeight = custom ? h0 - 0.1f * g.base * static_cast<float>(rows) : h0;
    return g;
}

float GridFitScale(const GridLayout& g, int rows, int columns, float frame_width, float frame_height) {
    const float row_span = (g.cell + g.cellPadding) * static_cast<float>(columns) - g.cellPadding;
    const float column_span = (g.cell + g.rowPadding) * static_cast<float>(rows) - g.rowPadding;
    const float room_x = frame_width - 2 * kGridFrameMargin, room_y = frame_height - 2 * kGridFrameMargin;
    // Starting from 1 and taking minimums means a board is only ever shrunk, by whichever side is
    // tighter.
    float scale = 1;
    if (row_span > room_x) scale = std::min(scale, room_x / row_span);
    if (column_span > room_y) scale = std::min(scale, room_y / column_span);
    return scale;
}

float BonusCoinScale(float s) {
    // The upper bounds are inclusive: 281 gives 0.75 and 508 gives 0.6. Sizes outside both ranges,
    // small or large, share 0.66.
    if (s > 281 && s <= 508) return 0.6f;
    if (s > 175 && s <= 281) return 0.75f;
    return 0.66f;
}

}  // namespace quabon
