// SPDX-License-Identifier: MIT
#include "helpengine/HelpBrowser.h"

#include "helpengine/ChmFile.h"

#include <QDesktopServices>
#include <QHelpEvent>
#include <QTextDocument>
#include <QToolTip>

namespace tarvel::help {

namespace {

QString NoPageNotice() {
    return QStringLiteral("<p>%1</p>").arg(QString::fromUtf8("Этой страницы нет в файле справки."));
}

}  // namespace

QString PlainToolTip(const QString& title) {
    QString text = title.simplified();
    if (text.size() > kMaxToolTipCharacters) {
        text = text.left(kMaxToolTipCharacters - 1) + QChar(0x2026);
    }
    // Escaped, so that the label Qt shows it in reads no markup from it.
    return text.isEmpty() ? QString() : Qt::convertFromPlainText(text, Qt::WhiteSpaceNormal);
}

QUrl PageUrl(const QString& local) {
    const qsizetype fragment = local.indexOf(u'#');
    return InsideUrl(ObjectPath(local), fragment >= 0 ? local.mid(fragment + 1) : QString());
}

THelpBrowser::THelpBrowser(TObjectReader read, QWidget* parent)
    : QTextBrowser(parent), Read(std::move(read)), Base(InsideUrl(QStringLiteral("/"))) {
    // Links are resolved here, so that a page cannot send the view outside the file.
    setOpenLinks(false);
    connect(this, &QTextBrowser::anchorClicked, this, &THelpBrowser::FollowLink);
    // Never a null picture: Qt would then load the name from the disk itself.
    NoPicture = QPixmap(QStringLiteral(":/qt-project.org/styles/commonstyle/images/file-16.png"));
    if (NoPicture.isNull()) {
        NoPicture = QPixmap(16, 16);
        NoPicture.fill(Qt::lightGray);
    }
}

void THelpBrowser::doSetSource(const QUrl& name, QTextDocument::ResourceType) {
    // Every page is HTML, whatever its name ends in.
    QTextBrowser::doSetSource(name, QTextDocument::HtmlResource);
}

// Every answer is a value of the type asked for, never a null one: for a
// null answer QTextDocument, and for a null picture QTextImageHandler, read
// the name as a local file.
QVariant THelpBrowser::loadResource(int type, const QUrl& name) {
    switch (type) {
        case QTextDocument::HtmlResource:
            return PageResource(name);
        case QTextDocument::StyleSheetResource:
            return StyleSheetResource(name);
        case QTextDocument::ImageResource:
            return PictureResource(name);
        default:
            return QString();
    }
}

QVariant THelpBrowser::PageResource(const QUrl& name) {
    ++PageNumber;
    Pictures.clear();
    PictureBytes = 0;
    StyleSheetBytes = 0;
    Shape = {};
    const QString path = InsidePath(Base, name);
    const std::optional<QByteArray> bytes = path.isEmpty() ? std::nullopt : Read(path);
    if (!bytes) {
        return NoPageNotice();
    }
    Base = InsideUrl(path);
    if (const TPageFault fault = CheckPage(*bytes); fault != TPageFault::None) {
        return NoticePage(fault);
    }
    const QString html = DecodeHelpText(*bytes);
    if (const TPageFault fault = CheckPageText(html, &Shape); fault != TPageFault::None) {
        return NoticePage(fault);
    }
    // A page whose first tag is <qt type=detail> would be shown by
    // QTextBrowser in a pop-up of its own, whose pictures Qt reads from the
    // disk: a comment first keeps every page in this view.
    return QStringLiteral("<!-- -->") + html;
}

QVariant THelpBrowser::StyleSheetResource(const QUrl& name) {
    const QString path = InsidePath(Base, name);
    const std::optional<QByteArray> bytes = path.isEmpty() ? std::nullopt : Read(path);
    if (!bytes || StyleSheetBytes + bytes->size() > kMaxStyleSheetBytes) {
        return QString();
    }
    const QString css = DecodeHelpText(*bytes);
    // Its rules are tried on the page the scan has seen, with the page's own.
    TPageShape withIt = Shape;
    withIt.Selectors += StyleSelectors(css);
    if (!WithinStyleCost(withIt)) {
        return QString();
    }
    StyleSheetBytes += bytes->size();
    Shape = withIt;
    return css;
}

QVariant THelpBrowser::PictureResource(const QUrl& name) {
    const QString path = InsidePath(Base, name);
    if (path.isEmpty()) {
        return NoPicture;
    }
    if (const auto known = Pictures.constFind(path); known != Pictures.cend()) {
        return *known;
    }
    if (Pictures.size() >= kMaxPicturesPerPage) {
        return NoPicture;
    }
    const std::optional<QByteArray> bytes = Read(path);
    const std::optional<TPicture> picture = bytes ? ReadPicture(*bytes) : std::nullopt;
    if (!picture) {
        return NoPicture;
    }
    const std::int64_t decoded = picture->Header.DecodedBytes();
    if (PictureBytes + decoded > kMaxPictureBytesPerPage) {
        // The page is laid out already: show the notice in its place after.
        if (RefusedOnPage != PageNumber) {
            RefusedOnPage = PageNumber;
            QMetaObject::invokeMethod(
                this,
                [this, page = PageNumber] {
                    if (page == PageNumber) {
                        Pictures.clear();
                        setHtml(NoticePage(TPageFault::PicturesTooLarge));
                    }
                },
                Qt::QueuedConnection);
        }
        return NoPicture;
    }
    QImage image = DecodePicture(*picture);
    if (image.isNull()) {
        return NoPicture;
    }
    PictureBytes += decoded;
    const QPixmap shown = QPixmap::fromImage(std::move(image));
    Pictures.insert(path, shown);
    return shown;
}

bool THelpBrowser::viewportEvent(QEvent* event) {
    // Qt shows an element's title as rich text in a label of its own, which
    // reads pictures from the disk by name and lays out whatever the title
    // holds: a title is shown here as the plain text it is, and short.
    if (event->type() == QEvent::ToolTip) {
        const auto* help = static_cast<QHelpEvent*>(event);
        const QString tip = PlainToolTip(cursorForPosition(help->pos()).charFormat().toolTip());
        if (tip.isEmpty()) {
            QToolTip::hideText();
        } else {
            QToolTip::showText(help->globalPos(), tip, viewport());
        }
        return true;
    }
    return QTextBrowser::viewportEvent(event);
}

void THelpBrowser::FollowLink(const QUrl& link) {
    const TLinkTarget target = LinkTarget(source().isValid() ? source() : Base, link);
    switch (target.Kind) {
        case TLinkTarget::TKind::Inside:
            setSource(target.Url);
            break;
        case TLinkTarget::TKind::Desktop:
            QDesktopServices::openUrl(target.Url);
            break;
        case TLinkTarget::TKind::Ignored:
            break;
    }
}

}  // namespace tarvel::help
