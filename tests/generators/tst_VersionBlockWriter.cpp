// SPDX-License-Identifier: MIT
// The version block writer: the layout written out by hand from the published
// VS_VERSIONINFO description, and the version text the build hands it.

#include "VersionBlockWriter.h"

#include <QByteArray>
#include <QTest>

#include <stdexcept>

using namespace tarvel::versionblock;

namespace {

QByteArray Bytes(const std::vector<std::uint8_t>& bytes) {
    return QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size()));
}

}  // namespace

class TestVersionBlockWriter : public QObject {
    Q_OBJECT
private slots:
    void layout_data();
    void layout();
    void versions_data();
    void versions();
    void badVersions_data();
    void badVersions();
};

void TestVersionBlockWriter::layout_data() {
    QTest::addColumn<QByteArray>("written");
    QTest::addColumn<QByteArray>("expected");

    // wLength, wValueLength (characters), wType 1, the key and its NUL, padding
    // to 32 bits, the value with its NUL.
    QTest::newRow("a string") << Bytes(Serialise(String(u"A", u"B")))
                              << QByteArray::fromHex(
                                     "1000"
                                     "0200"
                                     "0100"
                                     "41000000"
                                     "0000"
                                     "42000000");
    // Children start on 32-bit boundaries; a node's length leaves out the
    // padding after its last byte.
    QTest::newRow("a group, padding between its children")
        << Bytes(Serialise(Group(u"G", {String(u"A", u"BC"), String(u"C", u"D")})))
        << QByteArray::fromHex(
               "3000"
               "0000"
               "0100"
               "47000000"
               "0000"
               "1200"
               "0300"
               "0100"
               "41000000"
               "0000"
               "420043000000"
               "0000"
               "1000"
               "0200"
               "0100"
               "43000000"
               "0000"
               "44000000");
    // A binary value counts bytes: language and code page, little-endian.
    QTest::newRow("the translation list")
        << Bytes(Serialise(Translation({{0x0419, 0x04E3}, {0x0409, 0x04B0}})))
        << QByteArray::fromHex(
               "2800"
               "0800"
               "0000"
               "5400720061006e0073006c006100740069006f006e000000"
               "0000"
               "1904e304"
               "0904b004");
}

void TestVersionBlockWriter::layout() {
    QFETCH(QByteArray, written);
    QFETCH(QByteArray, expected);
    QCOMPARE(written.toHex(' '), expected.toHex(' '));
}

void TestVersionBlockWriter::versions_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QList<int>>("numbers");

    QTest::newRow("this release") << TARVEL_VERSION << QList<int>{TARVEL_VERSION_NUMBERS};
    QTest::newRow("largest numbers") << "65535.0.65535.1" << QList<int>{65535, 0, 65535, 1};
}

void TestVersionBlockWriter::versions() {
    QFETCH(QString, text);
    QFETCH(QList<int>, numbers);
    const TVersionNumber number = ParseVersion(text.toStdString());
    QCOMPARE((QList<int>{number[0], number[1], number[2], number[3]}), numbers);
}

void TestVersionBlockWriter::badVersions_data() {
    QTest::addColumn<QString>("text");

    QTest::newRow("three numbers") << "1.0.0";
    QTest::newRow("five numbers") << "1.2.3.4.5";
    QTest::newRow("a letter") << "1.2.3.4a";
    QTest::newRow("a number too large") << "65536.0.0.0";
    QTest::newRow("an empty number") << "1..0.8";
    QTest::newRow("empty") << "";
}

void TestVersionBlockWriter::badVersions() {
    QFETCH(QString, text);
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument, ParseVersion(text.toStdString()));
}

QTEST_APPLESS_MAIN(TestVersionBlockWriter)
#include "tst_VersionBlockWriter.moc"
