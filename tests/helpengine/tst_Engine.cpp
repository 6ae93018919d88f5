// SPDX-License-Identifier: MIT
// The real help engine on the real help.chm, both copied beside the test
// program as the build puts them beside the game: the window it opens, what
// it reads from the file, what it refuses, and its end with the game.

#include "ChmBuilder.h"
#include "ModalBoxCloser.h"
#include "helpengine/FileName.h"
#include "helpengine/HtmlHelp.h"
#include "platform/CHMHelp.h"
#include "platform/ExecutableFile.h"
#include "ui/MainUnit.h"

#include <QAction>
#include <QDir>
#include <QLibrary>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QPointer>
#include <QProcess>
#include <QScopeGuard>
#include <QScreen>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTimer>
#include <QTreeWidget>

#include <cstdio>
#include <functional>

#include <fcntl.h>
#include <linux/capability.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

using tarvel::platform::CHMHelp;

namespace {

// Beside the test program, whatever bytes its folder's name holds.
QString HelpFile() {
    return tarvel::platform::ExecutableFolder() + QStringLiteral("/help.chm");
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

// While it lives, this thread obeys file permissions even as root (tests
// often run as root, who may read any file): the capabilities that override
// them leave its effective set, and come back after.
class TWithoutFileOverride {
public:
    TWithoutFileOverride() {
        if (::geteuid() != 0 || Get(Saved) != 0) {
            return;
        }
        __user_cap_data_struct reduced[2] = {Saved[0], Saved[1]};
        reduced[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH));
        Dropped = Set(reduced) == 0;
    }
    // False when this thread may still read what its permissions forbid.
    bool Holds() const { return ::geteuid() != 0 || Dropped; }

    ~TWithoutFileOverride() {
        if (Dropped) {
            Set(Saved);
        }
    }
    TWithoutFileOverride(const TWithoutFileOverride&) = delete;
    TWithoutFileOverride& operator=(const TWithoutFileOverride&) = delete;

private:
    static long Get(__user_cap_data_struct* data) {
        __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
        return ::syscall(SYS_capget, &header, data);
    }
    static long Set(__user_cap_data_struct* data) {
        __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
        return ::syscall(SYS_capset, &header, data);
    }

    __user_cap_data_struct Saved[2] = {};
    bool Dropped = false;
};

}  // namespace

class TestHelpEngine : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();

    void opensOnTheContents();
    void picturesAndLinksInsideTheFile();
    void keywordIndex();
    void windowsViewerLinks_data();
    void windowsViewerLinks();
    void secondDisplayBringsTheWindowForward();
    void badFiles_data();
    void badFiles();
    void largeFileWithTheHelpAtItsStart();
    void closeAllClosesEveryWindow();
    void uninitializeKeepsOtherCallersWindows();
    void rulesInTheGame();
    void rulesInAFolderNamedWithAnyBytes();

private:
    QMainWindow* OpenHelp();

    std::unique_ptr<CHMHelp> Help;
    QTemporaryDir Files;
};

void TestHelpEngine::initTestCase() {
    QVERIFY(tarvel::platform::IsRegularFile(HelpFile()));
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
             (QStringList{"Пасьянс \"Тарвель\"", "Правила", "Команды и клавиши", "Игра с клавиатуры", "Советы"}));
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
    QVERIFY(contents->currentItem() != nullptr);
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
    QVERIFY(keywords->currentItem() != nullptr);
    QCOMPARE(keywords->currentItem()->text(), QStringLiteral("туз"));
    QTest::keyClick(keyword, Qt::Key_Return);
    QCOMPARE(window->findChild<QTextBrowser*>()->source(), QUrl("chm:/moves.html#ace"));
}

void TestHelpEngine::windowsViewerLinks_data() {
    QTest::addColumn<QString>("link");
    QTest::addColumn<QUrl>("page");
    QTest::newRow("ms-its, with an anchor") << "ms-its:other.chm::/b.html#part" << QUrl("chm:/b.html#part");
    QTest::newRow("ms-its, without") << "ms-its:other.chm::/b.html" << QUrl("chm:/b.html");
    QTest::newRow("mk:@MSITStore") << "mk:@MSITStore:other.chm::/b.html#p" << QUrl("chm:/b.html#p");
}

// Links written for the Windows viewer name a file and a page in it: the
// page is shown, and its anchor kept whole.
void TestHelpEngine::windowsViewerLinks() {
    QFETCH(QString, link);
    QFETCH(QUrl, page);
    const QByteArray contents =
        "<UL><LI><OBJECT type=\"text/sitemap\"><param name=\"Name\" value=\"A\">"
        "<param name=\"Local\" value=\"a.html\"></OBJECT></UL>";
    const QString path = Files.filePath(QStringLiteral("links.chm"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(tarvel::test::BuildChm({{"/a.hhc", contents},
                                       {"/a.html", "<p><a href=\"" + link.toUtf8() + "\">B</a></p>"},
                                       {"/b.html", "<p>B</p><p><a name=\"part\">Part</a></p>"}}));
    file.close();
    Help = std::make_unique<CHMHelp>();
    QVERIFY(Help->ShowHelp(path));
    auto* browser = HelpWindows().first()->findChild<QTextBrowser*>();
    QCOMPARE(browser->source(), QUrl("chm:/a.html"));
    browser->setFocus();
    QTest::keyClick(browser, Qt::Key_Tab);
    QTest::keyClick(browser, Qt::Key_Return);
    QCOMPARE(browser->source(), page);
    QCOMPARE(browser->toPlainText().left(1), QStringLiteral("B"));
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

// Each row makes a bad file from the real one's bytes at the path it is given.
using MakeFile = std::function<bool(const QString& path, const QByteArray& real)>;

namespace {

bool Write(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

MakeFile Written(std::function<QByteArray(QByteArray)> damage) {
    return [damage](const QString& path, const QByteArray& real) { return Write(path, damage(real)); };
}

// A sparse file: the size is claimed, not stored.
MakeFile Sized(qint64 size, std::function<QByteArray(QByteArray)> start) {
    return [size, start](const QString& path, const QByteArray& real) {
        QFile file(path);
        return file.open(QIODevice::WriteOnly) && file.write(start(real)) >= 0 && file.resize(size);
    };
}

constexpr qint64 kHuge = 5LL * 1024 * 1024 * 1024;  // past every 32-bit offset

}  // namespace

void TestHelpEngine::badFiles_data() {
    QTest::addColumn<MakeFile>("make");
    QTest::addColumn<QString>("reason");  // the sentence the engine's box ends with; none: it opens

    const QString notAChm = QStringLiteral("Это не файл справки в формате CHM.");
    const QString damaged = QStringLiteral("Файл справки повреждён.");
    const QString notReadable =
        QStringLiteral("Файл не удаётся прочитать: его нет или на его чтение нет прав.");
    using Damage = std::function<QByteArray(QByteArray)>;
    QTest::newRow("empty") << Written([](QByteArray) { return QByteArray(); }) << notAChm;
    QTest::newRow("text") << Written([](QByteArray) { return QByteArray("Правила игры\n"); }) << notAChm;
    QTest::newRow("random bytes of the real file's size") << Written([](QByteArray bytes) {
        for (qsizetype i = 0; i < bytes.size(); ++i) {
            bytes[i] = static_cast<char>((i * 7919 + 13) % 251);
        }
        return bytes;
    }) << notAChm;
    QTest::newRow("header only") << Written([](QByteArray bytes) { return bytes.left(0x60); }) << notAChm;
    QTest::newRow("truncated to half")
        << Written([](QByteArray bytes) { return bytes.left(bytes.size() / 2); }) << damaged;
    QTest::newRow("last byte missing")
        << Written([](QByteArray bytes) { return bytes.left(bytes.size() - 1); }) << damaged;
    // chmlib crashed on this one; libmspack refuses it.
    QTest::newRow("compression data of an unknown version") << Written([](QByteArray bytes) {
        const qsizetype at = bytes.indexOf("LZXC");
        bytes[at + 4] = 1;
        return bytes;
    }) << damaged;
    QTest::newRow("huge, and nothing in it")
        << Sized(kHuge, Damage([](QByteArray) { return QByteArray(); })) << notAChm;
    const QByteArray contents =
        "<UL><LI><OBJECT type=\"text/sitemap\"><param name=\"Name\" value=\"A\">"
        "<param name=\"Local\" value=\"a.html\"></OBJECT></UL>";
    QTest::newRow("a sound file, with contents")  // the other rows' files are bad, not the maker
        << Written([contents](QByteArray) {
               return tarvel::test::BuildChm({{"/a.hhc", contents}, {"/a.html", "<p>A</p>"}});
           })
        << QString();
    QTest::newRow("no contents") << Written([](QByteArray) {
        return tarvel::test::BuildChm({{"/a.html", "<p>A</p>"}});
    }) << QStringLiteral("В файле справки нет оглавления.");
    QTest::newRow("a page claimed larger than any help file") << Written([contents](QByteArray) {
        return tarvel::test::BuildChm({{"/a.hhc", contents}, {"/a.html", "<p>A</p>", 100'000'000}});
    }) << QStringLiteral("Файл слишком велик для файла справки.");
    // Bounds on what the window would fill on the game's thread.
    QTest::newRow("contents of 300,000 entries") << Written([](QByteArray) {
        const QByteArray item =
            "<LI><OBJECT type=\"text/sitemap\"><param name=\"Name\" value=\"A\"></OBJECT>";
        return tarvel::test::BuildChm({{"/a.hhc", "<UL>" + item.repeated(300'000) + "</UL>"}});
    }) << QStringLiteral("Оглавление файла справки слишком велико, чтобы его показать.");
    QTest::newRow("a keyword of 100,000 characters with 2000 sub-keywords") << Written([contents](
                                                                                           QByteArray) {
        const QByteArray sub =
            "<LI><OBJECT type=\"text/sitemap\"><param name=\"Name\" value=\"s\">"
            "<param name=\"Local\" value=\"a.html\"></OBJECT>";
        const QByteArray index = "<UL><LI><OBJECT type=\"text/sitemap\"><param name=\"Name\" value=\"" +
                                 QByteArray(100'000, 'k') + "\"></OBJECT><UL>" + sub.repeated(2000) +
                                 "</UL></UL>";
        return tarvel::test::BuildChm({{"/a.hhc", contents}, {"/a.hhk", index}, {"/a.html", "<p>A</p>"}});
    }) << QStringLiteral("Указатель файла справки слишком велик, чтобы его показать.");
    QTest::newRow("a directory") << MakeFile([](const QString& path, const QByteArray&) {
        return QDir().mkpath(path);
    }) << notReadable;
    // Opened without blocking, and refused for what it is: no writer ever comes.
    QTest::newRow("a FIFO") << MakeFile([](const QString& path, const QByteArray&) {
        return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0;
    }) << notReadable;
    QTest::newRow("no permission to read") << MakeFile([](const QString& path, const QByteArray& real) {
        return Write(path, real) && QFile::setPermissions(path, QFile::WriteOwner);
    }) << notReadable;
}

void TestHelpEngine::badFiles() {
    QFETCH(MakeFile, make);
    QFETCH(QString, reason);

    QFile real(HelpFile());
    QVERIFY(real.open(QIODevice::ReadOnly));
    const QString path = Files.filePath(QString::fromUtf8(QTest::currentDataTag()) + ".chm");
    QVERIFY(make(path, real.readAll()));

    Help = std::make_unique<CHMHelp>();
    QVERIFY(Help->IsReady());
    tarvel::test::TModalBoxCloser closer;
    bool shown = false;
    {
        const TWithoutFileOverride asOtherUsers;  // root reads anything, players do not
        if (!asOtherUsers.Holds() && QByteArray(QTest::currentDataTag()) == "no permission to read") {
            QSKIP("running as root, and the capabilities that override permissions cannot be dropped");
        }
        shown = Help->ShowHelp(path);
    }
    if (reason.isEmpty()) {
        QVERIFY(shown);
        QCOMPARE(HelpWindows().size(), 1);
        QVERIFY(closer.Boxes.isEmpty());
        return;
    }
    QVERIFY(!shown);
    QVERIFY(HelpWindows().isEmpty());
    QCOMPARE(closer.Boxes.size(), 1);
    QCOMPARE(closer.Boxes.first().Caption, QStringLiteral("Справка"));
    QCOMPARE(closer.Boxes.first().Icon, QMessageBox::Warning);
    QCOMPARE(closer.Boxes.first().Text,
             QStringLiteral("Не удалось открыть справку из файла\n%1\n\n%2").arg(path, reason));
    // The engine goes on working after a refusal.
    QVERIFY(Help->ShowHelp(HelpFile()));
    QCOMPARE(closer.Boxes.size(), 1);
}

// A large file is not read whole: libmspack reads what the directory names.
void TestHelpEngine::largeFileWithTheHelpAtItsStart() {
    QFile real(HelpFile());
    QVERIFY(real.open(QIODevice::ReadOnly));
    const QString path = Files.filePath(QStringLiteral("padded.chm"));
    QVERIFY(Sized(kHuge, [](QByteArray bytes) { return bytes; })(path, real.readAll()));
    Help = std::make_unique<CHMHelp>();
    tarvel::test::TModalBoxCloser closer;
    QVERIFY(Help->ShowHelp(path));
    QCOMPARE(HelpWindows().size(), 1);
    QVERIFY(closer.Boxes.isEmpty());
}

void TestHelpEngine::closeAllClosesEveryWindow() {
    QPointer<QMainWindow> window = OpenHelp();
    QVERIFY(window != nullptr);
    Help->Close();
    QVERIFY(window.isNull());  // deleted, not only hidden
}

// Each caller's HH_UNINITIALIZE ends only its own use: the windows stay
// while another caller is still initialised, and close with the last.
void TestHelpEngine::uninitializeKeepsOtherCallersWindows() {
    QLibrary engine(tarvel::platform::HelpEnginePath());
    QVERIFY(engine.load());
    auto* htmlHelp =
        reinterpret_cast<tarvel::help::THtmlHelpProc>(engine.resolve(tarvel::help::kHtmlHelpEntryPoint));
    QVERIFY(htmlHelp != nullptr);
    std::uint32_t first = 0;
    std::uint32_t second = 0;
    QVERIFY(
        htmlHelp(nullptr, nullptr, tarvel::help::HH_INITIALIZE, reinterpret_cast<std::uintptr_t>(&first)));
    QVERIFY(
        htmlHelp(nullptr, nullptr, tarvel::help::HH_INITIALIZE, reinterpret_cast<std::uintptr_t>(&second)));
    QVERIFY(first != second);
    const QString file = HelpFile();
    QPointer<QMainWindow> window = static_cast<QMainWindow*>(
        htmlHelp(nullptr, reinterpret_cast<const char16_t*>(file.utf16()), tarvel::help::HH_DISPLAY_TOC, 0));
    QVERIFY(window != nullptr);
    htmlHelp(nullptr, nullptr, tarvel::help::HH_UNINITIALIZE, second);
    QVERIFY(!window.isNull());
    QCOMPARE(HelpWindows().size(), 1);
    htmlHelp(nullptr, nullptr, tarvel::help::HH_UNINITIALIZE, first);
    QVERIFY(window.isNull());
    engine.unload();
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

// The game, its engine and help.chm in a folder whose name is not UTF-8:
// this test program copied there with them plays the game's part, and F1
// opens the rules as it does anywhere.
void TestHelpEngine::rulesInAFolderNamedWithAnyBytes() {
    if (!qEnvironmentVariableIsEmpty("TARVEL_IN_ANY_FOLDER")) {
        QSKIP("already the copy");
    }
    const QByteArray folder = QFile::encodeName(Files.path()) + "/\xff\xfe-\xd0\xa2";
    QCOMPARE(::mkdir(folder.constData(), 0700), 0);
    const QStringList beside{QFileInfo(QCoreApplication::applicationFilePath()).fileName(),
                             QFileInfo(tarvel::platform::HelpEnginePath()).fileName(),
                             QStringLiteral("help.chm")};
    const auto removeByBytes = qScopeGuard([&] {
        for (const QString& name : beside) {
            ::unlink((folder + '/' + QFile::encodeName(name)).constData());
        }
        ::rmdir(folder.constData());
    });
    for (const QString& name : beside) {
        QFile from(QDir(QCoreApplication::applicationDirPath()).filePath(name));
        QVERIFY(from.open(QIODevice::ReadOnly));
        const QByteArray bytes = from.readAll();
        const QByteArray to = folder + '/' + QFile::encodeName(name);
        FILE* file = std::fopen(to.constData(), "wb");
        QVERIFY(file != nullptr);
        const bool written =
            std::fwrite(bytes.constData(), 1, bytes.size(), file) == static_cast<size_t>(bytes.size());
        QVERIFY(std::fclose(file) == 0 && written);
        QCOMPARE(::chmod(to.constData(), 0700), 0);
    }
    QProcess copy;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("TARVEL_IN_ANY_FOLDER"), QStringLiteral("1"));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    copy.setProcessEnvironment(environment);
    // Started through /proc, as QProcess too would lose the name's bytes.
    const int directory = ::open(folder.constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    QVERIFY(directory >= 0);
    const auto closeDirectory = qScopeGuard([directory] { ::close(directory); });
    copy.setProgram(QStringLiteral("/bin/sh"));
    copy.setArguments({QStringLiteral("-c"),
                       QStringLiteral("cd /proc/self/fd/%1 && exec ./\"$0\" rulesInTheGame").arg(directory),
                       beside.first()});
    copy.setChildProcessModifier([directory] { ::fcntl(directory, F_SETFD, 0); });
    copy.start();
    QVERIFY(copy.waitForFinished(60000));
    const QByteArray output = copy.readAllStandardOutput() + copy.readAllStandardError();
    QVERIFY2(copy.exitStatus() == QProcess::NormalExit && copy.exitCode() == 0, output.constData());
    QVERIFY2(output.contains("PASS   : TestHelpEngine::rulesInTheGame()"), output.constData());
}

QTEST_MAIN(TestHelpEngine)
#include "tst_Engine.moc"
