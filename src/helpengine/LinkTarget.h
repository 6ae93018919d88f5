// SPDX-License-Identifier: MIT
#pragma once

// Where a link followed from a help page may go: a help file is untrusted,
// so nothing it links reaches a local file or hands a mail program more than
// addresses, a subject and a body.

#include <QUrl>

namespace tarvel::help {

struct TLinkTarget {
    enum class TKind { Ignored, Inside, Desktop };
    TKind Kind = TKind::Ignored;
    QUrl Url;  // Inside: chm:/path#fragment; Desktop: what the desktop is handed
};

// Pages of the file stay inside; http and https with a host, and mailto:
// with nothing but subject and body, go to the desktop; the rest is ignored.
TLinkTarget LinkTarget(const QUrl& base, const QUrl& link);

}  // namespace tarvel::help
