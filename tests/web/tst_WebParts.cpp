// SPDX-License-Identifier: MIT
// The browser front-end's own decisions, without a page: which key is which,
// how large the board is shown, and the pixels the canvas receives.

#include "BoardFixtures.h"
#include "UnitTest.h"
#include "layout/BoardGeometry.h"
#include "layout/Colours.h"
#include "layout/SheetLayout.h"
#include "scene/BoardScene.h"
#include "web/BoardDisplay.h"
#include "web/BoardPixels.h"
#include "web/WebKeys.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <vector>

using namespace tarvel;
using namespace tarvel::test;
using namespace tarvel::web;

namespace {

// Checks three decisions of the browser front-end: the meaning of a key press, the size of the
// board on the page, and the pixels painted. The keys, menu shortcuts and sizes are tables of
// rows, each passed through one parameterised test that calls a single function and compares its
// result. The pixel tests instead make a tiny synthetic sheet, paint a board with it and read
// single pixels back.
struct TKeyCase {
    const char* Name;
    const char* Key;
    TKeyModifiers Modifiers;
    std::optional<TBoardKey> Expected;
    // GoogleTest finds this function by argument-dependent lookup and prints the row's name in
    // place of its raw bytes.
    friend void PrintTo(const TKeyCase& row, std::ostream* os) { *os << row.Name; }
};

class BoardKeyTest : public testing::TestWithParam<TKeyCase> {};

TEST_P(BoardKeyTest, IsTheDesktopsKey) {
    const TKeyCase& row = GetParam();
    EXPECT_EQ(BoardKeyFor(row.Key, row.Modifiers), row.Expected);
}

// The four flags are Ctrl, Alt, Shift and Meta, in the order the rows below rely on.
constexpr TKeyModifiers kPlain{false, false, false, false};

INSTANTIATE_TEST_SUITE_P(
    WebKeys, BoardKeyTest,
    testing::Values(
        TKeyCase{"left arrow", "ArrowLeft", kPlain, TBoardKey::Left},
        TKeyCase{"right arrow", "ArrowRight", kPlain, TBoardKey::Right},
        TKeyCase{"up arrow", "ArrowUp", kPlain, TBoardKey::Up},
        TKeyCase{"down arrow", "ArrowDown", kPlain, TBoardKey::Down},
        TKeyCase{"home", "Home", kPlain, TBoardKey::Home}, TKeyCase{"end", "End", kPlain, TBoardKey::End},
        TKeyCase{"space", " ", kPlain, TBoardKey::Activate},
        TKeyCase{"enter", "Enter", kPlain, TBoardKey::Activate},
        TKeyCase{"escape", "Escape", kPlain, TBoardKey::Cancel},
        TKeyCase{"shift arrow is no board key", "ArrowLeft", {false, false, true, false}, std::nullopt},
        TKeyCase{"ctrl home is no board key", "Home", {true, false, false, false}, std::nullopt},
        TKeyCase{"alt enter is no board key", "Enter", {false, true, false, false}, std::nullopt},
        TKeyCase{"a letter", "z", kPlain, std::nullopt},
        TKeyCase{"a name that only begins like one", "Arrow", kPlain, std::nullopt},
        TKeyCase{"an empty name", "", kPlain, std::nullopt}),
    TByRowName());

// Key is the text the press would write under the current layout, Code the physical key. Both are
// given because they can disagree, as they do under a Russian layout.
struct TShortcutCase {
    const char* Name;
    const char* Key;
    const char* Code;
    TKeyModifiers Modifiers;
    std::optional<TCommand> Expected;
    friend void PrintTo(const TShortcutCase& row, std::ostream* os) { *os << row.Name; }
};

class MenuShortcutTest : public testing::TestWithParam<TShortcutCase> {};

TEST_P(MenuShortcutTest, IsTheMenuTables) {
    const TShortcutCase& row = GetParam();
    EXPECT_EQ(MenuCommandFor(row.Key, row.Code, row.Modifiers), row.Expected);
}

constexpr TKeyModifiers kCtrl{true, false, false, false};

// For Ctrl+Z the physical key decides: "я" on KeyZ undoes, while "z" on KeyY does not. The
// modifiers must match exactly, so an added Shift gives no command.
INSTANTIATE_TEST_SUITE_P(
    WebKeys, MenuShortcutTest,
    testing::Values(
        TShortcutCase{"F2 deals", "F2", "F2", kPlain, TCommand::NewGame},
        TShortcutCase{"F1 the rules", "F1", "F1", kPlain, TCommand::Rules},
        TShortcutCase{"Ctrl Z undoes", "z", "KeyZ", kCtrl, TCommand::Undo},
        TShortcutCase{"Ctrl Z under a Russian layout", "я", "KeyZ", kCtrl, TCommand::Undo},
        TShortcutCase{"Z alone is nothing", "z", "KeyZ", kPlain, std::nullopt},
        TShortcutCase{"Ctrl Shift Z is nothing", "Z", "KeyZ", {true, false, true, false}, std::nullopt},
        TShortcutCase{"Ctrl of another key writing z", "z", "KeyY", kCtrl, std::nullopt},
        TShortcutCase{"Shift F2 is nothing", "F2", "F2", {false, false, true, false}, std::nullopt},
        TShortcutCase{"Meta Z is nothing", "z", "KeyZ", {false, false, false, true}, std::nullopt},
        TShortcutCase{"F12 is nothing", "F12", "F12", kPlain, std::nullopt}),
    TByRowName());

// Ratio is device pixels per CSS pixel, and the room is in CSS pixels. Scale is the whole number
// of device pixels per board pixel, or 0 when the board is shrunk smoothly to fit.
struct TDisplayCase {
    const char* Name;
    double Ratio;
    double RoomWidth;
    double RoomHeight;
    std::int32_t Scale;
    double Width;  // CSS pixels
    friend void PrintTo(const TDisplayCase& row, std::ostream* os) { *os << row.Name; }
};

class BoardDisplayTest : public testing::TestWithParam<TDisplayCase> {};

TEST_P(BoardDisplayTest, FollowsTheDesktopsRule) {
    const TDisplayCase& row = GetParam();
    const TBoardDisplay display = BoardDisplayFor(row.Ratio, row.RoomWidth, row.RoomHeight);
    EXPECT_EQ(display.Scale, row.Scale);
    EXPECT_NEAR(display.Width, row.Width, 1e-6);
    // The board keeps its shape whatever the scale.
    EXPECT_NEAR(display.Height * kClientWidth, display.Width * kClientHeight, 1e-6);
    // It fits the room, down to the smallest board the page shows.
    EXPECT_LE(display.Width, std::max(row.RoomWidth, kClientWidth / 2.0) + 1e-6);
}

// The rooms are fixed windows; the board's size is the layout's.
constexpr double kW = kClientWidth;
constexpr double kH = kClientHeight;
// Guards the phone row below: its expected width of 412 holds only while the board must shrink to
// fit but not to less than half.
static_assert(412 < kW && 2 * 412 > kW, "a phone 412 pixels wide: narrower than the board, wider than half");

// With a scale above 0 the expected width is kW * Scale / Ratio. At ratio 3 in a room of 500 by
// 420, scale 2 gives kW * 2 / 3. With scale 0 the tighter side of the room sets the size, but
// never below kW / 2.
INSTANTIATE_TEST_SUITE_P(
    BoardDisplay, BoardDisplayTest,
    testing::Values(TDisplayCase{"ordinary screen", 1.0, 1280, 900, 1, kW},
                    TDisplayCase{"double density with room", 2.0, 1280, 900, 2, kW},
                    TDisplayCase{"double density, room for one only", 2.0, 600, 500, 1, kW / 2},
                    TDisplayCase{"one and a half is drawn at one", 1.5, 1280, 900, 1, kW / 1.5},
                    TDisplayCase{"three where three fit", 3.0, 1000, 800, 3, kW},
                    TDisplayCase{"three, room for two", 3.0, 500, 420, 2, kW * 2 / 3.0},
                    TDisplayCase{"a phone: shrunk smoothly", 1.0, 412, 915, 0, 412},
                    TDisplayCase{"a short window: shrunk by its height", 1.0, 1280, 500, 0, kW * 500 / kH},
                    TDisplayCase{"nonsense ratio taken as 1", 0.0, 1280, 900, 1, kW},
                    TDisplayCase{"no room at all: half the board", 1.0, 0, 0, 0, kW / 2}),
    TByRowName());

// A sheet of the indexed layout: colour 1 red, 2 white; picture 0's top-left
// pixel red, the one beside it transparent; picture 1 (whose slot starts in
// the low half of a byte) red at its left end and transparent at its right
// end on its top row; everything else white.
std::vector<unsigned char> TestSheet() {
    // Each byte holds two pixels, the left one in its high half, so 0x22 is two pixels of colour
    // 2.
    std::vector<unsigned char> sheet(kIndexedSheetBytes, 0x22);
    const std::uint32_t colours[3] = {0, 0xffff0000, 0xffffffff};
    // Clears the fill from everything before the pixels, so that colours other than the three
    // copied next are zero. Colour 0 is the transparent one.
    std::memset(sheet.data(), 0, kIndexedPixelsOffset);
    std::memcpy(sheet.data(), colours, sizeof colours);
    sheet[kIndexedPixelsOffset] = 0x10;
    static_assert(kCardWidth % 2 == 1, "picture 1 starts in the middle of a byte");
    // Top rows of neighbouring pictures follow each other. If the width were 5, picture 1 would
    // start at pixel 5, the low half of byte 2, whose high half is the last pixel of picture 0.
    // That gives 2 for white, then 1 for red.
    sheet[kIndexedPixelsOffset + kCardWidth / 2] = 0x21;
    // The last pixel of picture 1's top row is number 2 * kCardWidth - 1, which is odd and so in a
    // low half. With a width of 5 it is pixel 9, in byte 4.
    sheet[kIndexedPixelsOffset + kCardWidth - 1] = 0x20;
    return sheet;
}

std::uint32_t PixelAt(const TBoardPixels& pixels, std::int32_t x, std::int32_t y) {
    const std::uint8_t* at = pixels.Data() + (static_cast<std::size_t>(y) * kClientWidth + x) * 4;
    // The buffer holds red, green, blue and alpha in that order, as a canvas takes them. They are
    // reassembled as 0xAARRGGBB to compare with the colour constants: bytes ff 00 00 ff become
    // 0xffff0000.
    return (std::uint32_t{at[3]} << 24) | (std::uint32_t{at[0]} << 16) | (std::uint32_t{at[1]} << 8) | at[2];
}

TEST(BoardPixels, PaintsTheTablePicturesTintAndFrame) {
    const std::vector<unsigned char> sheet = TestSheet();
    TBoardPixels pixels(sheet);
    TBoard cards{};
    cards[0] = Card(0, 0);  // picture 0, selected
    cards[1] = Card(0, 0);  // picture 0 again, not selected
    cards[3] = Card(0, 1);  // picture 1
    // Cell 0 is selected and cell 2 has the focus frame. Cells 0 and 1 show the same picture, so
    // only the selection can account for a difference between them.
    pixels.Paint(DescribeBoard(cards, 0, 2));
    const TRect first = CardRect(0);
    const TRect second = CardRect(1);
    EXPECT_EQ(PixelAt(pixels, 0, 0), kTableColour);
    EXPECT_EQ(PixelAt(pixels, first.Left, first.Top), SelectedPixel(0xffff0000));
    EXPECT_EQ(PixelAt(pixels, first.Left + 1, first.Top), kTableColour)
        << "transparent stays table, selected too";
    EXPECT_EQ(PixelAt(pixels, first.Left + 2, first.Top), SelectedPixel(0xffffffff));
    EXPECT_EQ(PixelAt(pixels, second.Left, second.Top), 0xffff0000U);
    EXPECT_EQ(PixelAt(pixels, second.Left + 1, second.Top), kTableColour);
    EXPECT_EQ(PixelAt(pixels, second.Left + kCardWidth - 1, second.Top + kCardHeight - 1), 0xffffffffU);
    const TRect odd = CardRect(3);
    EXPECT_EQ(PixelAt(pixels, odd.Left, odd.Top), 0xffff0000U) << "a picture starting in a byte's low half";
    EXPECT_EQ(PixelAt(pixels, odd.Left + 1, odd.Top), 0xffffffffU);
    EXPECT_EQ(PixelAt(pixels, odd.Right - 2, odd.Top), 0xffffffffU);
    EXPECT_EQ(PixelAt(pixels, odd.Right - 1, odd.Top), kTableColour) << "its last pixel, a byte's low half";
    // One row down the same column is white again, since only the top row was given a transparent
    // end.
    EXPECT_EQ(PixelAt(pixels, odd.Right - 1, odd.Top + 1), 0xffffffffU);
    const TRect frame = FocusFrameRect(2);
    EXPECT_EQ(PixelAt(pixels, frame.Left, frame.Top), kFocusFrameColour);
    EXPECT_EQ(PixelAt(pixels, frame.Right - 1, frame.Bottom - 1), kFocusFrameColour);
    // Right and Bottom are exclusive: the frame's last pixel is one less in each direction, and
    // this one is already outside.
    EXPECT_EQ(PixelAt(pixels, frame.Right, frame.Bottom), kTableColour);
}

TEST(BoardPixels, RefusesASheetOfTheWrongLength) {
    const std::vector<unsigned char> sheet(kIndexedSheetBytes - 1);
    // The braces matter: as a statement, TBoardPixels(sheet) would declare a new variable named
    // sheet instead of passing the short sheet to the constructor.
    EXPECT_THROW(TBoardPixels{sheet}, std::runtime_error);
}

}  // namespace
