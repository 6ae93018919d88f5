// SPDX-License-Identifier: MIT
// Clicks, the selection, one-level undo and the winning move, driven through
// the engine's click entry with a recording stand-in for the window.

#include "BoardFixtures.h"

#include <QRandomGenerator>
#include <QtTest>

using namespace tarvel;
using namespace tarvel::test;

namespace {

// Cell 10 holds 0.4. It fits the gap in 21 (0.3 on its left) but neither the
// gap in 30 (1.1 and 3.3 around it) nor the gap in 11 (itself and a gap around
// it). Cell 40 holds another card.
const char* const kPlayBoard =
    ".   .   .   .   .   .   .   .   .  "
    ".   0.4 .   .   .   .   .   .   .  "
    ".   .   0.3 .   2.2 .   .   .   .  "
    ".   .   1.1 .   3.3 .   .   .   .  "
    ".   .   .   .   1.5 .   .   .   .  "
    ".   .   .   .   .   .   .   .   .  ";
constexpr int kSource = 10;
constexpr int kFitGap = 21;
constexpr int kRefusedGap = 30;
constexpr int kOtherRefusedGap = 11;
constexpr int kOtherCard = 40;

// "L10 R- M40": button (Left, Right, Middle) and cell, "-" for no cell.
void Play(TGameEngine& engine, const QString& clicks) {
    for (const QString& click : clicks.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const TMouseButton button = click[0] == QLatin1Char('L')   ? TMouseButton::Left
                                    : click[0] == QLatin1Char('R') ? TMouseButton::Right
                                                                   : TMouseButton::Middle;
        const QString cell = click.mid(1);
        engine.Click(button, cell == QStringLiteral("-") ? kNoCell : cell.toInt());
    }
}

struct TGame {
    TRecordingServices Services;
    TGameEngine Engine{Services};

    explicit TGame(const TBoard& layout) {
        Services.Engine = &Engine;
        Engine.LoadLayout(layout);
        Services.Events.clear();
    }
};

}  // namespace

class TestGameplay : public QObject {
    Q_OBJECT

private slots:
    void selection_data() {
        QTest::addColumn<QString>("clicks");
        QTest::addColumn<int>("selFrom");
        QTest::addColumn<int>("selTo");
        QTest::addColumn<bool>("moved");

        const int none = kNoCell;
        const auto rows = [&](const char* name, const QString& clicks, int from, int to, bool moved) {
            QTest::newRow(name) << clicks << from << to << moved;
        };
        const QString s = QString::number(kSource);
        const QString fit = QString::number(kFitGap);
        const QString refused = QString::number(kRefusedGap);
        const QString otherRefused = QString::number(kOtherRefusedGap);
        const QString card = QString::number(kOtherCard);

        rows("idle, left on a card", "L" + s, kSource, none, false);
        rows("idle, left on a gap", "L" + fit, none, none, false);
        rows("idle, left outside", "L-", none, none, false);
        rows("idle, right on a card", "R" + s, none, none, false);
        rows("idle, middle on a card", "M" + s, none, none, false);
        rows("source, left on itself (double click)", "L" + s + " L" + s, none, none, false);
        rows("source, left on another card", "L" + s + " L" + card, none, none, false);
        rows("source, left on a gap it fits", "L" + s + " L" + fit, none, none, true);
        rows("source, left on a gap it does not fit", "L" + s + " L" + refused, kSource, kRefusedGap, false);
        rows("source, left beside itself", "L" + s + " L" + otherRefused, kSource, kOtherRefusedGap, false);
        rows("source, left outside", "L" + s + " L-", kSource, none, false);
        rows("source, right outside", "L" + s + " R-", none, none, false);
        rows("source, middle on a card", "L" + s + " M" + card, none, none, false);
        rows("source, middle on a gap it fits", "L" + s + " M" + fit, none, none, false);
        rows("source, right on a gap it fits", "L" + s + " R" + fit, none, none, false);
        rows("refused, left on a gap it fits", "L" + s + " L" + refused + " L" + fit, none, none, true);
        rows("refused, left on the same gap", "L" + s + " L" + refused + " L" + refused, kSource, kRefusedGap,
             false);
        rows("refused, left on another refused gap", "L" + s + " L" + refused + " L" + otherRefused, kSource,
             kOtherRefusedGap, false);
        rows("refused, left on the source", "L" + s + " L" + refused + " L" + s, none, none, false);
        rows("refused, left on another card", "L" + s + " L" + refused + " L" + card, none, none, false);
        rows("refused, left outside", "L" + s + " L" + refused + " L-", kSource, kRefusedGap, false);
        rows("refused, right on a gap", "L" + s + " L" + refused + " R" + fit, none, none, false);
    }

    void selection() {
        QFETCH(QString, clicks);
        QFETCH(int, selFrom);
        QFETCH(int, selTo);
        QFETCH(bool, moved);

        TGame game(BoardFromText(kPlayBoard));
        Play(game.Engine, clicks);

        QCOMPARE(game.Engine.SelFrom(), selFrom);
        QCOMPARE(game.Engine.SelTo(), selTo);
        const TBoard& board = game.Engine.Cards();
        QCOMPARE(board[kFitGap] == Card(0, 4), moved);
        QCOMPARE(board[kSource].Empty, moved);
        QCOMPARE(game.Engine.UndoFrom(), moved ? kSource : int(kNoCell));
        QCOMPARE(game.Engine.UndoTo(), moved ? kFitGap : int(kNoCell));

        // Every release ends in exactly one repaint; only a move touches Undo.
        const qsizetype releases = clicks.count(QLatin1Char(' ')) + 1;
        QCOMPARE(game.Services.Events.count(QStringLiteral("repaint")), releases);
        QCOMPARE(game.Services.Events.contains(QStringLiteral("undo on")), moved);
        QVERIFY(!game.Services.Events.contains(QStringLiteral("undo off")));
    }

    void undo_data() {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after");
        QTest::addColumn<bool>("takesBack");
        const QString move = QStringLiteral("L%1 L%2").arg(kSource).arg(kFitGap);
        QTest::newRow("after a move") << move << QString() << true;
        QTest::newRow("after a refused selection")
            << move << QStringLiteral("L%1 L%2").arg(kOtherCard).arg(kRefusedGap) << true;
        QTest::newRow("after a cleared selection")
            << move << QStringLiteral("L%1 L%2").arg(kOtherCard).arg(kFitGap + 1) << true;
        QTest::newRow("with a source selected") << move << QStringLiteral("L%1").arg(kOtherCard) << true;
        QTest::newRow("with nothing recorded") << QString() << QStringLiteral("L%1").arg(kSource) << false;
    }

    void undo() {
        QFETCH(QString, before);
        QFETCH(QString, after);
        QFETCH(bool, takesBack);

        const TBoard layout = BoardFromText(kPlayBoard);
        TGame game(layout);
        Play(game.Engine, before);
        const TBoard played = game.Engine.Cards();
        Play(game.Engine, after);
        game.Services.Events.clear();

        game.Engine.UndoMove();
        QCOMPARE(game.Engine.Cards(), takesBack ? layout : played);
        QCOMPARE(game.Engine.SelFrom(), int(kNoCell));
        QCOMPARE(game.Engine.SelTo(), int(kNoCell));
        QCOMPARE(game.Engine.UndoFrom(), int(kNoCell));
        QCOMPARE(game.Engine.UndoTo(), int(kNoCell));
        QCOMPARE(game.Services.Events, QStringList({"undo off", "repaint"}));

        // A second undo has nothing left to take back.
        const TBoard once = game.Engine.Cards();
        game.Engine.UndoMove();
        QCOMPARE(game.Engine.Cards(), once);
        QVERIFY(!game.Services.UndoEnabled);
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
        QVERIFY(game.Services.UndoEnabled);

        game.Engine.NewGame();
        QVERIFY(!game.Services.UndoEnabled);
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
        game.Engine.Click(TMouseButton::Left, 48);
        game.Engine.Click(TMouseButton::Left, 4);

        QCOMPARE(
            game.Services.Events,
            QStringList({"repaint", "undo on", "repaint won",
                         TRecordingServices::Information(txtWinCaption, txtWinText), "undo off", "repaint"}));
        QVERIFY(!game.Engine.IsSolved());
        QCOMPARE(game.Engine.UndoFrom(), int(kNoCell));
        QVERIFY(game.Engine.Cards()[kFixedGapTop].Empty && game.Engine.Cards()[kFixedGapSecond].Empty);
        QCOMPARE(BoardFault(game.Engine.Cards()), QString());
    }

    // Many thousands of random clicks, deals and undos never lose or double a
    // card, and the selection and undo record keep their invariants.
    void randomPlayKeepsInvariants() {
        TRecordingServices services;
        TGameEngine engine(services);
        services.Engine = &engine;
        engine.Seed(20261215);
        engine.InitDeck();
        QRandomGenerator random(42);
        int moves = 0;

        for (int step = 0; step < 200000; ++step) {
            const quint32 roll = random.bounded(1000);
            const TBoard before = engine.Cards();
            const int undoTo = engine.UndoTo();
            if (roll < 2) {
                engine.NewGame();
                QVERIFY(engine.Cards()[kFixedGapTop].Empty && engine.Cards()[kFixedGapSecond].Empty);
            } else if (roll < 30) {
                engine.UndoMove();
                if (undoTo == kNoCell) {
                    QCOMPARE(engine.Cards(), before);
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
                engine.Click(button, cell < kCellCount ? cell : kNoCell);
                if (engine.UndoTo() != undoTo && engine.UndoTo() != kNoCell) {
                    ++moves;
                }
            }

            const TBoard& board = engine.Cards();
            const QString fault = BoardFault(board);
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
            QCOMPARE(services.UndoEnabled, engine.UndoFrom() != kNoCell);
        }
        QVERIFY2(moves > 5000, qPrintable(QStringLiteral("only %1 moves were made").arg(moves)));
    }
};

QTEST_APPLESS_MAIN(TestGameplay)
#include "tst_Gameplay.moc"
