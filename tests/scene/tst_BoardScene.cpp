// SPDX-License-Identifier: MIT
// What the board view is told to paint: each cell's picture, place and tint.

#include "BoardFixtures.h"
#include "UnitTest.h"
#include "layout/BoardGeometry.h"
#include "layout/Colours.h"
#include "layout/SheetLayout.h"
#include "scene/BoardScene.h"

#include <utility>

using namespace tarvel;
using namespace tarvel::test;

namespace {

struct TPictureCase {
    const char* Name;
    int Suit;
    int Rank;
    int Picture;
    friend void PrintTo(const TPictureCase& row, std::ostream* os) { *os << row.Name; }
};

class PictureOfACardTest : public testing::TestWithParam<TPictureCase> {};

TEST_P(PictureOfACardTest, IsItsPlaceInTheDeck) {
    const TPictureCase& row = GetParam();
    EXPECT_EQ(CardIndex(Card(row.Suit, row.Rank)), row.Picture);
    EXPECT_EQ(PictureOf(Card(row.Suit, row.Rank)), row.Picture);
}

INSTANTIATE_TEST_SUITE_P(BoardScene, PictureOfACardTest,
                         testing::Values(TPictureCase{"ace of clubs", 0, 0, 0},
                                         TPictureCase{"six of hearts", 2, 5, 29},
                                         TPictureCase{"queen of spades", 3, 11, 47}),
                         TByRowName());

TEST(BoardScene, GapHasTheGapPicture) {
    EXPECT_EQ(PictureOf(TCard{}), 48);
    EXPECT_EQ(kGapPicture, 48);
}

// A table of one cell each: a row name and the cell.
struct TCellCase {
    const char* Name;
    int Cell;
    friend void PrintTo(const TCellCase& row, std::ostream* os) { *os << row.Name; }
};

// Every cell in its place with its own picture, the table under all of
// them, and the tint on the selected cell alone.
class SceneFollowsTheBoardTest : public testing::TestWithParam<TCellCase> {};

TEST_P(SceneFollowsTheBoardTest, WithTheSelection) {
    const int selected = GetParam().Cell;
    TBoard board{};
    LayOutOrderedDeck(board);
    std::swap(board[5], board[50]);
    const TBoardScene scene = DescribeBoard(board, selected);

    EXPECT_EQ(scene.TableColour, kTableColour);
    for (int cell = 0; cell < kCellCount; ++cell) {
        SCOPED_TRACE("cell " + std::to_string(cell));
        const TCellPicture& drawn = scene.Cells[static_cast<std::size_t>(cell)];
        // As the player sees it: rows of cards a gap apart, the whole board a
        // margin inside the client area; told from those facts, not CardRect.
        EXPECT_EQ(drawn.Rect.Left, kBoardMargin + (cell % kColumnCount) * (kCardWidth + kColumnGap));
        EXPECT_EQ(drawn.Rect.Top, kBoardMargin + (cell / kColumnCount) * (kCardHeight + kRowGap));
        EXPECT_EQ(drawn.Picture, PictureOf(board[static_cast<std::size_t>(cell)]));
        EXPECT_EQ(drawn.Selected, cell == selected);
    }
    EXPECT_EQ(scene.Cells[5].Picture, kGapPicture);
    EXPECT_EQ(scene.Cells[50].Picture, 5);
    // The corners: the first picture a margin in from the top left, the last
    // one's far edge a margin in from the bottom right.
    EXPECT_EQ(scene.Cells[0].Rect.Left, kBoardMargin);
    EXPECT_EQ(scene.Cells[0].Rect.Top, kBoardMargin);
    EXPECT_EQ(scene.Cells[kCellCount - 1].Rect.Left + kCardWidth, kClientWidth - kBoardMargin);
    EXPECT_EQ(scene.Cells[kCellCount - 1].Rect.Top + kCardHeight, kClientHeight - kBoardMargin);
}

INSTANTIATE_TEST_SUITE_P(BoardScene, SceneFollowsTheBoardTest,
                         testing::Values(TCellCase{"nothing selected", kNoCell}, TCellCase{"first cell", 0},
                                         TCellCase{"last cell", kCellCount - 1}),
                         TByRowName());

// Three pixels wide, one pixel clear of the picture all round, in the
// client area, over no picture; the cells are drawn as without a frame.
class FocusFrameTest : public testing::TestWithParam<TCellCase> {};

TEST_P(FocusFrameTest, SurroundsItsCell) {
    const int cell = GetParam().Cell;
    TBoard board{};
    LayOutOrderedDeck(board);
    const TBoardScene scene = DescribeBoard(board, 3, cell);
    ASSERT_TRUE(scene.Frame.Shown);
    EXPECT_EQ(scene.Frame.Colour, kFocusFrameColour);
    EXPECT_EQ(scene.Cells[3].Selected, true);
    EXPECT_EQ(scene.Cells[static_cast<std::size_t>(cell)].Picture,
              PictureOf(board[static_cast<std::size_t>(cell)]));

    const TRect card = CardRect(cell);
    const auto framed = [&](int x, int y) {
        int bars = 0;
        for (const TRect& bar : scene.Frame.Bars) {
            bars += x >= bar.Left && x < bar.Right && y >= bar.Top && y < bar.Bottom ? 1 : 0;
        }
        return bars;
    };
    // Across the middle of each side: clear pixel, three of frame, table.
    const int midX = card.Left + kCardWidth / 2;
    const int midY = card.Top + kCardHeight / 2;
    for (int d = 0; d < 5; ++d) {
        SCOPED_TRACE("distance " + std::to_string(d));
        const int expected = d >= 1 && d <= 3 ? 1 : 0;
        ASSERT_EQ(framed(card.Left - 1 - d, midY), expected);
        ASSERT_EQ(framed(card.Left + kCardWidth + d, midY), expected);
        ASSERT_EQ(framed(midX, card.Top - 1 - d), expected);
        ASSERT_EQ(framed(midX, card.Top + kCardHeight + d), expected);
    }
    // Every pixel of the outer ring is covered once; nothing lies on a picture.
    const TRect outer = FocusFrameRect(cell);
    ASSERT_TRUE(outer.Left >= 0 && outer.Top >= 0 && outer.Right <= kClientWidth &&
                outer.Bottom <= kClientHeight);
    for (int x = outer.Left; x < outer.Right; ++x) {
        ASSERT_EQ(framed(x, outer.Top), 1) << "x " << x;
        ASSERT_EQ(framed(x, outer.Bottom - 1), 1) << "x " << x;
    }
    for (const TCellPicture& picture : scene.Cells) {
        for (const TRect& bar : scene.Frame.Bars) {
            const bool apart = bar.Right <= picture.Rect.Left || bar.Left >= picture.Rect.Left + kCardWidth ||
                               bar.Bottom <= picture.Rect.Top || bar.Top >= picture.Rect.Top + kCardHeight;
            ASSERT_TRUE(apart);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(BoardScene, FocusFrameTest,
                         testing::Values(TCellCase{"top left corner", 0},
                                         TCellCase{"end of the first row", kColumnCount - 1},
                                         TCellCase{"inside the board", 22},
                                         TCellCase{"bottom right corner", kCellCount - 1}),
                         TByRowName());

TEST(BoardScene, NoFrameWithoutAFocusCell) {
    TBoard board{};
    LayOutOrderedDeck(board);
    EXPECT_FALSE(DescribeBoard(board, kNoCell).Frame.Shown);
    EXPECT_FALSE(DescribeBoard(board, 4, kNoCell).Frame.Shown);
}

}  // namespace
