// SPDX-License-Identifier: MIT
// Help, Rules (F1) in the main window, with a recording engine beside the
// test program as libtarvel-help.so, where the game keeps its engine.

#include "FakeEngineLog.h"
#include "ModalBoxCloser.h"
#include "ui/MainUnit.h"

#include <QCoreApplication>
#include <QDir>
#include <QTest>

#include <memory>

using namespace tarvel;
using namespace tarvel::test;

namespace {
// Presses F1 in a real main window, then compares the engine calls and message boxes that result.
// Each test starts from init, which clears the help path, creates the log and only then the
// window, so that loading and initialising are recorded. The tests vary what lies at the help path
// and share it with the game through the disk alone. cleanup takes everything down in the reverse
// order and clears the path again.
const QString kInitialize = Call("HH_INITIALIZE", QString(), QStringLiteral("address"));
}

class TestRulesCommand : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void rulesShowTheHelpFile();
    void noHelpFile_data();
    void noHelpFile();
    void fileFoundOnceItAppears();
    void closingTheGameClosesTheEngine();

private:
    void ShowWindow();
    void PressF1();
    QString HelpFile() const { return QDir(QCoreApplication::applicationDirPath()).filePath("help.chm"); }
    void PutHelpFile();
    void RemoveHelpFile();

    std::unique_ptr<TFakeEngineLog> Log;
    std::unique_ptr<TfrmMain> Window;
};

void TestRulesCommand::init() {
    // A file left by an interrupted run would make the tests for a missing file fail.
    RemoveHelpFile();
    Log = std::make_unique<TFakeEngineLog>();
    Window = std::make_unique<TfrmMain>();
    QCOMPARE(Log->Lines(), (QStringList{"loaded", kInitialize}));
}

void TestRulesCommand::cleanup() {
    // The window goes before the log, so what it does to the engine while closing can still be
    // recorded. After closingTheGameClosesTheEngine the pointer is already null and this does
    // nothing.
    Window.reset();
    Log.reset();
    RemoveHelpFile();
}

void TestRulesCommand::ShowWindow() {
    Window->show();
    Window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(Window.get()));
}

void TestRulesCommand::PressF1() {
    // A closed message box leaves no window active here; the player's click would.
    Window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(Window.get()));
    QTest::keyClick(Window.get(), Qt::Key_F1);
}

void TestRulesCommand::PutHelpFile() {
    QFile file(HelpFile());
    // Opening for writing is enough to create the file, which stays empty and is closed by the
    // destructor of QFile.
    QVERIFY(file.open(QIODevice::WriteOnly));
}

void TestRulesCommand::RemoveHelpFile() {
    // At most one of these two calls has something to delete: remove takes a plain file, rmdir an
    // empty directory. Their results are ignored because usually neither is there.
    QFile::remove(HelpFile());
    QDir().rmdir(HelpFile());
}

void TestRulesCommand::rulesShowTheHelpFile() {
    PutHelpFile();
    ShowWindow();
    TModalBoxCloser closer;
    PressF1();
    PressF1();
    // The game keeps no state about the window: each command asks again.
    const QString display = Call("HH_DISPLAY_TOC", HelpFile());
    QCOMPARE(Log->Calls(), (QStringList{kInitialize, display, display}));
    QVERIFY(QDir::isAbsolutePath(HelpFile()));
    QVERIFY(closer.Boxes.isEmpty());
}

void TestRulesCommand::noHelpFile_data() {
    QTest::addColumn<bool>("directory");
    QTest::newRow("no file") << false;
    QTest::newRow("a directory named help.chm") << true;
}

void TestRulesCommand::noHelpFile() {
    QFETCH(bool, directory);
    if (directory) {
        // A directory at this path exists too, so a check for mere existence would accept it; the
        // game must report it as missing.
        QVERIFY(QDir().mkdir(HelpFile()));
    }
    ShowWindow();
    TModalBoxCloser closer;
    PressF1();
    PressF1();
    QCOMPARE(closer.Boxes.size(), 2);  // every time
    for (const TBoxRecord& box : closer.Boxes) {
        QCOMPARE(box.Caption, QStringLiteral("Ошибка"));
        QCOMPARE(box.Text, QStringLiteral("Не удалось найти файл справки."));
        QCOMPARE(box.Icon, QMessageBox::Critical);
        QCOMPARE(box.Owner, Window.get());
    }
    // Neither press got as far as a display call.
    QCOMPARE(Log->Calls(), QStringList{kInitialize});
}

void TestRulesCommand::fileFoundOnceItAppears() {
    ShowWindow();
    TModalBoxCloser closer;
    PressF1();
    QCOMPARE(closer.Boxes.size(), 1);
    PutHelpFile();
    PressF1();
    // Boxes accumulate, so an unchanged count means that the second press opened none.
    QCOMPARE(closer.Boxes.size(), 1);
    QCOMPARE(Log->Calls(), (QStringList{kInitialize, Call("HH_DISPLAY_TOC", HelpFile())}));
}

void TestRulesCommand::closingTheGameClosesTheEngine() {
    PutHelpFile();
    ShowWindow();
    PressF1();
    // Destroying the window here, not in cleanup, lets the test read what closing added to the
    // log.
    Window.reset();
    QCOMPARE(Log->Lines(),
             (QStringList{"loaded", kInitialize, Call("HH_DISPLAY_TOC", HelpFile()),
                          Call("HH_CLOSE_ALL"),  // the cookie the engine wrote
                          Call("HH_UNINITIALIZE", QString(), QString::number(0x5eed)), "unloaded"}));
}

QTEST_MAIN(TestRulesCommand)
#include "tst_RulesCommand.moc"
