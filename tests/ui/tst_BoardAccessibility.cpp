// SPDX-License-Identifier: MIT
// The board as a screen reader sees it through Qt's accessibility, in the
// game's own process: a table of 6 x 9 cells with their Russian names and
// states, and the events raised as the keys move the focus and the cards
// move. Events are recorded by an update handler, which Qt calls only while
// a desktop bridge is active (CMakeLists.txt runs this test so).

#include "QtBoardFixtures.h"
#include "WindowProbe.h"
#include "layout/BoardGeometry.h"
#include "ui/BoardView.h"
#include "ui/MainUnit.h"

#include <QAccessible>
#include <QAction>
#include <QTest>

using namespace tarvel;
using namespace tarvel::test;

namespace {

// Every accessibility event raised for the board view, as "type child".
QStringList RecordedEvents;
QObject* Watched = nullptr;

void RecordEvent(QAccessibleEvent* event) {
    if (Watched == nullptr || event->object() != Watched) {
        return;
    }
    QString type;
    switch (event->type()) {
        case QAccessible::Focus:
            type = QStringLiteral("focus");
            break;
        case QAccessible::NameChanged:
            type = QStringLiteral("name");
            break;
        case QAccessible::StateChanged: {
            // With the states it names: a state that did not change is no news.
            const QAccessible::State changed =
                static_cast<QAccessibleStateChangeEvent*>(event)->changedStates();
            type = QStringLiteral("state");
            RecordedEvents << QStringLiteral("state %1%2%3%4")
                                  .arg(event->child())
                                  .arg(changed.selected ? " selected" : "")
                                  .arg(changed.focused ? " focused" : "")
                                  .arg(changed.disabled ? " disabled" : "");
            return;
        }
        case QAccessible::SelectionAdd:
            type = QStringLiteral("select");
            break;
        case QAccessible::SelectionRemove:
            type = QStringLiteral("unselect");
            break;
        default:
            return;
    }
    RecordedEvents << QStringLiteral("%1 %2").arg(type).arg(event->child());
}

QString NameOf(QAccessibleInterface* cell) {
    return cell != nullptr ? cell->text(QAccessible::Name) : QStringLiteral("(none)");
}

}  // namespace

class TestBoardAccessibility : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        QAccessible::installUpdateHandler(RecordEvent);
        // The bridge turns active once it has reached the accessibility bus.
        QTRY_VERIFY_WITH_TIMEOUT(QAccessible::isActive(), 20000);
    }

    void init() {
        Window = std::make_unique<TfrmMain>();
        Window->show();
        Window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(Window.get()));
        Window->LoadLayout(BoardFromText(QString::fromLatin1(kNearlyWon)));
        View = BoardViewOf(*Window);
        Board = QAccessible::queryAccessibleInterface(View);
        QVERIFY(Board != nullptr);
        Watched = View;
        RecordedEvents.clear();
    }

    void cleanup() {
        Watched = nullptr;
        Window.reset();
    }

    // A table named «Расклад» of 6 rows and 9 columns; its children are the
    // cells in reading order, each reachable by row and column alike.
    void boardIsATableOfCells() {
        QCOMPARE(Board->role(), QAccessible::Table);
        QCOMPARE(Board->text(QAccessible::Name), QStringLiteral("Расклад"));
        QCOMPARE(Board->childCount(), kCellCount);
        QAccessibleTableInterface* table = Board->tableInterface();
        QVERIFY(table != nullptr);
        QCOMPARE(table->rowCount(), kRowCount);
        QCOMPARE(table->columnCount(), kColumnCount);
        QCOMPARE(table->cellAt(kRowCount, 0), nullptr);
        for (int cell = 0; cell < kCellCount; ++cell) {
            QAccessibleInterface* child = Board->child(cell);
            QVERIFY(child != nullptr);
            QCOMPARE(child, table->cellAt(cell / kColumnCount, cell % kColumnCount));
            QCOMPARE(child, Board->child(cell));
            QCOMPARE(Board->indexOfChild(child), cell);
            QCOMPARE(child->role(), QAccessible::Cell);
            QCOMPARE(child->parent(), Board);
            QAccessibleTableCellInterface* place = child->tableCellInterface();
            QVERIFY(place != nullptr);
            QCOMPARE(place->rowIndex(), cell / kColumnCount);
            QCOMPARE(place->columnIndex(), cell % kColumnCount);
            QCOMPARE(place->table(), Board);
            const QString name = child->text(QAccessible::Name);
            QVERIFY2(name.endsWith(QStringLiteral(", ряд %1, место %2")
                                       .arg(cell / kColumnCount + 1)
                                       .arg(cell % kColumnCount + 1)),
                     qPrintable(name));
            // Where the picture is on the screen, and the cell found there.
            const TRect rect = CardRect(cell);
            QCOMPARE(child->rect(),
                     QRect(View->mapToGlobal(QPoint(rect.Left, rect.Top)), QSize(kCardWidth, kCardHeight)));
            QCOMPARE(Board->childAt(child->rect().center().x(), child->rect().center().y()), child);
        }
        QCOMPARE(NameOf(Board->child(50)), QStringLiteral("Пятёрка треф, ряд 6, место 6"));
        QCOMPARE(NameOf(Board->child(4)), QStringLiteral("Пустое место, ряд 1, место 5"));
        QCOMPARE(NameOf(table->cellAt(1, 4)), QStringLiteral("Туз бубен, ряд 2, место 5"));
        const QPoint gutter = View->mapToGlobal(QPoint(3, 3));
        QCOMPARE(Board->childAt(gutter.x(), gutter.y()), nullptr);
    }

    void statesApartFromTheName() {
        QTest::keyClick(View, Qt::Key_End);
        QTest::keyClick(View, Qt::Key_Left);
        QTest::keyClick(View, Qt::Key_Left);
        QTest::keyClick(View, Qt::Key_Left);
        QTest::keyClick(View, Qt::Key_Space);  // 0.4 in cell 50 selected
        QTest::keyClick(View, Qt::Key_Right);
        QTest::keyClick(View, Qt::Key_Right);  // focus on 52, a gap between gaps

        QAccessibleInterface* source = Board->child(50);
        QVERIFY(source->state().selected && source->state().selectable && !source->state().focused);
        QAccessibleTableCellInterface* sourceCell = source->tableCellInterface();
        QVERIFY(sourceCell != nullptr && sourceCell->isSelected());
        QAccessibleInterface* blocked = Board->child(52);
        QVERIFY(blocked->state().focused && blocked->state().disabled && !blocked->state().selected);
        QCOMPARE(Board->focusChild(), blocked);
        QVERIFY(!Board->child(51)->state().disabled);
        QVERIFY(!Board->child(51)->state().focused);
        QAccessibleTableInterface* table = Board->tableInterface();
        QVERIFY(table != nullptr);
        QCOMPARE(table->selectedCellCount(), 1);
        QCOMPARE(table->selectedCells(), QList<QAccessibleInterface*>{source});
        QCOMPARE(NameOf(source), QStringLiteral("Пятёрка треф, ряд 6, место 6"));
        QCOMPARE(NameOf(blocked), QStringLiteral("Пустое место, ряд 6, место 8"));
    }

    // The events, in order, as keys move the focus and a card moves.
    void eventsFollowTheKeys_data() {
        QTest::addColumn<QList<int>>("setup");
        QTest::addColumn<QList<int>>("keys");
        QTest::addColumn<QStringList>("events");
        using K = QList<int>;
        QTest::addColumn<QString>("said");
        // The focus event carries the focused state: no state event besides.
        QTest::newRow("focus moves right") << K{} << K{Qt::Key_Right} << QStringList{"focus 1"} << QString();
        QTest::newRow("focus wraps up") << K{} << K{Qt::Key_Up} << QStringList{"focus 45"} << QString();
        QTest::newRow("a card selected")
            << K{Qt::Key_End, Qt::Key_Left, Qt::Key_Left, Qt::Key_Left} << K{Qt::Key_Space}
            << QStringList{"state 50 selected", "select 50"} << QStringLiteral("Выбрана карта: Пятёрка треф");
        // 1.3 moves from 16 into the gap at 17: both renamed, 16 unselected.
        QTest::newRow("a card moved")
            << K{Qt::Key_Down,  Qt::Key_Right, Qt::Key_Right, Qt::Key_Right, Qt::Key_Right,
                 Qt::Key_Right, Qt::Key_Right, Qt::Key_Right, Qt::Key_Space, Qt::Key_Right}
            << K{Qt::Key_Return} << QStringList{"name 16", "name 17", "state 16 selected", "unselect 16"}
            << QStringLiteral("Четвёрка бубен — ряд 2, место 9");
        QTest::newRow("esc drops the selection")
            << K{Qt::Key_Space} << K{Qt::Key_Escape} << QStringList{"state 0 selected", "unselect 0"}
            << QStringLiteral("Выбор снят");
        // 52 lies between two gaps: reached, it turns unavailable to no event,
        // as it was so before; the words say it.
        QTest::newRow("a gap between two gaps reached")
            << K{Qt::Key_End} << K{Qt::Key_Left} << QStringList{"focus 52"}
            << QStringLiteral(
                   "Пустое место, ряд 6, место 8: между двумя пустыми местами, сюда карту не положить");
    }

    void eventsFollowTheKeys() {
        QFETCH(QList<int>, setup);
        QFETCH(QList<int>, keys);
        QFETCH(QStringList, events);
        QFETCH(QString, said);
        for (const int key : setup) {
            QTest::keyClick(View, static_cast<Qt::Key>(key));
        }
        RecordedEvents.clear();
        const QString before = View->LastSaid();
        for (const int key : keys) {
            QTest::keyClick(View, static_cast<Qt::Key>(key));
        }
        QCOMPARE(RecordedEvents, events);
        QCOMPARE(View->LastSaid(), said.isEmpty() ? before : said);
    }

    // A reader's action on a cell is a left click there, made once its call
    // has returned.
    void cellActionClicks() {
        QAccessibleInterface* source = Board->child(16);
        QAccessibleActionInterface* action = source->actionInterface();
        QVERIFY(action != nullptr);
        QCOMPARE(action->actionNames(), QStringList{QAccessibleActionInterface::pressAction()});
        action->doAction(QAccessibleActionInterface::pressAction());
        QCOMPARE(Window->Engine().SelFrom(), -1);
        QCoreApplication::processEvents();
        QCOMPARE(Window->Engine().SelFrom(), 16);
        Board->child(17)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QCoreApplication::processEvents();
        QCOMPARE(NameOf(Board->child(17)), QStringLiteral("Четвёрка бубен, ряд 2, место 9"));
        QCOMPARE(View->LastSaid(), QStringLiteral("Четвёрка бубен — ряд 2, место 9"));
    }

    // Undo and a new deal are said with the card's place and the framed cell.
    void commandsAreSaid() {
        Click(View, Qt::LeftButton, CellCentre(16));
        Click(View, Qt::LeftButton, CellCentre(17));
        Window->findChild<QAction*>(QStringLiteral("mnuUndo"))->trigger();
        QCOMPARE(View->LastSaid(), QStringLiteral("Ход отменён: Четвёрка бубен — ряд 2, место 8"));
        Window->findChild<QAction*>(QStringLiteral("mnuNewGame"))->trigger();
        QCOMPARE(View->LastSaid(), QStringLiteral("Новый расклад. ") + NameOf(Board->child(17)));
    }

    // A mouse move renames the two cells too, and focuses the cell clicked.
    void eventsFollowTheMouse() {
        Click(View, Qt::LeftButton, CellCentre(16));
        RecordedEvents.clear();
        Click(View, Qt::LeftButton, CellCentre(17));
        QCOMPARE(RecordedEvents,
                 QStringList({"name 16", "name 17", "state 16 selected", "unselect 16", "focus 17"}));
        QCOMPARE(NameOf(Board->child(17)), QStringLiteral("Четвёрка бубен, ряд 2, место 9"));
        QCOMPARE(NameOf(Board->child(16)), QStringLiteral("Пустое место, ряд 2, место 8"));
    }

    // Coming back to the board, a reader hears the focus cell: its focus
    // comes last, after the view's own, as a reader follows the last one.
    void focusReturningToTheBoardIsTold() {
        QTest::keyClick(View, Qt::Key_End);
        View->clearFocus();
        RecordedEvents.clear();
        View->setFocus();
        QCoreApplication::processEvents();
        QVERIFY(!RecordedEvents.isEmpty());
        QCOMPARE(RecordedEvents.last(), QStringLiteral("focus 53"));
        QVERIFY(RecordedEvents.indexOf(QStringLiteral("focus -1")) < RecordedEvents.lastIndexOf("focus 53"));
    }

private:
    std::unique_ptr<TfrmMain> Window;
    TBoardView* View = nullptr;
    QAccessibleInterface* Board = nullptr;
};

QTEST_MAIN(TestBoardAccessibility)
#include "tst_BoardAccessibility.moc"
