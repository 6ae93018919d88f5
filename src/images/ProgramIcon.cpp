// SPDX-License-Identifier: MIT
#include "images/ProgramIcon.h"

#include <QPixmap>

#include <stdexcept>

namespace tarvel {

QIcon ProgramIcon() {
    const QPixmap pixmap(QString::fromLatin1(kProgramIconPath));
    if (pixmap.isNull())
        throw std::runtime_error(std::string("program icon ") + kProgramIconPath + " cannot be read");
    return QIcon(pixmap);
}

}  // namespace tarvel
