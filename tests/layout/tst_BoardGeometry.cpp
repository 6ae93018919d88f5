// SPDX-License-Identifier: MIT
// The board's hit test: which cell a point of the client area falls in.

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
};

QTEST_APPLESS_MAIN(TestBoardGeometry)
#include "tst_BoardGeometry.moc"
