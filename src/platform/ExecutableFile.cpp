// SPDX-License-Identifier: MIT
#include "platform/ExecutableFile.h"

#include "helpengine/FileName.h"

#include <QCoreApplication>
#include <QFile>

#include <climits>

#include <sys/stat.h>
#include <unistd.h>

namespace tarvel::platform {

namespace {

// The executable's path as the kernel knows it; Qt's own turns bytes that
// are not UTF-8 into U+FFFD, a name no file has.
QByteArray ExecutableBytes() {
    char path[PATH_MAX];
    const ssize_t length = ::readlink("/proc/self/exe", path, sizeof path);
    if (length <= 0 || length == static_cast<ssize_t>(sizeof path)) {
        return QFile::encodeName(QCoreApplication::applicationFilePath());
    }
    return QByteArray(path, length);
}

}  // namespace

std::string ExecutableFileName() {
    return ExecutableBytes().toStdString();
}

QString ExecutableFolder() {
    const QByteArray path = ExecutableBytes();
    const qsizetype slash = path.lastIndexOf('/');
    return help::FileNameFromBytes(slash <= 0 ? QByteArray("/") : path.left(slash));
}

bool IsRegularFile(const QString& path) {
    struct stat status {};
    return !path.isEmpty() && ::stat(help::FileNameBytes(path).constData(), &status) == 0 &&
           S_ISREG(status.st_mode);
}

}  // namespace tarvel::platform
