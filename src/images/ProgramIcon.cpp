// SPDX-License-Identifier: MIT
#include "images/ProgramIcon.h"

#include <QImageReader>

#include <stdexcept>

namespace tarvel {

QPixmap ProgramPixmap() {
    // Read as PNG and nothing else: a reader left to guess the format asks
    // every image plugin installed (JPEG, GIF, ICO...), loading each of them
    // into the game at start-up for a picture whose format we know.
    QImageReader reader(QString::fromLatin1(kProgramIconPath), "png");
    reader.setAutoDetectImageFormat(false);
    const QImage image = reader.read();
    if (image.isNull())
        throw std::runtime_error(std::string("program icon ") + kProgramIconPath + " cannot be read");
    return QPixmap::fromImage(image);
}

QIcon ProgramIcon() {
    return QIcon(ProgramPixmap());
}

}  // namespace tarvel
