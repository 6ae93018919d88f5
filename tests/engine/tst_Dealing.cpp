// SPDX-License-Identifier: MIT
// The generator, the shuffle, the ordered deck and the fixed gaps of a deal.

#include "BoardFixtures.h"
#include "DealPrinter.h"

#include <QtTest>

using namespace tarvel;
using namespace tarvel::test;

class TestDealing : public QObject {
    Q_OBJECT

private slots:
    void seedOneFirstExchanges() {
        TRandomGenerator random;
        random.Seed(1);
        QList<int> cells;
        for (int i = 0; i < 4; ++i) {
            cells << random.Draw() % kCellCount;
        }
        QCOMPARE(cells, QList<int>({22, 20, 10, 46}));
    }

    void drawsStayInFifteenBits() {
        TRandomGenerator random;
        random.Seed(0xFFFFFFFFU);
        int highest = 0;
        for (int i = 0; i < 100000; ++i) {
            const int value = random.Draw();
            QVERIFY(value >= 0 && value <= 32767);
            highest = std::max(highest, value);
        }
        QVERIFY(highest > 32000);  // bit 14 is used, not dropped
    }

    void shuffleWithNoExchangesDrawsNothing_data() {
        QTest::addColumn<int>("n");
        QTest::addColumn<int>("count");
        QTest::newRow("count 0") << 54 << 0;
        QTest::newRow("negative count") << 54 << -3;
        QTest::newRow("no cells") << 0 << 1000;
    }

    void shuffleWithNoExchangesDrawsNothing() {
        QFETCH(int, n);
        QFETCH(int, count);
        TBoard board{};
        LayOutOrderedDeck(board);
        const TBoard before = board;
        TRandomGenerator shuffled;
        TRandomGenerator untouched;
        shuffled.Seed(7);
        untouched.Seed(7);
        ShuffleCards(board.data(), n, count, shuffled);
        QCOMPARE(board, before);
        QCOMPARE(shuffled.Draw(), untouched.Draw());
    }

    void orderedDeckIsWon() {
        TBoard board{};
        LayOutOrderedDeck(board);
        QCOMPARE(board[0], Card(0, 0));
        QCOMPARE(board[11], Card(0, 11));
        QCOMPARE(board[12], Card(1, 0));
        QCOMPARE(board[47], Card(3, 11));
        for (std::size_t cell = 48; cell < kCellCount; ++cell) {
            QVERIFY(board[cell] == TCard{});
        }
        QVERIFY(IsWonLayout(board));
    }

    void seedOneFirstDeal() {
        TGameEngine engine;
        engine.Seed(1);
        QVERIFY(engine.InitDeck() == TPlay::Dealt);
        QCOMPARE(QString::fromStdString(FormatBoard(engine.Cards())), QString::fromUtf8(kSeedOneFirstDeal));
        QVERIFY(!engine.CanUndo());
    }

    void dealsOfARunDiffer() {
        const std::string first = FormatBoard(DealFor({1, 1}));
        const std::string second = FormatBoard(DealFor({1, 2}));
        QVERIFY(first != second);
        QCOMPARE(FormatBoard(DealFor({1, 2})), second);  // a seed names its deals
    }

    // Each row: the board after a shuffle, the board after the fixed gaps.
    void fixedGaps_data() {
        QTest::addColumn<QString>("shuffled");
        QTest::addColumn<QString>("dealt");
        // clang-format off
        QTest::newRow("card in 8 goes to the lowest gap, card in 17 to the next")
            << "0.0 0.1 .   0.3 0.4 0.5 0.6 0.7 0.8  0.9 0.10 . 1.0 1.1 1.2 1.3 1.4 1.5  . 1.7 1.8 1.9 1.10 1.11 2.0 2.1 2.2  2.3 2.4 2.5 2.6 2.7 2.8 2.9 2.10 2.11  3.0 3.1 3.2 3.3 3.4 3.5 3.6 3.7 3.8  3.9 3.10 3.11 0.2 0.11 1.6 . . ."
            << "0.0 0.1 0.8 0.3 0.4 0.5 0.6 0.7 .    0.9 0.10 1.5 1.0 1.1 1.2 1.3 1.4 .  . 1.7 1.8 1.9 1.10 1.11 2.0 2.1 2.2  2.3 2.4 2.5 2.6 2.7 2.8 2.9 2.10 2.11  3.0 3.1 3.2 3.3 3.4 3.5 3.6 3.7 3.8  3.9 3.10 3.11 0.2 0.11 1.6 . . .";
        QTest::newRow("gaps in 8 and 17 already: nothing moves")
            << "0.0 0.1 .   0.3 0.4 0.5 0.6 0.7 .    0.9 0.10 0.8 1.0 1.1 1.2 1.3 1.4 .  1.5 1.7 1.8 1.9 1.10 1.11 2.0 2.1 2.2  2.3 2.4 2.5 2.6 2.7 2.8 2.9 2.10 2.11  3.0 3.1 3.2 3.3 3.4 3.5 3.6 3.7 3.8  3.9 3.10 3.11 0.2 0.11 1.6 . . ."
            << "0.0 0.1 .   0.3 0.4 0.5 0.6 0.7 .    0.9 0.10 0.8 1.0 1.1 1.2 1.3 1.4 .  1.5 1.7 1.8 1.9 1.10 1.11 2.0 2.1 2.2  2.3 2.4 2.5 2.6 2.7 2.8 2.9 2.10 2.11  3.0 3.1 3.2 3.3 3.4 3.5 3.6 3.7 3.8  3.9 3.10 3.11 0.2 0.11 1.6 . . .";
        QTest::newRow("lowest gap is 17: the card passes through 17 to the next gap")
            << "0.0 0.1 0.2 0.3 0.4 0.5 0.6 0.7 0.8  0.9 0.10 0.11 1.0 1.1 1.2 1.3 1.4 .  1.5 1.7 1.8 1.9 1.10 1.11 2.0 2.1 2.2  2.3 2.4 2.5 2.6 2.7 2.8 2.9 2.10 2.11  3.0 3.1 3.2 3.3 . 3.5 3.6 3.7 3.8  3.9 3.10 3.11 3.4 . 1.6 . . ."
            << "0.0 0.1 0.2 0.3 0.4 0.5 0.6 0.7 .    0.9 0.10 0.11 1.0 1.1 1.2 1.3 1.4 .  1.5 1.7 1.8 1.9 1.10 1.11 2.0 2.1 2.2  2.3 2.4 2.5 2.6 2.7 2.8 2.9 2.10 2.11  3.0 3.1 3.2 3.3 0.8 3.5 3.6 3.7 3.8  3.9 3.10 3.11 3.4 . 1.6 . . .";
        QTest::newRow("gap in 8, card in 17 skips 8 for the lowest other gap")
            << ".   0.1 0.2 0.3 0.4 0.5 0.6 0.7 .    0.9 0.10 0.11 1.0 1.1 1.2 1.3 1.4 0.8  1.5 1.7 1.8 1.9 1.10 1.11 2.0 2.1 2.2  2.3 2.4 2.5 2.6 2.7 2.8 2.9 2.10 2.11  3.0 3.1 3.2 3.3 3.4 3.5 3.6 3.7 3.8  3.9 3.10 3.11 0.0 . 1.6 . . ."
            << "0.8 0.1 0.2 0.3 0.4 0.5 0.6 0.7 .    0.9 0.10 0.11 1.0 1.1 1.2 1.3 1.4 .    1.5 1.7 1.8 1.9 1.10 1.11 2.0 2.1 2.2  2.3 2.4 2.5 2.6 2.7 2.8 2.9 2.10 2.11  3.0 3.1 3.2 3.3 3.4 3.5 3.6 3.7 3.8  3.9 3.10 3.11 0.0 . 1.6 . . .";
        // clang-format on
    }

    void fixedGaps() {
        QFETCH(QString, shuffled);
        QFETCH(QString, dealt);
        TBoard board = BoardFromText(shuffled);
        ForceGap(board, kFixedGapTop, kNoCell);
        ForceGap(board, kFixedGapSecond, kFixedGapTop);
        QCOMPARE(QString::fromStdString(FormatBoard(board)),
                 QString::fromStdString(FormatBoard(BoardFromText(dealt))));
    }

    void newGameClearsSelectionAndUndo() {
        TGameEngine engine;
        engine.Seed(3);
        engine.InitDeck();
        const TBoard& board = engine.Cards();
        // Find any allowed move and make it, with a source left selected after.
        bool moved = false;
        for (int gap = 0; gap < kCellCount && !moved; ++gap) {
            for (int from = 0; from < kCellCount && !moved; ++from) {
                if (board[gap].Empty && !board[from].Empty && MoveAllowed(board, from, gap)) {
                    QVERIFY(engine.Click(TMouseButton::Left, from) == TPlay::Selected);
                    QVERIFY(engine.Click(TMouseButton::Left, gap) == TPlay::Moved);
                    moved = true;
                }
            }
        }
        QVERIFY(moved);
        QVERIFY(engine.CanUndo());
        for (int cell = 0; cell < kCellCount; ++cell) {
            if (!board[cell].Empty) {
                QVERIFY(engine.Click(TMouseButton::Left, cell) == TPlay::Selected);
                break;
            }
        }
        QVERIFY(engine.SelFrom() != kNoCell);
        QVERIFY(engine.NewGame() == TPlay::Dealt);
        QVERIFY(!engine.CanUndo());
        QCOMPARE(engine.SelFrom(), kNoCell);
        QCOMPARE(engine.SelTo(), kNoCell);
        QCOMPARE(engine.UndoFrom(), kNoCell);
        QCOMPARE(engine.UndoTo(), kNoCell);
        QVERIFY(board[kFixedGapTop].Empty && board[kFixedGapSecond].Empty);
    }
};

QTEST_APPLESS_MAIN(TestDealing)
#include "tst_Dealing.moc"
