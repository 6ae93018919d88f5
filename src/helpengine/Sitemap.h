// SPDX-License-Identifier: MIT
#pragma once

// The table of contents (.hhc) and the keyword index (.hhk) of a help file:
// HTML lists of <OBJECT type="text/sitemap"> entries, nested by <UL>.

#include <QList>
#include <QString>

#include <optional>

namespace tarvel::help {

struct TSitemapEntry {
    QString Name;   // the first "Name" parameter: the title, or the keyword
    QString Local;  // the first "Local" parameter, as written; empty for a heading
    QList<TSitemapEntry> Children;
};

// A help file is untrusted and the window fills its contents and index on
// the game's thread: bounds far past any real help file's, each a few
// tenths of a second at most (docs/help-engine.md).
inline constexpr qsizetype kMaxSitemapCharacters = 2 * 1024 * 1024;
inline constexpr int kMaxSitemapEntries = 5000;
// One name or one page, and all of them together.
inline constexpr qsizetype kMaxSitemapValueCharacters = 1024;
inline constexpr qsizetype kMaxSitemapTextCharacters = 512 * 1024;

// Tolerant of what help authoring tools write: tags and parameter names in
// any case, quoted or bare values, entities, unclosed <LI>, stray </UL>.
// Entries without a name are dropped; their children move up. Nothing when
// the sitemap is past one of the bounds above.
std::optional<QList<TSitemapEntry>> ParseSitemap(const QString& html);

}  // namespace tarvel::help
