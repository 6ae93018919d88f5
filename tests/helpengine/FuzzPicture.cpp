// SPDX-License-Identifier: MIT
// libFuzzer target for a help page's pictures as the page view decodes them:
// each input is an object of the help file, read through the same guard
// (sizes and the decoder's memory from the picture's own structure, all but
// its first frame's drawing taken out, a JPEG's scans bounded) and decoded
// when it is within a page's bounds. The harness traps on a picture past the
// bounds, a guarded picture that reads back otherwise, or a decoded picture
// of another size or taking more than was counted; a decode past the time
// bound is a timeout, past the memory bound an out-of-memory finding.

#include "helpengine/Pictures.h"

#include <QGuiApplication>

#include <cstdint>

namespace {

using namespace tarvel::help;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Never destroyed, as the other fuzzers' applications: nothing of Qt's
    // runs after the last input.
    static auto* app = new QGuiApplication(*argc, *argv);
    Q_UNUSED(app);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const std::optional<TPicture> picture = ReadPicture(bytes);
    if (!picture) {
        return 0;
    }
    const TPictureHeader& header = picture->Header;
    if (header.Width <= 0 || header.Height <= 0 || header.Width > kMaxPictureSide ||
        header.Height > kMaxPictureSide || header.BytesPerPixel < 4 ||
        picture->Bytes.size() > bytes.size() + 2) {
        __builtin_trap();
    }
    // What the decoder is given is a picture of the same kind and size.
    const std::optional<TPicture> again = ReadPicture(picture->Bytes);
    if (!again || again->Header.Kind != header.Kind || again->Header.Width != header.Width ||
        again->Header.Height != header.Height) {
        __builtin_trap();
    }
    if (header.DecodedBytes() > kMaxPictureBytesPerPage) {
        return 0;  // the page view shows its notice instead
    }
    const QImage image = DecodePicture(*picture);
    if (!image.isNull() &&
        (image.size() != QSize(header.Width, header.Height) || image.sizeInBytes() > header.DecodedBytes())) {
        __builtin_trap();
    }
    return 0;
}
