// SPDX-License-Identifier: MIT
// The binding on its own, against fake engines that record every call: how
// it loads, initialises, shows and closes, and how it stays empty when the
// engine is missing or broken.

#include "FakeEngineLog.h"
#include "platform/CHMHelp.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using tarvel::platform::CHMHelp;
using namespace tarvel::test;

namespace {
// Compares, line for line, what fake engine libraries recorded with the calls a help binding
// should have made. A fresh log is opened before each test row, the row builds a CHMHelp on some
// library path, and the log is read after each step, so a missing, extra or misplaced call fails
// the row. Lines() also holds the loading and unloading of the library; Calls() leaves the loading
// out. The strings built here are the log entries that several tests expect.
const QString kInitialize = Call("HH_INITIALIZE", QString(), QStringLiteral("address"));
const QString kCloseAll = Call("HH_CLOSE_ALL");
// The cookie is whatever the engine handed out on initialising, 77 from the failing fake and
// 0x5eed from the recording one. It is logged in decimal, so 0x5eed is expected as "24301".
QString Uninitialize(int cookie) {
    return Call("HH_UNINITIALIZE", QString(), QString::number(cookie));
}
}  // namespace

class TestCHMHelp : public QObject {
    Q_OBJECT
private slots:
    void init();

    void emptyBinding_data();
    void emptyBinding();
    void neverThroughTheWorkingDirectory_data();
    void neverThroughTheWorkingDirectory();

    void readyBinding();
    void showHelp_data();
    void showHelp();
    void destructorCloses();

private:
    std::unique_ptr<TFakeEngineLog> Log;
    // One directory serves the whole run, so a file written by one row is still there for later
    // ones.
    QTemporaryDir Files;
};

// Qt Test calls this before each data row, so no row sees lines left by the one before.
void TestCHMHelp::init() {
    Log = std::make_unique<TFakeEngineLog>();
}

void TestCHMHelp::emptyBinding_data() {
    QTest::addColumn<QString>("engine");
    QTest::addColumn<QStringList>("lines");  // what the engine saw while the binding was built

    // Holds only while this test runs before neverThroughTheWorkingDirectory(), which copies a
    // working engine to this very path. Qt Test runs the slots in the order they are declared.
    QTest::newRow("no library at the path") << Files.filePath("libtarvel-help.so") << QStringList();
    QTest::newRow("a directory at the path") << Files.path() << QStringList();
    const auto written = [this](const QString& name, const QByteArray& bytes) {
        QFile file(Files.filePath(name));
        // A fixture that failed to appear would also give an empty binding, and the row would pass
        // for the wrong reason, so the run stops instead.
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
            qFatal("cannot write %s", qPrintable(file.fileName()));
        }
        return file.fileName();
    };
    QByteArray noise(4096, '\0');
    for (int i = 0; i < noise.size(); ++i) {
        // Repeatable noise: the first bytes are 13 and 151, so the file does not begin with the
        // ELF magic number.
        noise[i] = static_cast<char>((i * 7919 + 13) % 251);
    }
    QTest::newRow("random bytes at the path: not a library") << written("noise.so", noise) << QStringList();
    QTest::newRow("an empty file at the path") << written("empty.so", QByteArray()) << QStringList();
    // Seven identification bytes and 57 zeros make 64, the size of a 64-bit ELF header. The
    // literal is split because "\x7fE" would be read as one longer hex escape.
    QTest::newRow("an ELF header and nothing more") << written("cut.so", QByteArray("\x7f"
                                                                                    "ELF\x02\x01\x01",
                                                                                    7) +
                                                                             QByteArray(57, '\0'))
                                                    << QStringList();
    QTest::newRow("no entry point: unloaded, never called")
        << QStringLiteral(FAKE_HELP_NO_ENTRY) << QStringList{"loaded", "unloaded"};
    QTest::newRow("initialising fails: closed with the cookie it left, unloaded")
        << QStringLiteral(FAKE_HELP_INIT_FAILS)
        << QStringList{"loaded", kInitialize, kCloseAll, Uninitialize(77), "unloaded"};
}

void TestCHMHelp::emptyBinding() {
    QFETCH(QString, engine);
    QFETCH(QStringList, lines);

    CHMHelp help(engine);
    QVERIFY(!help.IsReady());
    QCOMPARE(Log->Lines(), lines);

    // Nothing reaches an engine from an empty binding, however often asked.
    QFile file(Files.filePath("help.chm"));
    // The file really exists, so ShowHelp() cannot be returning false merely because there is
    // nothing to show.
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    QCOMPARE(help.ShowHelp(file.fileName()), false);
    help.Close();
    help.Close();
    QCOMPARE(help.ShowHelp(file.fileName()), false);
    QCOMPARE(Log->Lines(), lines);
}

void TestCHMHelp::neverThroughTheWorkingDirectory_data() {
    QTest::addColumn<QString>("name");
    QTest::newRow("a bare name") << QStringLiteral("libtarvel-help.so");
    QTest::newRow("a path from the working directory") << QStringLiteral("./libtarvel-help.so");
    QTest::newRow("a relative path that climbs back") << QStringLiteral("sub/../libtarvel-help.so");
}

void TestCHMHelp::neverThroughTheWorkingDirectory() {
    // A working engine in the working directory is not loaded by a relative name.
    QFETCH(QString, name);
    // QFile::copy() does not overwrite, so the copy left by the previous row has to go first.
    QFile::remove(Files.filePath("libtarvel-help.so"));
    QVERIFY(QFile::copy(QStringLiteral(FAKE_HELP_RECORDING), Files.filePath("libtarvel-help.so")));
    // The path "sub/../" resolves on disk only if the directory is there.
    QVERIFY(QDir(Files.path()).mkpath(QStringLiteral("sub")));
    const QString before = QDir::currentPath();
    QVERIFY(QDir::setCurrent(Files.path()));
    {
        CHMHelp help(name);
        QVERIFY(!help.IsReady());
    }
    QVERIFY(QDir::setCurrent(before));
    // Stronger than IsReady(): an engine that was loaded and then dropped would have left lines
    // here.
    QCOMPARE(Log->Lines(), QStringList());
}

void TestCHMHelp::readyBinding() {
    CHMHelp help(QStringLiteral(FAKE_HELP_RECORDING));
    QVERIFY(help.IsReady());
    QCOMPARE(Log->Lines(), (QStringList{"loaded", kInitialize}));

    help.Close();
    const QStringList closed{"loaded", kInitialize, kCloseAll, Uninitialize(0x5eed), "unloaded"};
    QCOMPARE(Log->Lines(), closed);
    QVERIFY(!help.IsReady());

    // Closed once is closed: no second goodbye, no call at all.
    help.Close();
    QCOMPARE(help.ShowHelp(QStringLiteral(FAKE_HELP_RECORDING)), false);
    QCOMPARE(Log->Lines(), closed);
}

void TestCHMHelp::showHelp_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("shown");

    QTest::newRow("a file: the engine reports a window") << QStringLiteral(FAKE_HELP_RECORDING) << true;
    QTest::newRow("missing: the engine reports none") << Files.filePath("missing.chm") << false;
    QTest::newRow("Cyrillic in the path reaches the engine as UTF-16")
        << Files.filePath("справка.chm") << false;
    QTest::newRow("empty: an empty string, not a null pointer") << QString() << false;
}

void TestCHMHelp::showHelp() {
    QFETCH(QString, file);
    QFETCH(bool, shown);

    CHMHelp help(QStringLiteral(FAKE_HELP_RECORDING));
    QCOMPARE(help.ShowHelp(file), shown);
    // For the null row the expected text is an empty QString that is not null, unlike the null one
    // kInitialize passes where there is no text.
    QCOMPARE(Log->Calls(),
             (QStringList{kInitialize, Call("HH_DISPLAY_TOC", file.isNull() ? QString("") : file)}));
}

// The inner scope ends the binding before the log is read; the lines must match those of an
// explicit Close().
void TestCHMHelp::destructorCloses() {
    { CHMHelp help(QStringLiteral(FAKE_HELP_RECORDING)); }
    QCOMPARE(Log->Lines(), (QStringList{"loaded", kInitialize, kCloseAll, Uninitialize(0x5eed), "unloaded"}));
}

QTEST_GUILESS_MAIN(TestCHMHelp)
#include "tst_CHMHelp.moc"
