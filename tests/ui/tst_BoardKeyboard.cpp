// SPDX-License-Identifier: MIT
// The board from the keyboard on the real main window: the keys the view
// passes to the form, the focus frame as painted, the mouse-only board
// untouched, the menu's shortcuts and the About box's keys as before, and a
// whole deal won by keys alone.

#include "DealPrinter.h"
#include "QtBoardFixtures.h"
#include "Solver.h"
#include "WindowProbe.h"
#include "layout/Colours.h"
#include "ui/AboutWnd.h"
#include "ui/BoardView.h"
#include "ui/MainUnit.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QMenu>
#include <QTest>

using namespace tarvel;
using namespace tarvel::test;

namespace {

struct TKey {
    Qt::Key Key;
    Qt::KeyboardModifiers Modifiers;
};

// Presses the keys that bring the focus to `cell` from wherever it is, then Space.
void ActivateByKeys(QWidget* view, std::int32_t cell, Qt::Key activate = Qt::Key_Space) {
    QTest::keyClick(view, Qt::Key_Home);
    for (int row = 0; row < cell / kColumnCount; ++row) {
        QTest::keyClick(view, Qt::Key_Down);
    }
    for (int column = 0; column < cell % kColumnCount; ++column) {
        QTest::keyClick(view, Qt::Key_Right);
    }
    QTest::keyClick(view, activate);
}

}  // namespace

Q_DECLARE_METATYPE(TKey)

class TestBoardKeyboard : public QObject {
    Q_OBJECT

private slots:
    void init() {
        Window = std::make_unique<TfrmMain>();
        Window->show();
        Window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(Window.get()));
        Window->LoadLayout(BoardFromText(QString::fromLatin1(kNearlyWon)));
        View = BoardViewOf(*Window);
        QVERIFY(View != nullptr);
    }

    void cleanup() { Window.reset(); }

    void boardHasTheKeyboard() {
        QCOMPARE(QApplication::focusWidget(), View);
        QCOMPARE(View->focusPolicy(), Qt::StrongFocus);
    }

    // From cell 50 (0.4, a card) with nothing selected.
    void viewPassesTheBoardKeys_data() {
        QTest::addColumn<TKey>("key");
        QTest::addColumn<int>("focus");
        QTest::addColumn<int>("selected");
        QTest::newRow("left") << TKey{Qt::Key_Left, Qt::NoModifier} << 49 << -1;
        QTest::newRow("right") << TKey{Qt::Key_Right, Qt::NoModifier} << 51 << -1;
        QTest::newRow("up") << TKey{Qt::Key_Up, Qt::NoModifier} << 41 << -1;
        QTest::newRow("down wraps to the top") << TKey{Qt::Key_Down, Qt::NoModifier} << 5 << -1;
        QTest::newRow("home") << TKey{Qt::Key_Home, Qt::NoModifier} << 0 << -1;
        QTest::newRow("end") << TKey{Qt::Key_End, Qt::NoModifier} << 53 << -1;
        QTest::newRow("space selects") << TKey{Qt::Key_Space, Qt::NoModifier} << 50 << 50;
        QTest::newRow("return selects") << TKey{Qt::Key_Return, Qt::NoModifier} << 50 << 50;
        QTest::newRow("keypad enter selects") << TKey{Qt::Key_Enter, Qt::KeypadModifier} << 50 << 50;
        QTest::newRow("keypad arrow moves") << TKey{Qt::Key_Right, Qt::KeypadModifier} << 51 << -1;
        QTest::newRow("ctrl+right is not the board's")
            << TKey{Qt::Key_Right, Qt::ControlModifier} << 50 << -1;
        QTest::newRow("shift+space is not the board's") << TKey{Qt::Key_Space, Qt::ShiftModifier} << 50 << -1;
        QTest::newRow("a letter is not the board's") << TKey{Qt::Key_A, Qt::NoModifier} << 50 << -1;
    }

    void viewPassesTheBoardKeys() {
        QFETCH(TKey, key);
        QFETCH(int, focus);
        QFETCH(int, selected);
        // To cell 50 by a click, which leaves the frame hidden.
        Click(View, Qt::LeftButton, CellCentre(50));
        Click(View, Qt::LeftButton, CellCentre(50));
        QCOMPARE(Window->Engine().SelFrom(), -1);
        QTest::keyClick(View, key.Key, key.Modifiers);
        QCOMPARE(Window->Focus().Cell(), focus);
        QCOMPARE(Window->Engine().SelFrom(), selected);
    }

    // The frame as the scene describes it, over the table; a mouse click
    // takes it away and leaves exactly the board a mouse-only player sees.
    void frameIsPaintedAndTheMouseBoardIsUnchanged() {
        QTest::keyClick(View, Qt::Key_Down);
        QTest::keyClick(View, Qt::Key_Space);  // cell 9, 0.8: selected and framed
        QImage shot = View->grab().toImage();
        const TRect outer = FocusFrameRect(9);
        const QRgb frame = kFocusFrameColour;
        for (int x = outer.Left; x < outer.Right; ++x) {
            for (int band = 0; band < kFocusFrameWidth; ++band) {
                QCOMPARE(shot.pixel(x, outer.Top + band), frame);
                QCOMPARE(shot.pixel(x, outer.Bottom - 1 - band), frame);
            }
        }
        for (int y = outer.Top; y < outer.Bottom; ++y) {
            QCOMPARE(shot.pixel(outer.Left, y), frame);
            QCOMPARE(shot.pixel(outer.Right - 1, y), frame);
        }
        QCOMPARE(shot.pixel(outer.Left + kFocusFrameWidth, outer.Top + 40), QRgb(kTableColour));
        QCOMPARE(shot.pixel(outer.Left - 1, outer.Top + 40), QRgb(kTableColour));

        Click(View, Qt::LeftButton, CellCentre(9));  // drops the selection, hides the frame
        Click(View, Qt::LeftButton, CellCentre(9));  // selects again, by the mouse
        shot = View->grab().toImage();
        TfrmMain mouseOnly;
        mouseOnly.show();
        QVERIFY(QTest::qWaitForWindowExposed(&mouseOnly));
        mouseOnly.LoadLayout(BoardFromText(QString::fromLatin1(kNearlyWon)));
        Click(BoardViewOf(mouseOnly), Qt::LeftButton, CellCentre(9));
        QCOMPARE(shot, BoardViewOf(mouseOnly)->grab().toImage());
    }

    // F2 and Ctrl+Z reach the menu with the board focused; a key-made move is undone.
    void shortcutsWorkBesideTheBoardKeys() {
        const TBoard layout = Window->Engine().Cards();
        ActivateByKeys(View, 16);
        ActivateByKeys(View, 17);
        QVERIFY(Window->Engine().Cards() != layout);
        QTest::keyClick(View, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(Window->Engine().Cards(), layout);
        QTest::keyClick(View, Qt::Key_F2);
        QVERIFY(Window->Engine().Cards() != layout);
        QCOMPARE(Window->Focus().Cell(), 17);
    }

    // F10 opens the menu bar at its first menu, as GNOME's and Windows' key
    // for the menu bar does; the board's focus stays put.
    void f10OpensTheMenuBar() {
        QTest::keyClick(View, Qt::Key_Right);
        auto* game = Window->findChild<QMenu*>(QStringLiteral("mnuGame"));
        QVERIFY(game != nullptr && !game->isVisible());
        QTest::keyClick(View, Qt::Key_F10);
        QVERIFY(game->isVisible());
        QCOMPARE(QApplication::activePopupWidget(), game);
        game->close();
        QCOMPARE(Window->Focus().Cell(), 1);
    }

    // Keys in the About box are its own: the board's focus stays put.
    void aboutBoxKeepsItsKeys() {
        TfrmAbout box(Window.get());
        Window->AttachAboutBox(box);
        QTest::keyClick(View, Qt::Key_Right);
        TModalBoxCloser closer;
        closer.Inspect = [](QDialog& dialog) {
            for (const Qt::Key key : {Qt::Key_Right, Qt::Key_Down, Qt::Key_Home, Qt::Key_Space}) {
                QTest::keyClick(&dialog, key);
            }
        };
        Window->findChild<QAction*>(QStringLiteral("mnuAbout"))->trigger();
        QCOMPARE(closer.Boxes.size(), 1);
        QCOMPARE(Window->Focus().Cell(), 1);
        QCOMPARE(Window->Engine().SelFrom(), -1);
    }

    // The solver's line for the first deal of seed 1, by arrows and Enter
    // alone, on the real window: the won layout painted, the congratulation,
    // the new deal.
    void winsADealByKeysAlone() {
        const TBoard deal = DealFor({1, 1});
        TSolveLimits limits;
        limits.Positions = 50'000;
        const TSolveResult result = Solve(deal, limits);
        QCOMPARE(result.Outcome, TDealOutcome::Won);
        Window->LoadLayout(deal);
        TWindowProbe probe(*Window);
        TBoard expected = deal;
        for (const TMove& move : result.Line) {
            QVERIFY(probe.Boxes.isEmpty());
            std::swap(expected[static_cast<std::size_t>(move.From)],
                      expected[static_cast<std::size_t>(move.To)]);
            ActivateByKeys(View, move.From, Qt::Key_Return);
            QCOMPARE(Window->Engine().SelFrom(), move.From);
            ActivateByKeys(View, move.To, Qt::Key_Return);
        }
        QVERIFY(IsWonLayout(expected));
        QCOMPARE(probe.Boxes.size(), 1);
        QCOMPARE(probe.Boxes.first().Caption, QStringLiteral("Поздравление!"));
        QCOMPARE(probe.Boxes.first().Text, QStringLiteral("Пасьянс успешно разложен!"));
        QCOMPARE(probe.Paints.at(probe.Boxes.first().Mark - 1).Cards, expected);
        QVERIFY(Window->Engine().Cards() != expected);
        QCOMPARE(probe.Paints.last().Cards, Window->Engine().Cards());
        QVERIFY(!Window->findChild<QAction*>(QStringLiteral("mnuUndo"))->isEnabled());
    }

private:
    std::unique_ptr<TfrmMain> Window;
    TBoardView* View = nullptr;
};

QTEST_MAIN(TestBoardKeyboard)
#include "tst_BoardKeyboard.moc"
