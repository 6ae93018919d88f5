// SPDX-License-Identifier: MIT
// What a help page may ask for, without a window: which object a name stands
// for, which objects are pictures and how large, which pages are too large
// or too deeply nested to lay out, and where links go.

#include "PictureBytes.h"
#include "helpengine/PageGuard.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageWriter>
#include <QStringDecoder>
#include <QTest>
#include <QUrlQuery>
#include <QtEndian>

#include <zlib.h>

using namespace tarvel::help;

namespace {

// Qt writes no GIF: a screen, two colours, one frame, no pixels.
QByteArray Gif(int width, int height) {
    // The first 13 bytes are the signature and the screen (two bytes each for width and height,
    // low byte first, then flags, background and aspect), and the two colours take six more. Other
    // rows cut the result at 19 to keep just this head and put frames of their own after it.
    QByteArray bytes("GIF89a");
    // The one-byte array makes this a joining of byte arrays: two chars added with plus would give
    // an integer sum instead.
    bytes += char(width & 0xff) + QByteArray(1, char(width >> 8)) + char(height & 0xff) + char(height >> 8);
    bytes += QByteArray("\x80\x00\x00\x00\x00\x00\xff\xff\xff", 9);
    bytes += QByteArray("\x2c\x00\x00\x00\x00", 5) + char(width & 0xff) + char(width >> 8) +
             char(height & 0xff) + char(height >> 8);
    // No local colours, code size 2, then one data byte: 0x2c holds, lowest bits first, the
    // three-bit codes 4 (clear) and 5 (end). A zero-length block ends the data and 0x3b the file.
    bytes += QByteArray("\x00\x02\x01\x2c\x00\x3b", 6);
    return bytes;
}

// One frame of `width` × `height` pixels of colour 0; every code is a
// literal after a clear code, so that codes stay three bits long. Its data
// may hold more pixels than the frame.
QByteArray GifFrame(int width, int height, int pixels = -1) {
    QByteArray frame = QByteArray("\x2c\x00\x00\x00\x00", 5) + char(width & 0xff) + char(width >> 8) +
                       char(height & 0xff) + char(height >> 8) + '\x00' + '\x02';
    // A negative count means exactly the frame's own pixels. A larger one writes codes past them:
    // 500,000 for a 1 × 1 frame makes 1,000,001 codes of three bits, 375,001 bytes of data.
    pixels = pixels < 0 ? width * height : pixels;
    QByteArray data;
    std::uint32_t bits = 0;
    int count = 0;
    // Packs codes lowest bits first, as GIF wants them. At most seven bits are left over between
    // calls, so a three-bit value always fits in `bits`.
    auto code = [&](std::uint32_t value) {
        bits |= value << count;
        count += 3;
        while (count >= 8) {
            data += char(bits & 0xff);
            bits >>= 8;
            count -= 8;
        }
    };
    // At code size 2, 4 is the clear code and 0 the first colour. Clearing before each pixel keeps
    // the decoder's table from growing, which would widen the codes to four bits.
    for (int pixel = 0; pixel < pixels; ++pixel) {
        code(4);
        code(0);
    }
    code(5);
    // The last, partly filled byte goes out with its high bits zero; without it the end code could
    // be lost.
    if (count > 0) {
        data += char(bits & 0xff);
    }
    // A block's length is a single byte, so the data is cut into pieces of 255 at most. A length
    // of zero means the end of the data, which is why it is written just once, after the loop.
    for (qsizetype at = 0; at < data.size(); at += 255) {
        const QByteArray block = data.mid(at, 255);
        frame += char(block.size()) + block;
    }
    return frame + '\x00';
}

// A grey PNG of 8-bit pixels written here, its rows as `rows` gives them
// (interlaced: one pass after the other), their data deflated, and then
// `surplus` deflated with them.
QByteArray Png(int width, int height, bool interlaced, const QByteArray& rows, const QByteArray& surplus) {
    // A chunk is its data's length, its name, its data and a CRC. The length leaves out the name
    // while the CRC takes it in, and both are big-endian.
    const auto chunk = [](const char* name, const QByteArray& data) {
        QByteArray bytes(4, '\0');
        qToBigEndian<std::uint32_t>(static_cast<std::uint32_t>(data.size()), bytes.data());
        const QByteArray named = name + data;
        const auto crc = static_cast<std::uint32_t>(
            crc32(0, reinterpret_cast<const Bytef*>(named.constData()), static_cast<uInt>(named.size())));
        QByteArray check(4, '\0');
        qToBigEndian<std::uint32_t>(crc, check.data());
        return bytes + named + check;
    };
    // The 13 bytes of IHDR: width, height, then bits, colour type, compression, filter and
    // interlacing. Those not set here stay zero, the plain choice.
    QByteArray header(13, '\0');
    qToBigEndian<std::uint32_t>(width, header.data());
    qToBigEndian<std::uint32_t>(height, header.data() + 4);
    header[8] = 8;  // bits a channel; colour type 0, grey
    header[12] = interlaced ? 1 : 0;
    // Rows and surplus go into one deflate stream, so the surplus is hidden behind a well-formed
    // chunk and shows up only when the data is inflated or its length counted.
    const QByteArray deflated = qCompress(rows + surplus, 9).mid(4);  // without Qt's length
    return "\x89PNG\r\n\x1a\n" + chunk("IHDR", header) + chunk("IDAT", deflated) + chunk("IEND", {});
}

// A grey picture's rows, each a filter byte of none and its pixels.
QByteArray GreyRows(int width, int height) {
    // Each row is one byte longer than the picture is wide: 37 × 23 gives 23 rows of 38 bytes, 874
    // in all.
    return (QByteArray(1, '\0') + QByteArray(width, '\x80')).repeated(height);
}

// One PNG chunk for splicing into a file Qt has written. As in Png(), the length counts the data
// alone.
QByteArray Chunk(const char* name, const QByteArray& data) {
    QByteArray chunk(4, '\0');
    qToBigEndian<std::uint32_t>(static_cast<std::uint32_t>(data.size()), chunk.data());
    return chunk + name + data + QByteArray(4, '\0');  // the decoder never sees an ancillary chunk's CRC
}

// After the PNG's IHDR, or before its IEND.
QByteArray PngWith(const QByteArray& png, const QByteArray& chunks, bool beforeEnd = false) {
    // IEND is 12 bytes: length, name and CRC, with no data. At the front, 8 bytes of signature and
    // 25 of IHDR (4 + 4 + 13 + 4) are passed, since IHDR has to stay the first chunk.
    const qsizetype at = beforeEnd ? png.size() - 12 : 8 + 25;
    return png.left(at) + chunks + png.mid(at);
}

// Each table sits in the one cell of the table around it, and all are closed, so that copies of
// the result can stand side by side without nesting further.
QByteArray Tables(int levels) {
    return QByteArray("<table><tr><td>").repeated(levels) + "x" +
           QByteArray("</td></tr></table>").repeated(levels);
}

}  // namespace

// Qt Test calls each `_data` slot first and then runs the slot of the same name once for each of
// its rows. The rows carry their expected answer, with an invalid size or an empty string standing
// for a refusal, so a new case is normally a new row and no new code. The pages and pictures are
// built in memory, except in ownHelpWithinTheBounds(), which reads the game's own from disk.
class TestPageGuard : public QObject {
    Q_OBJECT
private slots:
    void insidePath_data();
    void insidePath();
    void pictureHeader_data();
    void pictureHeader();
    void pictureAsDecoded_data();
    void pictureAsDecoded();
    void pictureWorkWithinItsSize_data();
    void pictureWorkWithinItsSize();
    void page_data();
    void page();
    void ownHelpWithinTheBounds();
    void links_data();
    void links();
};

// The names cover both ways of writing a link into a help file, by relative path and by the
// Windows viewer's schemes, and then what must give no path at all.
void TestPageGuard::insidePath_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("path");  // empty: refused
    // Every row is read from the page chm:/rules/moves.html.
    QTest::newRow("relative") << "images/fit.png"
                              << "/rules/images/fit.png";
    QTest::newRow("up one") << "../help.css"
                            << "/help.css";
    // Resolving a URL drops the steps that climb past the root. What is left looks like a path on
    // the disk but names an object inside the help file, so it is an answer and not a refusal.
    QTest::newRow("up past the root stays at the root") << "../../../../etc/passwd"
                                                        << "/etc/passwd";
    QTest::newRow("absolute path is inside the file") << "/etc/passwd"
                                                      << "/etc/passwd";
    QTest::newRow("backslashes") << "..\\..\\..\\etc\\passwd"
                                 << "/etc/passwd";
    // The dots are written as %2e and must be decoded before the path is resolved: the expected
    // path has no climbing step left in it, in either spelling.
    QTest::newRow("encoded dots") << "%2e%2e/%2e%2e/%2e%2e/etc/passwd"
                                  << "/etc/passwd";
    QTest::newRow("dot segments") << "./a/./b/../c.png"
                                  << "/rules/a/c.png";
    // A fragment names a place in the current page, so the object it stands for is the page
    // itself, without the fragment.
    QTest::newRow("fragment alone: the page") << "#ace"
                                              << "/rules/moves.html";
    QTest::newRow("bare name") << "outside.png"
                               << "/rules/outside.png";
    QTest::newRow("chm name") << "chm:/board.html"
                              << "/board.html";
    QTest::newRow("chm name climbing") << "chm:/../../etc/passwd"
                                       << "/etc/passwd";
    // What counts is the path after the double colon. The file named before it is ignored, so the
    // row after next, which names another file on a drive, still ends inside this one.
    QTest::newRow("Windows viewer name") << "ms-its:help.chm::/board.html"
                                         << "/board.html";
    QTest::newRow("Windows viewer, other file") << "mk:@MSITStore:C:\\x.chm::/a/../b.html"
                                                << "/b.html";
    // Without a double colon there is no inner path to take, hence a refusal.
    QTest::newRow("Windows viewer without a path") << "ms-its:help.chm"
                                                   << "";
    QTest::newRow("local file") << "file:///etc/passwd"
                                << "";
    QTest::newRow("local file, upper case") << "FILE:///etc/passwd"
                                            << "";
    // Resolved against a chm: page this becomes a URL with a host, the same case as the next row,
    // where the host is written out.
    QTest::newRow("network path") << "//server/share/a.png"
                                  << "";
    QTest::newRow("chm with a host") << "chm://server/a.png"
                                     << "";
    QTest::newRow("data") << "data:image/png;base64,iVBORw0KGgo="
                          << "";
    QTest::newRow("web") << "http://example.org/a.png"
                         << "";
    QTest::newRow("Qt resource") << "qrc:/a.png"
                                 << "";
    // The root names no object. It is refused whether written directly or reached by climbing, as
    // in the next row: two steps up from /rules/moves.html.
    QTest::newRow("the root") << "/"
                              << "";
    QTest::newRow("up to the root") << "../.."
                                    << "";
}

// The page is fixed because relative names need a base: its folder, /rules/, is what the expected
// paths of relative names begin with, unless they climb out of it.
void TestPageGuard::insidePath() {
    QFETCH(QString, name);
    QFETCH(QString, path);
    QCOMPARE(InsidePath(QUrl("chm:/rules/moves.html"), QUrl(name)), path);
}

// Each row gives a file and the size and format to be read from its header alone; no pixel is
// decoded here.
void TestPageGuard::pictureHeader_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QSize>("size");  // invalid: not a picture
    QTest::addColumn<QByteArray>("format");

    const QImage picture = Picture(37, 23);
    // Nine bytes end before the size is complete in all four formats: a GIF's height has lost its
    // second byte, a PNG's width starts at byte 16 and a BMP's at 18, and a JPEG is still in its
    // first segment.
    for (const char* format : {"png", "gif", "jpeg", "bmp"}) {
        const QByteArray bytes = qstrcmp(format, "gif") == 0 ? Gif(37, 23) : Encoded(picture, format);
        QTest::addRow("%s", format) << bytes << QSize(37, 23) << QByteArray(format);
        QTest::addRow("%s cut in its header", format) << bytes.left(9) << QSize() << QByteArray();
    }
    QByteArray topDown = Encoded(picture, "bmp");
    // A BMP keeps its height at byte 22 as a signed number, negative when the top row comes first.
    // The reader must give 23 here, not -23 and not a refusal.
    qToLittleEndian<std::int32_t>(-23, topDown.data() + 22);
    QTest::newRow("bmp stored top row first") << topDown << QSize(37, 23) << QByteArray("bmp");
    QByteArray zero = Encoded(picture, "png");
    // The width follows the 8-byte signature and the chunk's length and name, at byte 16; the
    // height is at 20. The chunk's CRC is not written anew, as the size is read without it.
    qToBigEndian<std::uint32_t>(0, zero.data() + 16);
    QTest::newRow("png of width zero") << zero << QSize() << QByteArray();
    QByteArray huge = Encoded(picture, "png");
    qToBigEndian<std::uint32_t>(kMaxPictureSide + 1, huge.data() + 20);
    QTest::newRow("png taller than any picture shown") << huge << QSize() << QByteArray();
    const QByteArray gifZero = Gif(0, 23);
    QTest::newRow("gif of no screen") << gifZero << QSize() << QByteArray();
    // The scan starts (0xffda) before any frame header has given a size. The text is a literal of
    // its own because "ab" straight after \x04 would be read as more hexadecimal digits.
    QTest::newRow("jpeg without a frame") << QByteArray(
                                                 "\xff\xd8\xff\xe0\x00\x04"
                                                 "ab"
                                                 "\xff\xda\x00\x02",
                                                 12)
                                          << QSize() << QByteArray();
    // A segment's length counts its own two bytes, so one is impossible. A well-formed frame
    // header of 16 × 16 follows, and the reader must refuse the file rather than go on and find
    // it.
    QTest::newRow("jpeg segment of length one")
        << QByteArray("\xff\xd8\xff\xe0\x00\x01\xff\xc0\x00\x11\x08\x00\x10\x00\x10", 15) << QSize()
        << QByteArray();
    // From here on, files of no accepted kind. Qt itself reads XPM, and SVG through a plugin, so
    // it is our reader that has to turn them away before Qt is asked.
    QTest::newRow("html") << QByteArray("<p>not a picture</p>") << QSize() << QByteArray();
    QTest::newRow("svg") << QByteArray("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"9\" height=\"9\"/>")
                         << QSize() << QByteArray();
    QTest::newRow("xpm") << QByteArray("/* XPM */\nstatic char* x[] = {\"1 1 1 1\", \"a c #000000\", \"a\"};")
                         << QSize() << QByteArray();
    QTest::newRow("empty") << QByteArray() << QSize() << QByteArray();
}

void TestPageGuard::pictureHeader() {
    QFETCH(QByteArray, bytes);
    QFETCH(QSize, size);
    QFETCH(QByteArray, format);
    const std::optional<TPictureHeader> header = ReadPictureHeader(bytes);
    QCOMPARE(header.has_value(), size.isValid());
    if (header) {
        QCOMPARE(QSize(header->Width, header->Height), size);
        QCOMPARE(QByteArray(header->Format()), format);
        // The byte count is written out for 37 × 23 (851 pixels of four bytes, 3404), which is the
        // size of all the rows taken here. A row with another size needs this line changed.
        QCOMPARE(header->DecodedBytes(), std::int64_t{37} * 23 * 4);
    }
}

// What the decoder is given: only what the picture needs to be drawn,
// nothing it would unpack first, and only within the picture's bounds.
void TestPageGuard::pictureAsDecoded_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QSize>("size");  // invalid: not decoded
    QTest::addColumn<int>("bytesPerPixel");
    QTest::addColumn<QByteArrayList>("absent");  // what the decoder must not see

    const QImage picture = Picture(37, 23);
    const QByteArray png = Encoded(picture, "png");
    // A keyword, its ending zero and the compression method, then 400 bytes of filler. The filler
    // is looked for too, as "xxxx", so dropping the chunk's name and keeping its contents would
    // fail.
    const QByteArray text = QByteArray("Comment\0\0", 9) + QByteArray(400, 'x');
    // The iTXt chunk is added outside PngWith() and so lies after IEND: what follows the picture's
    // end must not reach the decoder either.
    QTest::newRow("png with text, compressed and not, and a profile")
        << PngWith(png, Chunk("zTXt", text).repeated(50) + Chunk("tEXt", "Title\0Tarvel") +
                            Chunk("iCCP", QByteArray("icc\0\0", 5) + QByteArray(100, 'y'))) +
               Chunk("iTXt", "late text")
        << QSize(37, 23) << 4 << QByteArrayList{"zTXt", "tEXt", "iCCP", "iTXt", "xxxx"};
    QTest::newRow("png with text after its data")
        << PngWith(png, Chunk("tEXt", "Title\0Tarvel"), true) << QSize(37, 23) << 4 << QByteArrayList{"tEXt"};
    // acTL announces an animation. With it dropped the file is an ordinary still picture, and is
    // shown as one.
    QTest::newRow("png animated") << PngWith(png, Chunk("acTL", QByteArray(8, '\1'))) << QSize(37, 23) << 4
                                  << QByteArrayList{"acTL"};
    // Four channels of two bytes make eight bytes a pixel: 851 × 8 = 6808 bytes counted, twice the
    // usual.
    QTest::newRow("png of 16-bit channels")
        << Encoded(Picture(37, 23).convertToFormat(QImage::Format_RGBA64), "png") << QSize(37, 23) << 8
        << QByteArrayList{};
    // A capital first letter marks a PNG chunk as critical: a reader that does not know it may not
    // skip it, so the whole picture is refused and not just the chunk.
    QTest::newRow("png with a critical chunk of no known kind")
        << PngWith(png, Chunk("WHAT", "x")) << QSize() << 0 << QByteArrayList{};
    QTest::newRow("png without its end") << png.left(png.size() - 12) << QSize() << 0 << QByteArrayList{};
    // The chunk says it is 0x7f000000 bytes long. The reader must compare that with what is left
    // of the file before it steps over the chunk.
    QTest::newRow("png with a chunk longer than the file")
        << PngWith(png, QByteArray("\x7f\x00\x00\x00tEXt", 8)) << QSize() << 0 << QByteArrayList{};
    QTest::newRow("png with a second header")
        << PngWith(png, png.mid(8, 25)) << QSize() << 0 << QByteArrayList{};

    // Qt writes a picture's text into the JPEG as a comment, so this one has a note made by an
    // ordinary writer beside the hand-made ones below.
    QImage described = picture;
    described.setText(QStringLiteral("Description"), QStringLiteral("A note in the file"));
    const QByteArray jpeg = Encoded(described, "jpeg");
    QByteArray comments;
    // A segment's length counts itself but not its marker: 0x10 is 2 + 14 bytes of text. With the
    // marker each comment is 18 bytes, 16,200 for the 900.
    for (int i = 0; i < 900; ++i) {
        comments += QByteArray("\xff\xfe\x00\x10", 4) + "note of 14 byt";
    }
    const QByteArray exif =
        QByteArray("\xff\xe1\x00\x10", 4) + QByteArray("Exif\0\0", 6) + QByteArray(8, '\0');
    // The segments go in right after the two-byte start marker, ahead of everything the decoder
    // needs, so those must be found past them.
    QTest::newRow("jpeg with comments and EXIF")
        << jpeg.left(2) + comments + exif + jpeg.mid(2) << QSize(37, 23) << 4
        << QByteArrayList{"note of", "A note", "Exif"};
    QByteArray progressive;
    {
        // The buffer closes with this block, before the bytes are used in the rows below.
        QBuffer buffer(&progressive);
        buffer.open(QIODevice::WriteOnly);
        QImageWriter writer(&buffer, "jpeg");
        writer.setProgressiveScanWrite(true);
        QVERIFY(writer.write(picture));
    }
    // Coefficients of three components kept, two bytes each.
    QTest::newRow("progressive jpeg") << progressive << QSize(37, 23) << 10 << QByteArrayList{};
    // A progressive JPEG may go over the same pixels scan after scan, so its cost grows with the
    // scans and not with its size. These rows stand at the bound, one past it and far past it.
    QTest::newRow("progressive jpeg of as many scans as allowed")
        << WithScans(progressive, kMaxJpegScans) << QSize(37, 23) << 10 << QByteArrayList{};
    QTest::newRow("progressive jpeg of one scan more")
        << WithScans(progressive, kMaxJpegScans + 1) << QSize() << 0 << QByteArrayList{};
    QTest::newRow("progressive jpeg of 20000 scans")
        << WithScans(progressive, 20000) << QSize() << 0 << QByteArrayList{};
    // The file up to its first scan, with its frame header, followed by the same file again from
    // that frame header on: two sizes are given, and neither may be chosen.
    QTest::newRow("jpeg with two frames")
        << jpeg.left(jpeg.indexOf("\xff\xda")) + jpeg.mid(jpeg.indexOf("\xff\xc0")) << QSize() << 0
        << QByteArrayList{};

    // Up to the end of the two colours: 13 bytes of signature and screen and 6 of colours. The
    // frames are added in each row.
    const QByteArray gifHead = Gif(5, 3).left(19);
    // The length 0x0d is the 13 characters of the text. The literal is split because the "A" would
    // otherwise be taken as another digit of \x0d.
    const QByteArray comment = QByteArray(
        "\x21\xfe\x0d"
        "A gif comment\x00",
        17);
    const QByteArray loop = QByteArray("\x21\xff\x0bNETSCAPE2.0\x03\x01\x00\x00\x00", 19);
    // The second frame is smaller than the screen, and the size expected is the screen's, 5 × 3.
    // The comment stands both before and between the frames, so dropping just the leading ones
    // would fail.
    QTest::newRow("gif of two frames with a comment and a loop")
        << gifHead + comment + loop + GifFrame(5, 3) + comment + GifFrame(4, 2) + '\x3b' << QSize(5, 3) << 4
        << QByteArrayList{"gif comment", "NETSCAPE"};
    // The block promises 0x40 (64) bytes and five follow.
    QTest::newRow("gif whose comment runs past its end")
        << gifHead + QByteArray("\x21\xfe\x40short", 8) << QSize() << 0 << QByteArrayList{};
    QTest::newRow("gif without a frame") << gifHead + comment + '\x3b' << QSize() << 0 << QByteArrayList{};

    const QByteArray bmp = Encoded(picture, "bmp");
    QTest::newRow("bmp") << bmp << QSize(37, 23) << 4 << QByteArrayList{};
    // Byte 10 of a BMP says where its pixels start. One past the file's length is enough to be
    // refused.
    QByteArray pastEnd = bmp;
    qToLittleEndian<std::int32_t>(static_cast<std::int32_t>(bmp.size() + 1), pastEnd.data() + 10);
    QTest::newRow("bmp whose pixels start past its end") << pastEnd << QSize() << 0 << QByteArrayList{};
    QByteArray packed = bmp;
    qToLittleEndian<std::int32_t>(4, packed.data() + 30);  // JPEG inside a BMP
    QTest::newRow("bmp of an unknown compression") << packed << QSize() << 0 << QByteArrayList{};
    // The BMP in front is the one taken above, so nothing but the length of the file is left to
    // refuse.
    QTest::newRow("a picture larger than a picture file may be")
        << bmp + QByteArray(kMaxPictureFileBytes, '\0') << QSize() << 0 << QByteArrayList{};
}

void TestPageGuard::pictureAsDecoded() {
    QFETCH(QByteArray, bytes);
    QFETCH(QSize, size);
    QFETCH(int, bytesPerPixel);
    QFETCH(QByteArrayList, absent);
    const std::optional<TPicture> picture = ReadPicture(bytes);
    QCOMPARE(picture.has_value(), size.isValid());
    if (!picture) {
        // A refused row ends here, which is why such rows can give zero bytes a pixel and an empty
        // list.
        return;
    }
    QCOMPARE(QSize(picture->Header.Width, picture->Header.Height), size);
    // The count is what decoding may cost and not just the finished image: the progressive JPEG is
    // put at 10 bytes a pixel, 4 for the image and 3 × 2 for its coefficients, 8510 in all.
    QCOMPARE(picture->Header.DecodedBytes(), std::int64_t{size.width()} * size.height() * bytesPerPixel);
    // Looked for in the bytes the decoder is to be given, before it runs: a clean image would not
    // show that the decoder never unpacked them.
    for (const QByteArray& hidden : absent) {
        QVERIFY2(!picture->Bytes.contains(hidden), hidden.constData());
    }
    const QImage image = DecodePicture(*picture);
    QCOMPARE(image.size(), size);
    QCOMPARE(image.textKeys(), QStringList());
    // The size told from the header must not be less than the real one, or a limit set on it would
    // let through more memory than it says.
    QVERIFY(std::int64_t{image.sizeInBytes()} <= picture->Header.DecodedBytes());
}

// What a picture's decoder unpacks is bounded by the picture's size, not by
// its data: rows past the picture's are refused, codes past its frame cut.
void TestPageGuard::pictureWorkWithinItsSize_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QSize>("size");         // invalid: refused
    QTest::addColumn<qsizetype>("largest");  // what the decoder may be given

    // The 874 bytes of rows are so alike that they deflate to very little; 4096 leaves ample room
    // for a sound picture.
    QTest::newRow("png") << Png(37, 23, false, GreyRows(37, 23), {}) << QSize(37, 23) << qsizetype{4096};
    // The seven passes of a picture of 37 × 23, their columns and rows.
    QByteArray passes;
    // PNG's passes take every eighth, fourth or second pixel, rounded up: the first has 37 / 8 → 5
    // columns and 23 / 8 → 3 rows, the last all 37 columns of the 11 odd rows. Together they hold
    // 851 pixels, 37 × 23, but in 44 rows, so there are 44 filter bytes instead of 23.
    for (const auto& [columns, rows] : std::initializer_list<std::pair<int, int>>{
             {5, 3}, {5, 3}, {10, 3}, {9, 6}, {19, 6}, {18, 12}, {37, 11}}) {
        passes += GreyRows(columns, rows);
    }
    QTest::newRow("png interlaced") << Png(37, 23, true, passes, {}) << QSize(37, 23) << qsizetype{4096};
    // 875 bytes where 874 belong: the rows must match the size exactly, and one byte over is
    // already refused.
    QTest::newRow("png with one byte more than its rows")
        << Png(37, 23, false, GreyRows(37, 23), "x") << QSize() << qsizetype{0};
    // libpng inflated all of it when finishing the picture: seconds.
    QTest::newRow("png of one pixel and 64 MiB of data after it")
        << Png(1, 1, false, GreyRows(1, 1), QByteArray(64 << 20, '\0')) << QSize() << qsizetype{0};
    const QByteArray gif = Gif(5, 3).left(19);
    // The whole file is 45 bytes: 19 of head, 25 of frame (15 pixels make 31 codes, 12 bytes when
    // packed) and the end mark. It fits the 64 without being cut.
    QTest::newRow("gif") << gif + GifFrame(5, 3) + '\x3b' << QSize(5, 3) << qsizetype{64};
    // Qt's reader ran every code after the frame was full: seconds.
    QTest::newRow("gif of one pixel and a million codes")
        << Gif(1, 1).left(19) + GifFrame(1, 1, 500'000) + '\x3b' << QSize(1, 1) << qsizetype{64};
}

void TestPageGuard::pictureWorkWithinItsSize() {
    QFETCH(QByteArray, bytes);
    QFETCH(QSize, size);
    QFETCH(qsizetype, largest);
    const std::optional<TPicture> picture = ReadPicture(bytes);
    QCOMPARE(picture.has_value(), size.isValid());
    if (!picture) {
        return;
    }
    // Measured before decoding, since the decoder's work follows from what it is handed. The size
    // found is printed if it is too large.
    QVERIFY2(picture->Bytes.size() <= largest, QByteArray::number(picture->Bytes.size()).constData());
    const QImage image = DecodePicture(*picture);
    QCOMPARE(image.size(), size);
}

// Rows mostly come in pairs, at a bound and one past it, built from the engine's constants so that
// they follow a changed bound. To keep a pair meaningful, no other bound may be reached first.
void TestPageGuard::page_data() {
    QTest::addColumn<QByteArray>("html");
    QTest::addColumn<TPageFault>("fault");

    const auto none = TPageFault::None;
    const auto deep = TPageFault::TooDeep;
    QTest::newRow("a plain page")
        << QByteArray("<html><head><link rel=stylesheet href=a.css></head><body><p>x</body>") << none;
    // Short words filled up with at most six letters to the exact number of bytes, so that the
    // word bound is not what refuses the page.
    const QByteArray words = QByteArray("a word ").repeated(kMaxPageBytes / 7);
    const QByteArray largest = words + QByteArray(kMaxPageBytes - words.size(), 'x');
    QTest::newRow("the largest page") << largest << none;
    QTest::newRow("one byte larger") << largest + 'x' << TPageFault::TooLarge;
    const auto large = TPageFault::TooLarge;
    const QByteArray word(kMaxWordCharacters, 'x');
    QTest::newRow("the longest word") << "<p>" + word + "</p>" << none;
    QTest::newRow("one character longer") << "<p>" + word + "x</p>" << large;
    // Tags inside a line give no place to break it, so the parts add up to 1000 + 1000 + 100 =
    // 2100 characters. The row works as long as the word bound is from 1000 to 2099.
    QTest::newRow("a word runs on across inline tags")
        << word.left(1000) + "<b>" + word.left(1000) + "</b><a href=x>" + word.left(100) + "</a>" << large;
    // Two such cells fill a row exactly, so the next page tests where words end without going over
    // the row's width.
    const QByteArray cellWord(kMaxRowCharacters / 2, 'x');
    QTest::newRow("a word ends with its cell or paragraph")
        << "<table><tr><td>" + cellWord + "</td><td>" + cellWord + "</td></tr></table><p>" + word + "<br>" +
               word
        << none;
    // Six bytes in the file but one character on the page: words are counted after entities are
    // read. A non-breaking space joins the word instead of ending it.
    QTest::newRow("a word of entities, each one character")
        << QByteArray("&nbsp;").repeated(kMaxWordCharacters) << none;
    QTest::newRow("a word of entities one longer")
        << QByteArray("&#160;").repeated(kMaxWordCharacters + 1) << large;
    const QByteArray half(kMaxRowCharacters / 2, 'x');
    const QByteArray quarter(kMaxRowCharacters / 4, 'x');
    // A cell counts with its longest word, not with all its text. Were the bound 400, the cells
    // would count 100 + 100 + 200 = 400: the lone "a" and "b" add nothing, and do not join across
    // the cell's edge.
    QTest::newRow("a row as wide as allowed")
        << "<table><tr><td>" + quarter + " a<td>b " + quarter + "<td>" + half + "</table>" << none;
    QTest::newRow("a row one character wider")
        << "<table><tr><td>" + quarter + " a<td>b " + quarter + "<td>" + half + "x</table>" << large;
    // Each cell's word is short, but a thousand of them, each one character over a thousandth of
    // the bound, are together wider than a row may be.
    QTest::newRow("cells left open are side by side too")
        << "<table>" + ("<td>" + QByteArray(kMaxRowCharacters / 1000 + 1, 'x')).repeated(1000) << large;
    // Each of the 30 rows is exactly at the bound, so carrying anything from one row to the next
    // would refuse the page.
    QTest::newRow("rows are not added up")
        << "<table>" + ("<tr><td>" + half + "<td>" + half).repeated(30) + "</table>" << none;
    // The inner row is half the bound and one more; added to the outer cell's half that is one too
    // many.
    QTest::newRow("a table in a cell is as wide as its widest row")
        << "<table><tr><td>" + half + "<td><table><tr><td>" + half + "<td>x</table></table>" << large;
    // The first table's half must be forgotten at its end, or the second table, a full row by
    // itself, would be refused.
    QTest::newRow("a table beside the row ends with it")
        << "<table><tr><td>" + half + "</table><table><tr><td>" + half + "<td>" + half + "</table>" << none;
    const QByteArray lines = QByteArray("\n").repeated(kMaxLines);
    QTest::newRow("as many lines as allowed, preformatted") << "<pre>" + lines + "</pre>" << none;
    QTest::newRow("one line more") << "<pre>" + lines + "\n</pre>" << large;
    // The four rows from here use the same length for a value quoted, one longer, one unquoted and
    // an attribute's name: the bound holds however the text is written.
    const QByteArray value(kMaxAttributeCharacters, 'v');
    QTest::newRow("the longest attribute value") << "<p title=\"" + value + "\">x</p>" << none;
    QTest::newRow("a title one character longer") << "<p title=\"" + value + "v\">x</p>" << large;
    QTest::newRow("a long value unquoted") << "<span style=" + value + "v>x</span>" << large;
    QTest::newRow("a long attribute name") << "<span " + value + "v=1>x</span>" << large;
    QTest::newRow("22 nested tables, as the probe's page") << Tables(22) << deep;
    QTest::newRow("tables as deep as allowed") << Tables(kMaxTableNesting) << none;
    QTest::newRow("one table deeper") << Tables(kMaxTableNesting + 1) << deep;
    // Depth goes down again at each closing tag, so 50 stacks one after another are no deeper than
    // one.
    QTest::newRow("tables side by side") << Tables(kMaxTableNesting).repeated(50) << none;
    // A new cell ends the div and paragraph still open in the last one. If it did not, 500 rounds
    // would nest 1500 elements.
    QTest::newRow("a cell climbs back to its row")
        << "<table>" + QByteArray("<td><div><p>x").repeated(500) << none;
    // &#97; is the letter a. The reader decodes entities in a tag's name and, in the next row,
    // drops quotes around it, so the check must see a table in both.
    QTest::newRow("table named with an entity")
        << QByteArray("<t&#97;ble><tr><td>").repeated(kMaxTableNesting + 1) << deep;
    QTest::newRow("table named in quotes")
        << QByteArray("<\"table\"><tr><td>").repeated(kMaxTableNesting + 1) << deep;
    QTest::newRow("upper case") << QByteArray("<TABLE><TR><TD>").repeated(kMaxTableNesting + 1) << deep;
    // 900 cells in 300 rows, below the 1000 that tst_PageBounds.cpp takes, so that nothing but the
    // depth is tried.
    QTest::newRow("cells and rows left open")
        << "<table>" + QByteArray("<tr><td>a<td>b<th>c").repeated(300) << none;
    // This is 1000 items, the very number tst_PageBounds.cpp finds to be the last taken: more
    // rounds would fail for their number and not for their depth.
    QTest::newRow("items left open") << "<ul>" + QByteArray("<li>a<li><b>b</b>").repeated(500) << none;
    QTest::newRow("paragraphs left open") << QByteArray("<p>a<p><i>b<p>c").repeated(500) << none;
    // The reader puts an item after a paragraph inside it.
    QTest::newRow("items after paragraphs nest")
        << "<ul>" + QByteArray("<li><p>a").repeated(kMaxNesting) << deep;
    QTest::newRow("closed at once") << QByteArray("<div/><span />").repeated(500) << none;
    QTest::newRow("divs as deep as allowed") << QByteArray("<div>").repeated(kMaxNesting) << none;
    QTest::newRow("one div deeper") << QByteArray("<div>").repeated(kMaxNesting + 1) << deep;
    QTest::newRow("divs closed") << QByteArray("<div>a</div>").repeated(2000) << none;
    QTest::newRow("spans deep") << QByteArray("<span>").repeated(kMaxNesting + 1) << deep;
    QTest::newRow("unknown elements deep") << QByteArray("<x-y>").repeated(kMaxNesting + 1) << deep;
    // What a careless scan would take for closing tags: the reader does not.
    QTest::newRow("closing tag in a quoted attribute")
        << QByteArray("<div title=\"a>b</div>\">").repeated(kMaxNesting + 1) << deep;
    QTest::newRow("closing tag in a single-quoted attribute")
        << QByteArray("<div title='</div>'>").repeated(kMaxNesting + 1) << deep;
    QTest::newRow("closing tag in a comment")
        << QByteArray("<div><!-- </div> -->").repeated(kMaxNesting + 1) << deep;
    QTest::newRow("closing tag in a declaration")
        << QByteArray("<div><!x </div>>").repeated(kMaxNesting + 1) << deep;
    // A closing tag with no open element of its name is ignored. If it closed the innermost
    // element instead, the depth would never grow and the page would pass.
    QTest::newRow("closing what is not open")
        << QByteArray("<div></span></p>").repeated(kMaxNesting + 1) << deep;
    // A paragraph closes the inline elements of the one before: the reader
    // then ignores their closing tags, which must not close anything here.
    QTest::newRow("closing an element a paragraph closed")
        << QByteArray("<p><b><p><div><div></b>").repeated(kMaxNesting) << deep;
    // The comment runs to the end of the page, so the second div is text inside it.
    QTest::newRow("comment never closed") << QByteArray("<div><!-- <div>") << none;

    // A cell stands for every cell it spans: the table is laid out as their grid.
    QTest::newRow("cells spanning a few columns and rows")
        << QByteArray("<table><tr><td colspan=3>a<td rowspan=2 colspan=\"2\">b<tr><td>c</table>") << none;
    // Thirty short tags ask for a grid of 600,000 cells.
    QTest::newRow("30 cells spanning 20,000 columns, as the probe's table")
        << "<table><tr>" + QByteArray("<td colspan=20000>x").repeated(30) + "</table>" << large;
    QTest::newRow("a cell spanning 20,000 rows")
        << QByteArray("<table><tr><td rowspan=\"20000\">x</table>") << large;
    // 1500 cells in all, with nothing in them: empty cells are laid out too and count like the
    // others.
    QTest::newRow("empty cells spanning the row bound")
        << "<table><tr>" + QByteArray("<td colspan=500>").repeated(3) + "</table>" << large;
    // The style text runs to its closing tag: past comments and other tags.
    const QByteArray rules = QByteArray("p { color: red; } ").repeated(kMaxStyleSheetBytes / 18 + 1);
    // The rules are 18 bytes each and repeated until just past the bound. If the comment ended the
    // style text, the rest would be counted as page text and the page taken.
    QTest::newRow("style past a comment inside it")
        << "<style><!-- a comment -->" + rules + "</style><p>x" << large;
    QTest::newRow("style past a tag inside it") << "<style>p {}<b>" + rules + "</style><p>x" << large;
    // Inside a comment the closing tag does not count, so the style goes on to the second one and
    // is too long.
    QTest::newRow("style closed inside a comment goes on")
        << "<style><!-- </style> -->" + rules + "</style><p>x" << large;
    // The comment's 18 bytes and the rules make 22 fewer than the bound. The same rules again
    // after the closing tag are ordinary text and must not be added to them.
    QTest::newRow("style within its bound, then the page")
        << "<style><!-- a comment -->" + rules.left(kMaxStyleSheetBytes - 40) + "</style>" + rules << none;
    // Every climbing rule walks every element's ancestors.
    QByteArray climbing;
    QByteArray plain;
    // Both sheets get the same number of rules and, rule for rule, the same length (" *{}" against
    // " {}" and a newline), so the pages below differ just in whether a rule looks at ancestors.
    for (int n = 0; climbing.size() < kMaxStyleSheetBytes - 16; ++n) {
        climbing += ".n" + QByteArray::number(n) + " *{}";
        plain += ".n" + QByteArray::number(n) + " {}\n";
    }
    // Near both bounds but within them: two levels short of the deepest, and with the style
    // element three elements short of the most. The spans are closed, so each lies at the same
    // great depth.
    const QByteArray deepBlocks = QByteArray("<div class=n1>").repeated(kMaxNesting - 2) +
                                  QByteArray("<span>x </span>").repeated(kMaxElements - kMaxNesting - 2);
    // Neither the depth nor the rules are refused alone, as the next two rows show: plain rules
    // over the same blocks pass, and so do these rules over a flat page. It is the two together.
    QTest::newRow("climbing rules over deep blocks")
        << "<style>" + climbing + "</style>" + deepBlocks << deep;
    QTest::newRow("as many plain rules over deep blocks")
        << "<style>" + plain + "</style>" + deepBlocks << none;
    QTest::newRow("climbing rules over a flat page")
        << "<style>" + climbing + "</style>" + QByteArray("<p>x</p>").repeated(100) << none;
    // Each carriage return alone a line, as a newline.
    QTest::newRow("carriage returns alone past the line bound")
        << "<pre style=\"white-space: pre-wrap\">" + QByteArray("\r").repeated(kMaxLines + 1) << large;
    // Each pair is one line. Counted as two, this page would have twice the lines allowed.
    QTest::newRow("lines ended by CR LF, as many as allowed")
        << "<pre>" + QByteArray("\r\n").repeated(kMaxLines) << none;
}

void TestPageGuard::page() {
    QFETCH(QByteArray, html);
    QFETCH(TPageFault, fault);
    // Bytes first, then the text decoded from them, and the text only if the bytes passed. A row
    // says which fault is found, not which of the two checks finds it.
    TPageFault found = CheckPage(html);
    if (found == TPageFault::None) {
        found = CheckPageText(QString::fromUtf8(html));
    }
    QCOMPARE(found, fault);
    if (fault != TPageFault::None) {
        // A refusal has to give the player something to read: the notice for each fault must hold
        // this word of its Russian text.
        QVERIFY(NoticePage(fault).contains(QStringLiteral("справки")));
    }
}

// Every page and picture of the game's own help is shown.
void TestPageGuard::ownHelpWithinTheBounds() {
    const QDir stage(QStringLiteral(TARVEL_HELP_STAGE));
    const QStringList pages = stage.entryList({QStringLiteral("*.html")});
    // An empty or misplaced folder would pass the loop without checking anything; the least number
    // of pages, and of pictures below, prevents that.
    QVERIFY(pages.size() >= 5);
    for (const QString& name : pages) {
        QFile file(stage.filePath(name));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        QCOMPARE(CheckPage(bytes), TPageFault::None);
        // The game's pages are in windows-1251, unlike the UTF-8 rows above. The decoder is made
        // anew for each page, so nothing is carried over from the last.
        QStringDecoder cp1251("windows-1251");
        QVERIFY2(CheckPageText(QString(cp1251(bytes))) == TPageFault::None, qPrintable(name));
    }
    QDir images(stage.filePath(QStringLiteral("images")));
    const QStringList drawn = images.entryList({QStringLiteral("*.png")});
    QVERIFY(drawn.size() >= 4);
    for (const QString& name : drawn) {
        QFile file(images.filePath(name));
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The bounds must not only refuse bad files: a picture added to the help that goes past
        // one fails here, by name, before a player misses it.
        const std::optional<TPicture> picture = ReadPicture(file.readAll());
        QVERIFY2(picture.has_value(), qPrintable(name));
        QVERIFY(!DecodePicture(*picture).isNull());
    }
}

// Inside means a page of the help file, opened in the viewer; desktop means a URL handed to the
// system's own programs, so what may follow that word is kept narrow.
void TestPageGuard::links_data() {
    QTest::addColumn<QString>("link");
    QTest::addColumn<QString>("target");  // "inside URL", "desktop URL", or empty: ignored
    QTest::newRow("page") << "board.html"
                          << "inside chm:/rules/board.html";
    // Unlike InsidePath(), a link's target keeps its fragment, which tells where on the page to
    // go.
    QTest::newRow("page with a fragment") << "../board.html#ring"
                                          << "inside chm:/board.html#ring";
    QTest::newRow("fragment") << "#ace"
                              << "inside chm:/rules/moves.html#ace";
    QTest::newRow("Windows viewer link") << "ms-its:help.chm::/board.html#ring"
                                         << "inside chm:/board.html#ring";
    QTest::newRow("climbing out stays inside") << "../../../etc/passwd"
                                               << "inside chm:/etc/passwd";
    QTest::newRow("http") << "http://example.org/a?b=c"
                          << "desktop http://example.org/a?b=c";
    QTest::newRow("https") << "HTTPS://example.org/"
                           << "desktop https://example.org/";
    // A web link must name a host. Neither this nor the next one does, and a desktop program might
    // read what is left as a local path.
    QTest::newRow("http without a host") << "http:///etc/passwd"
                                         << "";
    QTest::newRow("http without slashes") << "http:/etc/passwd"
                                          << "";
    QTest::newRow("local file") << "file:///etc/passwd"
                                << "";
    QTest::newRow("network share") << "smb://server/share"
                                   << "";
    QTest::newRow("script") << "javascript:alert(1)"
                            << "";
    // As with pictures, an absolute path is looked up inside the help file, so the link starts no
    // program.
    QTest::newRow("program") << "/usr/bin/xterm"
                             << "inside chm:/usr/bin/xterm";
    QTest::newRow("mail") << "mailto:author@example.org"
                          << "desktop mailto:author@example.org";
    QTest::newRow("mail with subject and body")
        << "mailto:author@example.org?subject=Tarvel%201.0&body=Hello"
        << "desktop mailto:author@example.org?subject=Tarvel%201.0&body=Hello";
    // Everything but subject and body is dropped, in any spelling and wherever it stands, while
    // the address and the two fields kept go through.
    QTest::newRow("mail with an attachment, copies and headers")
        << "mailto:a@example.org?attach=/etc/passwd&subject=S&cc=b@example.org&bcc=c@example.org"
           "&body=B&Attachment=/etc/shadow&in-reply-to=x"
        << "desktop mailto:a@example.org?subject=S&body=B";
    // %26 and %3D are an encoded & and =, part of the subject's text. They must stay encoded in
    // the URL handed on: written out plainly they would begin a field named attach.
    QTest::newRow("mail with an attachment hidden in the subject")
        << "mailto:a@example.org?subject=S%26attach%3D%2Fetc%2Fpasswd"
        << "desktop mailto:a@example.org?subject=S%26attach%3D%2Fetc%2Fpasswd";
    QTest::newRow("mail subject given twice") << "mailto:a@example.org?subject=A&subject=B"
                                              << "desktop mailto:a@example.org?subject=A";
    // %3F is an encoded question mark. A mail program that decodes it would find a query inside
    // the address, so the link is ignored altogether.
    QTest::newRow("mail with a query in the address") << "mailto:a%3Fattach=/etc/passwd@example.org"
                                                      << "";
    QTest::newRow("mail to a path") << "mailto:/etc/passwd"
                                    << "";
    QTest::newRow("mail to two") << "mailto:a@example.org,b@example.org"
                                 << "desktop mailto:a@example.org,b@example.org";
    // No address is allowed: the mail program opens with the subject and the player fills in the
    // rest.
    QTest::newRow("mail to no one") << "mailto:?subject=S"
                                    << "desktop mailto:?subject=S";
}

// The target is written out as a word and a URL to compare it with the row. A link of any other
// kind leaves the string empty, which is how the rows spell an ignored one.
void TestPageGuard::links() {
    QFETCH(QString, link);
    QFETCH(QString, target);
    const TLinkTarget found = LinkTarget(QUrl("chm:/rules/moves.html"), QUrl(link));
    QString written;
    if (found.Kind == TLinkTarget::TKind::Inside) {
        written = QStringLiteral("inside ") + found.Url.toString();
    } else if (found.Kind == TLinkTarget::TKind::Desktop) {
        // Fully encoded, so that %20 and %26 are compared as they will be handed over and not in a
        // readable, decoded form.
        written = QStringLiteral("desktop ") + found.Url.toString(QUrl::FullyEncoded);
        if (found.Url.scheme() == QLatin1String("mailto")) {
            // Read back as a mail program would: subject and body at most.
            for (const auto& [key, value] : QUrlQuery(found.Url).queryItems()) {
                QVERIFY2(key == QLatin1String("subject") || key == QLatin1String("body"), qPrintable(key));
            }
        }
    }
    QCOMPARE(written, target);
}

QTEST_MAIN(TestPageGuard)
#include "tst_PageGuard.moc"
