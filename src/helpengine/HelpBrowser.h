// SPDX-License-Identifier: MIT
#pragma once

// The page view of a help window: a QTextBrowser that reads pages and
// pictures from the help file and from nowhere else.

#include <QTextBrowser>
#include <QUrl>

namespace tarvel::help {

class TChmFile;

// Pages inside the help file are addressed as chm:/path/page.html.
inline constexpr char kChmScheme[] = "chm";
QUrl PageUrl(const QString& local);

class THelpBrowser : public QTextBrowser {
    Q_OBJECT
public:
    THelpBrowser(const TChmFile& file, QWidget* parent);

    QVariant loadResource(int type, const QUrl& name) override;

private:
    void FollowLink(const QUrl& link);

    const TChmFile& File;
    // The page being shown, for the relative names in it; the browser's own
    // source() changes only after the page has been loaded.
    QUrl Base;
};

}  // namespace tarvel::help
