// SPDX-License-Identifier: MIT
// libFuzzer target for the contents and index parser: each input is a
// sitemap file's bytes, decoded as the help window decodes them. The harness
// traps on a tree deeper than the parser allows, a nameless entry, or a page
// path that is not absolute or keeps its fragment.

#include "helpengine/ChmFile.h"
#include "helpengine/Sitemap.h"

#include <QByteArray>

#include <cstdint>

namespace {

using namespace tarvel::help;

constexpr int kDeepestLevel = 31;

void Walk(const QList<TSitemapEntry>& entries, int depth) {
    if (depth > kDeepestLevel && !entries.isEmpty()) {
        __builtin_trap();
    }
    for (const TSitemapEntry& entry : entries) {
        if (entry.Name.isEmpty()) {
            __builtin_trap();
        }
        if (!entry.Local.isEmpty()) {
            const QString path = ObjectPath(entry.Local);
            if (!path.startsWith(u'/') || path.contains(u'#')) {
                __builtin_trap();
            }
        }
        Walk(entry.Children, depth + 1);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes =
        QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    Walk(ParseSitemap(DecodeHelpText(bytes)), 0);
    return 0;
}
