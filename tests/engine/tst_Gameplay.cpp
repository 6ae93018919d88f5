// SPDX-License-Identifier: MIT
// Clicks, the selection, one-level undo and the winning move, driven through
// the engine's click entry: what the state becomes and what each call says
// happened. What the window is asked to do about it: tests/form.

#include "QtBoardFixtures.h"
#include "PlayCases.h"

#include <QRandomGenerator>
#include <QtTest>

using namespace tarvel;
using namespace tarvel::test;

namespace {

// Plays `clicks` and returns what the last one did.
TPlay Play(TGameEngine& engine, const QString& clicks) {
    TPlay last = TPlay::Unchanged;
    PlayClicks(clicks, [&](TMouseButton button, int cell) { last = engine.Click(button, cell); });
    return last;
}

struct TGame {
    TGameEngine Engine;

    explicit TGame(const TBoard& layout) { Engine.LoadLayout(layout); }
};

}  // namespace

class TestGameplay : public QObject {
    Q_OBJECT

private slots:
    void selection_data() { AddSelectionRows(); }

    void selection() {
        QFETCH(QString, clicks);
        QFETCH(int, selFrom);
        QFETCH(int, selTo);
        QFETCH(bool, moved);
        QFETCH(QString, play);

        TGame game(BoardFromText(kPlayBoard));
        QCOMPARE(PlayName(Play(game.Engine, clicks)), play);

        QCOMPARE(game.Engine.SelFrom(), selFrom);
        QCOMPARE(game.Engine.SelTo(), selTo);
        const TBoard& board = game.Engine.Cards();
        QCOMPARE(board[kFitGap] == Card(0, 4), moved);
        QCOMPARE(board[kSource].Empty, moved);
        QCOMPARE(game.Engine.UndoFrom(), moved ? kSource : int(kNoCell));
        QCOMPARE(game.Engine.UndoTo(), moved ? kFitGap : int(kNoCell));
        QCOMPARE(game.Engine.CanUndo(), moved);
    }

    void undo_data() { AddUndoRows(); }

    void undo() {
        QFETCH(QString, before);
        QFETCH(QString, after);
        QFETCH(bool, takesBack);

        const TBoard layout = BoardFromText(kPlayBoard);
        TGame game(layout);
        Play(game.Engine, before);
        const TBoard played = game.Engine.Cards();
        Play(game.Engine, after);
        const bool selected = game.Engine.SelFrom() != kNoCell;

        const TPlay undone = game.Engine.UndoMove();
        QCOMPARE(PlayName(undone), PlayName(takesBack  ? TPlay::Moved
                                            : selected ? TPlay::Selected
                                                       : TPlay::Unchanged));
        QCOMPARE(game.Engine.Cards(), takesBack ? layout : played);
        QCOMPARE(game.Engine.SelFrom(), int(kNoCell));
        QCOMPARE(game.Engine.SelTo(), int(kNoCell));
        QCOMPARE(game.Engine.UndoFrom(), int(kNoCell));
        QCOMPARE(game.Engine.UndoTo(), int(kNoCell));
        QVERIFY(!game.Engine.CanUndo());

        // A second undo has nothing left to take back.
        const TBoard once = game.Engine.Cards();
        QCOMPARE(PlayName(game.Engine.UndoMove()), PlayName(TPlay::Unchanged));
        QCOMPARE(game.Engine.Cards(), once);
        QVERIFY(!game.Engine.CanUndo());
    }

    void undoAfterADealTakesNothingBack() {
        // A full board, so that a stale exchange after the deal would move cards:
        // the ordered deck with the five of clubs out in 48, then the six after it into 49.
        TBoard layout{};
        LayOutOrderedDeck(layout);
        std::swap(layout[4], layout[48]);
        TGame game(layout);
        game.Engine.Seed(7);
        Play(game.Engine, QStringLiteral("L5 L49"));
        QCOMPARE(game.Engine.UndoFrom(), 5);
        QVERIFY(game.Engine.CanUndo());

        QCOMPARE(PlayName(game.Engine.NewGame()), PlayName(TPlay::Dealt));
        QVERIFY(!game.Engine.CanUndo());
        const TBoard dealt = game.Engine.Cards();
        QVERIFY(!(dealt[5] == dealt[49]));  // the old exchange would show on this deal
        game.Engine.UndoMove();
        QCOMPARE(game.Engine.Cards(), dealt);
    }

    void winningMove() {
        // The ordered deck with the five of clubs moved out to cell 48.
        TBoard layout{};
        LayOutOrderedDeck(layout);
        std::swap(layout[4], layout[48]);
        QVERIFY(!IsWonLayout(layout));

        TGame game(layout);
        QCOMPARE(PlayName(game.Engine.Click(TMouseButton::Left, 48)), PlayName(TPlay::Selected));
        QCOMPARE(PlayName(game.Engine.Click(TMouseButton::Left, 4)), PlayName(TPlay::Won));

        // The won board stays until the caller deals again, after the congratulation.
        QVERIFY(game.Engine.IsSolved());
        QVERIFY(game.Engine.CanUndo());
        QCOMPARE(game.Engine.SelFrom(), int(kNoCell));
        QCOMPARE(PlayName(game.Engine.NewGame()), PlayName(TPlay::Dealt));
        QVERIFY(!game.Engine.IsSolved());
        QCOMPARE(game.Engine.UndoFrom(), int(kNoCell));
        QVERIFY(game.Engine.Cards()[kFixedGapTop].Empty && game.Engine.Cards()[kFixedGapSecond].Empty);
        QCOMPARE(QString::fromStdString(BoardFault(game.Engine.Cards())), QString());
    }

    // Many thousands of random clicks, deals and undos never lose or double a
    // card, the selection and undo record keep their invariants, and each call
    // says truly what it did.
    void randomPlayKeepsInvariants() {
        TGameEngine engine;
        engine.Seed(20261215);
        engine.InitDeck();
        QRandomGenerator random(42);
        int moves = 0;

        for (int step = 0; step < 200000; ++step) {
            const quint32 roll = random.bounded(1000);
            const TBoard before = engine.Cards();
            const int undoTo = engine.UndoTo();
            const int selFrom = engine.SelFrom();
            const int selTo = engine.SelTo();
            if (roll < 2) {
                QCOMPARE(PlayName(engine.NewGame()), PlayName(TPlay::Dealt));
                QVERIFY(engine.Cards()[kFixedGapTop].Empty && engine.Cards()[kFixedGapSecond].Empty);
            } else if (roll < 30) {
                const TPlay play = engine.UndoMove();
                QCOMPARE(play == TPlay::Moved, undoTo != kNoCell);
                if (undoTo == kNoCell) {
                    QCOMPARE(engine.Cards(), before);
                    QCOMPARE(play == TPlay::Selected, selFrom != kNoCell);
                }
            } else {
                // Mostly left releases, aimed at cells, sometimes at nothing.
                const TMouseButton button = roll < 960   ? TMouseButton::Left
                                            : roll < 980 ? TMouseButton::Right
                                                         : TMouseButton::Middle;
                int cell = static_cast<int>(random.bounded(kCellCount + 3)) - 1;
                // Half the time a chosen source goes to a gap it fits, so moves happen often.
                if (engine.SelFrom() != kNoCell && random.bounded(2) == 0) {
                    QList<int> fits;
                    for (int gap = 0; gap < kCellCount; ++gap) {
                        if (before[gap].Empty && MoveAllowed(before, engine.SelFrom(), gap)) {
                            fits << gap;
                        }
                    }
                    if (!fits.isEmpty()) {
                        cell =
                            fits[static_cast<qsizetype>(random.bounded(static_cast<quint32>(fits.size())))];
                    }
                }
                const TPlay play = engine.Click(button, cell < kCellCount ? cell : kNoCell);
                const bool moved = play == TPlay::Moved || play == TPlay::Won;
                QCOMPARE(engine.Cards() != before, moved);
                QCOMPARE(play == TPlay::Won, engine.IsSolved());
                if (!moved) {
                    const bool same = engine.SelFrom() == selFrom && engine.SelTo() == selTo;
                    QCOMPARE(PlayName(play), PlayName(same ? TPlay::Unchanged : TPlay::Selected));
                }
                if (engine.UndoTo() != undoTo && engine.UndoTo() != kNoCell) {
                    QVERIFY(moved);
                    ++moves;
                }
                if (play == TPlay::Won) {
                    engine.NewGame();  // as the window does after the congratulation
                }
            }

            const TBoard& board = engine.Cards();
            const QString fault = QString::fromStdString(BoardFault(board));
            if (!fault.isEmpty()) {
                QFAIL(qPrintable(QStringLiteral("step %1: %2").arg(step).arg(fault)));
            }
            QVERIFY(engine.SelTo() == kNoCell || engine.SelFrom() != kNoCell);
            QVERIFY(engine.SelFrom() == kNoCell || !board[engine.SelFrom()].Empty);
            QCOMPARE(engine.UndoFrom() == kNoCell, engine.UndoTo() == kNoCell);
            if (engine.UndoFrom() != kNoCell) {
                QVERIFY(board[engine.UndoFrom()].Empty);
                QVERIFY(!board[engine.UndoTo()].Empty);
            }
            QCOMPARE(engine.CanUndo(), engine.UndoFrom() != kNoCell);
        }
        QVERIFY2(moves > 5000, qPrintable(QStringLiteral("only %1 moves were made").arg(moves)));
    }
};

QTEST_APPLESS_MAIN(TestGameplay)
#include "tst_Gameplay.moc"
