// SPDX-License-Identifier: MIT
// libFuzzer target for whole help files: each input is read as the help
// engine reads help.chm (libmspack on one descriptor, every object, within
// the engine's bounds), then opened and its contents and index decoded,
// parsed and followed as the help window does.

#include "helpengine/ChmFile.h"
#include "helpengine/ChmReader.h"
#include "helpengine/Sitemap.h"

#include <QByteArray>

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>

namespace {

using namespace tarvel::help;

int MemoryFile() {
    static const int descriptor = memfd_create("tarvel-fuzz-chm", 0);
    return descriptor;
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
        Follow(file, ParseSitemap(file.DecodeText(*bytes)));
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const int fd = MemoryFile();
    if (fd < 0 || ftruncate(fd, 0) != 0 || pwrite(fd, data, size, 0) != static_cast<ssize_t>(size)) {
        return 0;
    }
    const TChmObjects read = ReadChmObjects(fd);
    if (read.Fault != TChmFault::None) {
        if (!read.Objects.isEmpty()) {
            __builtin_trap();  // a refused file hands nothing on
        }
        return 0;
    }
    qsizetype total = 0;
    for (const QByteArray& object : read.Objects) {
        total += object.size();
    }
    if (static_cast<std::uint64_t>(total) > kLargestHelpFile) {
        __builtin_trap();  // the bound holds over all objects
    }
    const TChmOpening opening = TChmFile::FromObjects(read.Objects, read.Language);
    if ((opening.File == nullptr) == (opening.Fault == TChmFault::None)) {
        __builtin_trap();  // a file, or a reason, never both
    }
    if (opening.File) {
        (void)opening.File->Title();
        FollowSitemap(*opening.File, opening.File->ContentsPath());
        FollowSitemap(*opening.File, opening.File->IndexPath());
        (void)opening.File->Read(opening.File->DefaultTopic());
    }
    return 0;
}
