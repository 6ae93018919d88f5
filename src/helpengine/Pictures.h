// SPDX-License-Identifier: MIT
#pragma once

// Which objects of a help file a page shows as pictures, and how. A help
// file is untrusted, and pictures are decoded on the game's thread: the
// size, the decoder's memory and its work are read from the picture's own
// structure here, and everything its decoder need not see (text, profiles,
// thumbnails, later frames) is taken out, before Qt is asked for anything.

#include <QByteArray>
#include <QImage>

#include <cstdint>
#include <optional>

namespace tarvel::help {

// Pictures of one page: how many, and what their decoders hold in all.
inline constexpr int kMaxPicturesPerPage = 200;
inline constexpr std::int64_t kMaxPictureBytesPerPage = 32 * 1024 * 1024;
// One picture's side, and its encoded bytes.
inline constexpr int kMaxPictureSide = 8192;
inline constexpr qsizetype kMaxPictureFileBytes = 4 * 1024 * 1024;
// A JPEG's scans: a progressive one may have any number, each a pass over
// every block of the picture.
inline constexpr int kMaxJpegScans = 64;

enum class TPictureKind { Png, Gif, Jpeg, Bmp };

struct TPictureHeader {
    TPictureKind Kind;
    int Width;
    int Height;
    // What its decoder holds a pixel: four bytes, eight for 16-bit
    // channels, and a JPEG of several scans two more a colour component
    // for the coefficients it keeps until the last one.
    int BytesPerPixel = 4;
    std::int64_t DecodedBytes() const { return std::int64_t{Width} * Height * BytesPerPixel; }
    // The name Qt's image reader knows the format by.
    const char* Format() const;
};

// A picture as its decoder is to see it.
struct TPicture {
    TPictureHeader Header;
    // Only what decoding its first frame needs: PNG's critical chunks and
    // transparency; JPEG's tables, frame and scans; GIF's first frame; BMP whole.
    QByteArray Bytes;
};

// A PNG, GIF, JPEG or BMP picture whose structure holds together to its
// end; nothing for any other object, one cut short or inconsistent, of
// an unknown variant, or past a bound above.
std::optional<TPicture> ReadPicture(const QByteArray& bytes);

// Its kind and size, when ReadPicture would take it.
std::optional<TPictureHeader> ReadPictureHeader(const QByteArray& bytes);

// Decoded by its format's reader alone, and only at its header's size;
// a null image otherwise.
QImage DecodePicture(const TPicture& picture);

}  // namespace tarvel::help
