// SPDX-License-Identifier: MIT
#pragma once

// The table of contents (.hhc) and the keyword index (.hhk) of a help file:
// HTML lists of <OBJECT type="text/sitemap"> entries, nested by <UL>.

#include <QList>
#include <QString>

namespace tarvel::help {

struct TSitemapEntry {
    QString Name;   // the first "Name" parameter: the title, or the keyword
    QString Local;  // the first "Local" parameter, as written; empty for a heading
    QList<TSitemapEntry> Children;
};

// Tolerant of what help authoring tools write: tags and parameter names in
// any case, quoted or bare values, entities, unclosed <LI>, stray </UL>.
// Entries without a name are dropped; their children move up.
QList<TSitemapEntry> ParseSitemap(const QString& html);

}  // namespace tarvel::help
