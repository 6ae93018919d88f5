// SPDX-License-Identifier: MIT
// libFuzzer target for whole help files: each input is read as the help
// engine reads help.chm, both halves of the reading child in this one process
// (chmlib's reading, then the decoding of what it sent), then opened and its
// contents and index parsed and followed as the help window does. A crash
// inside chmlib shows here; in the game it costs only the reading child.

#include "helpengine/ChmFile.h"
#include "helpengine/ChmReader.h"
#include "helpengine/Sitemap.h"

#include <QByteArray>

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <string>

namespace {

using namespace tarvel::help;

int MemoryFile() {
    static const int descriptor = memfd_create("tarvel-fuzz-chm", 0);
    return descriptor;
}

bool Collect(const void* data, std::size_t size, void* context) {
    static_cast<QByteArray*>(context)->append(static_cast<const char*>(data), static_cast<qsizetype>(size));
    return true;
}

void Follow(const TChmFile& file, const QList<TSitemapEntry>& entries) {
    for (const TSitemapEntry& entry : entries) {
        if (!entry.Local.isEmpty()) {
            (void)file.Read(ObjectPath(entry.Local));
        }
        Follow(file, entry.Children);
    }
}

void FollowSitemap(const TChmFile& file, const QString& path) {
    if (path.isEmpty()) {
        return;
    }
    if (const std::optional<QByteArray> bytes = file.Read(path)) {
        Follow(file, ParseSitemap(DecodeHelpText(*bytes)));
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const int fd = MemoryFile();
    if (fd < 0 || ftruncate(fd, 0) != 0 || pwrite(fd, data, size, 0) != static_cast<ssize_t>(size)) {
        return 0;
    }
    const std::string path = "/proc/self/fd/" + std::to_string(fd);
    QByteArray stream;
    if (StreamChmObjects(path.c_str(), Collect, &stream) != TChmStreamEnd::Complete) {
        return 0;
    }
    const std::optional<QHash<QString, QByteArray>> objects = DecodeChmStream(stream);
    if (!objects) {
        __builtin_trap();  // a complete stream always decodes
    }
    const TChmOpening opening = TChmFile::FromObjects(*objects);
    if ((opening.File == nullptr) == (opening.Fault == TChmFault::None)) {
        __builtin_trap();  // a file, or a reason, never both
    }
    if (opening.File) {
        FollowSitemap(*opening.File, opening.File->ContentsPath());
        FollowSitemap(*opening.File, opening.File->IndexPath());
        (void)opening.File->Read(opening.File->DefaultTopic());
    }
    return 0;
}
