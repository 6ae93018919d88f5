// SPDX-License-Identifier: MIT
// The solver's search: the moves it tries, the lines it finds and the check
// that every line it reports is won in the game itself.

#include "DealPrinter.h"
#include "QtBoardFixtures.h"
#include "RecordingFormServices.h"
#include "Solver.h"

#include <QRandomGenerator>
#include <QtTest>

#include <algorithm>
#include <vector>

using namespace tarvel;
using namespace tarvel::test;

namespace {

// A won layout from cell 0 with gaps after 0.5, 0.11, 1.8, 2.5, 3.2 and 3.8:
// 0.6, 1.0, 1.9, 2.6, 3.3 and 3.9 each have a gap on their left.
TBoard Won() {
    // The numbers are places in the deck, suit * 12 + rank: 1.8 is 20 and 3.8 is 44. Each gap
    // pushes later cards on by one, so the gaps lie in cells 6, 13, 23, 33, 43 and 50.
    return WonLayout(0, {5, 11, 20, 29, 38, 44});
}

std::int32_t CellOf(const TBoard& board, int suit, int rank) {
    // The card must be on the board; if it is not, the result is one past the last cell.
    const auto at = std::find(board.begin(), board.end(), Card(suit, rank));
    return static_cast<std::int32_t>(at - board.begin());
}

// Moves each listed card (suit, rank) of `board` into the last gap.
TBoard Displaced(TBoard board, const QList<QPair<int, int>>& cards) {
    // Cards go out in the order listed, and each swap opens a gap where the card was, so the last
    // gap is looked for afresh. From `Won()`, {1, 5} goes from cell 19 to gap 50, then {1, 6} from
    // cell 20 to 43, by then the last gap. The number of gaps never changes, so the downward
    // search finds one on any board that has a gap.
    for (const auto& [suit, rank] : cards) {
        std::int32_t gap = kCellCount - 1;
        while (!board[static_cast<std::size_t>(gap)].Empty) {
            --gap;
        }
        std::swap(board[static_cast<std::size_t>(CellOf(board, suit, rank))],
                  board[static_cast<std::size_t>(gap)]);
    }
    return board;
}

// Caps memory at 64 MiB as well, so a test that goes wrong cannot take much more than that.
TSolveLimits Small(std::uint64_t positions) {
    TSolveLimits limits;
    limits.Positions = positions;
    limits.MemoryBytes = std::uint64_t{64} << 20;
    return limits;
}

}  // namespace

// QTest data columns and QFETCH need the board type known to Qt's meta-type system; the macro has
// to stand outside any namespace.
Q_DECLARE_METATYPE(tarvel::TBoard)

class TestSolver : public QObject {
    Q_OBJECT

private slots:
    // The search's own move generator against the engine's rule asked about
    // every card and every gap, on positions met in random play from deals.
    void triesEveryMoveTheRuleAllows() {
        // The fixed seed makes the random play the same in each run, so a failing position can be
        // reached again.
        QRandomGenerator random(12);
        int positions = 0;
        for (const std::uint32_t seed : {1U, 2U, 3U, 99U}) {
            TBoard board = DealFor({seed, 1});
            for (int step = 0; step < 60; ++step, ++positions) {
                std::vector<TMove> expected;
                for (std::int32_t gap = 0; gap < kCellCount; ++gap) {
                    for (std::int32_t from = 0; gap < kCellCount && from < kCellCount; ++from) {
                        if (board[static_cast<std::size_t>(gap)].Empty &&
                            !board[static_cast<std::size_t>(from)].Empty && MoveAllowed(board, from, gap)) {
                            expected.push_back({from, gap});
                        }
                    }
                }
                std::vector<TMove> found = LegalMoves(board);
                // `expected` was filled by gap first and card second; sorting by `To`, then
                // `From`, gives the same order. Equality then also catches a move listed twice.
                std::sort(found.begin(), found.end(), [](const TMove& a, const TMove& b) {
                    return a.To != b.To ? a.To < b.To : a.From < b.From;
                });
                QVERIFY2(found == expected, qPrintable(QString::fromStdString(FormatBoard(board))));
                QVERIFY(!found.empty());  // some gap always has a card on its left
                // `bounded` returns 0 to size - 1, so the list must be known not to be empty
                // first.
                const TMove move = found[random.bounded(static_cast<quint32>(found.size()))];
                // Swapping a card with a gap is the whole move: the card's old cell becomes the
                // new gap.
                std::swap(board[static_cast<std::size_t>(move.From)],
                          board[static_cast<std::size_t>(move.To)]);
            }
        }
        // Four seeds of 60 steps each.
        QCOMPARE(positions, 240);
    }

    void winsBoardsNearTheEnd_data() {
        QTest::addColumn<TBoard>("board");
        QTest::addColumn<int>("moves");
        QTest::newRow("won already") << Won() << 0;
        // 2.8 goes from cell 36 to gap 50 and can return behind 2.7 in cell 35.
        QTest::newRow("one card out, back after its predecessor") << Displaced(Won(), {{2, 8}}) << 1;
        // 0.6 leaves cell 7, whose left neighbour, cell 6, is a gap already, so no predecessor
        // stands directly before its old place.
        QTest::newRow("one card out from beside a gap") << Displaced(Won(), {{0, 6}}) << 1;
        // 2.0 leaves cell 27, where its left neighbour is 1.11, the last card of another suit.
        QTest::newRow("an ace out, back after a queen") << Displaced(Won(), {{2, 0}}) << 1;
        QTest::newRow("three cards out") << Displaced(Won(), {{0, 2}, {1, 4}, {3, 10}}) << 3;
        // 1.6 follows 1.5, and both are gone, so the place of 1.6 has its predecessor on the left
        // only after 1.5 is back.
        QTest::newRow("two neighbours out, the first back first") << Displaced(Won(), {{1, 5}, {1, 6}}) << 2;
    }

    void winsBoardsNearTheEnd() {
        QFETCH(TBoard, board);
        QFETCH(int, moves);
        const TSolveResult result = Solve(board, Small(10'000));
        QCOMPARE(result.Outcome, TDealOutcome::Won);
        QCOMPARE(static_cast<int>(result.Line.size()), moves);
        QVERIFY(ReplayWins(board, result.Line));
    }

    // Each line, played by clicks on the game's own form, makes every move and
    // ends in the one congratulation; the check used before printing agrees.
    void winningLinesOfDealsPlayInTheGame_data() {
        QTest::addColumn<uint>("seed");
        for (const uint seed : {1U, 9U, 11U, 13U, 26U, 55U}) {
            QTest::addRow("seed %u", seed) << seed;
        }
    }

    void winningLinesOfDealsPlayInTheGame() {
        QFETCH(uint, seed);
        const TBoard deal = DealFor({seed, 1});
        const TSolveResult result = Solve(deal, Small(50'000));
        QCOMPARE(result.Outcome, TDealOutcome::Won);
        QVERIFY(ReplayWins(deal, result.Line));

        TRecordedForm game(deal);
        const TRecordingServices& services = game.Services;
        const TGameEngine& engine = game.Form.Engine();
        // Kept apart from the engine and changed by plain swaps, so the game's board is compared
        // with an independent record.
        TBoard expected = deal;
        const std::string congratulation = TRecordingServices::Information(txtWinCaption, txtWinText);
        // Counts afresh in the live event log at each call.
        const auto told = [&] {
            return std::count(services.Events.begin(), services.Events.end(), congratulation);
        };
        for (const TMove& move : result.Line) {
            // No congratulation may come before the last move; with the count of 1 after the loop,
            // it must come from the last move itself.
            QCOMPARE(told(), 0);
            std::swap(expected[static_cast<std::size_t>(move.From)],
                      expected[static_cast<std::size_t>(move.To)]);
            // A move is two clicks: the card, then the gap.
            game.Form.ClickCell(TMouseButton::Left, move.From);
            game.Form.ClickCell(TMouseButton::Left, move.To);
            // The engine's cards are compared only until the congratulation appears; the final
            // layout is checked on `expected` below.
            if (told() == 0) {
                QCOMPARE(engine.Cards(), expected);
            }
        }
        QVERIFY(IsWonLayout(expected));
        QCOMPARE(told(), 1);
        const auto shown = std::find(services.Events.begin(), services.Events.end(), congratulation);
        // The next line reads the event before this one, so it must not be the first.
        QVERIFY(shown != services.Events.begin());
        QCOMPARE(QString::fromStdString(*(shown - 1)), QStringLiteral("repaint won"));
    }

    // The check that guards the printed verdict refuses every line the game
    // would not play to a win.
    void replayRefusesLinesThatDoNotWin_data() {
        const TBoard oneOut = Displaced(Won(), {{2, 8}});
        const std::int32_t home = CellOf(Won(), 2, 8);
        const std::int32_t away = CellOf(oneOut, 2, 8);
        // 0.6 is in cell 7 of the won layout, so this is the gap in cell 6, right after 0.5, where
        // 2.8 does not belong.
        const std::int32_t otherGap = CellOf(Won(), 0, 6) - 1;
        QTest::addColumn<TBoard>("board");
        QTest::addColumn<QList<TMove>>("line");
        QTest::addColumn<bool>("wins");
        QTest::newRow("the winning move") << oneOut << QList<TMove>{{away, home}} << true;
        QTest::newRow("nothing, on a board not won") << oneOut << QList<TMove>{} << false;
        QTest::newRow("a move the rule refuses") << oneOut << QList<TMove>{{away, otherGap}} << false;
        // After the displacement `home` is itself a gap, so there is no card to move.
        QTest::newRow("from a gap") << oneOut << QList<TMove>{{home, otherGap}} << false;
        QTest::newRow("a cell off the board") << oneOut << QList<TMove>{{away, kCellCount}} << false;
        // The first move already wins; a line with anything after the win is refused.
        QTest::newRow("on past the win") << oneOut << QList<TMove>{{away, home}, {home, away}} << false;
        const TBoard twoOut = Displaced(Won(), {{1, 5}, {1, 6}});
        // Puts back 1.5 and leaves 1.6 out.
        QTest::newRow("stops short of the win")
            << twoOut << QList<TMove>{{CellOf(twoOut, 1, 5), CellOf(Won(), 1, 5)}} << false;
    }

    void replayRefusesLinesThatDoNotWin() {
        QFETCH(TBoard, board);
        QFETCH(QList<TMove>, line);
        QFETCH(bool, wins);
        const std::vector<TMove> moves(line.begin(), line.end());
        QCOMPARE(ReplayWins(board, moves), wins);
    }

    void stopsAtItsLimits() {
        const TBoard deal = DealFor({37, 1});  // no win in its first 100,000 positions

        const TSolveResult counted = Solve(deal, Small(1'000));
        QCOMPARE(counted.Outcome, TDealOutcome::Undecided);
        // The limit is met exactly, not overshot by a batch.
        QCOMPARE(counted.Positions, std::uint64_t{1'000});
        QVERIFY(!counted.MemoryLimitReached);
        QVERIFY(counted.Line.empty());

        TSolveLimits tight;
        // 4 MiB, with the position limit left at its default so that memory runs out first.
        tight.MemoryBytes = std::uint64_t{4} << 20;
        const TSolveResult bounded = Solve(deal, tight);
        QCOMPARE(bounded.Outcome, TDealOutcome::Undecided);
        QVERIFY(bounded.MemoryLimitReached);
        QVERIFY(bounded.MemoryBytes <= tight.MemoryBytes);
        // Shows that the search used its memory: more than 10,000 positions in 4,194,304 bytes is
        // under 420 bytes for each.
        QVERIFY(bounded.Positions > 10'000);
    }
};

QTEST_GUILESS_MAIN(TestSolver)
#include "tst_Solver.moc"
