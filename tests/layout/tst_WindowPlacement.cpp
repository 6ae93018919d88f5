// SPDX-License-Identifier: MIT
// The centring rule: the main window on the screen, the About box over the
// main window.

#include "UnitTest.h"
#include "layout/CentringRule.h"

using namespace tarvel;
using namespace tarvel::test;

namespace {

// Area is left, top, width and height, not two corners: the row "over a window" starts at 605, 215
// and is 717 wide, so a 303 wide box lands at 605 + (717 - 303) / 2 = 812.
struct TCentringCase {
    const char* Name;
    TBounds Area;
    int Width;
    int Height;
    int Left;
    int Top;
    friend void PrintTo(const TCentringCase& row, std::ostream* os) { *os << row.Name; }
};

class CentringTest : public testing::TestWithParam<TCentringCase> {};

TEST_P(CentringTest, TopLeft) {
    const TCentringCase& row = GetParam();
    // Half the spare room is rounded towards minus infinity, also when the window is larger than
    // the area. With 706 - 709 = -3 the answer is -2, where plain integer division would give -1.
    const TPoint at = CentredOn(row.Area, row.Width, row.Height);
    EXPECT_EQ(at.X, row.Left);
    EXPECT_EQ(at.Y, row.Top);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(WindowPlacement, CentringTest, testing::Values(
    TCentringCase{"screen: larger", {0, 0, 1920, 1080}, 709, 650, 605, 215},
    TCentringCase{"screen: odd difference rounds down", {0, 0, 1024, 768}, 709, 651, 157, 58},
    TCentringCase{"screen: 640 x 480, negative, floor of the half", {0, 0, 640, 480}, 709, 650, -35, -85},
    TCentringCase{"screen: difference -3 gives -2", {0, 0, 706, 622}, 709, 625, -2, -2},
    TCentringCase{"screen: exact fit", {0, 0, 709, 625}, 709, 625, 0, 0},
    // The About box over the main window's outer rectangle, wherever it stands.
    TCentringCase{"over a window", {605, 215, 717, 671}, 303, 217, 812, 442},
    TCentringCase{"over a window partly off the screen, left and above", {-300, -40, 717, 671}, 303, 217, -93, 187},
    TCentringCase{"over a window, odd differences round down", {10, 20, 718, 672}, 303, 217, 217, 247},
    TCentringCase{"over a smaller window: floor of the negative half", {100, 100, 300, 200}, 303, 217, 98, 91}),
    TByRowName());
// clang-format on

// Centred on the whole screen, then kept inside the work area.
struct TKeptCase {
    // At is written out in each row, not taken from CentredOn, so these rows test the keeping
    // inside alone.
    const char* Name;
    TBounds Area;
    TPoint At;
    int Width;
    int Height;
    int Left;
    int Top;
    // GoogleTest finds this by argument lookup and prints the row's name on a failure, not the
    // struct's raw bytes.
    friend void PrintTo(const TKeptCase& row, std::ostream* os) { *os << row.Name; }
};

class KeptInsideTest : public testing::TestWithParam<TKeptCase> {};

TEST_P(KeptInsideTest, TopLeft) {
    const TKeptCase& row = GetParam();
    // Each axis is held between the area's near edge and the last position that still fits. On the
    // taskbar row the top may be at most 560 - 540 = 20, so 40 becomes 20. When the window is
    // larger than the area the two limits cross and the near edge wins: 900 x 700 in 800 x 560
    // goes to 0, 30, which keeps its top left corner in view.
    const TPoint at = KeptInside(row.Area, row.At, row.Width, row.Height);
    EXPECT_EQ(at.X, row.Left);
    EXPECT_EQ(at.Y, row.Top);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(WindowPlacement, KeptInsideTest, testing::Values(
    TKeptCase{"inside: stays centred on the screen", {0, 0, 1920, 1040}, {605, 215}, 717, 671, 605, 215},
    TKeptCase{"above the screen: moved down to it", {0, 0, 1024, 560}, {157, -6}, 717, 540, 157, 0},
    TKeptCase{"on the taskbar below the work area: lifted", {0, 0, 1024, 560}, {150, 40}, 600, 540, 150, 20},
    TKeptCase{"a taskbar on the left: moved right", {60, 0, 964, 600}, {20, 10}, 600, 500, 60, 10},
    TKeptCase{"right of the work area: moved left", {0, 0, 1024, 600}, {500, 10}, 600, 500, 424, 10},
    TKeptCase{"to the pixel", {0, 0, 600, 500}, {0, 0}, 600, 500, 0, 0},
    TKeptCase{"larger than the area: its top left", {0, 30, 800, 560}, {-50, -20}, 900, 700, 0, 30}),
    TByRowName());
// clang-format on

}  // namespace
