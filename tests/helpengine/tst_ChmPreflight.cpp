// SPDX-License-Identifier: MIT
// Files that made chmlib crash, write out of bounds or never finish, found by
// fuzzing (chm-findings/, named by what each does to it): the check before
// chmlib must turn each one away, in this process, without chmlib seeing it;
// the game's own help file must still pass.

#include "helpengine/ChmPreflight.h"
#include "helpengine/ChmReader.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <unistd.h>

using namespace tarvel::help;

namespace {

bool Unreached(const void*, std::size_t, void*) {
    return false;
}

bool CheckFile(const QString& path) {
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    const bool safe = ChmlibCanReadSafely(fd);
    ::close(fd);
    return safe;
}

}  // namespace

class TestChmPreflight : public QObject {
    Q_OBJECT
private slots:
    void findingsAreTurnedAway_data();
    void findingsAreTurnedAway();
    void soundFilesPass();
    void damagedCompressionData();
};

void TestChmPreflight::findingsAreTurnedAway_data() {
    QTest::addColumn<QString>("path");
    const QDir findings(QStringLiteral(TARVEL_CHM_FINDINGS));
    const QStringList files = findings.entryList({QStringLiteral("*.chm")}, QDir::Files, QDir::Name);
    QVERIFY(files.size() >= 24);  // every finding, none lost
    for (const QString& file : files) {
        QTest::newRow(qPrintable(file)) << findings.filePath(file);
    }
}

void TestChmPreflight::findingsAreTurnedAway() {
    QFETCH(QString, path);
    QCOMPARE(CheckFile(path), false);
    // The reading stops before chmlib: were it given the file, this process would fall.
    QCOMPARE(StreamChmObjects(QFile::encodeName(path).constData(), Unreached, nullptr),
             TChmStreamEnd::Unsafe);
}

void TestChmPreflight::soundFilesPass() {
    QVERIFY(CheckFile(QStringLiteral(TARVEL_HELP_FILE)));
    const TChmObjects read = ReadChmObjects(QStringLiteral(TARVEL_HELP_FILE));
    QCOMPARE(read.Fault, TChmFault::None);
    QVERIFY(read.Objects.contains(QStringLiteral("/contents.hhc")));
    // Files chmlib refuses by itself pass the check and are refused by it.
    QTemporaryDir dir;
    const QString text = dir.filePath(QStringLiteral("text.chm"));
    QFile file(text);
    QVERIFY(file.open(QIODevice::WriteOnly) && file.write("ITSF") == 4);
    file.close();
    QVERIFY(CheckFile(text));
    QCOMPARE(ReadChmObjects(text).Fault, TChmFault::NotAChm);
}

// An LZX window chmlib cannot make: its decompressor would be used unmade.
void TestChmPreflight::damagedCompressionData() {
    QFile real(QStringLiteral(TARVEL_HELP_FILE));
    QVERIFY(real.open(QIODevice::ReadOnly));
    QByteArray bytes = real.readAll();
    const qsizetype at = bytes.indexOf("LZXC");
    QVERIFY(at > 0);
    bytes[at + 4] = 1;  // version 1: the window is taken as 2 bytes
    QTemporaryDir dir;
    QFile damaged(dir.filePath(QStringLiteral("lzx.chm")));
    QVERIFY(damaged.open(QIODevice::WriteOnly) && damaged.write(bytes) == bytes.size());
    damaged.close();
    QCOMPARE(CheckFile(damaged.fileName()), false);
    QCOMPARE(ReadChmObjects(damaged.fileName()).Fault, TChmFault::Damaged);
}

QTEST_APPLESS_MAIN(TestChmPreflight)
#include "tst_ChmPreflight.moc"
