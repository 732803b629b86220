#pragma once

namespace quabon {

// Sizes of a crossword for a number of rows and columns. Neighbouring cells and rows overlap (the
// paddings are negative) so the cell frames read as one board.
struct GridLayout {
    float base = 0;          // the cell size at which the rows exactly fill the grid height
    float cell = 0;          // cellWidth = rowHeight = size
    float rowPadding = 0;
    float cellPadding = 0;
    float fontSize = 0;      // letter size of a revealed cell
    float gridHeight = 0;
    float gridPosition = 0;  // board's vertical position on the reference height
    float letterSpawner = 0; // wheel's vertical position on the reference height
    bool widthFitted = false;
};

inline constexpr float kRowWidth = 1920;        // wpx
inline constexpr float kVPaddingRatio = 4.25f;  // vPaddingRatio
inline constexpr float kHPaddingRatio = 3.4f;   // hPaddingRatio
inline constexpr float kReferenceHeight = 3416;

GridLayout ComputeGridLayout(int rows, int columns, bool custom);

// A vertical position given on the reference height, on a canvas of `canvas_height`.
inline float ScaleToCanvasHeight(float reference_y, float canvas_height) {
    return canvas_height * reference_y / kReferenceHeight;
}

// The frame drawn behind a grid keeps this much of its edge free of cells, on every side: its
// picture draws its outline inside its rectangle, and the cells keep clear of the outline.
inline constexpr float kGridFrameMargin = 90;

// The scale at which the laid-out cells fit inside a frame of `frame_width` x `frame_height` (its
// margin kept), 1 when they fit as laid out. The layout's sizes stay those of the formula; wide
// grids are drawn smaller, not cut by the frame or the screen's edge.
float GridFitScale(const GridLayout& g, int rows, int columns, float frame_width, float frame_height);

// Scale of a bonus coin on a cell of that size.
float BonusCoinScale(float cell_size);

}  // namespace quabon
