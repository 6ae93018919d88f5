// SPDX-License-Identifier: MIT
#include "helpengine/InsideNames.h"

#include <QStringList>

namespace tarvel::help {

namespace {

// An absolute path with "." and ".." taken out; ".." at the root stays there.
QString Normalised(QString path) {
    // Backslashes become separators first, so "a\..\b" splits into three segments and its ".." is
    // seen.
    path.replace(u'\\', u'/');
    QStringList kept;
    for (const QString& segment : path.split(u'/', Qt::SkipEmptyParts)) {
        if (segment == QLatin1String(".")) {
            continue;
        }
        if (segment == QLatin1String("..")) {
            // removeLast() needs a non-empty list, so ".." at the root is simply dropped.
            if (!kept.isEmpty()) {
                kept.removeLast();
            }
            continue;
        }
        kept.append(segment);
    }
    return kept.isEmpty() ? QString() : QLatin1Char('/') + kept.join(u'/');
}

}  // namespace

bool IsWindowsViewerScheme(const QString& scheme) {
    return scheme == QLatin1String("ms-its") || scheme == QLatin1String("mk");
}

QString InsidePath(const QUrl& base, const QUrl& name) {
    if (!name.isValid()) {
        return {};
    }
    const QString scheme = name.scheme().toLower();
    if (IsWindowsViewerScheme(scheme)) {
        // ms-its:help.chm::/page.html names the one file open here.
        const QString path = name.path(QUrl::FullyDecoded);
        const qsizetype separator = path.indexOf(QStringLiteral("::"));
        // The file name before "::" is not compared with anything, and without "::" no object is
        // named.
        return separator < 0 ? QString() : Normalised(path.mid(separator + 2));
    }
    // A name with a host, such as "//server/a.png", points outside the file even though it has no
    // scheme.
    if (!name.host().isEmpty() || !name.userInfo().isEmpty() || name.port() != -1) {
        return {};
    }
    if (scheme == QLatin1String(kChmScheme)) {
        return Normalised(name.path(QUrl::FullyDecoded));
    }
    if (!scheme.isEmpty() || base.scheme() != QLatin1String(kChmScheme)) {
        return {};
    }
    const QString path = name.path(QUrl::FullyDecoded);
    const QString basePath = base.path(QUrl::FullyDecoded);
    if (path.isEmpty()) {
        return Normalised(basePath);  // "#fragment": the page itself
    }
    if (path.startsWith(u'/') || path.startsWith(u'\\')) {
        return Normalised(path);
    }
    // The base keeps its last slash: "/docs/a.html" with "../images/b.png" gives
    // "/docs/../images/b.png", then "/images/b.png".
    return Normalised(basePath.left(basePath.lastIndexOf(u'/') + 1) + path);
}

QUrl InsideUrl(const QString& path, const QString& fragment) {
    QUrl url;
    url.setScheme(QLatin1String(kChmScheme));
    // The path is already decoded, so DecodedMode keeps a "%" in an object's name literal instead
    // of decoding it twice.
    url.setPath(path, QUrl::DecodedMode);
    // Setting an empty fragment could leave a bare "#" on the address.
    if (!fragment.isEmpty()) {
        url.setFragment(fragment, QUrl::DecodedMode);
    }
    return url;
}

}  // namespace tarvel::help
