// SPDX-License-Identifier: MIT
// libFuzzer target for the help window's pages as it renders them: each
// input is a page (up to its first NUL byte) and an object of the file (the
// rest), shown in the window's page view, laid out whole and painted. The
// harness traps when the view asks the file for a name that is not a clean
// absolute path, shows a picture from the disk (a picture of the working
// directory has a size no object here has) or goes past a page's bounds; a
// page that passes the bounds yet lays out slowly is a timeout, one that
// opens the working directory's FIFO hangs. The tooltip of every element
// with a title is shown as a player hovering it would see it; it traps
// when one is shown as markup rather than as the plain text it is. The
// resolver and the link rules are run on every word of the input as a name.

#include "ResourceSize.h"
#include "helpengine/HelpBrowser.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QHelpEvent>
#include <QImage>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextDocument>
#include <QToolTip>
#include <QUrlQuery>
#include <QtEndian>

#include <cstdint>

#include <sys/stat.h>
#include <unistd.h>

namespace {

using namespace tarvel::help;

constexpr QSize kDiskPictureSize(37, 23);

QByteArray Png(QSize size) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

QHash<QString, QByteArray> Objects;
THelpBrowser* Browser = nullptr;
QImage* Canvas = nullptr;

void CheckPath(const QString& path) {
    if (path.isEmpty()) {
        return;
    }
    if (!path.startsWith(u'/') || path.endsWith(u'/') || path.contains(QStringLiteral("//")) ||
        path.contains(QStringLiteral("/../")) || path.endsWith(QStringLiteral("/..")) ||
        path.contains(QStringLiteral("/./")) || path.endsWith(QStringLiteral("/.")) || path.contains(u'\\')) {
        __builtin_trap();
    }
}

void CheckName(const QUrl& base, const QString& word) {
    const QUrl name(word);
    CheckPath(InsidePath(base, name));
    const TLinkTarget target = LinkTarget(base, name);
    switch (target.Kind) {
        case TLinkTarget::TKind::Ignored:
            break;
        case TLinkTarget::TKind::Inside:
            if (target.Url.scheme() != QLatin1String("chm")) {
                __builtin_trap();
            }
            CheckPath(target.Url.path());
            break;
        case TLinkTarget::TKind::Desktop: {
            const QString scheme = target.Url.scheme();
            if (scheme == QLatin1String("mailto")) {
                for (const auto& [key, value] : QUrlQuery(target.Url).queryItems()) {
                    if (key != QLatin1String("subject") && key != QLatin1String("body")) {
                        __builtin_trap();
                    }
                }
                if (target.Url.path().contains(u'?') || target.Url.path().contains(u'/')) {
                    __builtin_trap();
                }
            } else if ((scheme != QLatin1String("http") && scheme != QLatin1String("https")) ||
                       target.Url.host().isEmpty() || target.Url.isLocalFile()) {
                __builtin_trap();
            }
            break;
        }
    }
}

using tarvel::help::test::ImageSize;

// Hovers each element with a title, as a player would, up to 16 of them.
void HoverTitles(QTextDocument& document) {
    int hovered = 0;
    for (QTextBlock block = document.begin(); block.isValid() && hovered < 16; block = block.next()) {
        for (auto fragment = block.begin(); !fragment.atEnd() && hovered < 16; ++fragment) {
            if (fragment.fragment().charFormat().toolTip().isEmpty()) {
                continue;
            }
            ++hovered;
            QTextCursor cursor(&document);
            cursor.setPosition(fragment.fragment().position());
            const QPoint at = Browser->cursorRect(cursor).center() + QPoint(1, 0);
            QHelpEvent event(QEvent::ToolTip, at, Browser->viewport()->mapToGlobal(at));
            QCoreApplication::sendEvent(Browser->viewport(), &event);
            const QString tip = QToolTip::text();
            // Escaped plain text: no tag of the title survives as one.
            if (tip.size() > 8 * kMaxToolTipCharacters + 64 || tip.contains(QStringLiteral("<img")) ||
                tip.contains(QStringLiteral("<table")) || tip.contains(QStringLiteral("<a "))) {
                __builtin_trap();
            }
            QToolTip::hideText();
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Never destroyed: the page view it made lives to the end, and Qt's
    // teardown after it faulted at every job's exit, which libFuzzer's fork
    // mode counted as a crash each time.
    static auto* app = new QApplication(*argc, *argv);
    Q_UNUSED(app);
    // A working directory of its own, holding what a page must never reach.
    static const QString folder = QDir::temp().filePath(QStringLiteral("tarvel-fuzz-page-%1").arg(getpid()));
    QDir().mkpath(folder);
    QDir::setCurrent(folder);
    for (const char* name : {"pic.png", "a.png", "x.bin", "index.html", "s.css"}) {
        QFile file(QString::fromLatin1(name));
        if (file.open(QIODevice::WriteOnly)) {
            file.write(Png(kDiskPictureSize));
        }
    }
    ::mkfifo("fifo", 0600);
    Objects.insert(QStringLiteral("/pic.png"), Png(QSize(16, 16)));
    Objects.insert(QStringLiteral("/a/pic.png"), Png(QSize(8, 8)));
    // A header claiming a picture far past the bounds, and nothing after.
    QByteArray claimed = Png(QSize(1, 1)).left(24);
    qToBigEndian<std::uint32_t>(8000, claimed.data() + 16);
    qToBigEndian<std::uint32_t>(8000, claimed.data() + 20);
    Objects.insert(QStringLiteral("/big.png"), claimed);
    Browser = new THelpBrowser(
        [](const QString& path) -> std::optional<QByteArray> {
            CheckPath(path);
            const auto object = Objects.constFind(path.toLower());
            return object == Objects.cend() ? std::nullopt : std::optional<QByteArray>(*object);
        },
        nullptr);
    Browser->resize(650, 560);
    Canvas = new QImage(650, 560, QImage::Format_RGB32);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const qsizetype split = bytes.indexOf('\0');
    const QByteArray page = split < 0 ? bytes : bytes.left(split);
    const QByteArray object = split < 0 ? QByteArray() : bytes.mid(split + 1);

    const QUrl base(QStringLiteral("chm:/a/p.html"));
    const QString text = QString::fromUtf8(page);
    int words = 0;
    for (const QString& word :
         text.split(QRegularExpression(QStringLiteral("[\\s\"'<>=()]+")), Qt::SkipEmptyParts)) {
        if (++words > 64) {
            break;
        }
        CheckName(base, word);
    }
    if (const std::optional<TPictureHeader> header = ReadPictureHeader(object)) {
        if (header->Width <= 0 || header->Height <= 0 || header->Width > kMaxPictureSide ||
            header->Height > kMaxPictureSide) {
            __builtin_trap();
        }
    }

    Objects.insert(QStringLiteral("/a/p.html"), page);
    Objects.insert(QStringLiteral("/a/x.bin"), object);
    Objects.insert(QStringLiteral("/a/s.css"), object);
    Browser->setSource(QUrl(QStringLiteral("chm:/a/home.html")));  // so that every input loads anew
    Browser->setSource(base);
    QTextDocument& document = *Browser->document();
    document.size();
    QCoreApplication::processEvents();
    Browser->render(Canvas);
    HoverTitles(document);
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
            const QTextCharFormat format = fragment.fragment().charFormat();
            if (format.isImageFormat() &&
                ImageSize(document.resource(QTextDocument::ImageResource,
                                            QUrl(format.toImageFormat().name()))) == kDiskPictureSize) {
                __builtin_trap();
            }
        }
    }
    return 0;
}
