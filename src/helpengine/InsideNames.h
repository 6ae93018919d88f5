// SPDX-License-Identifier: MIT
#pragma once

// Which object of the help file a name written in a page stands for. A help
// file is untrusted: a name never leaves the file, whatever it is made of.

#include <QString>
#include <QUrl>

namespace tarvel::help {

// Pages inside the help file are addressed as chm:/path/page.html.
inline constexpr char kChmScheme[] = "chm";

// The object a page's name stands for, as an absolute path inside the file
// ("/images/a.png"): relative names against `base` (a chm: page), chm: and
// ms-its: names as they are. ".." never climbs above the file's root. Empty
// for anything else: other schemes, local files, data: names, the root itself.
QString InsidePath(const QUrl& base, const QUrl& name);

// chm:/path#fragment for an object path and an optional fragment.
QUrl InsideUrl(const QString& path, const QString& fragment = QString());

// ms-its: and mk:, by which Windows' viewer names a page of an open file.
bool IsWindowsViewerScheme(const QString& scheme);

}  // namespace tarvel::help
