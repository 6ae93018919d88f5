// SPDX-License-Identifier: MIT
// The help viewer's own code shows made-up help files that try what a hostile one
// would: pictures and pages from outside the file, objects that are not
// pictures, pages too large or too deeply nested to lay out, too many
// pixels, and links to local files or mail with attachments. Each row is a
// file; the window must show only what the file holds, within its bounds.

#include "ChmBuilder.h"
#include "InProcessViewer.h"
#include "ModalBoxCloser.h"
#include "ResourceSize.h"

#include <QBuffer>
#include <QDesktopServices>
#include <QDir>
#include <QHelpEvent>
#include <QImageWriter>
#include <QMainWindow>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocumentFragment>
#include <QToolTip>

#include <atomic>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using tarvel::test::BuildChm;
using tarvel::test::TChmObject;
using tarvel::test::TInProcessViewer;

namespace {

// Outside pictures have this size and colour; nothing in the files made here has.
constexpr QSize kOutsideSize(37, 23);
constexpr QRgb kOutsideColour = qRgb(255, 0, 255);

QByteArray Png(QSize size, QRgb colour = qRgb(0, 100, 0), QImage::Format format = QImage::Format_RGB32) {
    QImage image(size, format);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

const QByteArray kContents =
    "<UL><LI><OBJECT type=\"text/sitemap\"><param name=\"Name\" value=\"Page\">"
    "<param name=\"Local\" value=\"rules/page.html\"></OBJECT></UL>";

using tarvel::help::test::ImageSize;

// The size of every picture the page shows, by the names written in it.
QList<QSize> ImageSizes(QTextDocument& document) {
    QList<QSize> sizes;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
            const QTextCharFormat format = fragment.fragment().charFormat();
            if (format.isImageFormat()) {
                sizes << ImageSize(
                    document.resource(QTextDocument::ImageResource, QUrl(format.toImageFormat().name())));
            }
        }
    }
    return sizes;
}

// Notes whether the program opened a FIFO for reading: a writer that does
// not wait can open one only while a reader has it open. Opening it also
// frees a reader stuck there, so that a failing test fails instead of hanging.
class TFifoWatch {
public:
    explicit TFifoWatch(const QString& path) : Path(QFile::encodeName(path)) {
        Watcher = std::thread([this] {
            while (!Done) {
                const int fd = ::open(Path.constData(), O_WRONLY | O_NONBLOCK);
                if (fd >= 0) {
                    Opened = true;
                    ::close(fd);
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
        });
    }
    // True when the program had the FIFO open.
    bool Stop() {
        Done = true;
        Watcher.join();
        return Opened;
    }

private:
    QByteArray Path;
    std::thread Watcher;
    std::atomic<bool> Done{false};
    std::atomic<bool> Opened{false};
};

}  // namespace

class TestSafeView : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();
    void cleanupTestCase();
    void onlyWhatTheFileHolds_data();
    void onlyWhatTheFileHolds();
    void pageBounds_data();
    void pageBounds();
    void aFifoIsNeverOpened_data();
    void aFifoIsNeverOpened();
    void tooltips_data();
    void tooltips();
    void jpegScans_data();
    void jpegScans();
    void links_data();
    void links();
    void openUrl(const QUrl& url) { Opened << url; }

private:
    QTextBrowser* Show(const std::vector<TChmObject>& objects);

    std::unique_ptr<TInProcessViewer> Help;
    QTemporaryDir Files;
    QString OutsidePicture;
    QString Fifo;
    QList<QUrl> Opened;
};

void TestSafeView::initTestCase() {
    QVERIFY(Files.isValid());
    OutsidePicture = Files.filePath(QStringLiteral("outside.png"));
    QFile picture(OutsidePicture);
    QVERIFY(picture.open(QIODevice::WriteOnly) && picture.write(Png(kOutsideSize, kOutsideColour)) > 0);
    picture.close();
    // A bare name is looked up in the working directory, two levels below.
    const QString working = Files.filePath(QStringLiteral("a/b"));
    QVERIFY(QDir().mkpath(working) && QDir::setCurrent(working));
    QVERIFY(QFile::copy(OutsidePicture, QStringLiteral("outside.png")));
    QVERIFY(QFile::copy(OutsidePicture, QStringLiteral("notes.txt")));
    Fifo = QDir(working).filePath(QStringLiteral("fifo"));
    QCOMPARE(::mkfifo(QFile::encodeName(Fifo).constData(), 0600), 0);
    QDesktopServices::setUrlHandler(QStringLiteral("http"), this, "openUrl");
    QDesktopServices::setUrlHandler(QStringLiteral("mailto"), this, "openUrl");
    QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "openUrl");
}

void TestSafeView::cleanupTestCase() {
    for (const char* scheme : {"http", "mailto", "file"}) {
        QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
    }
}

void TestSafeView::cleanup() {
    QToolTip::hideText();
    Help.reset();
    Opened.clear();
}

QTextBrowser* TestSafeView::Show(const std::vector<TChmObject>& objects) {
    std::vector<TChmObject> all{{"/a.hhc", kContents}};
    all.insert(all.end(), objects.begin(), objects.end());
    const QString path =
        Files.filePath(QString::fromUtf8(QTest::currentDataTag()).replace(u'/', u'-') + ".chm");
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(BuildChm(all)) < 0) {
        return nullptr;
    }
    file.close();
    Help = std::make_unique<TInProcessViewer>();
    tarvel::test::TModalBoxCloser closer;
    if (!Help->ShowHelp(path) || !closer.Boxes.isEmpty()) {
        return nullptr;
    }
    QTextBrowser* page = nullptr;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* window = qobject_cast<QMainWindow*>(widget); window != nullptr && window->isVisible()) {
            page = window->findChild<QTextBrowser*>();
        }
    }
    if (page != nullptr) {
        // Laid out whole, and whatever it queued done.
        page->document()->size();
        QCoreApplication::processEvents();
        page->document()->size();
    }
    return page;
}

void TestSafeView::onlyWhatTheFileHolds_data() {
    QTest::addColumn<QByteArray>("html");
    QTest::addColumn<int>("shown");  // pictures of the file the page shows
    const QByteArray outside = QFile::encodeName(OutsidePicture);
    QTest::newRow("absolute path") << "<img src=\"" + outside + "\">" << 0;
    QTest::newRow("climbing out of the file") << "<img src=\"../../../../../../../.." + outside + "\">" << 0;
    QTest::newRow("bare name, in the working directory") << QByteArray("<img src=\"outside.png\">") << 0;
    QTest::newRow("bare name climbing") << QByteArray("<img src=\"../../outside.png\">") << 0;
    QTest::newRow("local file URL") << "<img src=\"file://" + outside + "\">" << 0;
    QTest::newRow("an object of the file that is not a picture")
        << QByteArray("<img src=\"/notes.txt\"><img src=\"notes.txt\">") << 0;
    QTest::newRow("a picture of the file")
        << QByteArray("<img src=\"../pic.png\"><img src=\"/pic.png\">") << 2;
    QTest::newRow("a picture as a background")
        << QByteArray("<table background=\"" + outside +
                      "\"><tr><td>x</table>"
                      "<p style=\"background-image: url(outside.png)\">x</p>")
        << 0;
    QTest::newRow("a stylesheet from outside")
        << "<link rel=stylesheet type=text/css href=\"" + QFile::encodeName(Files.filePath("style.css")) +
               "\"><p>x</p>"
        << 0;
}

void TestSafeView::onlyWhatTheFileHolds() {
    QFETCH(QByteArray, html);
    QFETCH(int, shown);
    QFile style(Files.filePath(QStringLiteral("style.css")));
    QVERIFY(style.open(QIODevice::WriteOnly) && style.write("p { background-image: url(outside.png) }") > 0);
    style.close();

    QTextBrowser* page = Show({{"/rules/page.html", "<p>Page</p>" + html},
                               {"/notes.txt", "Just text."},
                               {"/pic.png", Png(QSize(5, 5))}});
    QVERIFY(page != nullptr);
    QVERIFY(page->toPlainText().contains(QStringLiteral("Page")));
    int fromTheFile = 0;
    for (const QSize& size : ImageSizes(*page->document())) {
        QVERIFY2(size != kOutsideSize, "a picture from outside the file is shown");
        fromTheFile += size == QSize(5, 5) ? 1 : 0;
    }
    QCOMPARE(fromTheFile, shown);
    // Nor is it painted, as a picture or as a background.
    const QImage shot = page->grab().toImage().convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < shot.height(); ++y) {
        for (int x = 0; x < shot.width(); ++x) {
            QVERIFY2(shot.pixel(x, y) != kOutsideColour, "a picture from outside the file is painted");
        }
    }
}

// Opening a FIFO for reading waits for a writer: the game would hang.
void TestSafeView::aFifoIsNeverOpened_data() {
    QTest::addColumn<QByteArray>("html");
    const QByteArray fifo = QFile::encodeName(Fifo);
    QTest::newRow("picture by absolute path") << "<img src=\"" + fifo + "\">";
    QTest::newRow("picture by bare name") << QByteArray("<img src=\"fifo\">");
    // QTextBrowser shows a page starting so in a pop-up, outside the view.
    QTest::newRow("page shown as a pop-up")
        << "<qt type=\"detail\"><p>Page</p><img src=\"" + fifo + "\"></qt>";
    QTest::newRow("picture as a background") << "<p style=\"background-image: url(" + fifo + ")\">x</p>";
    QTest::newRow("stylesheet") << "<link rel=stylesheet type=text/css href=\"" + fifo + "\">";
}

void TestSafeView::aFifoIsNeverOpened() {
    QFETCH(QByteArray, html);
    TFifoWatch watch(Fifo);
    QTextBrowser* page = Show({{"/rules/page.html", html.startsWith("<qt") ? html : "<p>Page</p>" + html}});
    const bool shown = page != nullptr;
    if (shown) {
        page->grab();
    }
    Help.reset();  // the window goes while the FIFO is still watched
    QVERIFY2(!watch.Stop(), "the FIFO was opened");
    QVERIFY(shown);
}

void TestSafeView::pageBounds_data() {
    QTest::addColumn<QByteArray>("html");
    QTest::addColumn<QByteArray>("extra");  // a second object's bytes, /rules/big.png
    QTest::addColumn<QString>("notice");    // empty: the page is shown

    const QString tooLarge = QStringLiteral("Эта страница справки слишком велика, чтобы её показать.");
    const QString tooDeep =
        QStringLiteral("Эта страница справки устроена слишком сложно, чтобы её показать.");
    const QString pictures =
        QStringLiteral("Картинки этой страницы справки слишком велики, чтобы их показать.");
    // The probe's page: 22 tables each inside the one before, 11 KB.
    QByteArray tables = "<p>Page</p>";
    for (int level = 0; level < 22; ++level) {
        tables += "<table border=1 cellpadding=2><tr><td>" + QByteArray(400, 'x') + "</td><td>";
    }
    tables += QByteArray("</td></tr></table>").repeated(22);
    QTest::newRow("22 nested tables") << tables << QByteArray() << tooDeep;
    QTest::newRow("a page of 36 MB") << "<p>Page</p>" +
                                            QByteArray("Пасьянс Тарвель. ").repeated(36'000'000 / 30)
                                     << QByteArray() << tooLarge;
    // One picture of 5600 × 5600 under 16 names.
    QByteArray names = "<p>Page</p>";
    for (int i = 0; i < 16; ++i) {
        names += "<img src=\"big.png?" + QByteArray::number(i) + "\"><img src=\"x/../big.png#" +
                 QByteArray::number(i) + "\">";
    }
    QTest::newRow("one huge picture under 16 names") << names << Png(QSize(5600, 5600)) << pictures;
    QTest::newRow("a picture past the bound alone")
        << QByteArray("<p>Page</p><img src=big.png>") << Png(QSize(4000, 4000)) << pictures;
    // Decoded with 16 bits a channel, eight bytes a pixel: past the bound.
    QTest::newRow("a picture of 16-bit channels")
        << QByteArray("<p>Page</p><img src=big.png>")
        << Png(QSize(2200, 2200), qRgb(0, 100, 0), QImage::Format_RGBA64) << pictures;
    QTest::newRow("one large picture under many names is decoded once")
        << "<p>Page</p>" +
               QByteArray("<img src=big.png><img src=./big.png><img src=/rules/big.png>").repeated(20)
        << Png(QSize(2000, 2000)) << QString();
}

void TestSafeView::pageBounds() {
    QFETCH(QByteArray, html);
    QFETCH(QByteArray, extra);
    QFETCH(QString, notice);
    QTextBrowser* page = Show({{"/rules/page.html", html}, {"/rules/big.png", extra}});
    QVERIFY(page != nullptr);
    if (notice.isEmpty()) {
        QVERIFY(page->toPlainText().startsWith(QStringLiteral("Page")));
        for (const QSize& size : ImageSizes(*page->document())) {
            QCOMPARE(size, QSize(2000, 2000));
        }
    } else {
        QCOMPARE(page->toPlainText(), notice);
    }
    QCOMPARE(page->source(), QUrl("chm:/rules/page.html"));
}

// A title is shown as the text it is: Qt's own tooltip would lay it out as
// rich text, reading its pictures from the disk.
void TestSafeView::tooltips_data() {
    QTest::addColumn<QByteArray>("title");
    QTest::addColumn<QString>("shown");  // the tooltip as the player reads it
    const QByteArray outside = QFile::encodeName(OutsidePicture);
    QTest::newRow("a picture by absolute path")
        << "<img src='" + outside + "'>" << QString::fromUtf8("<img src='" + outside + "'>");
    QTest::newRow("a picture in the working directory")
        << QByteArray("<b>Bold</b><img src='outside.png'>")
        << QStringLiteral("<b>Bold</b><img src='outside.png'>");
    QTest::newRow("a FIFO") << QByteArray("<img src='fifo'>") << QStringLiteral("<img src='fifo'>");
    QTest::newRow("a background") << QByteArray("<p style='background-image: url(fifo)'>x</p>")
                                  << QStringLiteral("<p style='background-image: url(fifo)'>x</p>");
    const QByteArray tables = QByteArray("<table border=1><tr><td>").repeated(8) + "cell";
    QTest::newRow("tables inside tables") << tables << QString::fromLatin1(tables);
    const QByteArray words = QByteArray("слово ").repeated(200);
    QTest::newRow("a long title, cut short") << words << QString::fromUtf8(words).left(499) + QChar(0x2026);
    QTest::newRow("plain words, spaces simplified")
        << QByteArray("Туз   на\tкороля") << QStringLiteral("Туз на короля");
}

void TestSafeView::tooltips() {
    QFETCH(QByteArray, title);
    QFETCH(QString, shown);
    TFifoWatch watch(Fifo);
    QTextBrowser* page =
        Show({{"/rules/page.html", "<p>Page <span title=\"" + title + "\">Hover</span></p>"}});
    QVERIFY(page != nullptr);
    QTextCursor hover = page->document()->find(QStringLiteral("Hover"));
    QVERIFY(!hover.isNull());
    hover.setPosition(hover.selectionStart() + 2);
    const QPoint at = page->cursorRect(hover).center();
    QHelpEvent event(QEvent::ToolTip, at, page->viewport()->mapToGlobal(at));
    QApplication::sendEvent(page->viewport(), &event);
    const QString tip = QToolTip::text();
    QWidget* label = nullptr;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->inherits("QTipLabel") && widget->isVisible()) {
            label = widget;
        }
    }
    const QImage shot =
        label != nullptr ? label->grab().toImage().convertToFormat(QImage::Format_RGB32) : QImage();
    QToolTip::hideText();
    Help.reset();
    QVERIFY2(!watch.Stop(), "the FIFO was opened");
    QCOMPARE(QTextDocumentFragment::fromHtml(tip).toPlainText(), shown);
    QVERIFY(label != nullptr);
    for (int y = 0; y < shot.height(); ++y) {
        for (int x = 0; x < shot.width(); ++x) {
            QVERIFY2(shot.pixel(x, y) != kOutsideColour, "a picture from outside the file is painted");
        }
    }
}

// A progressive JPEG may have any number of scans, each a pass over the
// whole picture: past the bound it is not decoded.
void TestSafeView::jpegScans_data() {
    QTest::addColumn<int>("scans");
    QTest::addColumn<bool>("shown");
    QTest::newRow("as written") << 0 << true;
    QTest::newRow("2000 scans") << 2000 << false;
}

void TestSafeView::jpegScans() {
    QFETCH(int, scans);
    QFETCH(bool, shown);
    QImage image(64, 64, QImage::Format_RGB32);
    image.fill(qRgb(0, 100, 0));
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setProgressiveScanWrite(true);
    QVERIFY(writer.write(image));
    // The last scan again and again: a decoder warns and goes on.
    const qsizetype last = jpeg.lastIndexOf("\xff\xda");
    const QByteArray scan = jpeg.mid(last, jpeg.size() - 2 - last);
    QByteArray many = jpeg.left(jpeg.size() - 2);
    for (int count = 0; count < scans; ++count) {
        many += scan;
    }
    many += "\xff\xd9";
    QTextBrowser* page =
        Show({{"/rules/page.html", "<p>Page</p><img src=\"pic.jpg\">"}, {"/rules/pic.jpg", many}});
    QVERIFY(page != nullptr);
    QCOMPARE(ImageSizes(*page->document()), QList<QSize>{shown ? QSize(64, 64) : QSize(16, 16)});
}

void TestSafeView::links_data() {
    QTest::addColumn<QByteArray>("href");
    QTest::addColumn<QUrl>("desktop");  // what the desktop is handed; invalid: nothing
    QTest::addColumn<QUrl>("page");     // the page shown after
    const QUrl none;
    const QUrl here("chm:/rules/page.html");
    QTest::newRow("web") << QByteArray("http://example.org/rules") << QUrl("http://example.org/rules")
                         << here;
    QTest::newRow("mail with an attachment")
        << QByteArray("mailto:a@example.org?subject=Tarvel&attach=/etc/passwd&cc=b@example.org&body=Hi")
        << QUrl("mailto:a@example.org?subject=Tarvel&body=Hi") << here;
    QTest::newRow("local file") << QByteArray("file:///etc/passwd") << none << here;
    QTest::newRow("web without a host") << QByteArray("http:///etc/passwd") << none << here;
    QTest::newRow("climbing out of the file")
        << QByteArray("../../../../etc/passwd") << none << QUrl("chm:/etc/passwd");
    QTest::newRow("a page of the file")
        << QByteArray("../other.html#end") << none << QUrl("chm:/other.html#end");
}

void TestSafeView::links() {
    QFETCH(QByteArray, href);
    QFETCH(QUrl, desktop);
    QFETCH(QUrl, page);
    QTextBrowser* view = Show({{"/rules/page.html", "<p>Page <a href=\"" + href + "\">link</a></p>"},
                               {"/other.html", "<p>Other</p>"}});
    QVERIFY(view != nullptr);
    view->setFocus();
    QTest::keyClick(view, Qt::Key_Tab);
    QTest::keyClick(view, Qt::Key_Return);
    QCOMPARE(Opened, desktop.isValid() ? QList<QUrl>{desktop} : QList<QUrl>{});
    QCOMPARE(view->source(), page);
    QVERIFY(!view->toPlainText().contains(QStringLiteral("root:")));
}

QTEST_MAIN(TestSafeView)
#include "tst_SafeView.moc"
