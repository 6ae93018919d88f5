// SPDX-License-Identifier: MIT
#include "helpengine/Pictures.h"

#include <QBuffer>
#include <QImageReader>
#include <QtEndian>

#include <zlib.h>

#include <array>

namespace tarvel::help {

namespace {

std::uint32_t Big32(const QByteArray& bytes, qsizetype at) {
    return qFromBigEndian<std::uint32_t>(bytes.constData() + at);
}
std::uint16_t Big16(const QByteArray& bytes, qsizetype at) {
    return qFromBigEndian<std::uint16_t>(bytes.constData() + at);
}
std::uint16_t Little16(const QByteArray& bytes, qsizetype at) {
    return qFromLittleEndian<std::uint16_t>(bytes.constData() + at);
}
std::int32_t Little32(const QByteArray& bytes, qsizetype at) {
    return qFromLittleEndian<std::int32_t>(bytes.constData() + at);
}
unsigned Byte(const QByteArray& bytes, qsizetype at) {
    return static_cast<unsigned char>(bytes[at]);
}

bool WithinBounds(std::int64_t width, std::int64_t height) {
    return width > 0 && height > 0 && width <= kMaxPictureSide && height <= kMaxPictureSide;
}

// ---- PNG: the signature, IHDR first, chunks to IEND ---------------------

// The bytes a PNG's rows take once inflated: a filter byte and the packed
// pixels of each row, of each of the seven passes when interlaced.
std::int64_t RowBytes(std::int64_t width, std::int64_t height, unsigned depth, unsigned colour,
                      bool interlaced) {
    const std::int64_t channels = colour == 2 ? 3 : colour == 4 ? 2 : colour == 6 ? 4 : 1;
    const auto pass = [&](std::int64_t w, std::int64_t h) -> std::int64_t {
        return w == 0 || h == 0 ? 0 : h * (1 + (w * channels * depth + 7) / 8);
    };
    if (!interlaced) {
        return pass(width, height);
    }
    // Each pass: its first column and row, and its steps across and down.
    constexpr std::array<std::array<int, 4>, 7> kPasses{
        {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4}, {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}}};
    std::int64_t total = 0;
    for (const auto& [x, y, dx, dy] : kPasses) {
        total += pass((width - x + dx - 1) / dx, (height - y + dy - 1) / dy);
    }
    return total;
}

// Inflates a PNG's data as it comes and throws it away, to see that it
// holds no more than its rows: libpng inflates whatever follows them when
// it finishes the picture, which a small picture can make take seconds.
// Never inflates more than the rows and one byte.
class TRowsInflater {
public:
    explicit TRowsInflater(std::int64_t rows) : Left(rows) { Ok = inflateInit(&Stream) == Z_OK; }
    ~TRowsInflater() { inflateEnd(&Stream); }
    TRowsInflater(const TRowsInflater&) = delete;
    TRowsInflater& operator=(const TRowsInflater&) = delete;

    // False once the data inflates past its rows, or is not zlib's.
    bool Feed(const char* data, std::uint32_t length) {
        if (!Ok) {
            return false;
        }
        Stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data));
        Stream.avail_in = length;
        while (Stream.avail_in > 0 && !Ended) {
            std::array<Bytef, 16384> out{};
            Stream.next_out = out.data();
            Stream.avail_out = static_cast<uInt>(std::min<std::int64_t>(out.size(), Left + 1));
            const uInt room = Stream.avail_out;
            const int result = inflate(&Stream, Z_NO_FLUSH);
            Left -= room - Stream.avail_out;
            if (Left < 0 || (result != Z_OK && result != Z_STREAM_END && result != Z_BUF_ERROR)) {
                return Ok = false;
            }
            Ended = result == Z_STREAM_END;
            if (result == Z_BUF_ERROR && Stream.avail_out == room) {
                break;  // wants more input than this chunk holds
            }
        }
        return true;
    }

private:
    z_stream Stream{};
    std::int64_t Left;
    bool Ok = false;
    bool Ended = false;
};

std::optional<TPicture> Png(const QByteArray& bytes) {
    if (bytes.size() < 8 + 25 || !bytes.startsWith("\x89PNG\r\n\x1a\n") || Big32(bytes, 8) != 13 ||
        bytes.mid(12, 4) != "IHDR") {
        return std::nullopt;
    }
    const std::int64_t width = Big32(bytes, 16);
    const std::int64_t height = Big32(bytes, 20);
    const unsigned depth = Byte(bytes, 24);
    const unsigned colour = Byte(bytes, 25);
    const bool depthKnown = depth == 1 || depth == 2 || depth == 4 || depth == 8 || depth == 16;
    const bool colourKnown = colour == 0 || colour == 2 || colour == 3 || colour == 4 || colour == 6;
    if (!WithinBounds(width, height) || !depthKnown || !colourKnown) {
        return std::nullopt;
    }
    const int interlace = static_cast<int>(Byte(bytes, 28));
    if (interlace > 1) {
        return std::nullopt;
    }
    TPicture picture{
        {TPictureKind::Png, static_cast<int>(width), static_cast<int>(height), depth == 16 ? 8 : 4},
        bytes.left(8)};
    TRowsInflater rows(RowBytes(width, height, depth, colour, interlace == 1));
    bool data = false;
    for (qsizetype at = 8; at + 12 <= bytes.size();) {
        const std::uint32_t length = Big32(bytes, at);
        if (length > static_cast<std::uint32_t>(bytes.size() - at - 12)) {
            return std::nullopt;
        }
        const QByteArray name = bytes.mid(at + 4, 4);
        const qsizetype end = at + 12 + static_cast<qsizetype>(length);
        // Text, compressed or not, profiles, animation and every other
        // ancillary chunk (lower-case first letter) stay out; a critical
        // chunk the decoder would not know is a picture it cannot show.
        const bool ancillary = (Byte(bytes, at + 4) & 0x20) != 0;
        if ((at == 8) != (name == "IHDR")) {
            return std::nullopt;
        }
        if (name == "IHDR" || name == "PLTE" || name == "IDAT" || name == "IEND" || name == "tRNS") {
            picture.Bytes += bytes.mid(at, end - at);
            if (name == "IDAT") {
                data = true;
                if (!rows.Feed(bytes.constData() + at + 8, length)) {
                    return std::nullopt;
                }
            }
            if (name == "IEND") {
                return data ? std::optional<TPicture>(std::move(picture)) : std::nullopt;
            }
        } else if (!ancillary) {
            return std::nullopt;
        }
        at = end;
    }
    return std::nullopt;  // no IEND
}

// ---- GIF: the screen, its colours, the first frame ----------------------

// Data sub-blocks from `at` to their terminator; the offset past it, or -1.
qsizetype PastSubBlocks(const QByteArray& bytes, qsizetype at) {
    while (at < bytes.size()) {
        const unsigned length = Byte(bytes, at);
        at += 1 + length;
        if (length == 0) {
            return at;
        }
    }
    return -1;
}

// A frame's image data, cut after the code that fills its last pixel, in
// sub-blocks again: Qt's reader runs every code of the stream, even once the
// frame is full, and one long code repeated gives it millions of pixels to
// throw away. Empty when the stream is not LZW as a GIF holds it.
QByteArray FrameData(const QByteArray& bytes, qsizetype at, std::int64_t pixels) {
    const unsigned minimum = Byte(bytes, at);
    if (minimum < 2 || minimum > 8) {
        return {};
    }
    QByteArray stream;
    for (qsizetype block = at + 1; block < bytes.size() && Byte(bytes, block) != 0;
         block += 1 + Byte(bytes, block)) {
        stream += bytes.mid(block + 1, Byte(bytes, block));
    }
    // Each code's length in pixels, as the decoder's table grows.
    const unsigned clear = 1u << minimum;
    std::array<std::uint16_t, 4096> lengths{};
    unsigned next = clear + 2;
    unsigned size = minimum + 1;
    int previous = -1;
    std::int64_t drawn = 0;
    std::uint32_t bits = 0;
    unsigned count = 0;
    qsizetype used = 0;
    while (drawn < pixels && used < stream.size()) {
        while (count < size && used < stream.size()) {
            bits |= static_cast<std::uint32_t>(static_cast<unsigned char>(stream[used++])) << count;
            count += 8;
        }
        if (count < size) {
            break;
        }
        const unsigned code = bits & ((1u << size) - 1);
        bits >>= size;
        count -= size;
        if (code == clear) {
            next = clear + 2;
            size = minimum + 1;
            previous = -1;
            continue;
        }
        if (code == clear + 1) {
            break;
        }
        unsigned length = 0;
        if (code < clear) {
            length = 1;
        } else if (code < next && previous >= 0) {
            length = lengths[code];
        } else if (code == next && previous >= 0) {
            length = (previous < static_cast<int>(clear) ? 1 : lengths[previous]) + 1u;
        } else {
            break;  // a code the table does not hold: the decoder stops here too
        }
        if (previous >= 0 && next < lengths.size()) {
            lengths[next] = static_cast<std::uint16_t>(
                std::min(4096u, (previous < static_cast<int>(clear) ? 1u : lengths[previous]) + 1u));
            ++next;
            if (next == (1u << size) && size < 12) {
                ++size;
            }
        }
        previous = static_cast<int>(code);
        drawn += length;
    }
    QByteArray data(1, static_cast<char>(minimum));
    for (qsizetype block = 0; block < used; block += 255) {
        const QByteArray part = stream.mid(block, std::min<qsizetype>(255, used - block));
        data += static_cast<char>(part.size()) + part;
    }
    return data + '\0';
}

std::optional<TPicture> Gif(const QByteArray& bytes) {
    if (bytes.size() < 13 || (!bytes.startsWith("GIF87a") && !bytes.startsWith("GIF89a"))) {
        return std::nullopt;
    }
    // The logical screen, which every frame is drawn into.
    const int width = Little16(bytes, 6);
    const int height = Little16(bytes, 8);
    if (!WithinBounds(width, height)) {
        return std::nullopt;
    }
    const unsigned screenFlags = Byte(bytes, 10);
    qsizetype at = 13 + ((screenFlags & 0x80) != 0 ? 3 * (2 << (screenFlags & 7)) : 0);
    if (at > bytes.size()) {
        return std::nullopt;
    }
    TPicture picture{{TPictureKind::Gif, width, height}, bytes.left(at)};
    QByteArray control;  // the last graphic control extension before the frame
    while (at < bytes.size()) {
        const unsigned introducer = Byte(bytes, at);
        if (introducer == 0x21 && at + 1 < bytes.size()) {
            // Comments, application data (loops, profiles) and plain text
            // stay out; only how the frame is drawn is kept.
            const qsizetype end = PastSubBlocks(bytes, at + 2);
            if (end < 0) {
                return std::nullopt;
            }
            if (Byte(bytes, at + 1) == 0xf9) {
                control = bytes.mid(at, end - at);
            }
            at = end;
        } else if (introducer == 0x2c && at + 10 < bytes.size()) {
            const unsigned frameFlags = Byte(bytes, at + 9);
            qsizetype data = at + 10 + ((frameFlags & 0x80) != 0 ? 3 * (2 << (frameFlags & 7)) : 0);
            if (data >= bytes.size()) {
                return std::nullopt;
            }
            const qsizetype end = PastSubBlocks(bytes, data + 1);  // after the code size
            const int frameWidth = Little16(bytes, at + 5);
            const int frameHeight = Little16(bytes, at + 7);
            if (end < 0 || !WithinBounds(frameWidth, frameHeight)) {
                return std::nullopt;
            }
            const QByteArray frame = FrameData(bytes, data, std::int64_t{frameWidth} * frameHeight);
            if (frame.isEmpty()) {
                return std::nullopt;
            }
            picture.Bytes += control + bytes.mid(at, data - at) + frame + '\x3b';
            return picture;
        } else {
            return std::nullopt;  // the trailer before any frame, or anything else
        }
    }
    return std::nullopt;
}

// ---- JPEG: segments and scans to the end of the picture -----------------

bool IsFrame(unsigned marker) {
    return marker >= 0xc0 && marker <= 0xcf && marker != 0xc4 && marker != 0xc8 && marker != 0xcc;
}

std::optional<TPicture> Jpeg(const QByteArray& bytes) {
    if (bytes.size() < 4 || !bytes.startsWith("\xff\xd8\xff")) {
        return std::nullopt;
    }
    TPicture picture{{TPictureKind::Jpeg, 0, 0}, bytes.left(2)};
    bool progressive = false;
    int components = 0;
    int scans = 0;
    qsizetype at = 2;
    while (true) {
        if (at >= bytes.size()) {
            break;  // cut short after a scan: the decoder ends it as it would
        }
        if (Byte(bytes, at) != 0xff || at + 1 >= bytes.size()) {
            return std::nullopt;
        }
        const unsigned marker = Byte(bytes, at + 1);
        if (marker == 0xff) {  // fill byte
            ++at;
            continue;
        }
        if (marker == 0xd9) {
            break;
        }
        if (marker == 0x01 || (marker >= 0xd0 && marker <= 0xd7)) {  // no length, nothing to keep
            at += 2;
            continue;
        }
        if (at + 4 > bytes.size()) {
            return std::nullopt;
        }
        const qsizetype length = Big16(bytes, at + 2);
        const qsizetype end = at + 2 + length;
        if (length < 2 || end > bytes.size()) {
            return std::nullopt;
        }
        if (IsFrame(marker)) {
            // One frame, of a kind the decoder knows: baseline, extended or
            // progressive, Huffman or arithmetic coded.
            const bool known =
                marker == 0xc0 || marker == 0xc1 || marker == 0xc2 || marker == 0xc9 || marker == 0xca;
            if (!known || picture.Header.Width != 0 || length < 8) {
                return std::nullopt;
            }
            const int height = Big16(bytes, at + 5);
            const int width = Big16(bytes, at + 7);
            components = static_cast<int>(Byte(bytes, at + 9));
            if (!WithinBounds(width, height) || components < 1 || components > 4) {
                return std::nullopt;
            }
            picture.Header.Width = width;
            picture.Header.Height = height;
            progressive = marker == 0xc2 || marker == 0xca;
            picture.Bytes += bytes.mid(at, end - at);
        } else if (marker == 0xda) {
            if (picture.Header.Width == 0 || ++scans > kMaxJpegScans) {
                return std::nullopt;
            }
            // The scan's header, then its coded data up to the next marker
            // that is not a restart or a stuffed byte.
            qsizetype data = end;
            while (data + 1 < bytes.size()) {
                if (Byte(bytes, data) == 0xff) {
                    const unsigned next = Byte(bytes, data + 1);
                    if (next != 0 && (next < 0xd0 || next > 0xd7)) {
                        break;
                    }
                    data += 2;
                } else {
                    ++data;
                }
            }
            if (data + 1 >= bytes.size()) {
                data = bytes.size();
            }
            picture.Bytes += bytes.mid(at, data - at);
            at = data;
            continue;
        } else if (marker == 0xdb || marker == 0xc4 || marker == 0xcc || marker == 0xdd ||
                   (marker == 0xee && length >= 14 && bytes.mid(at + 4, 5) == "Adobe")) {
            // Tables, the restart interval, and how the colours are transformed.
            picture.Bytes += bytes.mid(at, end - at);
        } else if (marker == 0xd8 || marker == 0xdc || marker == 0xde || marker == 0xdf) {
            return std::nullopt;  // a second start, a height given late, hierarchical
        }
        // Comments, EXIF, profiles, thumbnails and the rest of APPn stay out.
        at = end;
    }
    if (scans == 0) {
        return std::nullopt;
    }
    // Several scans: the decoder keeps every coefficient, two bytes each,
    // as many as the picture has pixels for each component, until the last.
    picture.Header.BytesPerPixel = 4 + (progressive || scans > 1 ? 2 * components : 0);
    picture.Bytes += "\xff\xd9";
    return picture;
}

// ---- BMP: the headers Qt's reader knows, the pixels inside the file -----

std::optional<TPicture> Bmp(const QByteArray& bytes) {
    if (bytes.size() < 26 || !bytes.startsWith("BM")) {
        return std::nullopt;
    }
    const std::int64_t pixels = Little32(bytes, 10);
    const std::int32_t infoSize = Little32(bytes, 14);
    std::int64_t width = 0;
    std::int64_t height = 0;
    unsigned bits = 0;
    std::int32_t compression = 0;
    if (infoSize == 12) {  // the old core header: 16-bit sides
        width = Little16(bytes, 18);
        height = Little16(bytes, 20);
        if (Little16(bytes, 22) != 1) {
            return std::nullopt;
        }
        bits = Little16(bytes, 24);
    } else if (infoSize == 40 || infoSize == 52 || infoSize == 56 || infoSize == 64 || infoSize == 108 ||
               infoSize == 124) {
        if (bytes.size() < 14 + infoSize) {
            return std::nullopt;
        }
        width = Little32(bytes, 18);
        height = Little32(bytes, 22);
        compression = Little32(bytes, 30);
        const std::int64_t colours = static_cast<std::uint32_t>(Little32(bytes, 46));
        if (Little16(bytes, 26) != 1 || colours > 256) {
            return std::nullopt;
        }
        bits = Little16(bytes, 28);
    } else {
        return std::nullopt;
    }
    // A negative height is a picture stored top row first; never compressed.
    if (height < 0 && compression != 0 && compression != 3) {
        return std::nullopt;
    }
    height = height < 0 ? -height : height;
    const bool uncompressed =
        compression == 0 && (bits == 1 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32);
    const bool runs = (compression == 1 && bits == 8) || (compression == 2 && bits == 4);
    const bool masks = compression == 3 && (bits == 16 || bits == 32);
    if (!WithinBounds(width, height) || !(uncompressed || runs || masks) || pixels < 14 + infoSize ||
        pixels > bytes.size()) {
        return std::nullopt;
    }
    return TPicture{{TPictureKind::Bmp, static_cast<int>(width), static_cast<int>(height)}, bytes};
}

}  // namespace

const char* TPictureHeader::Format() const {
    switch (Kind) {
        case TPictureKind::Png:
            return "png";
        case TPictureKind::Gif:
            return "gif";
        case TPictureKind::Jpeg:
            return "jpeg";
        case TPictureKind::Bmp:
            return "bmp";
    }
    return "";
}

std::optional<TPicture> ReadPicture(const QByteArray& bytes) {
    if (bytes.size() > kMaxPictureFileBytes) {
        return std::nullopt;
    }
    for (auto read : {Png, Gif, Jpeg, Bmp}) {
        if (std::optional<TPicture> picture = read(bytes)) {
            return picture;
        }
    }
    return std::nullopt;
}

std::optional<TPictureHeader> ReadPictureHeader(const QByteArray& bytes) {
    if (std::optional<TPicture> picture = ReadPicture(bytes)) {
        return picture->Header;
    }
    return std::nullopt;
}

QImage DecodePicture(const TPicture& picture) {
    QBuffer buffer;
    buffer.setData(picture.Bytes);
    if (!buffer.open(QIODevice::ReadOnly)) {
        return {};
    }
    QImageReader reader(&buffer, picture.Header.Format());
    reader.setDecideFormatFromContent(false);
    reader.setAutoTransform(false);
    QImage image;
    if (!reader.read(&image) || image.size() != QSize(picture.Header.Width, picture.Header.Height)) {
        return {};
    }
    return image;
}

}  // namespace tarvel::help
