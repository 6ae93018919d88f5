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

// clang-format off
INSTANTIATE_TEST_SUITE_P(BoardGeometry, HitTest, testing::Values(
    THitCase{"top left pixel of cell 0", 7, 7, 0},
    THitCase{"margin left of cell 0", 6, 50, kNoCell},
    THitCase{"margin above cell 0", 50, 6, kNoCell},
    THitCase{"one column past the picture still hits", 78, 50, 0},
    THitCase{"last gutter pixel before column 1", 84, 50, kNoCell},
    THitCase{"first pixel of column 1", 85, 50, 1},
    THitCase{"one row past the picture still hits", 50, 103, 0},
    THitCase{"last gutter pixel before row 1", 50, 109, kNoCell},
    THitCase{"bottom right corner of cell 53", 8 * 78 + 78, 5 * 103 + 103, 53},
    THitCase{"right margin", 703, 50, kNoCell},
    THitCase{"outside the client area", -5, 900, kNoCell}),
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
    TScaleCase{"twice, to the pixel", 2, 2 * 709, 2 * 625, 2},
    TScaleCase{"twice, one pixel short in width", 2, 2 * 709 - 1, 2 * 625, 1},
    TScaleCase{"twice, one pixel short in height", 2, 2 * 709, 2 * 625 - 1, 1},
    TScaleCase{"288 dpi, 2560 x 1440: twice, not three times", 3, 2540, 1340, 2},
    TScaleCase{"288 dpi, 3840 x 2160: three times", 3, 3820, 2040, 3},
    TScaleCase{"a screen smaller than the board: still whole", 2, 600, 500, 1},
    TScaleCase{"no density at all", 0, 1900, 1000, 1}),
    TByRowName());
// clang-format on

}  // namespace
