// SPDX-License-Identifier: MIT
// How long one full repaint of the board takes, beside a plain copy of a
// frame of the same size. A benchmark, not a test: run it by hand.

#include "layout/BoardGeometry.h"
#include "ui/BoardView.h"
#include "ui/MainUnit.h"
#include "WindowProbe.h"

#include <QPainter>
#include <QTest>

#include <memory>

using namespace tarvel;

class BenchBoardPaint : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();

    void repaint_data();
    void repaint();

    void drawBoardIntoFrame_data();
    void drawBoardIntoFrame();

    void copyFrame();

private:
    std::unique_ptr<TfrmMain> Window;
};

void BenchBoardPaint::initTestCase() {
    Window = std::make_unique<TfrmMain>();
    Window->show();
    QVERIFY(QTest::qWaitForWindowExposed(Window.get()));
}

void BenchBoardPaint::cleanupTestCase() {
    Window.reset();
}

void BenchBoardPaint::repaint_data() {
    QTest::addColumn<bool>("selection");
    QTest::newRow("normal") << false;
    QTest::newRow("with a selection") << true;
}

// The window's own path: fill, 54 pictures, the backing store flushed.
void BenchBoardPaint::repaint() {
    QFETCH(bool, selection);
    TBoardView* view = test::BoardViewOf(*Window);
    Window->Engine().NewGame();
    if (selection) {
        // Cell 0 never holds a fixed gap; any card in it can be the source.
        Window->Engine().SelectCell(TMouseButton::Left, 0);
        QCOMPARE(Window->Engine().SelFrom(), 0);
    }
    QBENCHMARK {
        view->repaint();
    }
}

void BenchBoardPaint::drawBoardIntoFrame_data() {
    repaint_data();
}

// The drawing alone, into an image of the client area.
void BenchBoardPaint::drawBoardIntoFrame() {
    QFETCH(bool, selection);
    Window->Engine().NewGame();
    if (selection) {
        Window->Engine().SelectCell(TMouseButton::Left, 0);
    }
    QImage frame(kClientWidth, kClientHeight, QImage::Format_ARGB32_Premultiplied);
    QBENCHMARK {
        QPainter painter(&frame);
        painter.fillRect(frame.rect(), Qt::darkGreen);
        Window->DrawBoard(painter);
    }
}

// The yardstick: one 709 x 625 frame drawn onto another, as a flush copies it.
void BenchBoardPaint::copyFrame() {
    QImage source(kClientWidth, kClientHeight, QImage::Format_ARGB32_Premultiplied);
    source.fill(Qt::darkGreen);
    QImage target(kClientWidth, kClientHeight, QImage::Format_ARGB32_Premultiplied);
    QBENCHMARK {
        QPainter painter(&target);
        painter.drawImage(0, 0, source);
    }
}

QTEST_MAIN(BenchBoardPaint)
#include "bench_BoardPaint.moc"
