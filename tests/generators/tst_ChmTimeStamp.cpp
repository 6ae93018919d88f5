// SPDX-License-Identifier: MIT
// help.chm's two time stamps set from SOURCE_DATE_EPOCH: found through the
// file's own directory, both written, nothing else touched; a file that is
// not laid out as it says is refused and left as it was.

#include "ChmTimeStamp.h"

#include <QTest>

#include <string>

using namespace tarvel::helpchm;

namespace {

void PutLittle(QByteArray& bytes, int at, quint64 value, int size) {
    for (int i = 0; i < size; ++i) bytes[at + i] = static_cast<char>((value >> (8 * i)) & 0xff);
}

QByteArray SystemEntry(quint16 code, const QByteArray& data) {
    QByteArray entry(4, '\0');
    PutLittle(entry, 0, code, 2);
    PutLittle(entry, 2, static_cast<quint64>(data.size()), 2);
    return entry + data;
}

// A CHM as chmcmd lays one out, reduced to what the stamps need: the version
// 3 header, a directory of one listing chunk naming /#SYSTEM in section 0,
// and the content holding it. `directoryShift` moves where the header says
// the directory is.
QByteArray Chm(const QByteArray& systemEntries, qint64 directoryShift = 0) {
    constexpr int kHeader = 0x60, kDirectoryHeader = 0x54, kChunk = 0x100;
    const QByteArray system = QByteArray::fromHex("03000000") + systemEntries;
    QByteArray header(kHeader, '\0');
    header.replace(0, 4, "ITSF");
    PutLittle(header, 4, 3, 4);
    PutLittle(header, 8, kHeader, 4);
    PutLittle(header, 0x10, 0x01020304, 4);  // chmcmd's stamp, whatever it was
    PutLittle(header, 0x38 + 16, static_cast<quint64>(kHeader + directoryShift), 8);
    PutLittle(header, 0x38 + 24, kDirectoryHeader + kChunk, 8);
    PutLittle(header, 0x58, kHeader + kDirectoryHeader + kChunk, 8);

    QByteArray directory(kDirectoryHeader, '\0');
    directory.replace(0, 4, "ITSP");
    PutLittle(directory, 8, kDirectoryHeader, 4);
    PutLittle(directory, 0x10, kChunk, 4);
    PutLittle(directory, 0x2c, 1, 4);
    // Each entry: the name's length and the name, the section, the offset, the length.
    QByteArray entry = QByteArray("\x06/other\x00\x00\x00", 10);
    entry += QByteArray("\x08/#SYSTEM\x00\x00", 11) + static_cast<char>(system.size());
    QByteArray chunk(kChunk, '\0');
    chunk.replace(0, 4, "PMGL");
    PutLittle(chunk, 4, static_cast<quint64>(kChunk - 0x14 - entry.size()), 4);
    chunk.replace(0x14, entry.size(), entry);
    return header + directory + chunk + system;
}

}  // namespace

class TestChmTimeStamp : public QObject {
    Q_OBJECT
private slots:
    void millisecondOfDay_data() {
        QTest::addColumn<quint64>("seconds");
        QTest::addColumn<quint32>("millisecond");
        QTest::newRow("1970, midnight") << quint64(0) << quint32(0);
        QTest::newRow("last second of a day") << quint64(86399) << quint32(86399000);
        QTest::newRow("a commit's time, 11:41:27")
            << quint64(1797421287) << quint32((11 * 3600 + 41 * 60 + 27) * 1000);
    }
    void millisecondOfDay() {
        QFETCH(quint64, seconds);
        QFETCH(quint32, millisecond);
        QCOMPARE(MillisecondOfDay(seconds), millisecond);
    }

    void stamps_data() {
        QTest::addColumn<QByteArray>("entries");
        QTest::addColumn<int>("stampInSystem");  // -1: refused
        QTest::addColumn<qint64>("directoryShift");
        const QByteArray version = SystemEntry(9, "HHA Version 4.74.8702");
        const QByteArray stamp = SystemEntry(10, QByteArray(4, '\x55'));
        QTest::newRow("entry 10 first") << stamp + version << 8 << qint64(0);
        QTest::newRow("entry 10 after another") << version + stamp << 8 + version.size() << qint64(0);
        QTest::newRow("no entry 10") << version << -1 << qint64(0);
        QTest::newRow("entry 10 of the wrong size") << SystemEntry(10, "abc") << -1 << qint64(0);
        QTest::newRow("an entry running past the file's end")
            << stamp + QByteArray::fromHex("0900ff00") << 8 << qint64(0);
        QTest::newRow("directory not where the header says") << stamp << -1 << qint64(8);
        QTest::newRow("directory past the end") << stamp << -1 << (qint64(1) << 20);
    }
    void stamps() {
        QFETCH(QByteArray, entries);
        QFETCH(int, stampInSystem);
        QFETCH(qint64, directoryShift);
        const QByteArray file = Chm(entries, directoryShift);
        std::string bytes = file.toStdString();
        std::string error;
        const quint32 millisecond = 0x0a0b0c0d;
        QCOMPARE(SetTimeStamps(bytes, millisecond, error), stampInSystem >= 0);
        if (stampInSystem < 0) {
            QCOMPARE(QByteArray::fromStdString(bytes), file);
            QVERIFY(!error.empty());
            return;
        }
        QByteArray expected = file;
        expected.replace(0x10, 4, QByteArray::fromHex("0a0b0c0d"));  // big-endian in the header
        const int system = file.size() - 4 - entries.size();
        expected.replace(system + stampInSystem, 4, QByteArray::fromHex("0d0c0b0a"));
        QCOMPARE(QByteArray::fromStdString(bytes), expected);
    }

    void notAChm() {
        std::string bytes = "MZ not a help file at all";
        const std::string before = bytes;
        std::string error;
        QVERIFY(!SetTimeStamps(bytes, 1, error));
        QCOMPARE(bytes, before);
    }
};

QTEST_APPLESS_MAIN(TestChmTimeStamp)
#include "tst_ChmTimeStamp.moc"
