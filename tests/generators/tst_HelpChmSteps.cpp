// SPDX-License-Identifier: MIT
// The two steps the build adds to chmcmd: sources in Windows-1251 with their
// charset renamed, and the header's second GUID mended; each refuses what it
// cannot do right, so that a bad help.chm stops the build.

#include "HelpChmSteps.h"

#include <QTest>

#include <string>

using namespace tarvel::helpchm;

// Feeds small byte strings to ToCp1251 and MendHeader and compares what comes back byte for byte.
// Qt Test fills a table from each function ending in _data, then runs the function of the same
// name once per row. Every row gives its own input, so no state passes between them. Refusals are
// rows too, and must leave an error text.
class TestHelpChmSteps : public QObject {
    Q_OBJECT
private slots:
    void toCp1251_data();
    void toCp1251();
    void mendHeader_data();
    void mendHeader();
};

void TestHelpChmSteps::toCp1251_data() {
    QTest::addColumn<QByteArray>("utf8");
    QTest::addColumn<bool>("html");
    QTest::addColumn<QByteArray>("cp1251");  // empty: refused
    // The last byte is spelled \x31 because a plain 1 after \xb9 would be read as one more digit
    // of that escape.
    QTest::newRow("letters and quotes")
        << QByteArray("Пасьянс «Ёлка» — №1") << false
        << QByteArray("\xcf\xe0\xf1\xfc\xff\xed\xf1 \xab\xa8\xeb\xea\xe0\xbb \x97 \xb9\x31");
    QTest::newRow("charset quoted") << QByteArray("<meta charset=\"UTF-8\">") << true
                                    << QByteArray("<meta charset=\"windows-1251\">");
    QTest::newRow("charset in a content type") << QByteArray("content=\"text/html; charset=utf-8\"") << true
                                               << QByteArray("content=\"text/html; charset=windows-1251\"");
    // The arrow is U+2192, 8594 in decimal, so HTML can carry it as a numeric reference; the plain
    // text row below has no such way out and is refused.
    QTest::newRow("HTML, outside the code page")
        << QByteArray("F1 → правила") << true << QByteArray("F1 &#8594; \xef\xf0\xe0\xe2\xe8\xeb\xe0");
    QTest::newRow("plain text, outside the code page") << QByteArray("F1 → правила") << false << QByteArray();
    // 0xcf opens a two-byte UTF-8 sequence, but 0xe0 cannot continue one.
    QTest::newRow("not UTF-8") << QByteArray("\xcf\xe0") << true << QByteArray();
    QTest::newRow("cut inside a letter") << QByteArray("\xd0") << true << QByteArray();
}

void TestHelpChmSteps::toCp1251() {
    QFETCH(QByteArray, utf8);
    QFETCH(bool, html);
    QFETCH(QByteArray, cp1251);
    std::string error;
    const std::optional<std::string> converted = ToCp1251(utf8.toStdString(), html, error);
    QCOMPARE(converted.has_value(), !cp1251.isEmpty());
    if (converted) {
        QCOMPARE(QByteArray::fromStdString(*converted), cp1251);
    } else {
        QVERIFY(error.rfind("line 1: ", 0) == 0);
    }
}

void TestHelpChmSteps::mendHeader_data() {
    const QByteArray first = QByteArray::fromHex("10fd017caa7bd0119e0c00a0c922e6ec");
    QByteArray second = first;
    second[0] = 0x11;
    const QByteArray start = "ITSF" + QByteArray(20, '\0');
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<bool>("mended");
    QTest::newRow("as chmcmd writes it") << start + first + first + QByteArray(32, 'x') << true;
    QTest::newRow("already right") << start + first + second + QByteArray(32, 'x') << true;
    QTest::newRow("another GUID second") << start + first + QByteArray(16, '\1') << false;
    // The second GUID is the right one here, so only the check of the first can refuse it.
    QTest::newRow("another GUID first") << start + second + second << false;
    QTest::newRow("not ITSF") << "ITSP" + QByteArray(20, '\0') + first + first << false;
    // 24 + 16 + 15 = 55 bytes, one short of the second GUID's end.
    QTest::newRow("cut short") << start + first + first.left(15) << false;
}

void TestHelpChmSteps::mendHeader() {
    QFETCH(QByteArray, file);
    QFETCH(bool, mended);
    std::string bytes = file.toStdString();
    std::string error;
    QCOMPARE(MendHeader(bytes, error), mended);
    if (!mended) {
        QCOMPARE(QByteArray::fromStdString(bytes), file);  // left as it was
        QVERIFY(!error.empty());
        return;
    }
    QByteArray expected = file;
    // 0x28 is 4 + 20 + 16, the second GUID's first byte. In the row that is already right this
    // changes nothing, so that file must come back as it was.
    expected[0x28] = 0x11;
    QCOMPARE(QByteArray::fromStdString(bytes), expected);
}

QTEST_APPLESS_MAIN(TestHelpChmSteps)
#include "tst_HelpChmSteps.moc"
