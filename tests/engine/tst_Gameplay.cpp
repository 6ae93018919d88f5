// SPDX-License-Identifier: MIT
// Clicks, the selection, one-level undo and the winning move, driven through
// the engine's click entry: what the state becomes and what each call says
// happened. What the window is asked to do about it: tests/form.

#include "BoardFixtures.h"
#include "PlayCases.h"
#include "TestRandom.h"
#include "UnitTest.h"

#include <string_view>
#include <utility>
#include <vector>

using namespace tarvel;
using namespace tarvel::test;

namespace {

// Plays `clicks` and returns what the last one did.
TPlay Play(TGameEngine& engine, std::string_view clicks) {
    TPlay last = TPlay::Unchanged;
    PlayClicks(clicks, [&](TMouseButton button, int cell) { last = engine.Click(button, cell); });
    return last;
}

struct TGame {
    TGameEngine Engine;

    explicit TGame(const TBoard& layout) { Engine.LoadLayout(layout); }
};

class SelectionTest : public testing::TestWithParam<TSelectionCase> {};

TEST_P(SelectionTest, StateAndReturn) {
    const TSelectionCase& row = GetParam();
    const TBoard layout = BoardFromText(kPlayBoard);
    TGame game(layout);
    EXPECT_EQ(Play(game.Engine, row.Clicks), row.Play);

    EXPECT_EQ(game.Engine.SelFrom(), row.SelFrom);
    EXPECT_EQ(game.Engine.SelTo(), row.SelTo);
    const TBoard& board = game.Engine.Cards();
    EXPECT_EQ(board[row.MovedTo] == layout[row.MovedFrom], row.Moved);
    EXPECT_EQ(board[row.MovedFrom].Empty, row.Moved);
    EXPECT_EQ(game.Engine.UndoFrom(), row.Moved ? row.MovedFrom : kNoCell);
    EXPECT_EQ(game.Engine.UndoTo(), row.Moved ? row.MovedTo : kNoCell);
    EXPECT_EQ(game.Engine.CanUndo(), row.Moved);
}

INSTANTIATE_TEST_SUITE_P(Gameplay, SelectionTest, testing::ValuesIn(SelectionCases()), TByRowName());

class UndoTest : public testing::TestWithParam<TUndoCase> {};

TEST_P(UndoTest, TakesBackTheMoveAlone) {
    const TUndoCase& row = GetParam();
    const TBoard layout = BoardFromText(kPlayBoard);
    TGame game(layout);
    Play(game.Engine, row.Before);
    const TBoard played = game.Engine.Cards();
    Play(game.Engine, row.After);
    const bool selected = game.Engine.SelFrom() != kNoCell;

    const TPlay undone = game.Engine.UndoMove();
    EXPECT_EQ(undone, row.TakesBack ? TPlay::Moved : selected ? TPlay::Selected : TPlay::Unchanged);
    EXPECT_EQ(game.Engine.Cards(), row.TakesBack ? layout : played);
    EXPECT_EQ(game.Engine.SelFrom(), kNoCell);
    EXPECT_EQ(game.Engine.SelTo(), kNoCell);
    EXPECT_EQ(game.Engine.UndoFrom(), kNoCell);
    EXPECT_EQ(game.Engine.UndoTo(), kNoCell);
    EXPECT_FALSE(game.Engine.CanUndo());

    // A second undo has nothing left to take back.
    const TBoard once = game.Engine.Cards();
    EXPECT_EQ(game.Engine.UndoMove(), TPlay::Unchanged);
    EXPECT_EQ(game.Engine.Cards(), once);
    EXPECT_FALSE(game.Engine.CanUndo());
}

INSTANTIATE_TEST_SUITE_P(Gameplay, UndoTest, testing::ValuesIn(UndoCases()), TByRowName());

TEST(Gameplay, UndoAfterADealTakesNothingBack) {
    // A full board, so that a stale exchange after the deal would move cards:
    // the ordered deck with the five of clubs out in 48, then the six after it
    // into 49.
    TBoard layout{};
    LayOutOrderedDeck(layout);
    std::swap(layout[4], layout[48]);
    TGame game(layout);
    game.Engine.Seed(7);
    Play(game.Engine, "L5 L49");
    ASSERT_EQ(game.Engine.UndoFrom(), 5);
    ASSERT_TRUE(game.Engine.CanUndo());

    ASSERT_EQ(game.Engine.NewGame(), TPlay::Dealt);
    EXPECT_FALSE(game.Engine.CanUndo());
    const TBoard dealt = game.Engine.Cards();
    ASSERT_FALSE(dealt[5] == dealt[49]);  // the old exchange would show on this deal
    game.Engine.UndoMove();
    EXPECT_EQ(game.Engine.Cards(), dealt);
}

TEST(Gameplay, WinningMove) {
    // The ordered deck with the five of clubs moved out to cell 48.
    TBoard layout{};
    LayOutOrderedDeck(layout);
    std::swap(layout[4], layout[48]);
    ASSERT_FALSE(IsWonLayout(layout));

    TGame game(layout);
    ASSERT_EQ(game.Engine.Click(TMouseButton::Left, 48), TPlay::Selected);
    ASSERT_EQ(game.Engine.Click(TMouseButton::Left, 4), TPlay::Won);

    // The won board stays until the caller deals again, after the congratulation.
    EXPECT_TRUE(game.Engine.IsSolved());
    EXPECT_TRUE(game.Engine.CanUndo());
    EXPECT_EQ(game.Engine.SelFrom(), kNoCell);
    ASSERT_EQ(game.Engine.NewGame(), TPlay::Dealt);
    EXPECT_FALSE(game.Engine.IsSolved());
    EXPECT_EQ(game.Engine.UndoFrom(), kNoCell);
    EXPECT_TRUE(game.Engine.Cards()[kFixedGapTop].Empty && game.Engine.Cards()[kFixedGapSecond].Empty);
    EXPECT_EQ(BoardFault(game.Engine.Cards()), "");
}

// Many thousands of random clicks, deals and undos never lose or double a
// card, the selection and undo record keep their invariants, and each call
// says truly what it did.
TEST(Gameplay, RandomPlayKeepsInvariants) {
    TGameEngine engine;
    engine.Seed(20261215);
    engine.InitDeck();
    TTestRandom random(42);
    int moves = 0;

    for (int step = 0; step < 200000; ++step) {
        SCOPED_TRACE("step " + std::to_string(step));
        const std::uint32_t roll = random.Bounded(1000);
        const TBoard before = engine.Cards();
        const int undoTo = engine.UndoTo();
        const int selFrom = engine.SelFrom();
        const int selTo = engine.SelTo();
        if (roll < 2) {
            ASSERT_EQ(engine.NewGame(), TPlay::Dealt);
            ASSERT_TRUE(engine.Cards()[kFixedGapTop].Empty && engine.Cards()[kFixedGapSecond].Empty);
        } else if (roll < 30) {
            const TPlay play = engine.UndoMove();
            ASSERT_EQ(play == TPlay::Moved, undoTo != kNoCell);
            if (undoTo == kNoCell) {
                ASSERT_EQ(engine.Cards(), before);
                ASSERT_EQ(play == TPlay::Selected, selFrom != kNoCell);
            }
        } else {
            // Mostly left releases, aimed at cells, sometimes at nothing.
            const TMouseButton button = roll < 960   ? TMouseButton::Left
                                        : roll < 980 ? TMouseButton::Right
                                                     : TMouseButton::Middle;
            int cell = static_cast<int>(random.Bounded(kCellCount + 3)) - 1;
            // Half the time a chosen source goes to a gap it fits, so moves happen
            // often.
            if (engine.SelFrom() != kNoCell && random.Bounded(2) == 0) {
                std::vector<int> fits;
                for (int gap = 0; gap < kCellCount; ++gap) {
                    if (before[gap].Empty && MoveAllowed(before, engine.SelFrom(), gap)) {
                        fits.push_back(gap);
                    }
                }
                if (!fits.empty()) {
                    cell = fits[random.Bounded(static_cast<std::uint32_t>(fits.size()))];
                }
            }
            const TPlay play = engine.Click(button, cell < kCellCount ? cell : kNoCell);
            const bool moved = play == TPlay::Moved || play == TPlay::Won;
            ASSERT_EQ(engine.Cards() != before, moved);
            ASSERT_EQ(play == TPlay::Won, engine.IsSolved());
            if (!moved) {
                const bool same = engine.SelFrom() == selFrom && engine.SelTo() == selTo;
                ASSERT_EQ(play, same ? TPlay::Unchanged : TPlay::Selected);
            }
            if (engine.UndoTo() != undoTo && engine.UndoTo() != kNoCell) {
                ASSERT_TRUE(moved);
                ++moves;
            }
            if (play == TPlay::Won) {
                engine.NewGame();  // as the window does after the congratulation
            }
        }

        const TBoard& board = engine.Cards();
        ASSERT_EQ(BoardFault(board), "");
        ASSERT_TRUE(engine.SelTo() == kNoCell || engine.SelFrom() != kNoCell);
        ASSERT_TRUE(engine.SelFrom() == kNoCell || !board[engine.SelFrom()].Empty);
        ASSERT_EQ(engine.UndoFrom() == kNoCell, engine.UndoTo() == kNoCell);
        if (engine.UndoFrom() != kNoCell) {
            ASSERT_TRUE(board[engine.UndoFrom()].Empty);
            ASSERT_FALSE(board[engine.UndoTo()].Empty);
        }
        ASSERT_EQ(engine.CanUndo(), engine.UndoFrom() != kNoCell);
    }
    EXPECT_GT(moves, 5000) << "only " << moves << " moves were made";
}

}  // namespace
