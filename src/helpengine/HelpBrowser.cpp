// SPDX-License-Identifier: MIT
#include "helpengine/HelpBrowser.h"

#include "helpengine/ChmFile.h"

#include <QDesktopServices>
#include <QTextDocument>

namespace tarvel::help {

QUrl PageUrl(const QString& local) {
    QUrl url;
    url.setScheme(QLatin1String(kChmScheme));
    url.setPath(ObjectPath(local));
    if (const qsizetype fragment = local.indexOf(u'#'); fragment >= 0) {
        url.setFragment(local.mid(fragment + 1));
    }
    return url;
}

THelpBrowser::THelpBrowser(const TChmFile& file, QWidget* parent) : QTextBrowser(parent), File(file) {
    // Links are resolved here, so that a page cannot send the view outside the file.
    setOpenLinks(false);
    connect(this, &QTextBrowser::anchorClicked, this, &THelpBrowser::FollowLink);
}

QVariant THelpBrowser::loadResource(int type, const QUrl& name) {
    const QUrl url = name.isRelative() && Base.isValid() ? Base.resolved(name) : name;
    if (url.scheme() != QLatin1String(kChmScheme)) {
        // Not null: a null answer makes QTextDocument read local files itself.
        return QByteArray();
    }
    const std::optional<QByteArray> bytes = File.Read(url.path(QUrl::FullyDecoded));
    if (type == QTextDocument::HtmlResource) {
        Base = url;
        return DecodeHelpText(bytes.value_or(QByteArray()));
    }
    return bytes.value_or(QByteArray());
}

void THelpBrowser::FollowLink(const QUrl& link) {
    const QString scheme = link.scheme().toLower();
    if (scheme == QLatin1String("ms-its") || scheme == QLatin1String("mk")) {
        // Written for the Windows viewer: ms-its:help.chm::/page.html
        setSource(PageUrl(link.toString()));
        return;
    }
    const QUrl url = link.isRelative() ? Base.resolved(link) : link;
    if (url.scheme() == QLatin1String(kChmScheme)) {
        setSource(url);
    } else if (scheme == QLatin1String("http") || scheme == QLatin1String("https") ||
               scheme == QLatin1String("mailto")) {
        // Web and mail links belong to the desktop's own programs; nothing else leaves the file.
        QDesktopServices::openUrl(url);
    }
}

}  // namespace tarvel::help
