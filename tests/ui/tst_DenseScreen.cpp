// SPDX-License-Identifier: MIT
// The board on high-density and small screens (tests/ui/dense_screens.json,
// given to the offscreen platform): the whole window on a screen too small
// for the doubled board, clicks landing on the cells they are over, every
// board pixel a block of whole device pixels while one device pixel per board
// pixel fits, and below that the board shrunk smoothly to fill its room.

#include "QtBoardFixtures.h"
#include "WindowProbe.h"
#include "layout/BoardGeometry.h"
#include "ui/BoardView.h"
#include "ui/BoardZoom.h"
#include "ui/MainUnit.h"

#include <QAccessible>
#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <QWindow>

#include <cmath>
#include <memory>

using namespace tarvel;
using namespace tarvel::test;

namespace {

QScreen* ScreenNamed(const QString& name) {
    for (QScreen* screen : QGuiApplication::screens()) {
        if (screen->name() == name) {
            return screen;
        }
    }
    return nullptr;
}

// The board as the view paints it, in device pixels, cut to the board's own
// size at `scale` device pixels per board pixel.
QImage DevicePixels(TBoardView& view, int scale) {
    QImage image = view.grab().toImage().convertToFormat(QImage::Format_RGB32);
    image.setDevicePixelRatio(1);
    return image.copy(0, 0, kClientWidth * scale, kClientHeight * scale);
}

// The mean difference, per channel of 255, between two pictures of one size.
double MeanDifference(const QImage& a, const QImage& b) {
    double sum = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            sum +=
                std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) + std::abs(qBlue(p) - qBlue(q));
        }
    }
    return sum / (3.0 * a.width() * a.height());
}

}  // namespace

class TestDenseScreen : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void startsWhollyOnTheScreen();
    void fitsEachScreen_data();
    void fitsEachScreen();
    void zoomForEachRoom_data();
    void zoomForEachRoom();

private:
    void MoveTo(QScreen* screen);  // waits for the board's new size

    std::unique_ptr<TfrmMain> Window;
    TBoardView* View = nullptr;
    QImage Plain;  // the board at one device pixel per board pixel
};

void TestDenseScreen::init() {
    QCOMPARE(QGuiApplication::screens().size(), 5);
    Window = std::make_unique<TfrmMain>();
    View = BoardViewOf(*Window);
    QVERIFY(View != nullptr);
    Window->LoadLayout(BoardFromText(QString::fromLatin1(kNearlyWon)));
}

void TestDenseScreen::cleanup() {
    Window.reset();
}

void TestDenseScreen::MoveTo(QScreen* screen) {
    Window->windowHandle()->setScreen(screen);
    Window->move(screen->availableGeometry().topLeft());
    // A visible window takes its new size from the window system, later.
    QTRY_COMPARE(View->size(), View->sizeHint());
}

void TestDenseScreen::startsWhollyOnTheScreen() {
    // Doubled, the board would be 1418 x 1250 device pixels: too tall for
    // 1080. It is drawn at one device pixel per board pixel instead.
    QScreen* primary = QGuiApplication::primaryScreen();
    QCOMPARE(primary->devicePixelRatio(), 2.0);
    Window->show();
    QVERIFY(QTest::qWaitForWindowExposed(Window.get()));
    QVERIFY2(primary->availableGeometry().contains(Window->frameGeometry()),
             qPrintable(QStringLiteral("window %1 x %2 on a screen of %3 x %4")
                            .arg(Window->frameGeometry().width())
                            .arg(Window->frameGeometry().height())
                            .arg(primary->availableGeometry().width())
                            .arg(primary->availableGeometry().height())));
    QCOMPARE(View->Zoom() * primary->devicePixelRatio(), 1.0);
}

void TestDenseScreen::fitsEachScreen_data() {
    QTest::addColumn<QString>("screen");
    QTest::addColumn<int>("scale");  // device pixels per board pixel; 0: less than one

    QTest::newRow("1920 x 1080 at 200 %: once") << QStringLiteral("laptop 1920x1080 at 200 %") << 1;
    QTest::newRow("2560 x 1440 at 200 %: twice") << QStringLiteral("monitor 2560x1440 at 200 %") << 2;
    QTest::newRow("1920 x 1080 at 100 %: once") << QStringLiteral("monitor 1920x1080 at 100 %") << 1;
    QTest::newRow("1024 x 600 at 100 %: shrunk") << QStringLiteral("netbook 1024x600 at 100 %") << 0;
    // 1024 x 576 logical pixels; less the menu bar, still 625 device pixels high.
    QTest::newRow("1280 x 720 at 125 %: once") << QStringLiteral("notebook 1280x720 at 125 %") << 1;
}

void TestDenseScreen::fitsEachScreen() {
    QFETCH(QString, screen);
    QFETCH(int, scale);

    Window->show();
    QVERIFY(QTest::qWaitForWindowExposed(Window.get()));
    // The board as a plain screen shows it, the yardstick for crispness.
    MoveTo(ScreenNamed(QStringLiteral("monitor 1920x1080 at 100 %")));
    QCOMPARE(View->Zoom(), 1.0);
    const QImage plain = DevicePixels(*View, 1);

    QScreen* on = ScreenNamed(screen);
    QVERIFY(on != nullptr);
    MoveTo(on);
    QCOMPARE(Window->screen(), on);
    const QRect room = on->availableGeometry();
    QVERIFY2(
        Window->frameGeometry().width() <= room.width() && Window->frameGeometry().height() <= room.height(),
        qPrintable(QStringLiteral("window %1 x %2 in a work area of %3 x %4")
                       .arg(Window->frameGeometry().width())
                       .arg(Window->frameGeometry().height())
                       .arg(room.width())
                       .arg(room.height())));

    const qreal device = View->Zoom() * on->devicePixelRatio();
    if (scale > 0) {
        QCOMPARE(device, qreal(scale));
        // Pixel for pixel: each board pixel a scale x scale block of its colour.
        QCOMPARE(DevicePixels(*View, scale),
                 plain.scaled(plain.size() * scale, Qt::IgnoreAspectRatio, Qt::FastTransformation));
    } else {
        QVERIFY2(device < 1, qPrintable(QString::number(device)));
        // The largest that fits: the window fills the work area's height or width.
        const QSize spare = room.size() - Window->frameGeometry().size();
        QVERIFY2(spare.width() <= 1 || spare.height() <= 1,
                 qPrintable(QStringLiteral("%1 x %2 left over").arg(spare.width()).arg(spare.height())));
        // Shrunk smoothly, not dropped pixels: close to the plain board
        // averaged down to the same size.
        QImage shown = View->grab().toImage().convertToFormat(QImage::Format_RGB32);
        shown.setDevicePixelRatio(1);
        const QSize board(qFloor(kClientWidth * device + 1e-6), qFloor(kClientHeight * device + 1e-6));
        shown = shown.copy(QRect(QPoint(0, 0), board));
        const double difference =
            MeanDifference(shown, plain.scaled(board, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
        QVERIFY2(difference < 2.0, qPrintable(QString::number(difference)));
        qInfo("%s: window %d x %d, board %d x %d device pixels (%.4f)", qPrintable(screen),
              Window->frameGeometry().width(), Window->frameGeometry().height(), board.width(),
              board.height(), device);
    }

    // A reader is told where each corner cell is drawn, and finds it there.
    QAccessibleInterface* board = QAccessible::queryAccessibleInterface(View);
    QVERIFY(board != nullptr);
    const qreal zoom = View->Zoom();
    for (const std::int32_t cell : {0, 8, 45, 53}) {
        QAccessibleInterface* child = board->child(cell);
        QVERIFY(child != nullptr);
        const QRect place = child->rect();
        const TRect card = CardRect(cell);
        const QPoint corner = View->mapToGlobal((QPointF(card.Left, card.Top) * zoom).toPoint());
        QVERIFY2((place.topLeft() - corner).manhattanLength() <= 1 &&
                     qAbs(place.width() - kCardWidth * zoom) <= 1 &&
                     qAbs(place.height() - kCardHeight * zoom) <= 1,
                 qPrintable(QStringLiteral("cell %1 told at %2, %3, %4 x %5")
                                .arg(cell)
                                .arg(place.x())
                                .arg(place.y())
                                .arg(place.width())
                                .arg(place.height())));
        QCOMPARE(board->childAt(place.center().x(), place.center().y()), child);
    }

    // A click over each card of the last row, off the screen when the board
    // was too large, selects that card; a right click lets it go.
    for (const std::int32_t cell : {45, 46, 47, 48, 49, 50}) {
        const QPointF centre = QPointF(CellCentre(cell)) * View->Zoom();
        Click(View, Qt::LeftButton, centre.toPoint());
        QCOMPARE(Window->Engine().SelFrom(), cell);
        Click(View, Qt::RightButton, centre.toPoint());
        QCOMPARE(Window->Engine().SelFrom(), kNoCell);
    }
}

// The zoom on its own, for screens the offscreen table does not stage: the
// room is in logical pixels, the rule counts device pixels.
void TestDenseScreen::zoomForEachRoom_data() {
    QTest::addColumn<qreal>("ratio");
    QTest::addColumn<QSize>("room");
    QTest::addColumn<qreal>("device");  // device pixels per board pixel

    QTest::newRow("100 %, room to spare") << 1.0 << QSize(1000, 700) << 1.0;
    // Two short rooms: the height limits, so the board takes all of it.
    static_assert(1016 * kClientHeight > 511 * kClientWidth && 1270 * kClientHeight > 600 * kClientWidth);
    QTest::newRow("100 %, 1024 x 600 less a panel") << 1.0 << QSize(1016, 511) << 511.0 / kClientHeight;
    QTest::newRow("125 %, fits at one device pixel") << 1.25 << QSize(800, 520) << 1.0;
    QTest::newRow("125 %, 1280 x 720 less a panel") << 1.25 << QSize(1016, 480) << 600.0 / kClientHeight;
    QTest::newRow("200 %, 1920 x 1080") << 2.0 << QSize(960, 520) << 1.0;
    QTest::newRow("200 %, 2560 x 1440: usual size") << 2.0 << QSize(1280, 700) << 2.0;
    QTest::newRow("250 %, 2560 x 1440: twice") << 2.5 << QSize(1024, 560) << 2.0;
    QTest::newRow("300 %, 2560 x 1600: twice") << 3.0 << QSize(853, 500) << 2.0;
    QTest::newRow("300 %, 3840 x 2160: usual size") << 3.0 << QSize(1280, 680) << 3.0;
}

void TestDenseScreen::zoomForEachRoom() {
    QFETCH(qreal, ratio);
    QFETCH(QSize, room);
    QFETCH(qreal, device);
    QCOMPARE(BoardZoom(ratio, room) * ratio, device);
}

QTEST_MAIN(TestDenseScreen)
#include "tst_DenseScreen.moc"
