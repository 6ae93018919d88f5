// SPDX-License-Identifier: MIT
// The neighbour rules on the ring and the win test.

#include "BoardFixtures.h"

#include <QtTest>

using namespace tarvel;
using namespace tarvel::test;

namespace {

struct TPlaced {
    int Cell;
    int Suit;
    int Rank;
};

TBoard BoardOf(std::initializer_list<TPlaced> cards) {
    TBoard board{};
    for (const TPlaced& placed : cards) {
        board[static_cast<std::size_t>(placed.Cell)] = Card(placed.Suit, placed.Rank);
    }
    return board;
}

}  // namespace

Q_DECLARE_METATYPE(tarvel::TBoard)

class TestMoveRules : public QObject {
    Q_OBJECT

private slots:
    void ringNeighbours() {
        QCOMPARE(LeftNeighbour(0), 53);
        QCOMPARE(RightNeighbour(53), 0);
        QCOMPARE(LeftNeighbour(9), 8);
        QCOMPARE(RightNeighbour(8), 9);
    }

    void moveAllowed_data() {
        QTest::addColumn<TBoard>("board");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("gap");
        QTest::addColumn<bool>("allowed");

        // Gap in cell 0: left neighbour 53, right neighbour 1.
        QTest::newRow("gap 0: follows its suit in 53")
            << BoardOf({{53, 1, 4}, {30, 1, 5}}) << 30 << 0 << true;
        QTest::newRow("gap 0: ace after a queen in 53")
            << BoardOf({{53, 2, 11}, {30, 0, 0}}) << 30 << 0 << true;
        QTest::newRow("gap 0: precedes its suit in 1") << BoardOf({{1, 3, 7}, {30, 3, 6}}) << 30 << 0 << true;
        QTest::newRow("gap 0: other suit in 53") << BoardOf({{53, 2, 4}, {30, 1, 5}}) << 30 << 0 << false;
        // Gap in 53: right neighbour is cell 0.
        QTest::newRow("gap 53: precedes its suit in 0")
            << BoardOf({{0, 0, 9}, {20, 0, 8}}) << 20 << 53 << true;
        QTest::newRow("gap 53: follows its suit in 52")
            << BoardOf({{52, 0, 9}, {20, 0, 10}}) << 20 << 53 << true;
        QTest::newRow("gap 53: two below in 0") << BoardOf({{0, 0, 9}, {20, 0, 7}}) << 20 << 53 << false;
        // Gap in 9: left neighbour is 8, the end of the row above.
        QTest::newRow("gap 9: follows its suit in 8") << BoardOf({{8, 2, 2}, {40, 2, 3}}) << 40 << 9 << true;
        QTest::newRow("gap 9: precedes its suit in 10")
            << BoardOf({{10, 2, 2}, {40, 2, 1}}) << 40 << 9 << true;

        QTest::newRow("ace after the queen of its own suit")
            << BoardOf({{19, 1, 11}, {5, 1, 0}}) << 5 << 20 << true;
        QTest::newRow("ace after a queen of another suit")
            << BoardOf({{19, 3, 11}, {5, 1, 0}}) << 5 << 20 << true;
        QTest::newRow("two after a queen") << BoardOf({{19, 3, 11}, {5, 3, 1}}) << 5 << 20 << false;
        QTest::newRow("ace after a jack") << BoardOf({{19, 3, 10}, {5, 3, 0}}) << 5 << 20 << false;
        QTest::newRow("no queen before an ace") << BoardOf({{21, 2, 0}, {5, 2, 11}}) << 5 << 20 << false;
        QTest::newRow("no queen before an ace of another suit")
            << BoardOf({{21, 1, 0}, {5, 2, 11}}) << 5 << 20 << false;
        QTest::newRow("queen follows its jack")
            << BoardOf({{19, 2, 10}, {21, 1, 0}, {5, 2, 11}}) << 5 << 20 << true;
        QTest::newRow("precedes: wrong suit") << BoardOf({{21, 1, 5}, {5, 2, 4}}) << 5 << 20 << false;
        QTest::newRow("follows: one below is not enough")
            << BoardOf({{19, 1, 5}, {5, 1, 4}}) << 5 << 20 << false;
        QTest::newRow("same rank, same suit impossible, same rank other suit")
            << BoardOf({{19, 0, 5}, {5, 1, 5}}) << 5 << 20 << false;

        // A card beside its own target gap never fits beside itself.
        QTest::newRow("card left of its gap, fits on the right")
            << BoardOf({{20, 0, 4}, {22, 0, 5}}) << 20 << 21 << true;
        QTest::newRow("card right of its gap, fits on the left")
            << BoardOf({{21, 0, 5}, {19, 0, 4}}) << 21 << 20 << true;
        QTest::newRow("card left of its gap, gap on the right") << BoardOf({{20, 0, 4}}) << 20 << 21 << false;
        QTest::newRow("card right of its gap, gap on the left") << BoardOf({{21, 0, 5}}) << 21 << 20 << false;

        QTest::newRow("gaps on both sides take nothing")
            << BoardOf({{40, 0, 0}, {41, 0, 1}}) << 41 << 25 << false;
    }

    void moveAllowed() {
        QFETCH(TBoard, board);
        QFETCH(int, from);
        QFETCH(int, gap);
        QFETCH(bool, allowed);
        QVERIFY(!board[from].Empty && board[gap].Empty);
        QCOMPARE(MoveAllowed(board, from, gap), allowed);
    }

    void isWonLayout_data() {
        QTest::addColumn<TBoard>("board");
        QTest::addColumn<bool>("won");
        TBoard ordered{};
        LayOutOrderedDeck(ordered);
        QTest::newRow("ordered deck") << ordered << true;
        QTest::newRow("turned on the ring, run over 53 into 0, gaps inside runs")
            << WonLayout(45, {3, 11, 20, 30, 31, 40}) << true;
        QTest::newRow("gaps at both ends of the ring") << WonLayout(2, {47, 0}) << true;
        QTest::newRow("runs in another suit order")
            << BoardFromText(
                   "3.0 3.1 3.2 3.3 3.4 3.5 3.6 3.7 3.8 3.9 3.10 3.11 "
                   "1.0 1.1 1.2 1.3 1.4 1.5 1.6 1.7 1.8 1.9 1.10 1.11 . . . "
                   "0.0 0.1 0.2 0.3 0.4 0.5 0.6 0.7 0.8 0.9 0.10 0.11 "
                   "2.0 2.1 2.2 2.3 2.4 2.5 2.6 2.7 2.8 . . . 2.9 2.10 2.11")
            << true;
        QTest::newRow("ace after the queen of its own suit")
            << BoardFromText(
                   "1.1 1.2 1.3 1.4 1.5 1.6 1.7 1.8 1.9 1.10 1.11 1.0 "
                   "0.0 0.1 0.2 0.3 0.4 0.5 0.6 0.7 0.8 0.9 0.10 0.11 . . . "
                   "2.0 2.1 2.2 2.3 2.4 2.5 2.6 2.7 2.8 2.9 2.10 2.11 "
                   "3.0 3.1 3.2 3.3 3.4 3.5 3.6 3.7 3.8 3.9 3.10 3.11 . . .")
            << false;
        QTest::newRow("fresh board of gaps") << TBoard{} << false;
    }

    void isWonLayout() {
        QFETCH(TBoard, board);
        QFETCH(bool, won);
        QCOMPARE(IsWonLayout(board), won);
    }

    void anyExchangeOfTwoCardsBreaksAWin() {
        const TBoard won = WonLayout(45, {3, 11, 20, 30, 31, 40});
        QVERIFY(IsWonLayout(won));
        for (std::size_t a = 0; a < kCellCount; ++a) {
            for (std::size_t b = a + 1; b < kCellCount; ++b) {
                if (won[a].Empty || won[b].Empty) {
                    continue;
                }
                TBoard board = won;
                std::swap(board[a], board[b]);
                if (IsWonLayout(board)) {
                    QFAIL(qPrintable(
                        QStringLiteral("still won after exchanging cells %1 and %2").arg(a).arg(b)));
                }
            }
        }
    }
};

QTEST_APPLESS_MAIN(TestMoveRules)
#include "tst_MoveRules.moc"
