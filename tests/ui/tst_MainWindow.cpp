// SPDX-License-Identifier: MIT
// The main window as the player meets it: caption, menu, commands and their
// enabled state, size and place, and the colours on the table.

#include "DealPrinter.h"
#include "QtBoardFixtures.h"
#include "WindowProbe.h"
#include "form/MainMenu.h"
#include "images/CardImageSet.h"
#include "layout/BoardGeometry.h"
#include "platform/ApplicationTitle.h"
#include "platform/Screen.h"
#include "scene/BoardScene.h"
#include "texts/InterfaceTexts.h"
#include "ui/BoardView.h"
#include "ui/DisplayText.h"
#include "ui/MainUnit.h"
#include "ui/QtCentring.h"

#include <QAction>
#include <QMap>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

#include <ctime>
#include <memory>

using namespace tarvel;
using namespace tarvel::test;

namespace {

// What the player must see: the table clGreen, a selected card's pixels mixed
// half and half with clAqua.
constexpr QRgb kGreen = qRgb(0, 128, 0);
// Gives the look of a selected card's pixel. clAqua is (0, 255, 255), so red is halved while green
// and blue move halfway to 255: white (255, 255, 255) becomes (127, 255, 255). Integer division
// rounds down, and NearlyEqual absorbs a painter that rounds the other way.
QRgb Tinted(QRgb pixel) {
    return qRgb(qRed(pixel) / 2, (qGreen(pixel) + 255) / 2, (qBlue(pixel) + 255) / 2);
}

// Menus are looked up first, because a menu on the bar is known by its QMenu's object name and its
// caption and geometry belong to its menuAction(). Other names are those of the actions
// themselves. The result is null when neither exists.
QAction* ActionNamed(TfrmMain& window, const QString& name) {
    if (auto* menu = window.findChild<QMenu*>(name)) {
        return menu->menuAction();
    }
    return window.findChild<QAction*>(name);
}

// Per channel, with the rounding of either half-and-half mix allowed.
bool NearlyEqual(QRgb a, QRgb b) {
    // Alpha is not compared, so a pixel copied from a picture can be set against one read from an
    // opaque shot.
    return qAbs(qRed(a) - qRed(b)) <= 1 && qAbs(qGreen(a) - qGreen(b)) <= 1 && qAbs(qBlue(a) - qBlue(b)) <= 1;
}

}  // namespace

// Qt Test calls init() and cleanup() around each test and each data row, so every case starts with
// its own window and no move or selection carries over. A slot ending in _data feeds the rows to
// the test of the same name. Tests that need the window on screen call ShowWindow() themselves.
class TestMainWindow : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void captionAndIcon();
    void firstDealSeededFromTheClock();

    void menuCaptions_data();
    void menuCaptions();
    void menuLayout();
    void greyedUndoStaysOnTheBar();

    void commands_data();
    void commands();

    void rulesWithoutHelpFile();
    void exitClosesTheWindow();

    void clientAreaUnderTheMenu();
    void centredOnThePrimaryScreen();

    void everyCellDrawnWithItsPicture();
    void tableColour_data();
    void tableColour();

private:
    void ShowWindow();

    std::unique_ptr<TfrmMain> Window;
    // The parsed kNearlyWon layout. init() only fills it in; the window keeps its own first deal
    // until a test passes this to LoadLayout().
    TBoard Fixture{};
};

void TestMainWindow::init() {
    // The window is built but not shown, which lets centredOnThePrimaryScreen() read the position
    // it was given at construction.
    Window = std::make_unique<TfrmMain>();
    Fixture = BoardFromText(QString::fromLatin1(kNearlyWon));
}

void TestMainWindow::cleanup() {
    Window.reset();
}

// Waits for activation, not just for the first paint, because the menu's shortcuts answer only in
// the active window; keys sent earlier could be lost.
void TestMainWindow::ShowWindow() {
    Window->show();
    Window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(Window.get()));
}

void TestMainWindow::captionAndIcon() {
    const QString title = QStringLiteral("Пасьянс \"Тарвель\"");
    // Two words of 7 letters, a space and two quotes make 17. The count guards the encoding of
    // this source: UTF-8 bytes read one by one would give two units for each Cyrillic letter, 31
    // in all.
    QCOMPARE(title.size(), 17);
    QCOMPARE(Window->windowTitle(), title);
    QCOMPARE(platform::ApplicationTitle(), title);
    // Qt appends a non-empty display name to every native caption.
    QVERIFY(QGuiApplication::applicationDisplayName().isEmpty());
    // An icon without images would give an empty pixmap, so the size shows that there is something
    // to draw.
    QCOMPARE(Window->windowIcon().pixmap(32, 32).size(), QSize(32, 32));
}

void TestMainWindow::firstDealSeededFromTheClock() {
    // The window from init() was born before the first clock reading, so it is replaced by one
    // whose birth lies between the two readings.
    Window.reset();
    const auto before = static_cast<std::uint32_t>(std::time(nullptr));
    Window = std::make_unique<TfrmMain>();
    const auto after = static_cast<std::uint32_t>(std::time(nullptr));
    bool found = false;
    // The seed is not read from the window but searched for: each nearby second is dealt afresh
    // and compared with the cards. One second is added at either end, so with both readings at
    // 1000 the seeds 999, 1000 and 1001 are tried.
    for (std::uint32_t second = before - 1; second <= after + 1 && !found; ++second) {
        found = Window->Engine().Cards() == DealFor({second, 1});
    }
    QVERIFY2(found, "the first deal is no seed-s first deal for any second s around the window's birth");
}

void TestMainWindow::menuCaptions_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("accelerator");
    QTest::addColumn<QString>("shortcut");

    QTest::newRow("Game") << "mnuGame"
                          << "Игра"
                          << "И"
                          << "";
    QTest::newRow("New game") << "mnuNewGame"
                              << "Новая игра"
                              << "Н"
                              << "F2";
    QTest::newRow("Exit") << "mnuExit"
                          << "Выход"
                          << "В"
                          << "";
    QTest::newRow("Undo") << "mnuUndo"
                          << "Отмена"
                          << "О"
                          << "Ctrl+Z";
    QTest::newRow("Help") << "mnuHelp"
                          << "Справка"
                          << "С"
                          << "";
    QTest::newRow("Rules") << "mnuRules"
                           << "Правила игры"
                           << "П"
                           << "F1";
    // The accelerator is written in lower case here because menuCaptions() compares it with the
    // letter exactly as it stands in the caption.
    QTest::newRow("About: accelerator on the second word") << "mnuAbout"
                                                           << "О программе"
                                                           << "п"
                                                           << "";
}

void TestMainWindow::menuCaptions() {
    QFETCH(QString, name);
    QFETCH(QString, shown);
    QFETCH(QString, accelerator);
    QFETCH(QString, shortcut);

    QAction* action = ActionNamed(*Window, name);
    QVERIFY(action != nullptr);
    const QString caption = action->text();
    // With exactly one ampersand, removing it yields the text the player reads, and the letter
    // after it is the accelerator without doubt.
    QCOMPARE(caption.count(u'&'), 1);
    QCOMPARE(QString(caption).remove(u'&'), shown);
    QCOMPARE(caption.mid(caption.indexOf(u'&') + 1, 1), accelerator);
    // Qt builds the mnemonic from the upper-case letter, so the expected key is raised too: the
    // "п" of the About row, U+043F, is expected as Alt with U+041F.
    QCOMPARE(QKeySequence::mnemonic(caption), QKeySequence(Qt::ALT | accelerator.at(0).toUpper().unicode()));
    QCOMPARE(action->shortcut().toString(QKeySequence::PortableText), shortcut);
}

void TestMainWindow::menuLayout() {
    auto* bar = Window->findChild<QMenuBar*>(QStringLiteral("mnuMain"));
    QVERIFY(bar != nullptr);
    QCOMPARE(Window->menuBar(), bar);
    // Names an entry the way kMainMenu does, so that the lists can be compared directly. A menu
    // goes by its QMenu's name, and a separator without a name shows up as "-".
    auto name = [](const QAction* action) {
        return action->isSeparator() && action->objectName().isEmpty() ? QStringLiteral("-")
               : action->menu() != nullptr                             ? action->menu()->objectName()
                                                                       : action->objectName();
    };
    QStringList barItems;
    for (const QAction* action : bar->actions()) {
        barItems << name(action);
    }
    // What the player reads, left to right.
    QCOMPARE(barItems, QStringList({"mnuGame", "mnuUndo", "mnuHelp"}));
    QVERIFY(ActionNamed(*Window, "mnuUndo")->menu() == nullptr);

    // Every item of the form's table, in its place and order, with its
    // caption and shortcut.
    QStringList tableBar;
    QMap<QString, QStringList> tableMenus;
    // The table is flat: an item off the bar belongs to the last Menu entry above it, whose name
    // is kept here. An item on the bar that is no menu, such as Undo, leaves it unchanged.
    QString menuName;
    for (const TMenuItem& item : kMainMenu) {
        const QString itemName =
            QString::fromLatin1(item.Name.data(), static_cast<qsizetype>(item.Name.size()));
        if (item.Entry == TMenuEntry::Menu) {
            menuName = itemName;
        }
        (item.OnBar ? tableBar : tableMenus[menuName]) << itemName;
        if (item.Entry == TMenuEntry::Separator) {
            // Only the kind of a separator is checked here; its place is covered by the list
            // comparison below, which already holds its name.
            QVERIFY(Window->findChild<QAction*>(itemName)->isSeparator());
            continue;
        }
        QAction* action = ActionNamed(*Window, itemName);
        QVERIFY2(action != nullptr, qPrintable(itemName));
        QCOMPARE(action->text(), ToQString(Text(item.Caption)));
        QCOMPARE(action->shortcut().toString(QKeySequence::PortableText),
                 QString::fromStdString(ShortcutLabel(item.Shortcut)));
    }
    QCOMPARE(barItems, tableBar);
    // Whole lists are compared, so an item that is missing, added or out of order in the window
    // fails just as a wrong name does.
    for (auto menu = tableMenus.cbegin(); menu != tableMenus.cend(); ++menu) {
        QStringList shownItems;
        for (const QAction* action : Window->findChild<QMenu*>(menu.key())->actions()) {
            shownItems << name(action);
        }
        QCOMPARE(shownItems, menu.value());
    }
}

void TestMainWindow::greyedUndoStaysOnTheBar() {
    ShowWindow();
    QAction* undo = ActionNamed(*Window, "mnuUndo");
    QVERIFY(!undo->isEnabled());
    QVERIFY(undo->isVisible());
    // The geometry of a hidden action is empty, so a filled rectangle proves that the bar has laid
    // the greyed item out.
    const QRect place = Window->menuBar()->actionGeometry(undo);
    QVERIFY(!place.isEmpty());
    // Between Game and Help, where the player looks for it.
    QVERIFY(place.left() > Window->menuBar()->actionGeometry(ActionNamed(*Window, "mnuGame")).right());
    QVERIFY(place.right() < Window->menuBar()->actionGeometry(ActionNamed(*Window, "mnuHelp")).left());
}

// An input other than "bar" is parsed as a key sequence by commands(), and an outcome other than
// "ignored" or "undone" is checked as "dealt". A new kind of either needs its own branch there.
void TestMainWindow::commands_data() {
    QTest::addColumn<QString>("input");    // "Ctrl+Z" or "F2" as keys, "bar" for Undo on the menu bar
    QTest::addColumn<bool>("afterMove");   // a move has been made first
    QTest::addColumn<QString>("outcome");  // "ignored", "undone" or "dealt"

    QTest::newRow("Ctrl+Z at start is ignored") << "Ctrl+Z" << false << "ignored";
    QTest::newRow("greyed Undo on the bar is ignored") << "bar" << false << "ignored";
    QTest::newRow("Ctrl+Z after a move takes it back") << "Ctrl+Z" << true << "undone";
    QTest::newRow("Undo on the bar after a move takes it back") << "bar" << true << "undone";
    QTest::newRow("F2 deals again, Undo stays greyed") << "F2" << false << "dealt";
    QTest::newRow("F2 after a move deals again and greys Undo") << "F2" << true << "dealt";
}

void TestMainWindow::commands() {
    QFETCH(QString, input);
    QFETCH(bool, afterMove);
    QFETCH(QString, outcome);

    ShowWindow();
    QAction* undo = ActionNamed(*Window, "mnuUndo");
    QVERIFY(!undo->isEnabled());  // the first deal greys it
    TBoardView* view = BoardViewOf(*Window);
    Window->LoadLayout(Fixture);
    if (afterMove) {
        // The first click makes cell 16 the source, the second moves its card to cell 17, beside
        // it in the same row. The fixture must keep this move legal.
        Click(view, Qt::LeftButton, CellCentre(16));
        Click(view, Qt::LeftButton, CellCentre(17));
        QVERIFY(undo->isEnabled());
    }
    QVERIFY(!undo->isEnabled() || afterMove);
    // Taken after the optional move, so it differs from Fixture in the rows that made one.
    const TBoard before = Window->Engine().Cards();
    Click(view, Qt::LeftButton, CellCentre(0));  // a pending source shows whether Undo ran
    QCOMPARE(Window->Engine().SelFrom(), 0);

    if (input == "bar") {
        QMenuBar* bar = Window->menuBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(undo).center());
    } else {
        QTest::keySequence(Window.get(), QKeySequence(input));
    }

    const TGameEngine& engine = Window->Engine();
    // Undo is grey after every outcome: it was never available, its one move has been taken back,
    // or a new deal has dropped it.
    QVERIFY(!undo->isEnabled());
    if (outcome == "ignored") {
        // The cards alone could not tell an ignored command from an undo with nothing to take
        // back; the source still being selected does.
        QCOMPARE(engine.SelFrom(), 0);
        QVERIFY(engine.Cards() == before);
    } else if (outcome == "undone") {
        QCOMPARE(engine.SelFrom(), -1);
        // Compared with Fixture, the layout from before the move, since `before` already contains
        // it.
        QVERIFY(engine.Cards() == Fixture);
    } else {
        QCOMPARE(engine.SelFrom(), -1);
        QVERIFY(engine.Cards() != before);
        QVERIFY(engine.Cards()[kFixedGapTop].Empty && engine.Cards()[kFixedGapSecond].Empty);
    }
}

void TestMainWindow::rulesWithoutHelpFile() {
    ShowWindow();
    QCOMPARE(Window->HelpFile(), QCoreApplication::applicationDirPath() + "/help.chm");
    // A precondition of this test: a help file beside the test program would lead F1 away from the
    // error box.
    QVERIFY(!QFile::exists(Window->HelpFile()));
    // Set up before the key is pressed, so that it is in place when the box appears.
    TWindowProbe probe(*Window);
    QTest::keyClick(Window.get(), Qt::Key_F1);
    QCOMPARE(probe.Boxes.size(), 1);
    QCOMPARE(probe.Boxes.first().Caption, QStringLiteral("Ошибка"));
    QCOMPARE(probe.Boxes.first().Text, QStringLiteral("Не удалось найти файл справки."));
    QCOMPARE(probe.Boxes.first().Icon, QMessageBox::Critical);
    QCOMPARE(probe.Boxes.first().Owner, Window.get());
}

void TestMainWindow::exitClosesTheWindow() {
    ShowWindow();
    TWindowProbe probe(*Window);
    ActionNamed(*Window, "mnuExit")->trigger();
    QVERIFY(!Window->isVisible());
    QVERIFY(probe.Boxes.isEmpty());  // no question asked
}

void TestMainWindow::clientAreaUnderTheMenu() {
    ShowWindow();
    TBoardView* view = BoardViewOf(*Window);
    QCOMPARE(view->size(), QSize(kClientWidth, kClientHeight));
    QCOMPARE(view->mapTo(Window.get(), QPoint(0, 0)), QPoint(0, Window->menuBar()->height()));
    const QImage before = view->grab().toImage();

    // Larger: the board stays at the top left, the rest is table.
    Window->resize(Window->size() + QSize(200, 150));
    QCoreApplication::sendPostedEvents();  // the layout places the view
    QCOMPARE(view->size(), QSize(kClientWidth + 200, kClientHeight + 150));
    const QImage after = view->grab().toImage();
    QCOMPARE(after.copy(0, 0, kClientWidth, kClientHeight), before);
    // The board is 709 x 625, so the enlarged view is 909 x 775 and this point, (809, 725), lies
    // in the added area both ways.
    QCOMPARE(after.pixel(kClientWidth + 100, kClientHeight + 100), kGreen);
}

void TestMainWindow::centredOnThePrimaryScreen() {
    // The offscreen screen (800 x 600) is lower than the window: top < 0.
    const QSize screen = platform::PrimaryScreenSize();
    const QSize outer = Window->frameGeometry().size();
    QCOMPARE(Window->pos(), CentredTopLeft(screen, outer));
    // The top must be negative exactly when the window is taller than the screen. Stating it as a
    // comparison keeps the test valid on a screen of another height.
    QCOMPARE(Window->pos().y() < 0, screen.height() < outer.height());
}

// All 54 cells, each with the picture of what it holds, the source tinted,
// and the table green in every pixel between them.
void TestMainWindow::everyCellDrawnWithItsPicture() {
    ShowWindow();
    Window->LoadLayout(Fixture);
    Click(BoardViewOf(*Window), Qt::LeftButton, CellCentre(0));
    QCOMPARE(Window->Engine().SelFrom(), 0);

    // Drawn onto magenta without the window's green background, so that a
    // pixel the view leaves unpainted shows.
    QWidget* view = BoardViewOf(*Window);
    QCOMPARE(view->size(), QSize(kClientWidth, kClientHeight));
    QImage shot(view->size(), QImage::Format_RGB32);
    shot.fill(Qt::magenta);
    // The empty flags matter: by default render() paints the window background first, which would
    // cover the magenta.
    view->render(&shot, QPoint(), QRegion(), QWidget::RenderFlags());
    QImage expected(shot.size(), QImage::Format_RGB32);
    expected.fill(kGreen);
    const TCardImageSet pictures;
    for (int cell = 0; cell < kCellCount; ++cell) {
        // The picture is chosen from Fixture, not from the engine's cards, so a layout changed
        // while loading would fail as well.
        const QImage& picture = pictures.Picture(PictureOf(Fixture[static_cast<std::size_t>(cell)]));
        const TRect rect = CardRect(cell);
        int opaque = 0;
        for (int y = 0; y < picture.height(); ++y) {
            for (int x = 0; x < picture.width(); ++x) {
                const QRgb source = picture.pixel(x, y);
                // Fully transparent pixels stay table green in the expected image, even in the
                // selected cell: the tint belongs to the card's own pixels.
                if (qAlpha(source) != 0) {
                    ++opaque;
                    expected.setPixel(rect.Left + x, rect.Top + y, cell == 0 ? Tinted(source) : source);
                }
            }
        }
        // Without this, a picture with no visible pixel would make the expected cell plain green,
        // and a cell that was never drawn would pass. It holds for gaps too, which have pictures
        // of their own.
        QVERIFY2(opaque > 0, qPrintable(QStringLiteral("cell %1 has an empty picture").arg(cell)));
    }
    int wrong = 0;
    QPoint first;
    for (int y = 0; y < shot.height(); ++y) {
        for (int x = 0; x < shot.width(); ++x) {
            // The count rises only on a mismatch, because && skips it otherwise, and the old value
            // is 0 just once. With mismatches at (5, 2) and (7, 2), `wrong` ends at 2 and `first`
            // stays (5, 2).
            if (!NearlyEqual(shot.pixel(x, y), expected.pixel(x, y)) && wrong++ == 0) {
                first = QPoint(x, y);
            }
        }
    }
    QVERIFY2(
        wrong == 0,
        qPrintable(
            QStringLiteral("%1 pixels wrong, the first at %2, %3").arg(wrong).arg(first.x()).arg(first.y())));
}

void TestMainWindow::tableColour_data() {
    QTest::addColumn<QPoint>("at");

    QTest::newRow("top left margin") << QPoint(0, 0);
    // Points are in the board's own coordinates. The margin plus one card width is the right edge
    // of column 0, and half a gap more lands between the columns.
    QTest::newRow("gap between columns 0 and 1") << QPoint(kBoardMargin + kCardWidth + kColumnGap / 2, 50);
    QTest::newRow("gap between rows 2 and 3")
        << QPoint(300, kBoardMargin + 2 * kRowPitch + kCardHeight + kRowGap / 2);
    QTest::newRow("bottom right margin") << QPoint(kClientWidth - 1, kClientHeight - 1);
}

void TestMainWindow::tableColour() {
    QFETCH(QPoint, at);
    ShowWindow();
    const QImage shot = Window->grab().toImage();
    // The shot covers the whole window, menu bar included, so the board's point is mapped first:
    // (0, 0) becomes the first pixel below the bar.
    QCOMPARE(shot.pixel(BoardViewOf(*Window)->mapTo(Window.get(), at)), kGreen);
}

QTEST_MAIN(TestMainWindow)
#include "tst_MainWindow.moc"
