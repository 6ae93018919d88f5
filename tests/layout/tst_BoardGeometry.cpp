// SPDX-License-Identifier: MIT
// The board's hit test: which cell a point of the client area falls in; and
// the whole factor the board is drawn at on a dense screen.

#include "layout/BoardGeometry.h"

#include <QtTest>

using namespace tarvel;

class TestBoardGeometry : public QObject {
    Q_OBJECT

private slots:
    void hitTesting_data() {
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("y");
        QTest::addColumn<int>("cell");
        QTest::newRow("top left pixel of cell 0") << 7 << 7 << 0;
        QTest::newRow("margin left of cell 0") << 6 << 50 << int(kNoCell);
        QTest::newRow("margin above cell 0") << 50 << 6 << int(kNoCell);
        QTest::newRow("one column past the picture still hits") << 78 << 50 << 0;
        QTest::newRow("last gutter pixel before column 1") << 84 << 50 << int(kNoCell);
        QTest::newRow("first pixel of column 1") << 85 << 50 << 1;
        QTest::newRow("one row past the picture still hits") << 50 << 103 << 0;
        QTest::newRow("last gutter pixel before row 1") << 50 << 109 << int(kNoCell);
        QTest::newRow("bottom right corner of cell 53") << 8 * 78 + 78 << 5 * 103 + 103 << 53;
        QTest::newRow("right margin") << 703 << 50 << int(kNoCell);
        QTest::newRow("outside the client area") << -5 << 900 << int(kNoCell);
    }

    void hitTesting() {
        QFETCH(int, x);
        QFETCH(int, y);
        QFETCH(int, cell);
        QCOMPARE(CellAt(x, y), cell);
    }

    // Room: the work area less the window's frame and menu bar.
    void boardScaleThatFits_data() {
        QTest::addColumn<int>("density");
        QTest::addColumn<int>("roomWidth");
        QTest::addColumn<int>("roomHeight");
        QTest::addColumn<int>("scale");
        QTest::newRow("96 dpi") << 1 << 1900 << 1000 << 1;
        QTest::newRow("192 dpi, 1920 x 1080: twice the height does not fit") << 2 << 1900 << 1000 << 1;
        QTest::newRow("192 dpi, 2560 x 1440: twice fits") << 2 << 2540 << 1340 << 2;
        QTest::newRow("twice, to the pixel") << 2 << 2 * 709 << 2 * 625 << 2;
        QTest::newRow("twice, one pixel short in width") << 2 << 2 * 709 - 1 << 2 * 625 << 1;
        QTest::newRow("twice, one pixel short in height") << 2 << 2 * 709 << 2 * 625 - 1 << 1;
        QTest::newRow("288 dpi, 2560 x 1440: twice, not three times") << 3 << 2540 << 1340 << 2;
        QTest::newRow("288 dpi, 3840 x 2160: three times") << 3 << 3820 << 2040 << 3;
        QTest::newRow("a screen smaller than the board: still whole") << 2 << 600 << 500 << 1;
        QTest::newRow("no density at all") << 0 << 1900 << 1000 << 1;
    }
    void boardScaleThatFits() {
        QFETCH(int, density);
        QFETCH(int, roomWidth);
        QFETCH(int, roomHeight);
        QFETCH(int, scale);
        QCOMPARE(BoardScaleThatFits(density, roomWidth, roomHeight), scale);
    }
};

QTEST_APPLESS_MAIN(TestBoardGeometry)
#include "tst_BoardGeometry.moc"
