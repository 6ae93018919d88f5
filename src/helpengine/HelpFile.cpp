// SPDX-License-Identifier: MIT
#include "helpengine/HelpFile.h"

#include "helpengine/FileName.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tarvel::help {

// Turns a path into a descriptor of a regular file, or -1; an empty name never reaches open, and a
// refused descriptor is closed first.
int OpenHelpFile(const QString& path) {
    const QByteArray name = FileNameBytes(path);
    const int fd = name.isEmpty() ? -1 : ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    struct stat status {};
    if (fd >= 0 && (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode))) {
        ::close(fd);
        return -1;
    }
    return fd;
}

}  // namespace tarvel::help
