// SPDX-License-Identifier: MIT
// The real help engine on the real help.chm, both copied beside the test
// program as the build puts them beside the game: the window it opens, what
// it reads from the file, what it refuses, and its end with the game.

#include "ModalBoxCloser.h"
#include "platform/CHMHelp.h"
#include "ui/MainUnit.h"

#include <QAction>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QPointer>
#include <QScreen>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTimer>
#include <QTreeWidget>

#include <functional>

using tarvel::platform::CHMHelp;

namespace {

QString HelpFile() {
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("help.chm"));
}

QList<QMainWindow*> HelpWindows() {
    QList<QMainWindow*> windows;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        auto* window = qobject_cast<QMainWindow*>(widget);
        if (window != nullptr && window->isVisible() && window->findChild<QTextBrowser*>() != nullptr) {
            windows.append(window);
        }
    }
    return windows;
}

QStringList ItemTexts(const QTreeWidgetItem* parent) {
    QStringList texts;
    for (int i = 0; i < parent->childCount(); ++i) {
        texts << parent->child(i)->text(0);
    }
    return texts;
}

// The pictures a page shows, by the names written in it.
QStringList ImageNames(const QTextDocument& document) {
    QStringList names;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
            const QTextCharFormat format = fragment.fragment().charFormat();
            if (format.isImageFormat()) {
                names << format.toImageFormat().name();
            }
        }
    }
    return names;
}

}  // namespace

class TestHelpEngine : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();

    void opensOnTheContents();
    void picturesAndLinksInsideTheFile();
    void keywordIndex();
    void secondDisplayBringsTheWindowForward();
    void unreadableFiles_data();
    void unreadableFiles();
    void closeAllClosesEveryWindow();
    void rulesInTheGame();

private:
    QMainWindow* OpenHelp();

    std::unique_ptr<CHMHelp> Help;
    QTemporaryDir Files;
};

void TestHelpEngine::initTestCase() {
    QVERIFY(QFileInfo(HelpFile()).isFile());
    // The help window takes the icon of the program that opens it.
    QPixmap icon(16, 16);
    icon.fill(Qt::magenta);
    QApplication::setWindowIcon(QIcon(icon));
}

void TestHelpEngine::cleanup() {
    Help.reset();
    QVERIFY(HelpWindows().isEmpty());
}

QMainWindow* TestHelpEngine::OpenHelp() {
    Help = std::make_unique<CHMHelp>();
    if (!Help->IsReady() || !Help->ShowHelp(HelpFile()) || HelpWindows().size() != 1) {
        return nullptr;
    }
    return HelpWindows().first();
}

void TestHelpEngine::opensOnTheContents() {
    QMainWindow* window = OpenHelp();
    QVERIFY(window != nullptr);
    QCOMPARE(window->windowTitle(), QStringLiteral("Пасьянс \"Тарвель\": правила игры"));
    QCOMPARE(window->windowIcon().pixmap(16, 16).toImage().pixel(8, 8), QColor(Qt::magenta).rgb());
    QCOMPARE(window->testAttribute(Qt::WA_QuitOnClose), false);
    const QSize available = window->screen()->availableGeometry().size();
    QVERIFY(window->width() >= 600 || window->width() >= available.width() * 8 / 10);
    QVERIFY(window->width() <= available.width() && window->height() <= available.height());

    auto* tabs = window->findChild<QTabWidget*>();
    QCOMPARE(tabs->tabText(tabs->currentIndex()), QStringLiteral("Содержание"));
    auto* contents = window->findChild<QTreeWidget*>();
    QCOMPARE(ItemTexts(contents->invisibleRootItem()),
             (QStringList{"Пасьянс \"Тарвель\"", "Правила", "Команды и клавиши", "Советы"}));
    QCOMPARE(ItemTexts(contents->topLevelItem(1)), (QStringList{"Расклад", "Как ходить", "Победа"}));
    QCOMPARE(contents->currentItem(), contents->topLevelItem(0));

    auto* page = window->findChild<QTextBrowser*>();
    QCOMPARE(page->source(), QUrl("chm:/index.html"));
    QVERIFY(page->toPlainText().contains(QStringLiteral("Цель игры")));
    QCOMPARE(window->findChild<QAction*>("Back")->isEnabled(), false);
    QCOMPARE(window->findChild<QAction*>("Back")->text(), QStringLiteral("Назад"));
    QCOMPARE(window->findChild<QAction*>("Forward")->text(), QStringLiteral("Вперёд"));
}

void TestHelpEngine::picturesAndLinksInsideTheFile() {
    QMainWindow* window = OpenHelp();
    QVERIFY(window != nullptr);
    auto* contents = window->findChild<QTreeWidget*>();
    auto* page = window->findChild<QTextBrowser*>();
    QAction* back = window->findChild<QAction*>("Back");
    QAction* forward = window->findChild<QAction*>("Forward");

    QTreeWidgetItem* moves = contents->topLevelItem(1)->child(1);
    contents->setCurrentItem(moves);
    QCOMPARE(page->source(), QUrl("chm:/moves.html"));

    // Three pictures, relative to the page, each five cells of the table:
    // three, a space, and the selected card.
    const QStringList names = ImageNames(*page->document());
    QCOMPARE(names, (QStringList{"images/fit-after.png", "images/fit-ace.png", "images/fit-before.png"}));
    for (const QString& name : names) {
        const QVariant resource = page->document()->resource(QTextDocument::ImageResource, QUrl(name));
        // The document keeps a picture as a pixmap once it has loaded it.
        const QImage image = resource.userType() == QMetaType::QPixmap
                                 ? resource.value<QPixmap>().toImage()
                                 : QImage::fromData(resource.toByteArray());
        QCOMPARE(image.size(), QSize(5 * 78 + 7, 103 + 7));
    }

    // The page's one link, reached with the keyboard as a reader would.
    page->setFocus();
    QTest::keyClick(page, Qt::Key_Tab);
    QTest::keyClick(page, Qt::Key_Return);
    QCOMPARE(page->source(), QUrl("chm:/board.html#ring"));
    QCOMPARE(contents->currentItem()->text(0), QStringLiteral("Расклад"));
    QVERIFY(back->isEnabled());

    back->trigger();
    QCOMPARE(page->source(), QUrl("chm:/moves.html"));
    QCOMPARE(contents->currentItem(), moves);
    QVERIFY(forward->isEnabled());
    forward->trigger();
    QCOMPARE(page->source(), QUrl("chm:/board.html#ring"));
}

void TestHelpEngine::keywordIndex() {
    QMainWindow* window = OpenHelp();
    QVERIFY(window != nullptr);
    auto* tabs = window->findChild<QTabWidget*>();
    tabs->setCurrentIndex(1);
    QCOMPARE(tabs->tabText(1), QStringLiteral("Указатель"));
    auto* keywords = window->findChild<QListWidget*>();
    QVERIFY(keywords->count() >= 10);

    auto* keyword = window->findChild<QLineEdit*>();
    for (const QChar letter : QStringLiteral("ТУ")) {
        QTest::sendKeyEvent(QTest::Click, keyword, Qt::Key_unknown, QString(letter), Qt::NoModifier);
    }
    QCOMPARE(keywords->currentItem()->text(), QStringLiteral("туз"));
    QTest::keyClick(keyword, Qt::Key_Return);
    QCOMPARE(window->findChild<QTextBrowser*>()->source(), QUrl("chm:/moves.html#ace"));
}

void TestHelpEngine::secondDisplayBringsTheWindowForward() {
    QMainWindow* window = OpenHelp();
    QVERIFY(window != nullptr);
    window->findChild<QTabWidget*>()->setCurrentIndex(1);
    window->hide();
    QVERIFY(Help->ShowHelp(HelpFile()));
    QCOMPARE(HelpWindows(), QList<QMainWindow*>{window});
    QCOMPARE(window->findChild<QTabWidget*>()->currentIndex(), 0);  // on the contents again
}

void TestHelpEngine::unreadableFiles_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<std::function<QByteArray(QByteArray)>>("damage");  // from the real file's bytes

    using Damage = std::function<QByteArray(QByteArray)>;
    QTest::newRow("empty") << "empty.chm" << Damage([](QByteArray) { return QByteArray(); });
    QTest::newRow("not a CHM") << "text.chm"
                               << Damage([](QByteArray) { return QByteArray("Правила игры\n"); });
    QTest::newRow("random bytes of the real file's size") << "noise.chm" << Damage([](QByteArray bytes) {
        for (qsizetype i = 0; i < bytes.size(); ++i) {
            bytes[i] = static_cast<char>((i * 7919 + 13) % 251);
        }
        return bytes;
    });
    QTest::newRow("header only") << "header.chm" << Damage([](QByteArray bytes) { return bytes.left(0x60); });
    QTest::newRow("truncated to half")
        << "half.chm" << Damage([](QByteArray bytes) { return bytes.left(bytes.size() / 2); });
    QTest::newRow("last byte missing")
        << "short.chm" << Damage([](QByteArray bytes) { return bytes.left(bytes.size() - 1); });
    // chmlib crashes on this one; the program must not.
    QTest::newRow("compression data of an unknown version") << "lzx.chm" << Damage([](QByteArray bytes) {
        const qsizetype at = bytes.indexOf("LZXC");
        bytes[at + 4] = 1;
        return bytes;
    });
}

void TestHelpEngine::unreadableFiles() {
    QFETCH(QString, name);
    QFETCH(std::function<QByteArray(QByteArray)>, damage);

    QFile real(HelpFile());
    QVERIFY(real.open(QIODevice::ReadOnly));
    QFile damaged(Files.filePath(name));
    QVERIFY(damaged.open(QIODevice::WriteOnly));
    damaged.write(damage(real.readAll()));
    damaged.close();

    Help = std::make_unique<CHMHelp>();
    QVERIFY(Help->IsReady());
    QCOMPARE(Help->ShowHelp(damaged.fileName()), false);
    QVERIFY(HelpWindows().isEmpty());
    // The engine goes on working after a refusal.
    QVERIFY(Help->ShowHelp(HelpFile()));
}

void TestHelpEngine::closeAllClosesEveryWindow() {
    QPointer<QMainWindow> window = OpenHelp();
    QVERIFY(window != nullptr);
    Help->Close();
    QVERIFY(window.isNull());  // deleted, not only hidden
}

void TestHelpEngine::rulesInTheGame() {
    auto game = std::make_unique<tarvel::TfrmMain>();
    game->show();
    QVERIFY(QTest::qWaitForWindowActive(game.get()));
    tarvel::test::TModalBoxCloser closer;
    QTest::keyClick(game.get(), Qt::Key_F1);
    QVERIFY(closer.Boxes.isEmpty());
    QCOMPARE(HelpWindows().size(), 1);
    QPointer<QMainWindow> window = HelpWindows().first();
    QCOMPARE(window->findChild<QTextBrowser*>()->source(), QUrl("chm:/index.html"));

    // The open help window does not keep the game running once its window
    // closes: the event loop ends (were it kept running, the test would hang)...
    QTimer::singleShot(0, game.get(), [&game] { game->close(); });
    QCOMPARE(QApplication::exec(), 0);
    QVERIFY(!window.isNull());
    // ...and the help window goes with the game.
    game.reset();
    QVERIFY(window.isNull());
}

QTEST_MAIN(TestHelpEngine)
#include "tst_Engine.moc"
