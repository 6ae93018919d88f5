// SPDX-License-Identifier: MIT
#pragma once

// The page view of a help window: a QTextBrowser that reads pages, pictures
// and stylesheets from the help file and from nowhere else, and shows a page
// only within the bounds PageGuard.h sets.

#include "helpengine/PageGuard.h"

#include <QHash>
#include <QPixmap>
#include <QTextBrowser>
#include <QUrl>

#include <cstdint>
#include <functional>
#include <optional>

namespace tarvel::help {

// An object of the help file by its absolute path, or nothing.
using TObjectReader = std::function<std::optional<QByteArray>(const QString& path)>;

QUrl PageUrl(const QString& local);

// A tooltip is at most this long, as the player reads it.
inline constexpr qsizetype kMaxToolTipCharacters = 500;

// An element's title as its tooltip shows it: plain text, white space
// simplified, cut at kMaxToolTipCharacters; empty when there is none.
QString PlainToolTip(const QString& title);

// No signals of its own, so no Q_OBJECT: the page fuzzer builds it as it is.
class THelpBrowser : public QTextBrowser {
public:
    THelpBrowser(TObjectReader read, QWidget* parent);

    QVariant loadResource(int type, const QUrl& name) override;

protected:
    bool viewportEvent(QEvent* event) override;
    void doSetSource(const QUrl& name, QTextDocument::ResourceType type) override;

private:
    QVariant PageResource(const QUrl& name);
    QVariant StyleSheetResource(const QUrl& name);
    QVariant PictureResource(const QUrl& name);
    void FollowLink(const QUrl& link);

    TObjectReader Read;
    // The page being shown, for the relative names in it; the browser's own
    // source() changes only after the page has been loaded.
    QUrl Base;
    // The pictures of the page being shown, by object path: one object under
    // many names is decoded once.
    QHash<QString, QPixmap> Pictures;
    std::int64_t PictureBytes = 0;
    qsizetype StyleSheetBytes = 0;
    // The shown page's shape and the selectors tried on it so far.
    TPageShape Shape;
    int PageNumber = 0;
    int RefusedOnPage = -1;
    // What a picture that is not shown takes the place of.
    QPixmap NoPicture;
};

}  // namespace tarvel::help
