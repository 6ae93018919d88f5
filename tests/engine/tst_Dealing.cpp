// SPDX-License-Identifier: MIT
// The generator, the shuffle, the ordered deck and the fixed gaps of a deal.

#include "BoardFixtures.h"
#include "DealPrinter.h"
#include "UnitTest.h"

#include <algorithm>
#include <vector>

using namespace tarvel;
using namespace tarvel::test;

namespace {

// Pins the raw generator apart from the shuffle: the remainders modulo 54 of the first four draws
// after seed 1, in order. If this fails together with SeedOneFirstDeal, look at the generator
// first; if only the deal fails, look at the steps after it.
TEST(Dealing, SeedOneFirstExchanges) {
    TRandomGenerator random;
    random.Seed(1);
    std::vector<int> cells;
    for (int i = 0; i < 4; ++i) {
        cells.push_back(random.Draw() % kCellCount);
    }
    EXPECT_EQ(cells, std::vector<int>({22, 20, 10, 46}));
}

// Seeds with all 32 bits set and checks that each of 100000 draws lies between 0 and 32767, the
// largest 15-bit value. ASSERT ends the test at the first bad draw, so a broken range gives one
// message and not thousands.
TEST(Dealing, DrawsStayInFifteenBits) {
    TRandomGenerator random;
    random.Seed(0xFFFFFFFFU);
    int highest = 0;
    for (int i = 0; i < 100000; ++i) {
        const int value = random.Draw();
        ASSERT_TRUE(value >= 0 && value <= 32767) << value;
        highest = std::max(highest, value);
    }
    // The range check alone would also pass for a generator that lost its top bit, since such
    // draws would stop at 16383.
    EXPECT_GT(highest, 32000);  // bit 14 is used, not dropped
}

// N is the number of cells offered to the shuffle and Count the number of exchanges asked for.
// GoogleTest finds PrintTo through the row's type and prints the name in place of the raw fields.
struct TNoExchangeCase {
    const char* Name;
    int N;
    int Count;
    friend void PrintTo(const TNoExchangeCase& row, std::ostream* os) { *os << row.Name; }
};

class ShuffleWithNoExchangesTest : public testing::TestWithParam<TNoExchangeCase> {};

// Two generators start from the same seed and only one goes through ShuffleCards. Equal next draws
// show that the shuffle consumed no number. The board alone could not show this, because an
// exchange of a cell with itself also leaves it unchanged.
TEST_P(ShuffleWithNoExchangesTest, DrawsNothing) {
    TBoard board{};
    LayOutOrderedDeck(board);
    const TBoard before = board;
    TRandomGenerator shuffled;
    TRandomGenerator untouched;
    shuffled.Seed(7);
    untouched.Seed(7);
    ShuffleCards(board.data(), GetParam().N, GetParam().Count, shuffled);
    EXPECT_EQ(board, before);
    EXPECT_EQ(shuffled.Draw(), untouched.Draw());
}

// The third row asks for 1000 exchanges but offers no cell to pick, so a check of the count alone
// would not cover it.
INSTANTIATE_TEST_SUITE_P(Dealing, ShuffleWithNoExchangesTest,
                         testing::Values(TNoExchangeCase{"count 0", 54, 0},
                                         TNoExchangeCase{"negative count", 54, -3},
                                         TNoExchangeCase{"no cells", 0, 1000}),
                         TByRowName());

// Cell c holds suit c / 12 and rank c % 12: cell 11 is 0.11, cell 12 starts the next suit as 1.0,
// and cell 47 is 3.11. The checks sit on these run borders, where a wrong divisor shows.
TEST(Dealing, OrderedDeckIsWon) {
    TBoard board{};
    LayOutOrderedDeck(board);
    EXPECT_EQ(board[0], Card(0, 0));
    EXPECT_EQ(board[11], Card(0, 11));
    EXPECT_EQ(board[12], Card(1, 0));
    EXPECT_EQ(board[47], Card(3, 11));
    // The 48 cards leave the last six cells, 48 to 53, as gaps.
    for (std::size_t cell = 48; cell < kCellCount; ++cell) {
        EXPECT_EQ(board[cell], TCard{}) << "cell " << cell;
    }
    EXPECT_TRUE(IsWonLayout(board));
}

TEST(Dealing, SeedOneFirstDeal) {
    TGameEngine engine;
    engine.Seed(1);
    ASSERT_EQ(engine.InitDeck(), TPlay::Dealt);
    EXPECT_EQ(FormatBoard(engine.Cards()), std::string(kSeedOneFirstDeal));
    EXPECT_FALSE(engine.CanUndo());
}

TEST(Dealing, DealsOfARunDiffer) {
    const std::string first = FormatBoard(DealFor({1, 1}));
    const std::string second = FormatBoard(DealFor({1, 2}));
    EXPECT_NE(first, second);
    // Asks again after another deal was made: the same arguments must give the same board, so no
    // generator state may carry over from one call to the next.
    EXPECT_EQ(FormatBoard(DealFor({1, 2})), second);  // a seed names its deals
}

// Each row: the board after a shuffle, the board after the fixed gaps.
struct TFixedGapsCase {
    const char* Name;
    // Both boards list the cells in reading order; the wider spaces only mark the rows of nine.
    const char* Shuffled;
    const char* Dealt;
    friend void PrintTo(const TFixedGapsCase& row, std::ostream* os) { *os << row.Name; }
};

class FixedGapsTest : public testing::TestWithParam<TFixedGapsCase> {};

// Repeats the two gap steps on a hand-written board. In the first row the gaps start at 2, 11 and
// 18: card 0.8 leaves cell 8 for 2, then card 1.5 leaves 17 for 11. In the third row 17 is the
// lowest gap, so 0.8 goes there first and the second step carries it on to 40.
TEST_P(FixedGapsTest, MoveTheirCards) {
    TBoard board = BoardFromText(GetParam().Shuffled);
    ForceGap(board, kFixedGapTop, kNoCell);
    // The third argument is a cell the card may not go to. In the first row cell 8 is empty by now
    // and lower than 11, so without it card 1.5 would fill the gap just made.
    ForceGap(board, kFixedGapSecond, kFixedGapTop);
    EXPECT_EQ(FormatBoard(board), FormatBoard(BoardFromText(GetParam().Dealt)));
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Dealing, FixedGapsTest, testing::Values(
    TFixedGapsCase{"card in 8 goes to the lowest gap, card in 17 to the next",
        "0.0 0.1 .   0.3 0.4 0.5 0.6 0.7 0.8  0.9 0.10 . 1.0 1.1 1.2 1.3 1.4 1.5  . 1.7 1.8 1.9 1.10 1.11 2.0 2.1 2.2  2.3 2.4 2.5 2.6 2.7 2.8 2.9 2.10 2.11  3.0 3.1 3.2 3.3 3.4 3.5 3.6 3.7 3.8  3.9 3.10 3.11 0.2 0.11 1.6 . . .",
        "0.0 0.1 0.8 0.3 0.4 0.5 0.6 0.7 .    0.9 0.10 1.5 1.0 1.1 1.2 1.3 1.4 .  . 1.7 1.8 1.9 1.10 1.11 2.0 2.1 2.2  2.3 2.4 2.5 2.6 2.7 2.8 2.9 2.10 2.11  3.0 3.1 3.2 3.3 3.4 3.5 3.6 3.7 3.8  3.9 3.10 3.11 0.2 0.11 1.6 . . ."},
    TFixedGapsCase{"gaps in 8 and 17 already: nothing moves",
        "0.0 0.1 .   0.3 0.4 0.5 0.6 0.7 .    0.9 0.10 0.8 1.0 1.1 1.2 1.3 1.4 .  1.5 1.7 1.8 1.9 1.10 1.11 2.0 2.1 2.2  2.3 2.4 2.5 2.6 2.7 2.8 2.9 2.10 2.11  3.0 3.1 3.2 3.3 3.4 3.5 3.6 3.7 3.8  3.9 3.10 3.11 0.2 0.11 1.6 . . .",
        "0.0 0.1 .   0.3 0.4 0.5 0.6 0.7 .    0.9 0.10 0.8 1.0 1.1 1.2 1.3 1.4 .  1.5 1.7 1.8 1.9 1.10 1.11 2.0 2.1 2.2  2.3 2.4 2.5 2.6 2.7 2.8 2.9 2.10 2.11  3.0 3.1 3.2 3.3 3.4 3.5 3.6 3.7 3.8  3.9 3.10 3.11 0.2 0.11 1.6 . . ."},
    TFixedGapsCase{"lowest gap is 17: the card passes through 17 to the next gap",
        "0.0 0.1 0.2 0.3 0.4 0.5 0.6 0.7 0.8  0.9 0.10 0.11 1.0 1.1 1.2 1.3 1.4 .  1.5 1.7 1.8 1.9 1.10 1.11 2.0 2.1 2.2  2.3 2.4 2.5 2.6 2.7 2.8 2.9 2.10 2.11  3.0 3.1 3.2 3.3 . 3.5 3.6 3.7 3.8  3.9 3.10 3.11 3.4 . 1.6 . . .",
        "0.0 0.1 0.2 0.3 0.4 0.5 0.6 0.7 .    0.9 0.10 0.11 1.0 1.1 1.2 1.3 1.4 .  1.5 1.7 1.8 1.9 1.10 1.11 2.0 2.1 2.2  2.3 2.4 2.5 2.6 2.7 2.8 2.9 2.10 2.11  3.0 3.1 3.2 3.3 0.8 3.5 3.6 3.7 3.8  3.9 3.10 3.11 3.4 . 1.6 . . ."},
    TFixedGapsCase{"gap in 8, card in 17 skips 8 for the lowest other gap",
        ".   0.1 0.2 0.3 0.4 0.5 0.6 0.7 .    0.9 0.10 0.11 1.0 1.1 1.2 1.3 1.4 0.8  1.5 1.7 1.8 1.9 1.10 1.11 2.0 2.1 2.2  2.3 2.4 2.5 2.6 2.7 2.8 2.9 2.10 2.11  3.0 3.1 3.2 3.3 3.4 3.5 3.6 3.7 3.8  3.9 3.10 3.11 0.0 . 1.6 . . .",
        "0.8 0.1 0.2 0.3 0.4 0.5 0.6 0.7 .    0.9 0.10 0.11 1.0 1.1 1.2 1.3 1.4 .    1.5 1.7 1.8 1.9 1.10 1.11 2.0 2.1 2.2  2.3 2.4 2.5 2.6 2.7 2.8 2.9 2.10 2.11  3.0 3.1 3.2 3.3 3.4 3.5 3.6 3.7 3.8  3.9 3.10 3.11 0.0 . 1.6 . . ."}),
    TByRowName());
// clang-format on

TEST(Dealing, NewGameClearsSelectionAndUndo) {
    TGameEngine engine;
    engine.Seed(3);
    engine.InitDeck();
    // Must be the engine's own board, not a copy: the loops below read it after the move, and the
    // last check reads the new deal through it.
    const TBoard& board = engine.Cards();
    // Find any allowed move and make it, with a source left selected after.
    bool moved = false;
    for (int gap = 0; gap < kCellCount && !moved; ++gap) {
        for (int from = 0; from < kCellCount && !moved; ++from) {
            // The two Empty tests come first so that MoveAllowed is asked only about a card and a
            // gap.
            if (board[gap].Empty && !board[from].Empty && MoveAllowed(board, from, gap)) {
                ASSERT_EQ(engine.Click(TMouseButton::Left, from), TPlay::Selected);
                ASSERT_EQ(engine.Click(TMouseButton::Left, gap), TPlay::Moved);
                moved = true;
            }
        }
    }
    // Without a real move, the undo checks after NewGame would pass with nothing to clear.
    ASSERT_TRUE(moved);
    ASSERT_TRUE(engine.CanUndo());
    // The move used up its selection, so the first card found is clicked to leave a new source
    // pending when the game is restarted.
    for (int cell = 0; cell < kCellCount; ++cell) {
        if (!board[cell].Empty) {
            ASSERT_EQ(engine.Click(TMouseButton::Left, cell), TPlay::Selected);
            break;
        }
    }
    ASSERT_NE(engine.SelFrom(), kNoCell);
    ASSERT_EQ(engine.NewGame(), TPlay::Dealt);
    EXPECT_FALSE(engine.CanUndo());
    EXPECT_EQ(engine.SelFrom(), kNoCell);
    EXPECT_EQ(engine.SelTo(), kNoCell);
    EXPECT_EQ(engine.UndoFrom(), kNoCell);
    EXPECT_EQ(engine.UndoTo(), kNoCell);
    EXPECT_TRUE(board[kFixedGapTop].Empty && board[kFixedGapSecond].Empty);
}

}  // namespace
