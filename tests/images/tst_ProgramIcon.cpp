// SPDX-License-Identifier: MIT
// The program icon: 32 x 32 in 16 colours, a white square spiral on black,
// embedded and written out for the desktop.
#include "ProgramIconArt.h"
#include "images/ProgramIcon.h"

#include <QBuffer>
#include <QIcon>
#include <QImage>
#include <QImageReader>
#include <QTest>

#include <iterator>
#include <vector>

using namespace tarvel;

namespace {

// Groups of 4-connected pixels of the colour.
int CountRegions(const QImage& icon, QRgb colour) {
    const int size = icon.width();
    std::vector<bool> seen(static_cast<std::size_t>(size * size), false);
    int regions = 0;
    for (int start = 0; start < size * size; ++start) {
        if (seen[static_cast<std::size_t>(start)] || icon.pixel(start % size, start / size) != colour)
            continue;
        ++regions;
        std::vector<int> stack{start};
        seen[static_cast<std::size_t>(start)] = true;
        while (!stack.empty()) {
            const int at = stack.back();
            stack.pop_back();
            const int x = at % size;
            const int y = at / size;
            for (QPoint n : {QPoint(x + 1, y), QPoint(x - 1, y), QPoint(x, y + 1), QPoint(x, y - 1)}) {
                const int i = n.y() * size + n.x();
                if (!icon.valid(n) || seen[static_cast<std::size_t>(i)] || icon.pixel(n) != colour) continue;
                seen[static_cast<std::size_t>(i)] = true;
                stack.push_back(i);
            }
        }
    }
    return regions;
}

}  // namespace

class TestProgramIcon : public QObject {
    Q_OBJECT

private slots:
    void files_data() {
        QTest::addColumn<QString>("path");
        QTest::newRow("embedded") << QString::fromLatin1(kProgramIconPath);
        QTest::newRow("for the desktop") << QStringLiteral(TARVEL_ICON_PNG);
    }
    void files() {
        QFETCH(QString, path);
        const QImage icon(path);
        QVERIFY2(!icon.isNull(), qPrintable(path));
        QCOMPARE(icon.size(), QSize(32, 32));
        QCOMPARE(icon.format(), QImage::Format_Indexed8);
        QCOMPARE(icon.colorCount(), 16);
        QCOMPARE(icon, cardart::DrawProgramIcon());
    }

    // A spiral is one unbroken white stroke on one unbroken black ground,
    // which tells it from nested squares, stripes or a blank picture.
    void spiral_data() {
        QTest::addColumn<QRgb>("colour");
        QTest::addColumn<int>("minimumPixels");
        QTest::newRow("white stroke") << qRgb(255, 255, 255) << 300;
        QTest::newRow("black ground") << qRgb(0, 0, 0) << 300;
    }
    void spiral() {
        QFETCH(QRgb, colour);
        QFETCH(int, minimumPixels);
        const QImage icon =
            QImage(QString::fromLatin1(kProgramIconPath)).convertToFormat(QImage::Format_RGB32);
        int pixels = 0;
        for (int y = 0; y < 32; ++y) {
            for (int x = 0; x < 32; ++x) {
                const QRgb p = icon.pixel(x, y);
                QVERIFY2(p == qRgb(0, 0, 0) || p == qRgb(255, 255, 255),
                         qPrintable(QStringLiteral("(%1, %2)").arg(x).arg(y)));
                pixels += p == colour ? 1 : 0;
            }
        }
        QVERIFY2(pixels >= minimumPixels, qPrintable(QString::number(pixels)));
        QCOMPARE(CountRegions(icon, colour), 1);
        // The border is black all round: the spiral sits on its ground.
        for (int i = 0; i < 32; ++i) {
            QCOMPARE(icon.pixel(i, 0), qRgb(0, 0, 0));
            QCOMPARE(icon.pixel(0, i), qRgb(0, 0, 0));
        }
    }

    // Each size of the Windows icon file, read back with Qt's own icon
    // reader, is the 16-pixel spiral with every pixel a whole square block,
    // centred on black: crisp, no blur, no lost turn of the stroke.
    void windowsIconFile_data() {
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("block");
        QTest::addColumn<int>("margin");
        QTest::newRow("16") << 16 << 1 << 0;
        QTest::newRow("20") << 20 << 1 << 2;
        QTest::newRow("24") << 24 << 1 << 4;
        QTest::newRow("32") << 32 << 2 << 0;
        QTest::newRow("48") << 48 << 3 << 0;
        QTest::newRow("64") << 64 << 4 << 0;
        QTest::newRow("256") << 256 << 16 << 0;
    }
    void windowsIconFile() {
        QFETCH(int, size);
        QFETCH(int, block);
        QFETCH(int, margin);
        QByteArray file = cardart::WindowsIconFile();
        QBuffer buffer(&file);
        QImageReader reader(&buffer, "ico");
        QCOMPARE(reader.imageCount(), static_cast<int>(std::size(cardart::kWindowsIconSizes)));
        QImage found;
        for (int i = 0; i < reader.imageCount() && found.isNull(); ++i) {
            QVERIFY(reader.jumpToImage(i));
            const QImage image = reader.read();
            if (image.width() == size) found = image.convertToFormat(QImage::Format_RGB32);
        }
        QVERIFY2(!found.isNull(), "no picture of that size");
        QCOMPARE(found.height(), size);
        // The 16-pixel spiral is the 32-pixel one, every other pixel.
        const QImage large = cardart::DrawProgramIcon().convertToFormat(QImage::Format_RGB32);
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x) {
                const bool inside = x >= margin && y >= margin && x < size - margin && y < size - margin;
                const QRgb want =
                    inside ? large.pixel((x - margin) / block * 2, (y - margin) / block * 2) : qRgb(0, 0, 0);
                QVERIFY2(found.pixel(x, y) == want, qPrintable(QStringLiteral("(%1, %2)").arg(x).arg(y)));
            }
        }
        QCOMPARE(CountRegions(found, qRgb(255, 255, 255)), 1);
    }

    void windowIcon() {
        const QIcon icon = ProgramIcon();
        QVERIFY(!icon.isNull());
        QCOMPARE(icon.pixmap(32, 32).toImage().convertToFormat(QImage::Format_RGB32),
                 cardart::DrawProgramIcon().convertToFormat(QImage::Format_RGB32));
    }
};

QTEST_MAIN(TestProgramIcon)
#include "tst_ProgramIcon.moc"
