// SPDX-License-Identifier: MIT
// What the board view is told to paint: each cell's picture, place and tint.

#include "BoardFixtures.h"
#include "layout/Colours.h"
#include "layout/SheetLayout.h"
#include "scene/BoardScene.h"

#include <QtTest>

using namespace tarvel;
using namespace tarvel::test;

class TestBoardScene : public QObject {
    Q_OBJECT

private slots:
    void pictureOfACard_data() {
        QTest::addColumn<int>("suit");
        QTest::addColumn<int>("rank");
        QTest::addColumn<int>("picture");
        QTest::newRow("ace of clubs") << 0 << 0 << 0;
        QTest::newRow("six of hearts") << 2 << 5 << 29;
        QTest::newRow("queen of spades") << 3 << 11 << 47;
    }

    void pictureOfACard() {
        QFETCH(int, suit);
        QFETCH(int, rank);
        QFETCH(int, picture);
        QCOMPARE(CardIndex(Card(suit, rank)), picture);
        QCOMPARE(PictureOf(Card(suit, rank)), picture);
    }

    void gapHasTheGapPicture() {
        QCOMPARE(PictureOf(TCard{}), 48);
        QCOMPARE(kGapPicture, 48);
    }

    void sceneFollowsTheBoard_data() {
        QTest::addColumn<int>("selected");
        QTest::newRow("nothing selected") << int(kNoCell);
        QTest::newRow("first cell") << 0;
        QTest::newRow("last cell") << kCellCount - 1;
    }

    // Every cell in its place with its own picture, the table under all of
    // them, and the tint on the selected cell alone.
    void sceneFollowsTheBoard() {
        QFETCH(int, selected);
        TBoard board{};
        LayOutOrderedDeck(board);
        std::swap(board[5], board[50]);
        const TBoardScene scene = DescribeBoard(board, selected);

        QCOMPARE(scene.TableColour, kTableColour);
        for (int cell = 0; cell < kCellCount; ++cell) {
            const TCellPicture& drawn = scene.Cells[static_cast<std::size_t>(cell)];
            QCOMPARE(drawn.Rect.Left, CardRect(cell).Left);
            QCOMPARE(drawn.Rect.Top, CardRect(cell).Top);
            QCOMPARE(drawn.Picture, PictureOf(board[static_cast<std::size_t>(cell)]));
            QCOMPARE(drawn.Selected, cell == selected);
        }
        QCOMPARE(scene.Cells[5].Picture, kGapPicture);
        QCOMPARE(scene.Cells[50].Picture, 5);
        QCOMPARE(scene.Cells[53].Rect.Left, 7 + 8 * 78);
        QCOMPARE(scene.Cells[53].Rect.Top, 7 + 5 * 103);
    }
};

QTEST_APPLESS_MAIN(TestBoardScene)
#include "tst_BoardScene.moc"
