// SPDX-License-Identifier: MIT
// How long one full repaint of the board takes, beside a plain copy of a
// frame of the same size and a repaint of the bare window's one widget.
// A benchmark, not a test: scripts/bench.sh runs it.

#include "BareWindow.h"
#include "BoardFixtures.h"
#include "WindowProbe.h"
#include "engine/BoardText.h"
#include "layout/BoardGeometry.h"
#include "ui/BoardView.h"
#include "ui/MainUnit.h"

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

    void bareRepaint();

private:
    void Deal(bool selection);

    std::unique_ptr<TfrmMain> Window;
    std::unique_ptr<bench::TBareWindow> Bare;
};

// The seed-1 deal, its first card chosen as the source when asked.
void BenchBoardPaint::Deal(bool selection) {
    Window->LoadLayout(ParseBoard(test::kSeedOneFirstDeal).Board);
    if (selection) {
        test::Click(test::BoardViewOf(*Window), Qt::LeftButton, test::CellCentre(0));
        QCOMPARE(Window->Engine().SelFrom(), 0);
    }
}

void BenchBoardPaint::initTestCase() {
    Window = std::make_unique<TfrmMain>();
    Window->show();
    QVERIFY(QTest::qWaitForWindowExposed(Window.get()));
    Bare = std::make_unique<bench::TBareWindow>();
    Bare->show();
    QVERIFY(QTest::qWaitForWindowExposed(Bare.get()));
}

void BenchBoardPaint::cleanupTestCase() {
    Bare.reset();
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
    Deal(selection);
    QBENCHMARK {
        view->repaint();
    }
}

void BenchBoardPaint::drawBoardIntoFrame_data() {
    repaint_data();
}

// The drawing alone, table and pictures, into an image of the client area.
void BenchBoardPaint::drawBoardIntoFrame() {
    QFETCH(bool, selection);
    TBoardView* view = test::BoardViewOf(*Window);
    Deal(selection);
    QImage frame(kClientWidth, kClientHeight, QImage::Format_ARGB32_Premultiplied);
    QBENCHMARK {
        view->render(&frame);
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

// The bare window's widget: one fill of the client area, flushed.
void BenchBoardPaint::bareRepaint() {
    QWidget* widget = Bare->PaintedWidget();
    QCOMPARE(widget->size(), QSize(kClientWidth, kClientHeight));
    QBENCHMARK {
        widget->repaint();
    }
}

QTEST_MAIN(BenchBoardPaint)
#include "bench_BoardPaint.moc"
