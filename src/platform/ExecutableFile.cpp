// SPDX-License-Identifier: MIT
#include "platform/ExecutableFile.h"

#include <QCoreApplication>
#include <QFile>

namespace tarvel::platform {

std::string ExecutableFileName() {
    // The file system's own encoding, not Windows-1251: any path that opens
    // the game also finds its version.
    return QFile::encodeName(QCoreApplication::applicationFilePath()).toStdString();
}

}  // namespace tarvel::platform
