// SPDX-License-Identifier: MIT
#pragma once

// Pictures made in a test, as the bytes a help file would carry.

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageWriter>

namespace tarvel::help {

inline QImage Picture(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    return image;
}

inline QByteArray Encoded(const QImage& image, const char* format, bool progressive = false) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    writer.setProgressiveScanWrite(progressive);
    return writer.write(image) ? bytes : QByteArray();
}

// A JPEG with `scans` scans: its last one repeated. Decoders take a scan
// that refines what is refined already as a warning, not a fault.
inline QByteArray WithScans(const QByteArray& jpeg, int scans) {
    const qsizetype last = jpeg.lastIndexOf("\xff\xda");
    const QByteArray scan = jpeg.mid(last, jpeg.size() - 2 - last);
    QByteArray bytes = jpeg.left(jpeg.size() - 2);
    for (int count = static_cast<int>(jpeg.count("\xff\xda")); count < scans; ++count) {
        bytes += scan;
    }
    return bytes + "\xff\xd9";
}

}  // namespace tarvel::help
