// SPDX-License-Identifier: MIT
// libFuzzer target for the contents and the index as the help window builds
// them: each input is a sitemap file's bytes, opened as both the contents
// and the index of a help file whose #SYSTEM declares Russian, within the
// bounds Sitemap.h sets, then filled into a help window and searched as a
// player types. The harness traps on a tree deeper than the parser allows, a
// nameless entry, a page path that is not absolute or keeps its fragment, a
// window whose contents or index hold other than what was read, or text past
// the bounds; an input that fills slowly is a timeout.

#include "helpengine/ChmFile.h"
#include "helpengine/HelpWindow.h"
#include "helpengine/Sitemap.h"

#include <QApplication>
#include <QByteArray>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include <cstdint>

namespace {

using namespace tarvel::help;

constexpr int kDeepestLevel = 31;

struct TCount {
    int Entries = 0;
    int WithPage = 0;
    qsizetype Text = 0;
};

void Walk(const QList<TSitemapEntry>& entries, int depth, TCount& count) {
    if (depth > kDeepestLevel && !entries.isEmpty()) {
        __builtin_trap();
    }
    for (const TSitemapEntry& entry : entries) {
        if (entry.Name.isEmpty() || entry.Name.size() > kMaxSitemapValueCharacters ||
            entry.Local.size() > kMaxSitemapValueCharacters) {
            __builtin_trap();
        }
        ++count.Entries;
        count.Text += entry.Name.size() + entry.Local.size();
        if (!entry.Local.isEmpty()) {
            ++count.WithPage;
            const QString path = ObjectPath(entry.Local);
            if (!path.startsWith(u'/') || path.contains(u'#')) {
                __builtin_trap();
            }
        }
        Walk(entry.Children, depth + 1, count);
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Never destroyed: at exit the keyboard device its key events made would
    // be torn down after the registry that holds it.
    static auto* app = new QApplication(*argc, *argv);
    Q_UNUSED(app);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    // Records: contents, index, language 0x419.
    const QByteArray system = QByteArray("\3\0\0\0\0\0\6\0/a.hhc\1\0\6\0/a.hhk\4\0\4\0\x19\4\0\0", 30);
    TChmOpening opening = TChmFile::FromObjects(
        {{"/#SYSTEM", system}, {"/a.hhc", bytes}, {"/a.hhk", bytes}, {"/a.html", "<p>A</p>"}});
    if (!opening.File) {
        if (opening.Fault != TChmFault::ContentsTooLarge) {
            __builtin_trap();  // the same sitemap as the index is refused as the contents first
        }
        return 0;
    }
    TCount contents;
    Walk(opening.File->ContentsEntries(), 0, contents);
    TCount index;
    Walk(opening.File->IndexEntries(), 0, index);
    if (contents.Entries > kMaxSitemapEntries || contents.Text > kMaxSitemapTextCharacters) {
        __builtin_trap();
    }

    THelpWindow window(std::move(opening.File), QStringLiteral("/help.chm"));
    auto* tree = window.findChild<QTreeWidget*>();
    auto* keywords = window.findChild<QListWidget*>();
    int items = 0;
    for (QTreeWidgetItemIterator it(tree); *it != nullptr; ++it) {
        ++items;
    }
    if (items != contents.Entries || keywords->count() != index.WithPage) {
        __builtin_trap();
    }
    // A player types the first letters of a keyword.
    auto* keyword = window.findChild<QLineEdit*>();
    const QString typed = keywords->count() > 0
                              ? keywords->item(keywords->count() - 1)->text().trimmed().left(3)
                              : QStringLiteral("а");
    for (const QChar letter : typed) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(letter));
        QCoreApplication::sendEvent(keyword, &press);
    }
    window.grab();
    return 0;
}
