// SPDX-License-Identifier: MIT
// The help page's bounds at their own numbers, written out: a bound raised
// or lowered by mistake fails here, where a test at the constant plus one
// would follow it. Each at the last value taken and the first refused.

#include "PictureBytes.h"
#include "helpengine/PageGuard.h"

#include <QBuffer>
#include <QImage>
#include <QImageWriter>
#include <QTest>
#include <QtEndian>

using namespace tarvel::help;

Q_DECLARE_METATYPE(TPageFault)

namespace {

// A PNG whose header says `width` × `height`: the size is read from it alone.
QByteArray PngSaying(int width, int height) {
    QByteArray bytes = Encoded(Picture(37, 23), "png");
    qToBigEndian<std::uint32_t>(static_cast<std::uint32_t>(width), bytes.data() + 16);
    qToBigEndian<std::uint32_t>(static_cast<std::uint32_t>(height), bytes.data() + 20);
    return bytes;
}

// A GIF of one 1 × 1 frame whose colour comes from a local table of
// `entries` (2 to 256, a power of two) after a global one of two: the pixel
// takes the table's last entry, red, so that a table read at any other size
// misplaces it, or the frame's data with it.
QByteArray GifWithLocalTable(int entries) {
    int bits = 1;
    while ((1 << bits) < entries) {
        ++bits;
    }
    QByteArray bytes("GIF89a");
    bytes += QByteArray("\x01\x00\x01\x00\x80\x00\x00", 7) + QByteArray("\x00\x00\x00\xff\xff\xff", 6);
    bytes += QByteArray("\x2c\x00\x00\x00\x00\x01\x00\x01\x00", 9) + char(0x80 | (bits - 1));
    for (int i = 0; i < entries; ++i) {
        bytes += i == entries - 1 ? QByteArray("\xff\x00\x00", 3) : QByteArray("\x00\x00\xff", 3);
    }
    // LZW at the table's code size: clear, the one pixel, end.
    const int codeSize = bits < 2 ? 2 : bits;
    const std::uint32_t clear = 1U << codeSize;
    const std::uint32_t width = static_cast<std::uint32_t>(codeSize) + 1;
    const std::uint64_t codes = std::uint64_t{clear} | (std::uint64_t(entries - 1) << width) |
                                (std::uint64_t{clear + 1} << (2 * width));
    QByteArray data;
    for (std::uint32_t at = 0; at < 3 * width; at += 8) {
        data += char((codes >> at) & 0xff);
    }
    bytes += char(codeSize);
    bytes += char(data.size());
    bytes += data;
    bytes += QByteArray("\x00;", 2);
    return bytes;
}

QByteArray Tables(int levels, const QByteArray& inner) {
    return QByteArray("<table><tr>").repeated(levels) + inner + QByteArray("</tr></table>").repeated(levels);
}

}  // namespace

class TestPageBounds : public QObject {
    Q_OBJECT
private slots:
    void pictureSide_data();
    void pictureSide();
    void jpegScans();
    void gifLocalColours_data();
    void gifLocalColours();
    void page_data();
    void page();
};

void TestPageBounds::pictureSide_data() {
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<bool>("taken");
    QTest::newRow("8192 tall") << 37 << 8192 << true;
    QTest::newRow("8193 tall") << 37 << 8193 << false;
    QTest::newRow("8192 wide") << 8192 << 23 << true;
    QTest::newRow("8193 wide") << 8193 << 23 << false;
    QTest::newRow("81920 tall") << 37 << 81920 << false;
}

void TestPageBounds::pictureSide() {
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(bool, taken);
    const std::optional<TPictureHeader> header = ReadPictureHeader(PngSaying(width, height));
    QCOMPARE(header.has_value(), taken);
    if (header) {
        QCOMPARE(QSize(header->Width, header->Height), QSize(width, height));
    }
}

void TestPageBounds::jpegScans() {
    const QByteArray progressive = Encoded(Picture(37, 23), "jpeg", true);
    QVERIFY(progressive.count("\xff\xda") > 1);
    QVERIFY(ReadPicture(WithScans(progressive, 64)).has_value());
    QVERIFY(!ReadPicture(WithScans(progressive, 65)).has_value());
    QVERIFY(!ReadPicture(WithScans(progressive, 640)).has_value());
}

void TestPageBounds::gifLocalColours_data() {
    QTest::addColumn<int>("entries");
    for (const int entries : {2, 4, 16, 128, 256}) {
        QTest::addRow("%d colours", entries) << entries;
    }
}

void TestPageBounds::gifLocalColours() {
    QFETCH(int, entries);
    const std::optional<TPicture> picture = ReadPicture(GifWithLocalTable(entries));
    QVERIFY(picture.has_value());
    const QImage image = DecodePicture(*picture);
    QCOMPARE(image.size(), QSize(1, 1));
    QCOMPARE(QColor(image.pixel(0, 0)), QColor(Qt::red));
}

void TestPageBounds::page_data() {
    QTest::addColumn<QByteArray>("html");
    QTest::addColumn<TPageFault>("fault");
    const auto none = TPageFault::None;
    const auto large = TPageFault::TooLarge;
    QTest::newRow("1000 list items") << "<ol>" + QByteArray("<li>a").repeated(1000) + "</ol>" << none;
    QTest::newRow("1001 list items") << "<ol>" + QByteArray("<li>a").repeated(1001) + "</ol>" << large;
    // Rules of style text, 20 bytes each: 4096 bytes of it, then 4097.
    const QByteArray rules = QByteArray("p.a { color: red; }\n").repeated(210);
    QTest::newRow("style text of 4096 bytes") << "<style>" + rules.left(4096) + "</style><p>x" << none;
    QTest::newRow("style text of 4097 bytes") << "<style>" + rules.left(4096) + "p</style><p>x" << large;
    // Cells weigh one at the top, two in a table inside a cell.
    QTest::newRow("1000 cells") << Tables(1, QByteArray("<td>x").repeated(1000)) << none;
    QTest::newRow("1001 cells") << Tables(1, QByteArray("<td>x").repeated(1001)) << large;
    QTest::newRow("500 cells a table down")
        << "<table><tr><td>" + Tables(1, QByteArray("<td>x").repeated(499)) + "</table>" << none;
    QTest::newRow("600 cells a table down")
        << "<table><tr><td>" + Tables(1, QByteArray("<td>x").repeated(600)) + "</table>" << large;
}

void TestPageBounds::page() {
    QFETCH(QByteArray, html);
    QFETCH(TPageFault, fault);
    TPageFault found = CheckPage(html);
    if (found == TPageFault::None) {
        found = CheckPageText(QString::fromLatin1(html));
    }
    QCOMPARE(found, fault);
}

QTEST_MAIN(TestPageBounds)
#include "tst_PageBounds.moc"
