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

    void focusFrameSurroundsItsCell_data() {
        QTest::addColumn<int>("cell");
        QTest::newRow("top left corner") << 0;
        QTest::newRow("end of the first row") << kColumnCount - 1;
        QTest::newRow("inside the board") << 22;
        QTest::newRow("bottom right corner") << kCellCount - 1;
    }

    // Three pixels wide, one pixel clear of the picture all round, in the
    // client area, over no picture; the cells are drawn as without a frame.
    void focusFrameSurroundsItsCell() {
        QFETCH(int, cell);
        TBoard board{};
        LayOutOrderedDeck(board);
        const TBoardScene scene = DescribeBoard(board, 3, cell);
        QVERIFY(scene.Frame.Shown);
        QCOMPARE(scene.Frame.Colour, kFocusFrameColour);
        QCOMPARE(scene.Cells[3].Selected, true);
        QCOMPARE(scene.Cells[static_cast<std::size_t>(cell)].Picture,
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
            const int expected = d >= 1 && d <= 3 ? 1 : 0;
            QCOMPARE(framed(card.Left - 1 - d, midY), expected);
            QCOMPARE(framed(card.Left + kCardWidth + d, midY), expected);
            QCOMPARE(framed(midX, card.Top - 1 - d), expected);
            QCOMPARE(framed(midX, card.Top + kCardHeight + d), expected);
        }
        // Every pixel of the outer ring is covered once; nothing lies on a picture.
        const TRect outer = FocusFrameRect(cell);
        QVERIFY(outer.Left >= 0 && outer.Top >= 0 && outer.Right <= kClientWidth &&
                outer.Bottom <= kClientHeight);
        for (int x = outer.Left; x < outer.Right; ++x) {
            QCOMPARE(framed(x, outer.Top), 1);
            QCOMPARE(framed(x, outer.Bottom - 1), 1);
        }
        for (const TCellPicture& picture : scene.Cells) {
            for (const TRect& bar : scene.Frame.Bars) {
                const bool apart =
                    bar.Right <= picture.Rect.Left || bar.Left >= picture.Rect.Left + kCardWidth ||
                    bar.Bottom <= picture.Rect.Top || bar.Top >= picture.Rect.Top + kCardHeight;
                QVERIFY(apart);
            }
        }
    }

    void noFrameWithoutAFocusCell() {
        TBoard board{};
        LayOutOrderedDeck(board);
        QVERIFY(!DescribeBoard(board, kNoCell).Frame.Shown);
        QVERIFY(!DescribeBoard(board, 4, kNoCell).Frame.Shown);
    }
};

QTEST_APPLESS_MAIN(TestBoardScene)
#include "tst_BoardScene.moc"
