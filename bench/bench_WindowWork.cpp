// SPDX-License-Identifier: MIT
// What the game's window does besides painting, each ending in a repaint:
// one click handled end to end, a new deal, and the window built up to its
// first paint beside the bare window built the same way. A benchmark, not a
// test: scripts/bench.sh runs it.

#include "BareWindow.h"
#include "BoardFixtures.h"
#include "PaintCounter.h"
#include "WindowProbe.h"
#include "engine/BoardText.h"
#include "layout/BoardGeometry.h"
#include "ui/BoardView.h"
#include "ui/MainUnit.h"

#include <QAction>
#include <QDeadlineTimer>
#include <QTest>

#include <memory>

using namespace tarvel;

namespace {

using tarvel::bench::TPaintCounter;

// Shows the window and handles events until `widget` has been painted once.
bool ShowUntilPainted(QWidget* window, QWidget* widget) {
    TPaintCounter counter(widget);
    window->show();
    const QDeadlineTimer deadline(5000);
    while (counter.Paints == 0 && !deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    }
    return counter.Paints > 0;
}

}  // namespace

class BenchWindowWork : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();

    void click_data();
    void click();

    void newGame();

    void firstPaint_data();
    void firstPaint();

private:
    std::unique_ptr<TfrmMain> Window;
};

void BenchWindowWork::initTestCase() {
    Window = std::make_unique<TfrmMain>();
    Window->show();
    QVERIFY(QTest::qWaitForWindowExposed(Window.get()));
}

void BenchWindowWork::cleanupTestCase() {
    Window.reset();
}

void BenchWindowWork::click_data() {
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<std::int32_t>("selects");
    // The first release selects the card, the next clears it, and so on.
    QTest::newRow("on a card") << test::CellCentre(0) << 0;
    QTest::newRow("beside the board") << QPoint(kClientWidth - 1, kClientHeight - 1) << kNoCell;
}

// A press and a release through the board view, as the window system
// delivers them: the selection stored, TryMove, the repaint.
void BenchWindowWork::click() {
    QFETCH(QPoint, at);
    QFETCH(std::int32_t, selects);
    Window->LoadLayout(ParseBoard(test::kSeedOneFirstDeal).Board);
    TBoardView* view = test::BoardViewOf(*Window);
    test::Click(view, Qt::LeftButton, at);
    QCOMPARE(Window->Engine().SelFrom(), selects);
    QBENCHMARK {
        test::Click(view, Qt::LeftButton, at);
    }
}

// F2 through the window's action: shuffle, reset and repaint.
void BenchWindowWork::newGame() {
    auto* action = Window->findChild<QAction*>(QStringLiteral("mnuNewGame"));
    QVERIFY(action != nullptr);
    QBENCHMARK {
        action->trigger();
    }
}

void BenchWindowWork::firstPaint_data() {
    QTest::addColumn<bool>("game");
    QTest::newRow("game window") << true;
    QTest::newRow("bare window") << false;
}

// Built, shown, its client area painted once, and destroyed again.
void BenchWindowWork::firstPaint() {
    QFETCH(bool, game);
    QBENCHMARK {
        if (game) {
            TfrmMain window;
            QVERIFY(ShowUntilPainted(&window, test::BoardViewOf(window)));
        } else {
            bench::TBareWindow window;
            QVERIFY(ShowUntilPainted(&window, window.PaintedWidget()));
        }
    }
}

QTEST_MAIN(BenchWindowWork)
#include "bench_WindowWork.moc"
