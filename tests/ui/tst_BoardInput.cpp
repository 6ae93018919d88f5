// SPDX-License-Identifier: MIT
// Mouse play on the real main window: hit testing, the outcome of each
// release, and a game won by mouse releases.

#include "QtBoardFixtures.h"
#include "WindowProbe.h"
#include "layout/BoardGeometry.h"
#include "ui/BoardView.h"
#include "ui/MainUnit.h"

#include <QAction>
#include <QKeyEvent>
#include <QRegularExpression>
#include <QTest>

#include <memory>

using namespace tarvel;
using namespace tarvel::test;

namespace {

struct TRelease {
    Qt::MouseButton Button;
    QPoint At;
};

// "L@16" is a left release over the centre of cell 16, "R@3,3" a right
// release at pixel (3, 3); M is the middle button.
QList<TRelease> Releases(const QString& script) {
    QList<TRelease> result;
    static const QRegularExpression step(QStringLiteral("^([LRM])@(-?\\d+)(?:,(-?\\d+))?$"));
    for (const QString& word : script.split(u' ', Qt::SkipEmptyParts)) {
        const auto match = step.match(word);
        if (!match.hasMatch()) {
            qFatal("bad release step %s", qPrintable(word));
        }
        const QChar b = match.captured(1).at(0);
        const Qt::MouseButton button = b == u'L'   ? Qt::LeftButton
                                       : b == u'R' ? Qt::RightButton
                                                   : Qt::MiddleButton;
        const QPoint at = match.captured(3).isEmpty()
                              ? CellCentre(match.captured(2).toInt())
                              : QPoint(match.captured(2).toInt(), match.captured(3).toInt());
        result.append({button, at});
    }
    return result;
}

TBoard Moved(TBoard board, std::int32_t from, std::int32_t to) {
    std::swap(board[static_cast<std::size_t>(from)], board[static_cast<std::size_t>(to)]);
    return board;
}

}  // namespace

class TestBoardInput : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void hitTesting_data();
    void hitTesting();

    void releaseOutcomes_data();
    void releaseOutcomes();

    void pressesAndForeignKeysChangeNothing();

    void winByMouse();

private:
    std::unique_ptr<TfrmMain> Window;
    TBoardView* View = nullptr;
    TBoard Fixture{};
};

void TestBoardInput::init() {
    Window = std::make_unique<TfrmMain>();
    Window->show();
    QVERIFY(QTest::qWaitForWindowExposed(Window.get()));
    View = BoardViewOf(*Window);
    QVERIFY(View != nullptr);
    Fixture = BoardFromText(QString::fromLatin1(kNearlyWon));
    Window->LoadLayout(Fixture);
}

void TestBoardInput::cleanup() {
    Window.reset();
}

void TestBoardInput::hitTesting_data() {
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<int>("cell");  // the cell selected, -1 for none

    // Every cell named here holds a card in the fixture, so a hit selects it.
    // Positions from the layout's facts: column c's picture begins at
    // margin + c pitches and is a card wide; its hit rectangle one pixel more.
    const int column7 = kBoardMargin + 7 * kColumnPitch;
    const int row4 = kBoardMargin + 4 * kRowPitch;
    const int lastRight = kClientWidth - kBoardMargin;
    const int lastBottom = kClientHeight - kBoardMargin;
    QTest::newRow("first picture pixel of cell 0") << QPoint(kBoardMargin, kBoardMargin) << 0;
    QTest::newRow("corner one past picture of cell 0")
        << QPoint(kBoardMargin + kCardWidth, kBoardMargin + kCardHeight) << 0;
    QTest::newRow("column 7's right edge still hits it") << QPoint(column7 + kCardWidth, 50) << 7;
    QTest::newRow("one before column 7 misses it") << QPoint(column7 - 1, 50) << -1;
    QTest::newRow("one past column 7's right edge is gap") << QPoint(column7 + kCardWidth + 1, 50) << -1;
    QTest::newRow("row 4's bottom edge still hits it") << QPoint(40, row4 + kCardHeight) << 36;
    QTest::newRow("one above row 4 misses it") << QPoint(40, row4 - 1) << -1;
    QTest::newRow("one below row 4's bottom edge is gap") << QPoint(40, row4 + kCardHeight + 1) << -1;
    QTest::newRow("last column's right edge") << QPoint(lastRight, 250) << 26;
    QTest::newRow("right margin") << QPoint(lastRight + 1, 250) << -1;
    QTest::newRow("last row's bottom edge") << QPoint(350, lastBottom) << 49;
    QTest::newRow("bottom margin") << QPoint(350, lastBottom + 1) << -1;
    QTest::newRow("left margin") << QPoint(kBoardMargin - 1, 50) << -1;
    QTest::newRow("top margin") << QPoint(50, kBoardMargin - 1) << -1;
    QTest::newRow("left of the client area") << QPoint(-1, 50) << -1;
    QTest::newRow("right of the client area") << QPoint(kClientWidth, 50) << -1;
    QTest::newRow("below the client area") << QPoint(50, kClientHeight) << -1;
    QTest::newRow("far away") << QPoint(5000, -5000) << -1;
}

void TestBoardInput::hitTesting() {
    QFETCH(QPoint, at);
    QFETCH(int, cell);
    // Pressed inside, released at the point: the release still reaches the view.
    Click(View, Qt::LeftButton, QPoint(3, 3), at);
    QCOMPARE(Window->Engine().SelFrom(), cell);
}

void TestBoardInput::releaseOutcomes_data() {
    QTest::addColumn<QString>("releases");
    QTest::addColumn<int>("selFrom");
    QTest::addColumn<int>("selTo");
    QTest::addColumn<int>("movedFrom");  // -1: the board is unchanged
    QTest::addColumn<int>("movedTo");

    // The outcome of each click is the engine's own table; these rows prove
    // the wiring: which button, and where a release lands in pixels.
    QTest::newRow("idle, card: becomes the source") << "L@0" << 0 << -1 << -1 << -1;
    QTest::newRow("idle, margin: nothing selected") << "L@3,3" << -1 << -1 << -1 << -1;
    QTest::newRow("source, fitting gap: moved") << "L@16 L@17" << -1 << -1 << 16 << 17;
    QTest::newRow("source, unfitting gap: both kept") << "L@50 L@8" << 50 << 8 << -1 << -1;
    QTest::newRow("refused, margin: unchanged") << "L@50 L@8 L@3,3" << 50 << 8 << -1 << -1;
    QTest::newRow("source, gutter: kept") << "L@0 L@81,50" << 0 << -1 << -1 << -1;
    QTest::newRow("source, outside the client area: kept") << "L@0 L@800,700" << 0 << -1 << -1 << -1;
    QTest::newRow("idle, right over a card: nothing selected") << "R@0" << -1 << -1 << -1 << -1;
    QTest::newRow("source, right over a card: cleared") << "L@0 R@1" << -1 << -1 << -1 << -1;
    QTest::newRow("source, middle over a fitting gap: cleared") << "L@16 M@17" << -1 << -1 << -1 << -1;
    QTest::newRow("source, middle in a margin: cleared") << "L@0 M@3,3" << -1 << -1 << -1 << -1;
}

void TestBoardInput::releaseOutcomes() {
    QFETCH(QString, releases);
    QFETCH(int, selFrom);
    QFETCH(int, selTo);
    QFETCH(int, movedFrom);
    QFETCH(int, movedTo);

    TWindowProbe probe(*Window);
    const QList<TRelease> steps = Releases(releases);
    for (const TRelease& step : steps) {
        Click(View, step.Button, step.At);
    }

    const TGameEngine& engine = Window->Engine();
    QCOMPARE(engine.SelFrom(), selFrom);
    QCOMPARE(engine.SelTo(), selTo);
    const bool moved = movedFrom >= 0;
    QVERIFY(engine.Cards() == (moved ? Moved(Fixture, movedFrom, movedTo) : Fixture));
    QCOMPARE(Window->findChild<QAction*>(QStringLiteral("mnuUndo"))->isEnabled(), moved);
    // Each release repaints before it returns, and the last paint marks SelFrom.
    QCOMPARE(probe.Paints.size(), steps.size());
    QCOMPARE(probe.Paints.last().SelFrom, selFrom);
    QVERIFY(probe.Boxes.isEmpty());
}

// A press does nothing, nor does any key that is not the board's (those are
// tst_BoardKeyboard's): no selection, no move, no paint.
void TestBoardInput::pressesAndForeignKeysChangeNothing() {
    TWindowProbe probe(*Window);
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(CellCentre(0)),
                      QPointF(View->mapToGlobal(CellCentre(0))), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(View, &press);
    const QList<QPair<int, Qt::KeyboardModifiers>> keys = {
        {Qt::Key_A, Qt::NoModifier},        {Qt::Key_Delete, Qt::NoModifier},
        {Qt::Key_PageDown, Qt::NoModifier}, {Qt::Key_Right, Qt::ControlModifier},
        {Qt::Key_Space, Qt::AltModifier},   {Qt::Key_Return, Qt::ShiftModifier},
    };
    for (const auto& [key, modifiers] : keys) {
        QKeyEvent keyPress(QEvent::KeyPress, key, modifiers);
        QApplication::sendEvent(View, &keyPress);
    }
    QCOMPARE(Window->Engine().SelFrom(), -1);
    QVERIFY(Window->Engine().Cards() == Fixture);
    QCOMPARE(probe.Paints.size(), 0);
    QVERIFY(!Window->Focus().FrameShown());
}

void TestBoardInput::winByMouse() {
    TWindowProbe probe(*Window);
    const TBoard won = Moved(Fixture, 50, 4);
    QVERIFY(IsWonLayout(won));
    QVERIFY(!IsWonLayout(Fixture));

    Click(View, Qt::LeftButton, CellCentre(50));
    QCOMPARE(Window->Engine().SelFrom(), 50);
    QVERIFY(probe.Boxes.isEmpty());
    Click(View, Qt::LeftButton, CellCentre(4));

    QCOMPARE(probe.Boxes.size(), 1);
    const TBoxRecord& box = probe.Boxes.first();
    QCOMPARE(box.Caption, QStringLiteral("Поздравление!"));
    QCOMPARE(box.Text, QStringLiteral("Пасьянс успешно разложен!"));
    QCOMPARE(box.Icon, QMessageBox::Information);
    QCOMPARE(box.Owner, Window.get());
    // The won layout was on the table, unmarked, when the box opened...
    QVERIFY(box.Mark >= 2);
    const TPaintRecord& beforeBox = probe.Paints.at(box.Mark - 1);
    QVERIFY(beforeBox.Cards == won);
    QCOMPARE(beforeBox.SelFrom, -1);
    // ...and after OK a new deal was painted, with nothing to undo.
    QVERIFY(probe.Paints.size() > box.Mark);
    const TBoard& dealt = Window->Engine().Cards();
    QVERIFY(probe.Paints.last().Cards == dealt);
    QVERIFY(dealt != won);
    QVERIFY(dealt[kFixedGapTop].Empty && dealt[kFixedGapSecond].Empty);
    QVERIFY(!Window->findChild<QAction*>(QStringLiteral("mnuUndo"))->isEnabled());
    QCOMPARE(Window->Engine().SelFrom(), -1);
}

QTEST_MAIN(TestBoardInput)
#include "tst_BoardInput.moc"
