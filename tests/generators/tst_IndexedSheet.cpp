// SPDX-License-Identifier: MIT
// The sixteen-colour sheet the Windows build draws: read back as a 4-bit
// device-independent bitmap is read, it gives the sheet pixel for pixel, and
// a picture it cannot hold is refused rather than drawn wrong.

#include "CardArt.h"
#include "IndexedSheet.h"
#include "layout/SheetLayout.h"

#include <QtEndian>
#include <QtTest>

#include <stdexcept>

using namespace tarvel::cardart;

namespace {

// As GDI reads it: the colour table, then 4-bit rows top down, padded to 32 bits.
QImage Decoded(const QByteArray& indexed, int width, int height) {
    const int stride = (width * 4 + 31) / 32 * 4;
    if (indexed.size() != tarvel::kIndexedPixelsOffset + stride * height) return {};
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const auto pair =
                static_cast<unsigned char>(indexed[tarvel::kIndexedPixelsOffset + y * stride + x / 2]);
            const int index = x % 2 == 0 ? pair >> 4 : pair & 0x0f;
            image.setPixel(x, y, qFromLittleEndian<quint32>(indexed.constData() + index * 4));
        }
    }
    return image;
}

QImage Picture(int width, int height, const QList<QRgb>& pixels) {
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    for (int i = 0; i < width * height; ++i) image.setPixel(i % width, i / width, pixels[i % pixels.size()]);
    return image;
}

}  // namespace

class TestIndexedSheet : public QObject {
    Q_OBJECT

private slots:
    void holdsTheCardSheetPixelForPixel() {
        const QImage sheet = DrawSheet().convertToFormat(QImage::Format_ARGB32_Premultiplied);
        const QByteArray indexed = IndexedSheet(sheet);
        QCOMPARE(indexed.size(), tarvel::kIndexedSheetBytes);
        QCOMPARE(qFromLittleEndian<quint32>(indexed.constData()), 0U);
        QCOMPARE(Decoded(indexed, tarvel::kSheetWidth, tarvel::kSheetHeight), sheet);
    }

    // An odd width leaves half a byte and the padding of each row unused;
    // fifteen opaque colours and the transparent one are the most it holds.
    void holdsAPictureOfAnyWidth_data() {
        QTest::addColumn<QImage>("picture");
        const QList<QRgb> some = {qRgb(255, 0, 0), 0U, qRgb(0, 0, 255), qRgb(1, 2, 3)};
        QTest::newRow("one pixel") << Picture(1, 1, some);
        QTest::newRow("odd width") << Picture(3, 2, some);
        QTest::newRow("a 32-bit row and one pixel more") << Picture(9, 3, some);
        QList<QRgb> fifteen = {0U};
        for (int i = 1; i < 16; ++i) fifteen.append(qRgb(i, 0, 0));
        QTest::newRow("fifteen colours and transparent") << Picture(4, 4, fifteen);
    }
    void holdsAPictureOfAnyWidth() {
        QFETCH(QImage, picture);
        QCOMPARE(Decoded(IndexedSheet(picture), picture.width(), picture.height()), picture);
    }

    void refusesWhatSixteenColoursCannotHold_data() {
        QTest::addColumn<QImage>("picture");
        QList<QRgb> sixteen;
        for (int i = 0; i < 16; ++i) sixteen.append(qRgb(i, 0, 0));
        QTest::newRow("sixteen opaque colours") << Picture(4, 4, sixteen);
        QTest::newRow("half transparent")
            << Picture(2, 1, {qRgb(0, 0, 0), qPremultiply(qRgba(255, 0, 0, 128))});
    }
    void refusesWhatSixteenColoursCannotHold() {
        QFETCH(QImage, picture);
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, IndexedSheet(picture));
    }
};

QTEST_GUILESS_MAIN(TestIndexedSheet)
#include "tst_IndexedSheet.moc"
