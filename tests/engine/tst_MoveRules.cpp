// SPDX-License-Identifier: MIT
// The neighbour rules on the ring and the win test.

#include "BoardFixtures.h"
#include "UnitTest.h"

#include <utility>

using namespace tarvel;
using namespace tarvel::test;

namespace {

// One card to put on an otherwise empty board: Cell is 0 to 53, Suit 0 to 3, Rank 0 to 11.
struct TPlaced {
    int Cell;
    int Suit;
    int Rank;
};

// Starts from 54 gaps and sets just the listed cards, which is enough for rules that look at a
// gap's neighbours. The deck is not checked for completeness, and a cell listed twice keeps its
// last card.
TBoard BoardOf(std::initializer_list<TPlaced> cards) {
    TBoard board{};
    for (const TPlaced& placed : cards) {
        board[static_cast<std::size_t>(placed.Cell)] = Card(placed.Suit, placed.Rank);
    }
    return board;
}

// The 54 cells form one closed ring, so 53 and 0 are neighbours, and a row end such as 8 to 9 is
// no border.
TEST(MoveRules, RingNeighbours) {
    EXPECT_EQ(LeftNeighbour(0), 53);
    EXPECT_EQ(RightNeighbour(53), 0);
    EXPECT_EQ(LeftNeighbour(9), 8);
    EXPECT_EQ(RightNeighbour(8), 9);
}

// From is the cell of the card to move and Gap the empty cell it is meant for.
struct TMoveCase {
    const char* Name;
    TBoard Board;
    int From;
    int Gap;
    bool Allowed;
    friend void PrintTo(const TMoveCase& row, std::ostream* os) { *os << row.Name; }
};

class MoveAllowedTest : public testing::TestWithParam<TMoveCase> {};

// One fitting side is enough. A card may go right of the card one rank lower in its suit, left of
// the card one rank higher, or, as rank 0, right of a rank 11 of any suit. With 1.4 in cell 53,
// card 1.5 fits gap 0. The reverse of the last rule does not hold: rank 11 may not go left of a
// rank 0.
TEST_P(MoveAllowedTest, AsTheTableSays) {
    const TMoveCase& row = GetParam();
    // Catches a mistyped row. One that expects false could otherwise pass for the wrong reason,
    // such as a source cell with no card in it.
    ASSERT_TRUE(!row.Board[row.From].Empty && row.Board[row.Gap].Empty);
    EXPECT_EQ(MoveAllowed(row.Board, row.From, row.Gap), row.Allowed);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(MoveRules, MoveAllowedTest, testing::Values(
    // Gap in cell 0: left neighbour 53, right neighbour 1.
    TMoveCase{"gap 0: follows its suit in 53", BoardOf({{53, 1, 4}, {30, 1, 5}}), 30, 0, true},
    TMoveCase{"gap 0: ace after a queen in 53", BoardOf({{53, 2, 11}, {30, 0, 0}}), 30, 0, true},
    TMoveCase{"gap 0: precedes its suit in 1", BoardOf({{1, 3, 7}, {30, 3, 6}}), 30, 0, true},
    TMoveCase{"gap 0: other suit in 53", BoardOf({{53, 2, 4}, {30, 1, 5}}), 30, 0, false},
    // Gap in 53: right neighbour is cell 0.
    TMoveCase{"gap 53: precedes its suit in 0", BoardOf({{0, 0, 9}, {20, 0, 8}}), 20, 53, true},
    TMoveCase{"gap 53: follows its suit in 52", BoardOf({{52, 0, 9}, {20, 0, 10}}), 20, 53, true},
    TMoveCase{"gap 53: two below in 0", BoardOf({{0, 0, 9}, {20, 0, 7}}), 20, 53, false},
    // Gap in 9: left neighbour is 8, the end of the row above.
    TMoveCase{"gap 9: follows its suit in 8", BoardOf({{8, 2, 2}, {40, 2, 3}}), 40, 9, true},
    TMoveCase{"gap 9: precedes its suit in 10", BoardOf({{10, 2, 2}, {40, 2, 1}}), 40, 9, true},

    TMoveCase{"ace after the queen of its own suit", BoardOf({{19, 1, 11}, {5, 1, 0}}), 5, 20, true},
    TMoveCase{"ace after a queen of another suit", BoardOf({{19, 3, 11}, {5, 1, 0}}), 5, 20, true},
    TMoveCase{"two after a queen", BoardOf({{19, 3, 11}, {5, 3, 1}}), 5, 20, false},
    TMoveCase{"ace after a jack", BoardOf({{19, 3, 10}, {5, 3, 0}}), 5, 20, false},
    TMoveCase{"no queen before an ace", BoardOf({{21, 2, 0}, {5, 2, 11}}), 5, 20, false},
    TMoveCase{"no queen before an ace of another suit", BoardOf({{21, 1, 0}, {5, 2, 11}}), 5, 20, false},
    TMoveCase{"queen follows its jack", BoardOf({{19, 2, 10}, {21, 1, 0}, {5, 2, 11}}), 5, 20, true},
    TMoveCase{"precedes: wrong suit", BoardOf({{21, 1, 5}, {5, 2, 4}}), 5, 20, false},
    TMoveCase{"follows: one below is not enough", BoardOf({{19, 1, 5}, {5, 1, 4}}), 5, 20, false},
    TMoveCase{"same rank, same suit impossible, same rank other suit", BoardOf({{19, 0, 5}, {5, 1, 5}}), 5, 20, false},

    // A card beside its own target gap never fits beside itself.
    TMoveCase{"card left of its gap, fits on the right", BoardOf({{20, 0, 4}, {22, 0, 5}}), 20, 21, true},
    TMoveCase{"card right of its gap, fits on the left", BoardOf({{21, 0, 5}, {19, 0, 4}}), 21, 20, true},
    TMoveCase{"card left of its gap, gap on the right", BoardOf({{20, 0, 4}}), 20, 21, false},
    TMoveCase{"card right of its gap, gap on the left", BoardOf({{21, 0, 5}}), 21, 20, false},

    TMoveCase{"gaps on both sides take nothing", BoardOf({{40, 0, 0}, {41, 0, 1}}), 41, 25, false}),
    TByRowName());
// clang-format on

struct TWonCase {
    const char* Name;
    // A full deck, except in the last row, where a board without cards must not count as won.
    TBoard Board;
    bool Won;
    friend void PrintTo(const TWonCase& row, std::ostream* os) { *os << row.Name; }
};

// Returns the deck by value so that it can stand inside the table of rows; LayOutOrderedDeck
// itself fills a board in place.
TBoard OrderedDeck() {
    TBoard ordered{};
    LayOutOrderedDeck(ordered);
    return ordered;
}

class IsWonLayoutTest : public testing::TestWithParam<TWonCase> {};

// A win is four whole runs, rank 0 to 11 in one suit, read round the ring with gaps passed over
// and the suits in any order. It is stricter than the move rule: rank 0 may be placed after rank
// 11 of its own suit, but a run that ends that way is not won.
TEST_P(IsWonLayoutTest, AsTheTableSays) {
    EXPECT_EQ(IsWonLayout(GetParam().Board), GetParam().Won);
}

// In the second row the first run starts at 45: ranks 0 to 3 fill 45 to 48, 49 is a gap, ranks 4
// to 7 fill 50 to 53, and 8 to 11 go on in 0 to 3. In the third the gaps are 51, 52, 53, 0, 1 and
// 3.
INSTANTIATE_TEST_SUITE_P(
    MoveRules, IsWonLayoutTest,
    testing::Values(TWonCase{"ordered deck", OrderedDeck(), true},
                    TWonCase{"turned on the ring, run over 53 into 0, gaps inside runs",
                             WonLayout(45, {3, 11, 20, 30, 31, 40}), true},
                    TWonCase{"gaps at both ends of the ring", WonLayout(2, {47, 0}), true},
                    TWonCase{"runs in another suit order",
                             BoardFromText("3.0 3.1 3.2 3.3 3.4 3.5 3.6 3.7 3.8 3.9 3.10 3.11 "
                                           "1.0 1.1 1.2 1.3 1.4 1.5 1.6 1.7 1.8 1.9 1.10 1.11 . . . "
                                           "0.0 0.1 0.2 0.3 0.4 0.5 0.6 0.7 0.8 0.9 0.10 0.11 "
                                           "2.0 2.1 2.2 2.3 2.4 2.5 2.6 2.7 2.8 . . . 2.9 2.10 2.11"),
                             true},
                    TWonCase{"ace after the queen of its own suit",
                             BoardFromText("1.1 1.2 1.3 1.4 1.5 1.6 1.7 1.8 1.9 1.10 1.11 1.0 "
                                           "0.0 0.1 0.2 0.3 0.4 0.5 0.6 0.7 0.8 0.9 0.10 0.11 . . . "
                                           "2.0 2.1 2.2 2.3 2.4 2.5 2.6 2.7 2.8 2.9 2.10 2.11 "
                                           "3.0 3.1 3.2 3.3 3.4 3.5 3.6 3.7 3.8 3.9 3.10 3.11 . . ."),
                             false},
                    TWonCase{"fresh board of gaps", TBoard{}, false}),
    TByRowName());

// Tries each of the 1128 pairs of cards on a layout that crosses the ring's end and has gaps
// inside its runs.
TEST(MoveRules, AnyExchangeOfTwoCardsBreaksAWin) {
    const TBoard won = WonLayout(45, {3, 11, 20, 30, 31, 40});
    // If the starting layout were not won, each check below would pass without proving anything.
    ASSERT_TRUE(IsWonLayout(won));
    for (std::size_t a = 0; a < kCellCount; ++a) {
        // Starting at a + 1 takes each pair once and leaves out a cell with itself, which would
        // change nothing and stay won.
        for (std::size_t b = a + 1; b < kCellCount; ++b) {
            // Exchanging a card with a gap can keep the win: card 0.3 in 48 may slide into gap 49
            // and still stand between 0.2 and 0.4.
            if (won[a].Empty || won[b].Empty) {
                continue;
            }
            // A fresh copy for each pair, so that exchanges do not add up.
            TBoard board = won;
            std::swap(board[a], board[b]);
            ASSERT_FALSE(IsWonLayout(board)) << "still won after exchanging cells " << a << " and " << b;
        }
    }
}

}  // namespace
