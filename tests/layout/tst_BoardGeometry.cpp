// SPDX-License-Identifier: MIT
// The board's hit test: which cell a point of the client area falls in; and
// the whole factor the board is drawn at on a dense screen.

#include "UnitTest.h"
#include "layout/BoardGeometry.h"

using namespace tarvel;
using namespace tarvel::test;

namespace {

struct THitCase {
    const char* Name;
    int X;
    int Y;
    int Cell;
    friend void PrintTo(const THitCase& row, std::ostream* os) { *os << row.Name; }
};

class HitTest : public testing::TestWithParam<THitCase> {};

TEST_P(HitTest, FindsTheCell) {
    EXPECT_EQ(CellAt(GetParam().X, GetParam().Y), GetParam().Cell);
}

// Each edge told from the layout's own facts (the margin, the picture's size,
// the gaps), not from CardRect, so that a rectangle laid out wrong is found.
constexpr int kLeft = kBoardMargin;
constexpr int kTop = kBoardMargin;
constexpr int kMiddleY = kTop + kCardHeight / 2;
constexpr int kMiddleX = kLeft + kCardWidth / 2;
constexpr int kColumn1 = kLeft + kCardWidth + kColumnGap;
constexpr int kRow1 = kTop + kCardHeight + kRowGap;

// clang-format off
INSTANTIATE_TEST_SUITE_P(BoardGeometry, HitTest, testing::Values(
    THitCase{"top left pixel of cell 0", kLeft, kTop, 0},
    THitCase{"margin left of cell 0", kLeft - 1, kMiddleY, kNoCell},
    THitCase{"margin above cell 0", kMiddleX, kTop - 1, kNoCell},
    THitCase{"one column past the picture still hits", kLeft + kCardWidth, kMiddleY, 0},
    THitCase{"first gap pixel after column 0", kLeft + kCardWidth + 1, kMiddleY, kNoCell},
    THitCase{"last gap pixel before column 1", kColumn1 - 1, kMiddleY, kNoCell},
    THitCase{"first pixel of column 1", kColumn1, kMiddleY, 1},
    THitCase{"one row past the picture still hits", kMiddleX, kTop + kCardHeight, 0},
    THitCase{"last gap pixel before row 1", kMiddleX, kRow1 - 1, kNoCell},
    THitCase{"first pixel of row 1", kMiddleX, kRow1, kColumnCount},
    THitCase{"bottom right corner of cell 53", kClientWidth - kBoardMargin, kClientHeight - kBoardMargin, 53},
    THitCase{"right margin", kClientWidth - kBoardMargin + 1, kMiddleY, kNoCell},
    THitCase{"bottom margin", kMiddleX, kClientHeight - kBoardMargin + 1, kNoCell},
    THitCase{"outside the client area", -5, kClientHeight + 275, kNoCell}),
    TByRowName());
// clang-format on

// Room: the work area less the window's frame and menu bar.
struct TScaleCase {
    const char* Name;
    int Density;
    int RoomWidth;
    int RoomHeight;
    int Scale;
    friend void PrintTo(const TScaleCase& row, std::ostream* os) { *os << row.Name; }
};

class BoardScaleTest : public testing::TestWithParam<TScaleCase> {};

TEST_P(BoardScaleTest, ThatFits) {
    const TScaleCase& row = GetParam();
    EXPECT_EQ(BoardScaleThatFits(row.Density, row.RoomWidth, row.RoomHeight), row.Scale);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(BoardGeometry, BoardScaleTest, testing::Values(
    TScaleCase{"96 dpi", 1, 1900, 1000, 1},
    TScaleCase{"192 dpi, 1920 x 1080: twice the height does not fit", 2, 1900, 1000, 1},
    TScaleCase{"192 dpi, 2560 x 1440: twice fits", 2, 2540, 1340, 2},
    TScaleCase{"twice, to the pixel", 2, 2 * kClientWidth, 2 * kClientHeight, 2},
    TScaleCase{"twice, one pixel short in width", 2, 2 * kClientWidth - 1, 2 * kClientHeight, 1},
    TScaleCase{"twice, one pixel short in height", 2, 2 * kClientWidth, 2 * kClientHeight - 1, 1},
    TScaleCase{"288 dpi, 2560 x 1440: twice, not three times", 3, 2540, 1340, 2},
    TScaleCase{"288 dpi, 3840 x 2160: three times", 3, 3820, 2040, 3},
    TScaleCase{"a screen smaller than the board: still whole", 2, 600, 500, 1},
    TScaleCase{"no density at all", 0, 1900, 1000, 1}),
    TByRowName());
// clang-format on

// On a screen too small for the board at one device pixel per board pixel:
// the largest fraction that fits, drawn smoothly.
struct TShrinkCase {
    const char* Name;
    int Density;
    int RoomWidth;
    int RoomHeight;
    TBoardScale Scale;
    int Width;  // the board's client area at that scale
    int Height;
    friend void PrintTo(const TShrinkCase& row, std::ostream* os) { *os << row.Name; }
};

class BoardShrinkTest : public testing::TestWithParam<TShrinkCase> {};

TEST_P(BoardShrinkTest, ThatFits) {
    const TShrinkCase& row = GetParam();
    const TBoardScale scale = BoardScaleOrShrinkThatFits(row.Density, row.RoomWidth, row.RoomHeight);
    EXPECT_EQ(scale.Numerator, row.Scale.Numerator);
    EXPECT_EQ(scale.Denominator, row.Scale.Denominator);
    EXPECT_EQ(scale.Scaled(kClientWidth), row.Width);
    EXPECT_EQ(scale.Scaled(kClientHeight), row.Height);
}

// The rooms are fixed screens, or the board's own size give or take a pixel;
// the board's size is the layout's, the bounds (a whole factor, ½) fixed.
constexpr int kW = kClientWidth;
constexpr int kH = kClientHeight;
// The room of a 1024 x 600 screen less a 40 px taskbar, Wine's frame and menu bar.
constexpr int kNetbookWidth = 1016;
constexpr int kNetbookHeight = 511;
// Half the board's height, rounded up: the least room still above ½.
constexpr int kHalfH = (kH + 1) / 2;

// clang-format off
INSTANTIATE_TEST_SUITE_P(BoardGeometry, BoardShrinkTest, testing::Values(
    TShrinkCase{"fits: the whole factor as before", 2, 2540, 1340, {2, 1}, 2 * kW, 2 * kH},
    TShrinkCase{"fits to the pixel: once", 1, kW, kH, {1, 1}, kW, kH},
    TShrinkCase{"1024 x 600: the height limits", 1, kNetbookWidth, kNetbookHeight, {kNetbookHeight, kH},
                kW * kNetbookHeight / kH, kNetbookHeight},
    TShrinkCase{"one pixel short in height", 1, kW, kH - 1, {kH - 1, kH}, kW * (kH - 1) / kH, kH - 1},
    TShrinkCase{"one pixel short in width", 1, kW - 1, kH, {kW - 1, kW}, kW - 1, kH * (kW - 1) / kW},
    TShrinkCase{"a narrow room: the width limits", 1, 600, 1000, {600, kW}, 600, kH * 600 / kW},
    TShrinkCase{"dense but small: a fraction all the same", 2, 1000, 560, {560, kH}, kW * 560 / kH, 560},
    TShrinkCase{"half, to the pixel", 1, kW, kHalfH, {kHalfH, kH}, kW * kHalfH / kH, kHalfH},
    TShrinkCase{"less than half: half, legible, larger than the room", 1, kW, kHalfH - 1, {1, 2}, kW / 2, kH / 2},
    TShrinkCase{"no room at all: half", 1, 0, -5, {1, 2}, kW / 2, kH / 2}),
    TByRowName());
// clang-format on

// The rooms above are what these rows say they are, whatever the layout.
static_assert(kW > 600 && kH * 600 / kW < 1000, "a narrow room: narrower than the board, tall enough");
static_assert(kNetbookWidth * kH > kNetbookHeight * kW && kNetbookHeight < kH && 2 * kNetbookHeight > kH,
              "1024 x 600: too low for the board, the height limits, above half");
static_assert(1000 * kH > 560 * kW && 560 < kH && kW * 560 / kH <= 1000,
              "dense but small: the height limits");
static_assert(2540 >= 2 * kW && 1340 >= 2 * kH, "2560 x 1440 holds the board twice");

// A point of the scaled board back in board pixels lands in the cell drawn
// under it: the first and last pixel of each edge cell, and the gutters.
struct TScaledHitCase {
    const char* Name;
    TBoardScale Scale;
    int X;  // in device pixels of the scaled board
    int Y;
    int Cell;
    friend void PrintTo(const TScaledHitCase& row, std::ostream* os) { *os << row.Name; }
};

class ScaledHitTest : public testing::TestWithParam<TScaledHitCase> {};

TEST_P(ScaledHitTest, FindsTheCell) {
    const TScaledHitCase& row = GetParam();
    EXPECT_EQ(CellAt(row.Scale.Unscaled(row.X), row.Scale.Unscaled(row.Y)), row.Cell);
}

// The 1024 x 600 screen's scale. The first device pixel that shows board
// pixel `b` is ceil(b * n / d): the one before it still shows b - 1.
constexpr TBoardScale kNetbook{kNetbookHeight, kH};
constexpr int FirstPixel(int board) {
    return (board * kNetbook.Numerator + kNetbook.Denominator - 1) / kNetbook.Denominator;
}
// Cell 53's hit rectangle ends at its picture's right and bottom edges,
// both held.
constexpr int kRightEnd = kBoardMargin + 8 * (kCardWidth + kColumnGap) + kCardWidth;
constexpr int kBottomEnd = kBoardMargin + 5 * (kCardHeight + kRowGap) + kCardHeight;

// clang-format off
INSTANTIATE_TEST_SUITE_P(BoardGeometry, ScaledHitTest, testing::Values(
    TScaledHitCase{"cell 0: margin before it", kNetbook, FirstPixel(kBoardMargin) - 1, 30, kNoCell},
    TScaledHitCase{"cell 0: first pixel", kNetbook, FirstPixel(kBoardMargin), FirstPixel(kBoardMargin), 0},
    TScaledHitCase{"cell 8: right edge", kNetbook, FirstPixel(kRightEnd + 1) - 1, 30, 8},
    TScaledHitCase{"cell 45: bottom left", kNetbook, FirstPixel(kBoardMargin), FirstPixel(kBottomEnd + 1) - 1, 45},
    TScaledHitCase{"cell 53: last pixel", kNetbook, FirstPixel(kRightEnd + 1) - 1, FirstPixel(kBottomEnd + 1) - 1,
                   53},
    TScaledHitCase{"past cell 53: the margin", kNetbook, FirstPixel(kRightEnd + 1), FirstPixel(kBottomEnd + 1),
                   kNoCell},
    TScaledHitCase{"left of the board", kNetbook, -1, 30, kNoCell},
    TScaledHitCase{"twice: cell 53's corner", {2, 1}, 2 * kRightEnd + 1, 2 * kBottomEnd + 1, 53},
    TScaledHitCase{"twice: one past it", {2, 1}, 2 * (kRightEnd + 1), 2 * kBottomEnd, kNoCell}),
    TByRowName());
// clang-format on

}  // namespace
