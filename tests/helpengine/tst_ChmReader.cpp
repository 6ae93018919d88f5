// SPDX-License-Identifier: MIT
// Reading whole help files with libmspack: the game's help.chm read whole,
// well formed and in the code page of its language; the files found by
// fuzzing the reader this engine had before (chm-findings/, named by what
// each did to it), each refused or read safely; the bound on what is read;
// and the one descriptor the file is read from.

#include "ChmBuilder.h"
#include "helpengine/ChmFile.h"
#include "helpengine/ChmReader.h"
#include "helpengine/FileName.h"

#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

#include <mspack.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace tarvel::help;
using tarvel::test::BuildChm;

namespace {

QByteArray ReadWhole(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool WriteWhole(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

const char* FaultName(TChmFault fault) {
    switch (fault) {
        case TChmFault::None:
            return "None";
        case TChmFault::NotReadable:
            return "NotReadable";
        case TChmFault::NotAChm:
            return "NotAChm";
        case TChmFault::TooLarge:
            return "TooLarge";
        case TChmFault::Damaged:
            return "Damaged";
        case TChmFault::NoContents:
            return "NoContents";
        case TChmFault::ContentsTooLarge:
            return "ContentsTooLarge";
        case TChmFault::IndexTooLarge:
            return "IndexTooLarge";
        case TChmFault::OutOfMemory:
            return "OutOfMemory";
    }
    return "?";
}

// What a finding gives once its header's second GUID is right, so that
// libmspack reads past the header: refused, or read with what was sound
// ("None": it opens as a help file, what is damaged left out).
const QHash<QString, QString>& MendedOutcomes() {
    static const QHash<QString, QString> outcomes = {
#include "chm-findings/outcomes.inc"
    };
    return outcomes;
}

// What each file found by fuzzing libmspack gives, as found.
const QHash<QString, QString>& LibmspackOutcomes() {
    static const QHash<QString, QString> outcomes = {
#include "libmspack-findings/outcomes.inc"
    };
    return outcomes;
}

// A CHM's ENCINT: seven bits a byte, most significant first.
std::uint64_t EncInt(const QByteArray& bytes, qsizetype& at) {
    std::uint64_t value = 0;
    while (at < bytes.size()) {
        const auto byte = static_cast<unsigned char>(bytes[at++]);
        value = (value << 7) | (byte & 0x7f);
        if ((byte & 0x80) == 0) {
            break;
        }
    }
    return value;
}

// Every object of the compressed section made to start at its beginning,
// each offset written over as zero in as many bytes; the number of objects
// so changed. The directory's listing chunks (PMGL) are walked as libmspack
// walks them.
int EveryObjectAtTheStart(QByteArray& chm) {
    const qsizetype directory =
        static_cast<qsizetype>(qFromLittleEndian<std::uint64_t>(chm.constData() + 0x48));
    const auto chunkSize = qFromLittleEndian<std::uint32_t>(chm.constData() + directory + 0x10);
    const auto chunks = qFromLittleEndian<std::uint32_t>(chm.constData() + directory + 0x2c);
    int changed = 0;
    for (std::uint32_t chunk = 0; chunk < chunks; ++chunk) {
        const qsizetype start = directory + 0x54 + qsizetype{chunk} * chunkSize;
        if (chm.mid(start, 4) != "PMGL") {
            continue;
        }
        const qsizetype end =
            start + chunkSize - qFromLittleEndian<std::uint32_t>(chm.constData() + start + 4);
        qsizetype at = start + 20;
        while (at < end) {
            at += static_cast<qsizetype>(EncInt(chm, at));  // the name
            const std::uint64_t section = EncInt(chm, at);
            const qsizetype offset = at;
            EncInt(chm, at);
            if (section == 1) {
                for (qsizetype byte = offset; byte < at; ++byte) {
                    chm[byte] = static_cast<char>(byte + 1 < at ? 0x80 : 0);
                }
                ++changed;
            }
            EncInt(chm, at);  // the length
        }
    }
    return changed;
}

}  // namespace

class TestChmReader : public QObject {
    Q_OBJECT
private slots:
    void helpFileIsWellFormed();
    void helpFileReadsInItsCodePage();
    void findings_data();
    void findings();
    void memoryFreedIsGivenBack();
    void boundIsOverAllObjects_data();
    void boundIsOverAllObjects();
    void onlyARegularFileIsRead_data();
    void onlyARegularFileIsRead();
    void anyBytesInTheName();
};

// Every object libmspack lists, read whole; the header as Windows wants it.
void TestChmReader::helpFileIsWellFormed() {
    const QByteArray bytes = ReadWhole(QStringLiteral(TARVEL_HELP_FILE));
    QCOMPARE(bytes.mid(0x18, 16).toHex(), QByteArray("10fd017caa7bd0119e0c00a0c922e6ec"));
    QCOMPARE(bytes.mid(0x28, 16).toHex(), QByteArray("11fd017caa7bd0119e0c00a0c922e6ec"));

    mschm_decompressor* decompressor = mspack_create_chm_decompressor(nullptr);
    QVERIFY(decompressor != nullptr);
    mschmd_header* header = decompressor->open(decompressor, TARVEL_HELP_FILE);
    QVERIFY2(header != nullptr, qPrintable(QString::number(decompressor->last_error(decompressor))));
    QCOMPARE(header->language, 0x419u);
    QTemporaryDir out;
    int files = 0;
    const TChmObjects read = ReadChmObjects(QStringLiteral(TARVEL_HELP_FILE));
    QCOMPARE(read.Fault, TChmFault::None);
    for (mschmd_file* file = header->files; file != nullptr; file = file->next, ++files) {
        const QByteArray target = QFile::encodeName(out.filePath(QString::number(files)));
        QCOMPARE(decompressor->extract(decompressor, file, target.constData()), MSPACK_ERR_OK);
        QCOMPARE(QFileInfo(QString::fromUtf8(target)).size(), static_cast<qint64>(file->length));
        const QString path = QString::fromUtf8(file->filename);
        QVERIFY2(read.Objects.contains(path), qPrintable(path));
        QCOMPARE(read.Objects.value(path), ReadWhole(QString::fromUtf8(target)));
    }
    QCOMPARE(read.Objects.size(), files);
    QVERIFY(read.Objects.contains(QStringLiteral("/contents.hhc")));
    decompressor->close(decompressor, header);
    mspack_destroy_chm_decompressor(decompressor);
}

// Contents, index and title in Windows-1251, as a Windows engine reads a
// Russian file, and as this engine reads them too.
void TestChmReader::helpFileReadsInItsCodePage() {
    const TChmObjects read = ReadChmObjects(QStringLiteral(TARVEL_HELP_FILE));
    QCOMPARE(read.Fault, TChmFault::None);
    const auto cp1251 = [&read](const char* path) {
        QStringDecoder decoder("windows-1251");
        return QString(decoder(read.Objects.value(QString::fromLatin1(path))));
    };
    const QString contents = cp1251("/contents.hhc");
    for (const char* title : {"Пасьянс &quot;Тарвель&quot;", "Правила", "Расклад", "Как ходить", "Победа",
                              "Команды и клавиши", "Советы"}) {
        QVERIFY2(contents.contains(QString::fromUtf8(title)), title);
    }
    QVERIFY(contents.contains(QStringLiteral("charset=\"windows-1251\"")));
    QVERIFY(cp1251("/keywords.hhk").contains(QStringLiteral("туз")));
    QVERIFY(cp1251("/board.html").contains(QStringLiteral("<title>Расклад</title>")));
    QVERIFY(cp1251("/#SYSTEM").contains(QStringLiteral("Пасьянс \"Тарвель\": правила игры")));

    const TChmOpening opening = TChmFile::Open(QStringLiteral(TARVEL_HELP_FILE));
    QVERIFY(opening.File);
    QCOMPARE(opening.File->Language(), 0x419u);
    QCOMPARE(opening.File->Title(), QStringLiteral("Пасьянс \"Тарвель\": правила игры"));
    QVERIFY(opening.File->DecodeText(*opening.File->Read(QStringLiteral("/contents.hhc")))
                .contains(QStringLiteral("Команды и клавиши")));
}

void TestChmReader::findings_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("outcome");
    const QDir findings(QStringLiteral(TARVEL_CHM_FINDINGS));
    const QStringList files = findings.entryList({QStringLiteral("*.chm")}, QDir::Files, QDir::Name);
    QVERIFY(files.size() >= 26);  // every finding, none lost
    for (const QString& file : files) {
        const QByteArray bytes = ReadWhole(findings.filePath(file));
        QVERIFY(bytes.size() > 0x38);
        QVERIFY(MendedOutcomes().contains(file));
        // As found: chmcmd's header, which libmspack does not take for a CHM's.
        QTest::newRow(qPrintable(file + " as found")) << bytes << QStringLiteral("NotAChm");
        QByteArray mended = bytes;
        mended[0x28] = 0x11;
        QTest::newRow(qPrintable(file + " with its header mended")) << mended << MendedOutcomes().value(file);
    }
    // Found by fuzzing libmspack itself: undefined behaviour inside it
    // (shifts and overflows of signed numbers), harmless as it is built.
    const QDir own(QStringLiteral(TARVEL_LIBMSPACK_FINDINGS));
    for (const QString& file : own.entryList({QStringLiteral("*.chm")}, QDir::Files, QDir::Name)) {
        QVERIFY(LibmspackOutcomes().contains(file));
        QTest::newRow(qPrintable(file)) << ReadWhole(own.filePath(file)) << LibmspackOutcomes().value(file);
    }
}

// In this process: a fault inside libmspack would end the test. The outcome
// is what the engine makes of the file: the reader's fault, or the opening's.
void TestChmReader::findings() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, outcome);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("finding.chm"));
    QVERIFY(WriteWhole(path, bytes));
    const TChmObjects read = ReadChmObjects(path);
    if (read.Fault != TChmFault::None) {
        QVERIFY(read.Objects.isEmpty());
        QCOMPARE(QString::fromLatin1(FaultName(read.Fault)), outcome);
        return;
    }
    const TChmOpening opening = TChmFile::FromObjects(read.Objects, read.Language);
    QCOMPARE(opening.File == nullptr, opening.Fault != TChmFault::None);
    QCOMPARE(QString::fromLatin1(FaultName(opening.Fault)), outcome);
}

// Every object of this file starts where the compressed section does, so
// libmspack starts its decompressor again for each one, freeing the one
// before: well over 64 MiB in all, never more than a little at once.
void TestChmReader::memoryFreedIsGivenBack() {
    QByteArray chm = ReadWhole(QStringLiteral(TARVEL_MANY_PAGES_FILE));
    const TChmObjects sound = ReadChmObjects(QStringLiteral(TARVEL_MANY_PAGES_FILE));
    QCOMPARE(FaultName(sound.Fault), "None");
    QVERIFY(EveryObjectAtTheStart(chm) >= 1200);
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("many.chm"));
    QVERIFY(WriteWhole(path, chm));
    const TChmObjects read = ReadChmObjects(path);
    QCOMPARE(FaultName(read.Fault), "None");
    QCOMPARE(read.Objects.size(), sound.Objects.size());
}

void TestChmReader::boundIsOverAllObjects_data() {
    QTest::addColumn<std::vector<std::uint64_t>>("claimed");
    QTest::addColumn<bool>("tooLarge");
    constexpr std::uint64_t kMiB = 1024 * 1024;
    constexpr std::uint64_t kBesideContents = kLargestHelpFile - 9;  // "<ul></ul>" and the rest
    QTest::newRow("one object over the bound") << std::vector<std::uint64_t>{kBesideContents + 1} << true;
    QTest::newRow("one object filling it") << std::vector<std::uint64_t>{kBesideContents} << false;
    QTest::newRow("three objects each under it, over it together")
        << std::vector<std::uint64_t>{25 * kMiB, 25 * kMiB, 25 * kMiB} << true;
    QTest::newRow("three objects filling it together")
        << std::vector<std::uint64_t>{24 * kMiB, 24 * kMiB, kBesideContents - 48 * kMiB} << false;
}

// The directory claims what it likes; the objects are not there to read.
void TestChmReader::boundIsOverAllObjects() {
    QFETCH(std::vector<std::uint64_t>, claimed);
    QFETCH(bool, tooLarge);
    std::vector<tarvel::test::TChmObject> objects{{"/a.hhc", "<ul></ul>"}};
    for (std::size_t i = 0; i < claimed.size(); ++i) {
        objects.push_back({QStringLiteral("/%1.html").arg(i), "<p>A</p>", claimed[i]});
    }
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("claims.chm"));
    QVERIFY(WriteWhole(path, BuildChm(objects)));
    const TChmObjects read = ReadChmObjects(path);
    QCOMPARE(read.Fault, tooLarge ? TChmFault::TooLarge : TChmFault::None);
    if (!tooLarge) {
        // What cannot be read to its end is left out; the rest is there.
        QCOMPARE(read.Objects.keys(), QStringList{QStringLiteral("/a.hhc")});
    }
}

void TestChmReader::onlyARegularFileIsRead_data() {
    QTest::addColumn<QString>("kind");
    QTest::newRow("a FIFO, with no writer") << "fifo";
    QTest::newRow("a directory") << "directory";
    QTest::newRow("a device") << "device";
    QTest::newRow("nothing") << "missing";
}

// Opened without blocking and refused on what the open descriptor is: a
// FIFO put in the file's place would block an open or a read for good.
void TestChmReader::onlyARegularFileIsRead() {
    QFETCH(QString, kind);
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("help.chm"));
    if (kind == QLatin1String("fifo")) {
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    } else if (kind == QLatin1String("directory")) {
        QVERIFY(QDir().mkpath(path));
    } else if (kind == QLatin1String("device")) {
        path = QStringLiteral("/dev/zero");
    }
    QCOMPARE(ReadChmObjects(path).Fault, TChmFault::NotReadable);
}

// A folder whose name is not UTF-8: its bytes travel as lone surrogates.
void TestChmReader::anyBytesInTheName() {
    QTemporaryDir dir;
    const QByteArray folder = QFile::encodeName(dir.path()) + "/\xff\xfe-\xd0\xa2";
    QCOMPARE(::mkdir(folder.constData(), 0700), 0);
    const QByteArray file = folder + "/help.chm";
    // QTemporaryDir removes only what it can name through Qt's own encoding.
    const auto removeByBytes = qScopeGuard([&] {
        ::unlink(file.constData());
        ::rmdir(folder.constData());
    });
    QVERIFY(QFile::copy(QStringLiteral(TARVEL_HELP_FILE), QStringLiteral("%1/copy.chm").arg(dir.path())));
    QCOMPARE(
        ::rename(QFile::encodeName(dir.filePath(QStringLiteral("copy.chm"))).constData(), file.constData()),
        0);

    const QString name = FileNameFromBytes(file);
    QVERIFY(name.contains(QChar(0xdcff)) && name.contains(QChar(0xdcfe)) &&
            name.contains(QStringLiteral("-Т")));
    QCOMPARE(FileNameBytes(name), file);
    QCOMPARE(ReadChmObjects(name).Fault, TChmFault::None);
    // Through Qt's own encoding the name is another, which no file has.
    QCOMPARE(ReadChmObjects(QFile::decodeName(file)).Fault, TChmFault::NotReadable);
}

QTEST_APPLESS_MAIN(TestChmReader)
#include "tst_ChmReader.moc"
