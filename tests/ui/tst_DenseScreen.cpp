// SPDX-License-Identifier: MIT
// The board on high-density screens (tests/ui/dense_screens.json, given to
// the offscreen platform): the whole window on a screen too small for the
// doubled board, clicks landing on the cells they are over, and every board
// pixel a block of whole device pixels, so the pictures stay crisp.

#include "QtBoardFixtures.h"
#include "WindowProbe.h"
#include "layout/BoardGeometry.h"
#include "ui/BoardView.h"
#include "ui/MainUnit.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <QWindow>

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

}  // namespace

class TestDenseScreen : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void startsWhollyOnTheScreen();
    void fitsEachScreen_data();
    void fitsEachScreen();

private:
    void MoveTo(QScreen* screen);  // waits for the board's new size

    std::unique_ptr<TfrmMain> Window;
    TBoardView* View = nullptr;
    QImage Plain;  // the board at one device pixel per board pixel
};

void TestDenseScreen::init() {
    QCOMPARE(QGuiApplication::screens().size(), 3);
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
    QTest::addColumn<int>("scale");  // device pixels per board pixel

    QTest::newRow("1920 x 1080 at 200 %: once") << QStringLiteral("laptop 1920x1080 at 200 %") << 1;
    QTest::newRow("2560 x 1440 at 200 %: twice") << QStringLiteral("monitor 2560x1440 at 200 %") << 2;
    QTest::newRow("1920 x 1080 at 100 %: once") << QStringLiteral("monitor 1920x1080 at 100 %") << 1;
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
    QCOMPARE(qRound(View->Zoom() * on->devicePixelRatio()), scale);
    QVERIFY(Window->frameGeometry().width() <= on->availableGeometry().width());
    QVERIFY(Window->frameGeometry().height() <= on->availableGeometry().height());

    // Pixel for pixel: each board pixel a scale x scale block of its colour.
    QCOMPARE(DevicePixels(*View, scale),
             plain.scaled(plain.size() * scale, Qt::IgnoreAspectRatio, Qt::FastTransformation));

    // A click over a card of the last row, off the screen when the board was
    // doubled regardless, selects that card.
    const QPointF centre = QPointF(CellCentre(49)) * View->Zoom();
    Click(View, Qt::LeftButton, centre.toPoint());
    QCOMPARE(Window->Engine().SelFrom(), 49);
}

QTEST_MAIN(TestDenseScreen)
#include "tst_DenseScreen.moc"
