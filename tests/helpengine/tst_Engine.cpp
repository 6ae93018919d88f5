// SPDX-License-Identifier: MIT
// The real help engine, its viewer and the real help.chm, copied beside the
// test program as the build puts them beside the game: the window the
// viewer's code opens (run in this process, InProcessViewer.h), what it
// reads from the file and what it refuses; and the viewer as the game runs
// it, a process of its own: started at the first F1, raised by the next,
// ended with the game, locked in, and watched: one that dies is ended and
// said once, and F1 starts a fresh one (one that freezes, with the hostile
// help files, in helpengine_hostile_game).

#include "ChmBuilder.h"
#include "InProcessViewer.h"
#include "ModalBoxCloser.h"
#include "ViewerProbe.h"
#include "helpengine/FileName.h"
#include "helpengine/HtmlHelp.h"
#include "layout/BoardGeometry.h"
#include "platform/CHMHelp.h"
#include "platform/ExecutableFile.h"
#include "ui/MainUnit.h"

#include <QAction>
#include <QDeadlineTimer>
#include <QDir>
#include <QLibrary>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMap>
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

#include <csignal>
#include <cstdio>
#include <functional>

#include <fcntl.h>
#include <linux/capability.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

using tarvel::platform::CHMHelp;
using tarvel::test::GameViewer;
using tarvel::test::Gone;
using tarvel::test::TInProcessViewer;
using tarvel::test::Viewers;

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

namespace {

// Generous: a loaded machine, or the sanitizers' build, starts a program slowly.
constexpr int kWait = 30000;
// Three times the silence the engine allows a viewer: long enough for a
// second notice, were one to come.
constexpr int kThreeSilences = 6000;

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
    void viewerStartsAtTheFirstDisplay();
    void closeAllEndsTheViewer();
    void uninitializeKeepsOtherCallersViewer();
    void sandbox_data();
    void sandbox();
    void viewerHeldToItsLimits();
    void deadViewerSaidOnce();
    void viewerStartsNoBus();
    void viewerEndsWithTheGame();
    void openAndWait();
    void rulesInTheGame();
    void rulesInAFolderNamedWithAnyBytes();

private:
    QMainWindow* OpenHelp();

    std::unique_ptr<TInProcessViewer> Help;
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
    QTRY_VERIFY_WITH_TIMEOUT(Viewers().isEmpty(), kWait);
}

QMainWindow* TestHelpEngine::OpenHelp() {
    Help = std::make_unique<TInProcessViewer>();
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
    QCOMPARE(
        ItemTexts(contents->invisibleRootItem()),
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
        // A row of five cells, drawn as the board lays them out.
        QCOMPARE(image.size(), QSize(tarvel::BoardWidth(5), tarvel::BoardHeight(1)));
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
    Help = std::make_unique<TInProcessViewer>();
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

    Help = std::make_unique<TInProcessViewer>();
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
    Help = std::make_unique<TInProcessViewer>();
    tarvel::test::TModalBoxCloser closer;
    QVERIFY(Help->ShowHelp(path));
    QCOMPARE(HelpWindows().size(), 1);
    QVERIFY(closer.Boxes.isEmpty());
}

// Nothing at start-up; the first F1 starts the viewer, which paints its
// window; the next raises the same one.
void TestHelpEngine::viewerStartsAtTheFirstDisplay() {
    CHMHelp help;
    QVERIFY(help.IsReady());
    QVERIFY(Viewers().isEmpty());
    QCOMPARE(help.ViewerState().ProcessId, 0);
    QVERIFY(help.ShowHelp(HelpFile()));
    const int pid = help.ViewerState().ProcessId;
    QVERIFY(pid > 0);
    QCOMPARE(Viewers(), QList<int>{pid});
    QTRY_VERIFY_WITH_TIMEOUT(help.ViewerState().Paints == 1, kWait);
    QVERIFY(HelpWindows().isEmpty());  // none in the game's process
    QVERIFY(help.ShowHelp(HelpFile()));
    QTRY_VERIFY_WITH_TIMEOUT(help.ViewerState().Paints == 2, kWait);
    QCOMPARE(Viewers(), QList<int>{pid});
}

void TestHelpEngine::closeAllEndsTheViewer() {
    CHMHelp help;
    QVERIFY(help.ShowHelp(HelpFile()));
    const int pid = help.ViewerState().ProcessId;
    QTRY_VERIFY_WITH_TIMEOUT(help.ViewerState().Paints == 1, kWait);
    help.Close();
    QTRY_VERIFY_WITH_TIMEOUT(Gone(pid), kWait);
}

// Each caller's HH_UNINITIALIZE ends only its own use: the viewer stays
// while another caller is still initialised, and ends with the last.
void TestHelpEngine::uninitializeKeepsOtherCallersViewer() {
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
    QVERIFY(
        htmlHelp(nullptr, reinterpret_cast<const char16_t*>(file.utf16()), tarvel::help::HH_DISPLAY_TOC, 0));
    QCOMPARE(Viewers().size(), 1);
    const int pid = Viewers().first();
    htmlHelp(nullptr, nullptr, tarvel::help::HH_UNINITIALIZE, second);
    QTest::qWait(200);
    QVERIFY(!Gone(pid));
    htmlHelp(nullptr, nullptr, tarvel::help::HH_UNINITIALIZE, first);
    QTRY_VERIFY_WITH_TIMEOUT(Gone(pid), kWait);
    engine.unload();
}

// The viewer's own start-up, then its lock: a file that it opened before
// is refused after, and so is a socket, on every thread. With Landlock
// where the kernel has it, and with the seccomp filter used where it has not.
void TestHelpEngine::sandbox_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("sandbox");  // empty: whichever holds here
    QTest::newRow("as started") << QStringList{} << QString();
    QTest::newRow("seccomp alone") << QStringList{QStringLiteral("seccomp")} << QStringLiteral("seccomp");
}

void TestHelpEngine::sandbox() {
    QFETCH(QStringList, arguments);
    QFETCH(QString, sandbox);
    QProcess viewer;
    viewer.setProgram(tarvel::platform::ExecutableFolder() + QStringLiteral("/tarvel-help-viewer"));
    viewer.setArguments(QStringList{QStringLiteral("--sandbox-check"), QStringLiteral("/etc/passwd")} +
                        arguments);
    viewer.start();
    QVERIFY(viewer.waitForFinished(kWait));
    QCOMPARE(viewer.exitCode(), 0);
    const QStringList lines =
        QString::fromUtf8(viewer.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    QVERIFY2(lines.contains(QStringLiteral("before: open opened")), qPrintable(lines.join(u'|')));
    QVERIFY2(lines.contains(QStringLiteral("before: socket unix made")), qPrintable(lines.join(u'|')));
    const QString held = lines.filter(QStringLiteral("sandbox: ")).value(0).mid(9);
    QVERIFY2(held == QLatin1String("landlock") || held == QLatin1String("seccomp"), qPrintable(held));
    if (!sandbox.isEmpty()) {
        QCOMPARE(held, sandbox);
    }
    // On the thread that locked, and on one that was running before.
    for (const QString& thread : {QStringLiteral("after: "), QStringLiteral("after, on another thread: ")}) {
        QCOMPARE(lines.filter(thread),
                 (QStringList{thread + QStringLiteral("open Permission denied"),
                              thread + QStringLiteral("socket unix Permission denied"),
                              thread + QStringLiteral("socket inet Permission denied")}));
    }
}

// The running viewer as the system holds it: its address space and
// processor time limited, its priority below the game's, and every thread
// of it under the filter (the toolkit's threads start before the lock).
void TestHelpEngine::viewerHeldToItsLimits() {
    CHMHelp help;
    QVERIFY(help.ShowHelp(HelpFile()));
    const int pid = help.ViewerState().ProcessId;
    QTRY_VERIFY_WITH_TIMEOUT(help.ViewerState().Paints == 1, kWait);
    QFile limits(QStringLiteral("/proc/%1/limits").arg(pid));
    QVERIFY(limits.open(QIODevice::ReadOnly));
    QMap<QString, QStringList> limit;  // soft, hard
    for (const QByteArray& line : limits.readAll().split('\n')) {
        const QStringList fields = QString::fromLatin1(line.mid(26)).split(u' ', Qt::SkipEmptyParts);
        if (fields.size() >= 2) {
            limit.insert(QString::fromLatin1(line.left(26)).trimmed(), fields.mid(0, 2));
        }
    }
    QCOMPARE(limit.value(QStringLiteral("Max cpu time")), (QStringList{"120", "125"}));
#if defined(__SANITIZE_ADDRESS__)
    // AddressSanitizer's shadow reserves terabytes: no limit in that build.
#else
    QCOMPARE(limit.value(QStringLiteral("Max address space")), (QStringList{"1073741824", "1073741824"}));
#endif
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    QVERIFY(stat.open(QIODevice::ReadOnly));
    const QByteArray line = stat.readAll();
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    const int own = ::getpriority(PRIO_PROCESS, 0);
    QCOMPARE(fields.value(16).toInt(), std::min(own + 10, 19));  // nice, the 19th field

    const QStringList threads =
        QDir(QStringLiteral("/proc/%1/task").arg(pid)).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    QVERIFY(threads.size() > 1);
    for (const QString& thread : threads) {
        QFile status(QStringLiteral("/proc/%1/task/%2/status").arg(pid).arg(thread));
        QVERIFY(status.open(QIODevice::ReadOnly));
        QVERIFY2(status.readAll().contains("\nSeccomp:\t2\n"), qPrintable(thread));
    }
}

// A viewer killed from outside (a limit, a crash) is said once, whatever
// else follows; F1 again starts a fresh one.
void TestHelpEngine::deadViewerSaidOnce() {
    CHMHelp help;
    int faults = 0;
    help.SetFaultHandler([&faults] { ++faults; });
    QVERIFY(help.ShowHelp(HelpFile()));
    const int pid = help.ViewerState().ProcessId;
    QTRY_VERIFY_WITH_TIMEOUT(help.ViewerState().Paints == 1, kWait);
    QCOMPARE(::kill(pid, SIGKILL), 0);
    QTRY_COMPARE_WITH_TIMEOUT(faults, 1, kWait);
    QCOMPARE(help.ViewerState().ProcessId, 0);
    QTest::qWait(kThreeSilences);
    QCOMPARE(faults, 1);
    QVERIFY(help.ShowHelp(HelpFile()));
    const int fresh = help.ViewerState().ProcessId;
    QVERIFY(fresh > 0 && fresh != pid);
    QTRY_VERIFY_WITH_TIMEOUT(help.ViewerState().Paints == 1, kWait);
    QCOMPARE(faults, 1);
}

// The viewer starts no program: not even the session bus that libdbus would
// "autolaunch" for a display when none is named (running dbus-launch,
// the system's, else the first in PATH: here, one that leaves a mark).
void TestHelpEngine::viewerStartsNoBus() {
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString mark = folder.filePath(QStringLiteral("ran"));
    {
        QFile launcher(folder.filePath(QStringLiteral("dbus-launch")));
        QVERIFY(launcher.open(QIODevice::WriteOnly));
        QVERIFY(launcher.write("#!/bin/sh\ntouch '" + mark.toUtf8() + "'\nexit 1\n") > 0);
        QVERIFY(launcher.setPermissions(QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    }
    QMap<QByteArray, QByteArray> saved;
    for (const char* name : {"PATH", "DBUS_SESSION_BUS_ADDRESS", "DISPLAY", "XDG_RUNTIME_DIR"}) {
        saved.insert(name, qgetenv(name));
    }
    const auto restore = qScopeGuard([&saved] {
        for (auto it = saved.cbegin(); it != saved.cend(); ++it) {
            if (it.value().isNull()) {
                qunsetenv(it.key().constData());
            } else {
                qputenv(it.key().constData(), it.value());
            }
        }
    });
    qputenv("PATH", folder.path().toUtf8() + ':' + saved.value("PATH"));
    qunsetenv("DBUS_SESSION_BUS_ADDRESS");
    qputenv("XDG_RUNTIME_DIR", folder.path().toUtf8());  // no user's bus there
    if (saved.value("DISPLAY").isEmpty()) {
        qputenv("DISPLAY", ":0");  // libdbus autolaunches only for a display
    }
    CHMHelp help;
    QVERIFY(help.ShowHelp(HelpFile()));
    QTRY_VERIFY_WITH_TIMEOUT(help.ViewerState().Paints == 1, kWait);
    QVERIFY2(!QFile::exists(mark), "the viewer ran dbus-launch");
}

// A game killed outright takes its viewer with it: this program, run again
// as such a game (openAndWait), is killed once its viewer has painted.
void TestHelpEngine::viewerEndsWithTheGame() {
    if (!qEnvironmentVariableIsEmpty("TARVEL_AS_GAME")) {
        QSKIP("the game's part");
    }
    QProcess game;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("TARVEL_AS_GAME"), QStringLiteral("1"));
    game.setProcessEnvironment(environment);
    game.setProgram(QCoreApplication::applicationFilePath());
    game.setArguments({QStringLiteral("openAndWait")});
    game.start();
    QVERIFY(game.waitForStarted(kWait));
    int pid = 0;
    const QDeadlineTimer deadline(kWait);
    QByteArray out;
    while (pid == 0 && !deadline.hasExpired() && game.state() == QProcess::Running) {
        game.waitForReadyRead(100);
        out += game.readAllStandardOutput();
        const qsizetype at = out.indexOf("viewer ");
        if (at >= 0 && out.indexOf('\n', at) > at) {
            pid = out.mid(at + 7, out.indexOf('\n', at) - at - 7).toInt();
        }
    }
    QVERIFY2(pid > 0, out.constData());
    QVERIFY(!Gone(pid));
    game.kill();
    QVERIFY(game.waitForFinished(kWait));
    QTRY_VERIFY_WITH_TIMEOUT(Gone(pid), kWait);
}

void TestHelpEngine::openAndWait() {
    if (qEnvironmentVariableIsEmpty("TARVEL_AS_GAME")) {
        QSKIP("viewerEndsWithTheGame runs it");
    }
    CHMHelp help;
    QVERIFY(help.ShowHelp(HelpFile()));
    QTRY_VERIFY_WITH_TIMEOUT(help.ViewerState().Paints == 1, kWait);
    std::printf("viewer %d\n", help.ViewerState().ProcessId);
    std::fflush(stdout);
    QTest::qWait(10 * kWait);  // killed before
}

void TestHelpEngine::rulesInTheGame() {
    auto game = std::make_unique<tarvel::TfrmMain>();
    game->show();
    QVERIFY(QTest::qWaitForWindowActive(game.get()));
    tarvel::test::TModalBoxCloser closer;
    QTest::keyClick(game.get(), Qt::Key_F1);
    QTRY_VERIFY_WITH_TIMEOUT(GameViewer().Paints == 1, kWait);
    QVERIFY(closer.Boxes.isEmpty());
    QVERIFY(HelpWindows().isEmpty());  // the window is the viewer's
    const int pid = GameViewer().ProcessId;

    // The running viewer does not keep the game running once its window
    // closes: the event loop ends (were it kept running, the test would hang)...
    QTimer::singleShot(0, game.get(), [&game] { game->close(); });
    QCOMPARE(QApplication::exec(), 0);
    QVERIFY(!Gone(pid));
    // ...and the viewer goes with the game.
    game.reset();
    QTRY_VERIFY_WITH_TIMEOUT(Gone(pid), kWait);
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
                             QStringLiteral("tarvel-help-viewer"), QStringLiteral("help.chm")};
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
