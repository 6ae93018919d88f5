// SPDX-License-Identifier: MIT
// Loading and drawing, on small fixture sheets whose pixels are known, read
// from files and wrapped as raw pixels: the selected tint, transparency in
// both styles, crisp scaling, and errors.
#include "images/CardImageSet.h"
#include "layout/BoardGeometry.h"
#include "layout/SheetLayout.h"

#include <QPainter>
#include <QResource>
#include <QTemporaryDir>
#include <QTest>

#include <cstring>
#include <memory>
#include <stdexcept>

using namespace tarvel;

namespace {

constexpr int kWidth = 71;  // every picture is 71 x 96
constexpr int kHeight = 96;
// Four columns of 13 rows make 284 x 1248 pixels and 52 slots. The pictures fill the first 49; the
// last three slots of the bottom row are spare.
constexpr QSize kSheetSize(4 * kWidth, 13 * kHeight);
// Border left around a drawn picture, so that a draw reaching outside its own rectangle changes
// pixels the tests look at.
constexpr int kMargin = 3;
// Unlike either background a picture is drawn over.
constexpr QRgb kFlatBackground = 0xff28323c;

// A fixture sheet: every picture a ramp of the eight saturated colours, with a
// transparent stripe whose place depends on the index, so a wrong slot, a
// lost transparency or a wrong tint all show.
QImage FixtureSheet() {
    QImage sheet(kSheetSize, QImage::Format_ARGB32);
    // The spare slots and the stripes are never written afterwards, so they keep this transparent
    // fill.
    sheet.fill(Qt::transparent);
    for (int index = 0; index < kPictureCount; ++index) {
        // Slots run left to right, then down: picture 30 is in column 2, row 7, with its origin at
        // (142, 672).
        const QPoint origin((index % 4) * kWidth, (index / 4) * kHeight);
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                // The highest index is 48 and a picture has 96 rows, so each picture has a stripe
                // of its own. Two pictures whose indices differ by 8 share the same colour ramp,
                // and the stripe is what tells them apart.
                if (y == index) continue;  // transparent stripe
                // The low three bits switch red, green and blue. In picture 30 the pixel (10, 20)
                // gives 10 + 5 + 30 = 45, which is 5 modulo 8: red and blue on, green off.
                const int colour = (x + y / 4 + index) % 8;
                sheet.setPixel(origin + QPoint(x, y),
                               qRgb(colour & 1 ? 255 : 0, colour & 2 ? 255 : 0, colour & 4 ? 255 : 0));
            }
        }
    }
    return sheet;
}

// On the checkerboard any two side neighbours differ, so a shift by one pixel or a blend of
// neighbours cannot pass unnoticed as it could on the plain colour.
QRgb BackgroundAt(int x, int y, bool checkered) {
    if (!checkered) return qRgb(0, 128, 0);
    return (x + y) % 2 ? qRgb(200, 30, 90) : qRgb(10, 20, 250);
}

// The destination with the picture drawn at (kMargin, kMargin).
QImage DrawnOver(const TCardImageSet& set, int index, TDrawStyle style, bool checkered) {
    // 77 x 102 pixels without an alpha channel: what is read back is the final colour, with alpha
    // reported as 255.
    QImage canvas(kWidth + 2 * kMargin, kHeight + 2 * kMargin, QImage::Format_RGB32);
    for (int y = 0; y < canvas.height(); ++y) {
        for (int x = 0; x < canvas.width(); ++x) canvas.setPixel(x, y, BackgroundAt(x, y, checkered));
    }
    QPainter painter(&canvas);
    set.Draw(painter, index, QPoint(kMargin, kMargin), style);
    return canvas;
}

// The sheet as the build embeds it: premultiplied words, rows without padding.
QByteArray RawPixels(const QImage& sheet) {
    const QImage premultiplied = sheet.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // The bytes are copied out, since the converted image dies on return. At 4 bytes a pixel a row
    // is 1136 bytes, already a multiple of 4, so QImage adds no padding and the total is 1417728.
    return QByteArray(reinterpret_cast<const char*>(premultiplied.constBits()), premultiplied.sizeInBytes());
}

// Overwrites one 4-byte pixel; the word must already be premultiplied and the position must lie
// inside the sheet. For (152, 500) the offset is (500 * 284 + 152) * 4 = 568608. Asking for data()
// detaches the array, so other arrays sharing the bytes keep theirs.
void SetRawPixel(QByteArray& raw, QPoint at, QRgb word) {
    std::memcpy(raw.data() + (at.y() * kSheetSize.width() + at.x()) * 4, &word, sizeof word);
}

// PNG is lossless, so the loaded pixels can be compared exactly. A second call with the same name
// replaces the file. Failure ends the whole run through qFatal, because the QVERIFY macros return
// without a value and cannot be used in a function that returns one.
QString WriteImage(const QTemporaryDir& dir, const QString& name, const QImage& image) {
    const QString path = dir.filePath(name);
    if (!image.save(path, "PNG")) qFatal("cannot write fixture %s", qPrintable(path));
    return path;
}

}  // namespace

class TestCardImageSet : public QObject {
    Q_OBJECT

    QTemporaryDir dir;
    QString fixturePath;
    // Kept as a member so that the bytes outlive any set that Load() builds over them.
    QByteArray fixtureRaw;
    // The same pixels behind one byte more, so that they start off a word boundary.
    QByteArray shiftedRaw;

    // The ways a sheet reaches the constructors in these tests: by path, as raw pixels, and as raw
    // pixels at an odd address.
    enum class Source { File, Raw, RawOffAWordBoundary };

    std::unique_ptr<TCardImageSet> Load(Source source) const {
        switch (source) {
            case Source::File:
                return std::make_unique<TCardImageSet>(fixturePath);
            case Source::Raw:
                return std::make_unique<TCardImageSet>(fixtureRaw, "raw");
            case Source::RawOffAWordBoundary:
                // Dropping the leading byte leaves exactly the pixels of fixtureRaw.
                return std::make_unique<TCardImageSet>(QByteArrayView(shiftedRaw).sliced(1), "raw");
        }
        return nullptr;
    }

private slots:
    // Runs once before the other slots, which depend on the fields filled here. The order matters
    // inside too, as the shifted copy is made from fixtureRaw.
    void initTestCase() {
        QVERIFY(dir.isValid());
        fixturePath = WriteImage(dir, "fixture.png", FixtureSheet());
        fixtureRaw = RawPixels(FixtureSheet());
        // Proves that the conversion left no padding and that the fixture has the size the raw
        // constructor is expected to ask for.
        QCOMPARE(fixtureRaw.size(), kSheetBytes);
        shiftedRaw = '\0' + fixtureRaw;
        // Checks the premise of the shifted rows: if the address happened to be aligned, they
        // would merely repeat the plain raw ones.
        QVERIFY(reinterpret_cast<quintptr>(shiftedRaw.constData() + 1) % alignof(QRgb) != 0);
    }

    void picturesComeFromTheirSlots_data() {
        QTest::addColumn<Source>("source");
        QTest::addColumn<int>("index");
        // The indices sit on both sides of the places where slot arithmetic can slip: 3 and 4 at a
        // row change, 11 and 12 at a suit change, 47 and 48 at the step to the bottom row.
        for (int index : {0, 3, 4, 11, 12, 47, 48}) QTest::addRow("file, %d", index) << Source::File << index;
        for (int index : {0, 47, 48}) QTest::addRow("raw, %d", index) << Source::Raw << index;
        for (int index : {0, 47, 48})
            QTest::addRow("raw off a word boundary, %d", index) << Source::RawOffAWordBoundary << index;
    }
    void picturesComeFromTheirSlots() {
        QFETCH(Source, source);
        QFETCH(int, index);
        const auto set = Load(source);
        const QImage expected =
            FixtureSheet().copy((index % 4) * kWidth, (index / 4) * kHeight, kWidth, kHeight);
        // Converted first because images in different formats do not compare equal. With alpha
        // only 0 or 255, going from premultiplied to plain loses nothing.
        QCOMPARE(set->Picture(index).convertToFormat(QImage::Format_ARGB32), expected);
    }

    // Every pixel of the drawn area and of the margin around it. Flattened,
    // the picture's transparent pixels show the colour it was flattened onto.
    void drawing_data() {
        QTest::addColumn<int>("index");
        QTest::addColumn<TDrawStyle>("style");
        QTest::addColumn<bool>("checkered");
        QTest::addColumn<bool>("flattened");
        // Picture 0 has its stripe in the topmost row, picture 30 in the middle, and 48 is the
        // last picture. The flattened rows use the checkerboard so that background showing through
        // cannot be mistaken for the flat colour.
        QTest::newRow("picture 0 normal on the table") << 0 << TDrawStyle::Normal << false << false;
        QTest::newRow("picture 0 selected on the table") << 0 << TDrawStyle::Selected << false << false;
        QTest::newRow("picture 30 normal on a checkerboard") << 30 << TDrawStyle::Normal << true << false;
        QTest::newRow("picture 30 selected on a checkerboard") << 30 << TDrawStyle::Selected << true << false;
        QTest::newRow("picture 48 selected on a checkerboard") << 48 << TDrawStyle::Selected << true << false;
        QTest::newRow("picture 30 normal, flattened") << 30 << TDrawStyle::Normal << true << true;
        QTest::newRow("picture 30 selected, flattened") << 30 << TDrawStyle::Selected << true << true;
        QTest::newRow("picture 48 selected, flattened") << 48 << TDrawStyle::Selected << true << true;
    }
    void drawing() {
        QFETCH(int, index);
        QFETCH(TDrawStyle, style);
        QFETCH(bool, checkered);
        QFETCH(bool, flattened);
        TCardImageSet set(fixturePath);
        if (flattened) set.FlattenOnto(kFlatBackground);
        // Read after flattening on purpose: the picture is expected to keep its transparent
        // pixels, and the loop below uses their alpha to decide which places should show the flat
        // colour.
        const QImage& picture = set.Picture(index);
        const QImage canvas = DrawnOver(set, index, style, checkered);
        for (int y = 0; y < canvas.height(); ++y) {
            for (int x = 0; x < canvas.width(); ++x) {
                // Canvas to picture coordinates. In the margin these fall outside the picture's
                // rectangle, so the untouched background stays the expected value.
                const QPoint p(x - kMargin, y - kMargin);
                QRgb expected = BackgroundAt(x, y, checkered);
                if (picture.rect().contains(p) && qAlpha(picture.pixel(p)) == 255) {
                    const QRgb c = picture.pixel(p);
                    // The tint halves red and moves green and blue halfway to 255, with integer
                    // division: (255, 0, 255) becomes (127, 127, 255).
                    expected = style == TDrawStyle::Normal
                                   ? c
                                   : qRgb(qRed(c) / 2, (qGreen(c) + 255) / 2, (qBlue(c) + 255) / 2);
                } else if (picture.rect().contains(p) && flattened) {
                    // Holds for both styles: the colour flattened onto is not tinted with the
                    // picture.
                    expected = kFlatBackground;
                }
                QVERIFY2(canvas.pixel(x, y) == expected,
                         qPrintable(QStringLiteral("(%1, %2) is %3, expected %4")
                                        .arg(x)
                                        .arg(y)
                                        .arg(canvas.pixel(x, y), 8, 16)
                                        .arg(expected, 8, 16)));
            }
        }
    }

    // A picture is tinted on its first selected draw: that leaves the normal
    // picture and the pixels it came from as they were, and a later selected
    // draw looks the same.
    void selectionTintsACopy_data() {
        QTest::addColumn<Source>("source");
        QTest::addColumn<bool>("flattened");
        QTest::newRow("file") << Source::File << false;
        QTest::newRow("raw") << Source::Raw << false;
        QTest::newRow("raw, flattened") << Source::Raw << true;
    }
    void selectionTintsACopy() {
        QFETCH(Source, source);
        QFETCH(bool, flattened);
        const auto set = Load(source);
        if (flattened) set->FlattenOnto(kFlatBackground);
        // Drawn before anything is selected, this is the reference for the second normal draw. The
        // selected draw in between is the one that triggers the tint.
        const QImage normal = DrawnOver(*set, 30, TDrawStyle::Normal, true);
        const QImage selected = DrawnOver(*set, 30, TDrawStyle::Selected, true);
        // Without this check a tint that did nothing would pass the comparisons that follow.
        QVERIFY(selected != normal);
        QCOMPARE(DrawnOver(*set, 30, TDrawStyle::Normal, true), normal);
        QCOMPARE(DrawnOver(*set, 30, TDrawStyle::Selected, true), selected);
        // Picture 30 is in column 2, row 7 of the sheet.
        QCOMPARE(set->Picture(30).convertToFormat(QImage::Format_ARGB32),
                 FixtureSheet().copy(2 * kWidth, 7 * kHeight, kWidth, kHeight));
        // For the raw rows this shows that neither tinting nor flattening wrote through to the
        // buffer the set was built on.
        QCOMPARE(fixtureRaw, RawPixels(FixtureSheet()));
    }

    // The embedded sheet, flattened: its pages were handed back to the system
    // as the pass left them, and every picture still reads (from the
    // executable again) as it did, normal and selected.
    void embeddedSheetAfterFlattening() {
        TCardImageSet set;
        std::vector<QImage> pictures;
        // Deep copies taken before flattening, so the later comparison does not read the same
        // memory on both sides.
        for (int index = 0; index < kPictureCount; ++index) pictures.push_back(set.Picture(index).copy());
        const QResource resource(QString::fromLatin1(kEmbeddedSheetPath));
        // A second set over ordinary heap memory gets the same treatment and serves as the
        // reference. The bytes have to be copied before the embedded set is flattened.
        const QByteArray copied(reinterpret_cast<const char*>(resource.data()), resource.size());
        TCardImageSet fromCopy(copied, "copy");
        set.FlattenOnto(kFlatBackground);
        fromCopy.FlattenOnto(kFlatBackground);
        for (int index = 0; index < kPictureCount; ++index) {
            QCOMPARE(set.Picture(index), pictures[static_cast<std::size_t>(index)]);
            for (TDrawStyle style : {TDrawStyle::Normal, TDrawStyle::Selected}) {
                // Over a checkerboard, so a transparent pixel that lost its flat colour in just
                // one of the two sets would show.
                QCOMPARE(DrawnOver(set, index, style, true), DrawnOver(fromCopy, index, style, true));
            }
        }
    }

    // The tint of each card colour, written out.
    void selectedColours_data() {
        QTest::addColumn<QRgb>("colour");
        QTest::addColumn<QRgb>("selected");
        // Integer division rounds down, so a halved 255 is 127. White keeps full green and blue;
        // red ends as plain grey because all three channels meet at 127.
        QTest::newRow("white") << qRgb(255, 255, 255) << qRgb(127, 255, 255);
        QTest::newRow("black") << qRgb(0, 0, 0) << qRgb(0, 127, 127);
        QTest::newRow("red") << qRgb(255, 0, 0) << qRgb(127, 127, 127);
        QTest::newRow("yellow") << qRgb(255, 255, 0) << qRgb(127, 255, 127);
        QTest::newRow("blue") << qRgb(0, 0, 255) << qRgb(0, 127, 255);
    }
    void selectedColours() {
        QFETCH(QRgb, colour);
        QFETCH(QRgb, selected);
        QImage sheet(kSheetSize, QImage::Format_ARGB32);
        sheet.fill(colour);
        // Each row writes the same file again, and the set is loaded after that.
        const TCardImageSet set(WriteImage(dir, "plain.png", sheet));
        const QImage canvas = DrawnOver(set, 5, TDrawStyle::Selected, false);
        QCOMPARE(canvas.pixel(kMargin + 35, kMargin + 50), selected);
        // The pixel is opaque, so the result must not depend on what lies underneath: the plain
        // and the checkered background have to give the same colour.
        QCOMPARE(canvas.pixel(kMargin + 35, kMargin + 50),
                 DrawnOver(set, 5, TDrawStyle::Selected, true).pixel(kMargin + 35, kMargin + 50));
    }

    // At device pixel ratio 2 each picture pixel becomes a 2 x 2 block of the
    // same colour, whatever hints the caller's painter carries.
    void highDensityScaling_data() {
        QTest::addColumn<TDrawStyle>("style");
        QTest::addColumn<bool>("smoothHint");
        QTest::addColumn<bool>("flattened");
        QTest::newRow("normal") << TDrawStyle::Normal << false << false;
        QTest::newRow("selected") << TDrawStyle::Selected << false << false;
        QTest::newRow("normal, painter asks for smoothing") << TDrawStyle::Normal << true << false;
        QTest::newRow("selected, painter asks for smoothing") << TDrawStyle::Selected << true << false;
        QTest::newRow("normal, flattened, painter asks for smoothing") << TDrawStyle::Normal << true << true;
        QTest::newRow("selected, flattened, painter asks for smoothing")
            << TDrawStyle::Selected << true << true;
    }
    void highDensityScaling() {
        QFETCH(TDrawStyle, style);
        QFETCH(bool, smoothHint);
        QFETCH(bool, flattened);
        TCardImageSet set(fixturePath);
        if (flattened) set.FlattenOnto(kFlatBackground);
        // The same draw at ratio 1 is the reference for each block.
        const QImage single = DrawnOver(set, 17, style, false);
        QImage dense(single.size() * 2, QImage::Format_RGB32);
        // Set before the painter starts, so that logical coordinates scale: the margin of 3 begins
        // at device pixel 6.
        dense.setDevicePixelRatio(2);
        // One solid colour, because the background is filled in device pixels and has to match the
        // reference after halving the coordinates.
        dense.fill(BackgroundAt(0, 0, false));
        {
            QPainter painter(&dense);
            painter.setRenderHint(QPainter::SmoothPixmapTransform, smoothHint);
            set.Draw(painter, 17, QPoint(kMargin, kMargin), style);
            // Draw() has to scale without smoothing and still hand the painter back with the hint
            // its caller had set.
            QCOMPARE(painter.testRenderHint(QPainter::SmoothPixmapTransform), smoothHint);
        }
        for (int y = 0; y < dense.height(); ++y) {
            for (int x = 0; x < dense.width(); ++x) {
                // Device pixels (12, 14), (13, 14), (12, 15) and (13, 15) must all equal reference
                // pixel (6, 7).
                QVERIFY2(dense.pixel(x, y) == single.pixel(x / 2, y / 2),
                         qPrintable(QStringLiteral("device pixel (%1, %2)").arg(x).arg(y)));
            }
        }
    }

    // A sheet that could not be used would throw from the constructor and fail the test there.
    void embeddedSheetLoads() {
        const TCardImageSet set;
        for (int index = 0; index < kPictureCount; ++index) {
            QCOMPARE(set.Picture(index).size(), QSize(kWidth, kHeight));
        }
    }

    // A sheet that cannot serve as the set is refused with a message that
    // names the file and what is wrong with it.
    void unreadableSheets_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QImage>("content");  // null: no file at all
        QTest::addColumn<QString>("reason");
        QImage small(100, 100, QImage::Format_ARGB32);
        small.fill(Qt::white);
        QImage soft = FixtureSheet();
        // Sheet position (152, 500) is column 2, row 5, hence picture 22, at (10, 20) within it.
        // That picture's stripe is in row 22, so the pixel was opaque before.
        soft.setPixel(71 * 2 + 10, 96 * 5 + 20, qRgba(255, 255, 255, 128));
        QTest::newRow("missing file") << "missing.png" << QImage() << "cannot be read";
        QTest::newRow("wrong size") << "small.png" << small << "is 100 x 100 pixels, expected 284 x 1248";
        QTest::newRow("soft edge") << "soft.png" << soft << "picture 22 has alpha 128 at (10, 20)";
    }
    void unreadableSheets() {
        QFETCH(QString, name);
        QFETCH(QImage, content);
        QFETCH(QString, reason);
        // A null image means nothing is written, which leaves the path pointing at no file.
        const QString path = content.isNull() ? dir.filePath(name) : WriteImage(dir, name, content);
        try {
            const TCardImageSet set(path);
            // Reached only if the constructor accepted the sheet. Just std::runtime_error is
            // caught; an exception of another type escapes and fails the test as well.
            QFAIL("the sheet was accepted");
        } catch (const std::runtime_error& error) {
            const QString message = QString::fromStdString(error.what());
            QVERIFY2(message.contains(path), qPrintable(message));
            QVERIFY2(message.contains(reason), qPrintable(message));
        }
    }

    // Raw pixels that cannot serve as the set are refused the same way.
    void malformedRawSheets_data() {
        QTest::addColumn<QByteArray>("pixels");
        QTest::addColumn<QString>("reason");
        const QByteArray good = RawPixels(FixtureSheet());
        const QPoint at(71 * 2 + 10, 96 * 5 + 20);
        // The copies share their bytes with the good sheet until SetRawPixel() detaches them, so
        // it stays intact for the size rows below.
        QByteArray soft = good;
        // The word becomes 0x80808080, a valid premultiplied pixel, so its alpha is the one thing
        // to object to.
        SetRawPixel(soft, at, qPremultiply(qRgba(255, 255, 255, 128)));
        QByteArray colourUnderTransparency = good;
        // Under alpha 0 a premultiplied pixel must be all zero; here red is left at 255.
        SetRawPixel(colourUnderTransparency, at, 0x00ff0000);
        QTest::newRow("empty") << QByteArray()
                               << "is 0 bytes, expected 1417728 (284 x 1248 pixels of 4 bytes)";
        // One pixel is 4 bytes, so these two rows miss the exact size by the smallest whole step
        // on either side.
        QTest::newRow("one pixel short") << good.chopped(4) << "is 1417724 bytes, expected 1417728";
        QTest::newRow("one pixel over") << good + QByteArray(4, '\0') << "is 1417732 bytes, expected 1417728";
        QTest::newRow("soft edge") << soft << "picture 22 has alpha 128 at (10, 20)";
        QTest::newRow("colour under transparency")
            << colourUnderTransparency << "picture 22 has colour 00ff0000 under alpha 0 at (10, 20)";
    }
    void malformedRawSheets() {
        QFETCH(QByteArray, pixels);
        QFETCH(QString, reason);
        try {
            const TCardImageSet set(pixels, "the raw sheet");
            QFAIL("the sheet was accepted");
        } catch (const std::runtime_error& error) {
            const QString message = QString::fromStdString(error.what());
            QVERIFY2(message.contains("the raw sheet"), qPrintable(message));
            QVERIFY2(message.contains(reason), qPrintable(message));
        }
    }

    // The three slots after the gap are not pictures: what they hold is not checked.
    void unusedSlotsMayHoldAnything() {
        QByteArray pixels = RawPixels(FixtureSheet());
        // Column 3 of row 12 is slot 51, and the next line writes to slot 49. Between them they
        // hold both kinds of pixel that malformedRawSheets() expects to be refused inside a
        // picture.
        SetRawPixel(pixels, QPoint(71 * 3 + 5, 96 * 12 + 7), qPremultiply(qRgba(255, 255, 255, 128)));
        SetRawPixel(pixels, QPoint(71 * 1 + 5, 96 * 12 + 7), 0x00ff0000);
        const TCardImageSet set(pixels, "the raw sheet");
        QCOMPARE(set.Picture(kGapPicture).convertToFormat(QImage::Format_ARGB32),
                 FixtureSheet().copy(0, 96 * 12, kWidth, kHeight));
    }

    void notAnImage() {
        QFile file(dir.filePath("text.png"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("not a picture");
        // Closing flushes the text to disk before the constructor opens the path.
        file.close();
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, TCardImageSet(file.fileName()));
    }
};

// QImage and a QPainter on it work without a GUI application, so no display is needed.
QTEST_GUILESS_MAIN(TestCardImageSet)
#include "tst_CardImageSet.moc"
