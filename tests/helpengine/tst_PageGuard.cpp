// SPDX-License-Identifier: MIT
// What a help page may ask for, without a window: which object a name stands
// for, which objects are pictures and how large, which pages are too large
// or too deeply nested to lay out, and where links go.

#include "helpengine/PageGuard.h"

#include <QBuffer>
#include <QImage>
#include <QTest>
#include <QUrlQuery>
#include <QtEndian>

using namespace tarvel::help;

namespace {

QByteArray Encoded(const QImage& image, const char* format) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    return image.save(&buffer, format) ? bytes : QByteArray();
}

// Qt writes no GIF: a screen, two colours, one frame, no pixels.
QByteArray Gif(int width, int height) {
    QByteArray bytes("GIF89a");
    bytes += char(width & 0xff) + QByteArray(1, char(width >> 8)) + char(height & 0xff) + char(height >> 8);
    bytes += QByteArray("\x80\x00\x00\x00\x00\x00\xff\xff\xff", 9);
    bytes += QByteArray("\x2c\x00\x00\x00\x00", 5) + char(width & 0xff) + char(width >> 8) +
             char(height & 0xff) + char(height >> 8);
    bytes += QByteArray("\x00\x02\x01\x2c\x00\x3b", 6);
    return bytes;
}

QImage Picture(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    return image;
}

QByteArray Tables(int levels) {
    return QByteArray("<table><tr><td>").repeated(levels) + "x" +
           QByteArray("</td></tr></table>").repeated(levels);
}

}  // namespace

class TestPageGuard : public QObject {
    Q_OBJECT
private slots:
    void insidePath_data();
    void insidePath();
    void pictureHeader_data();
    void pictureHeader();
    void page_data();
    void page();
    void links_data();
    void links();
};

void TestPageGuard::insidePath_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("path");  // empty: refused
    // Every row is read from the page chm:/rules/moves.html.
    QTest::newRow("relative") << "images/fit.png"
                              << "/rules/images/fit.png";
    QTest::newRow("up one") << "../help.css"
                            << "/help.css";
    QTest::newRow("up past the root stays at the root") << "../../../../etc/passwd"
                                                        << "/etc/passwd";
    QTest::newRow("absolute path is inside the file") << "/etc/passwd"
                                                      << "/etc/passwd";
    QTest::newRow("backslashes") << "..\\..\\..\\etc\\passwd"
                                 << "/etc/passwd";
    QTest::newRow("encoded dots") << "%2e%2e/%2e%2e/%2e%2e/etc/passwd"
                                  << "/etc/passwd";
    QTest::newRow("dot segments") << "./a/./b/../c.png"
                                  << "/rules/a/c.png";
    QTest::newRow("fragment alone: the page") << "#ace"
                                              << "/rules/moves.html";
    QTest::newRow("bare name") << "outside.png"
                               << "/rules/outside.png";
    QTest::newRow("chm name") << "chm:/board.html"
                              << "/board.html";
    QTest::newRow("chm name climbing") << "chm:/../../etc/passwd"
                                       << "/etc/passwd";
    QTest::newRow("Windows viewer name") << "ms-its:help.chm::/board.html"
                                         << "/board.html";
    QTest::newRow("Windows viewer, other file") << "mk:@MSITStore:C:\\x.chm::/a/../b.html"
                                                << "/b.html";
    QTest::newRow("Windows viewer without a path") << "ms-its:help.chm"
                                                   << "";
    QTest::newRow("local file") << "file:///etc/passwd"
                                << "";
    QTest::newRow("local file, upper case") << "FILE:///etc/passwd"
                                            << "";
    QTest::newRow("network path") << "//server/share/a.png"
                                  << "";
    QTest::newRow("chm with a host") << "chm://server/a.png"
                                     << "";
    QTest::newRow("data") << "data:image/png;base64,iVBORw0KGgo="
                          << "";
    QTest::newRow("web") << "http://example.org/a.png"
                         << "";
    QTest::newRow("Qt resource") << "qrc:/a.png"
                                 << "";
    QTest::newRow("the root") << "/"
                              << "";
    QTest::newRow("up to the root") << "../.."
                                    << "";
}

void TestPageGuard::insidePath() {
    QFETCH(QString, name);
    QFETCH(QString, path);
    QCOMPARE(InsidePath(QUrl("chm:/rules/moves.html"), QUrl(name)), path);
}

void TestPageGuard::pictureHeader_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QSize>("size");  // invalid: not a picture
    QTest::addColumn<QByteArray>("format");

    const QImage picture = Picture(37, 23);
    for (const char* format : {"png", "gif", "jpeg", "bmp"}) {
        const QByteArray bytes = qstrcmp(format, "gif") == 0 ? Gif(37, 23) : Encoded(picture, format);
        QTest::addRow("%s", format) << bytes << QSize(37, 23) << QByteArray(format);
        QTest::addRow("%s cut in its header", format) << bytes.left(9) << QSize() << QByteArray();
    }
    QByteArray topDown = Encoded(picture, "bmp");
    qToLittleEndian<std::int32_t>(-23, topDown.data() + 22);
    QTest::newRow("bmp stored top row first") << topDown << QSize(37, 23) << QByteArray("bmp");
    QByteArray zero = Encoded(picture, "png");
    qToBigEndian<std::uint32_t>(0, zero.data() + 16);
    QTest::newRow("png of width zero") << zero << QSize() << QByteArray();
    QByteArray huge = Encoded(picture, "png");
    qToBigEndian<std::uint32_t>(kMaxPictureSide + 1, huge.data() + 20);
    QTest::newRow("png taller than any picture shown") << huge << QSize() << QByteArray();
    const QByteArray gifZero = Gif(0, 23);
    QTest::newRow("gif of no screen") << gifZero << QSize() << QByteArray();
    QTest::newRow("jpeg without a frame") << QByteArray(
                                                 "\xff\xd8\xff\xe0\x00\x04"
                                                 "ab"
                                                 "\xff\xda\x00\x02",
                                                 12)
                                          << QSize() << QByteArray();
    QTest::newRow("jpeg segment of length one")
        << QByteArray("\xff\xd8\xff\xe0\x00\x01\xff\xc0\x00\x11\x08\x00\x10\x00\x10", 15) << QSize()
        << QByteArray();
    QTest::newRow("html") << QByteArray("<p>not a picture</p>") << QSize() << QByteArray();
    QTest::newRow("svg") << QByteArray("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"9\" height=\"9\"/>")
                         << QSize() << QByteArray();
    QTest::newRow("xpm") << QByteArray("/* XPM */\nstatic char* x[] = {\"1 1 1 1\", \"a c #000000\", \"a\"};")
                         << QSize() << QByteArray();
    QTest::newRow("empty") << QByteArray() << QSize() << QByteArray();
}

void TestPageGuard::pictureHeader() {
    QFETCH(QByteArray, bytes);
    QFETCH(QSize, size);
    QFETCH(QByteArray, format);
    const std::optional<TPictureHeader> header = ReadPictureHeader(bytes);
    QCOMPARE(header.has_value(), size.isValid());
    if (header) {
        QCOMPARE(QSize(header->Width, header->Height), size);
        QCOMPARE(QByteArray(header->Format()), format);
        QCOMPARE(header->DecodedBytes(), std::int64_t{37} * 23 * 4);
    }
}

void TestPageGuard::page_data() {
    QTest::addColumn<QByteArray>("html");
    QTest::addColumn<TPageFault>("fault");

    const auto none = TPageFault::None;
    const auto deep = TPageFault::TooDeep;
    QTest::newRow("a plain page")
        << QByteArray("<html><head><link rel=stylesheet href=a.css></head><body><p>x</body>") << none;
    QTest::newRow("the largest page") << QByteArray(kMaxPageBytes, 'x') << none;
    QTest::newRow("one byte larger") << QByteArray(kMaxPageBytes + 1, 'x') << TPageFault::TooLarge;
    QTest::newRow("22 nested tables, as the probe's page") << Tables(22) << deep;
    QTest::newRow("tables as deep as allowed") << Tables(kMaxTableNesting) << none;
    QTest::newRow("one table deeper") << Tables(kMaxTableNesting + 1) << deep;
    QTest::newRow("tables side by side") << Tables(kMaxTableNesting).repeated(50) << none;
    QTest::newRow("a cell climbs back to its row")
        << "<table>" + QByteArray("<td><div><p>x").repeated(500) << none;
    QTest::newRow("table named with an entity")
        << QByteArray("<t&#97;ble><tr><td>").repeated(kMaxTableNesting + 1) << deep;
    QTest::newRow("table named in quotes")
        << QByteArray("<\"table\"><tr><td>").repeated(kMaxTableNesting + 1) << deep;
    QTest::newRow("upper case") << QByteArray("<TABLE><TR><TD>").repeated(kMaxTableNesting + 1) << deep;
    QTest::newRow("cells and rows left open")
        << "<table>" + QByteArray("<tr><td>a<td>b<th>c").repeated(300) << none;
    QTest::newRow("items left open") << "<ul>" + QByteArray("<li>a<li><b>b</b>").repeated(500) << none;
    QTest::newRow("paragraphs left open") << QByteArray("<p>a<p><i>b<p>c").repeated(500) << none;
    // The reader puts an item after a paragraph inside it.
    QTest::newRow("items after paragraphs nest")
        << "<ul>" + QByteArray("<li><p>a").repeated(kMaxNesting) << deep;
    QTest::newRow("closed at once") << QByteArray("<div/><span />").repeated(500) << none;
    QTest::newRow("divs as deep as allowed") << QByteArray("<div>").repeated(kMaxNesting) << none;
    QTest::newRow("one div deeper") << QByteArray("<div>").repeated(kMaxNesting + 1) << deep;
    QTest::newRow("divs closed") << QByteArray("<div>a</div>").repeated(2000) << none;
    QTest::newRow("spans deep") << QByteArray("<span>").repeated(kMaxNesting + 1) << deep;
    QTest::newRow("unknown elements deep") << QByteArray("<x-y>").repeated(kMaxNesting + 1) << deep;
    // What a careless scan would take for closing tags: the reader does not.
    QTest::newRow("closing tag in a quoted attribute")
        << QByteArray("<div title=\"a>b</div>\">").repeated(kMaxNesting + 1) << deep;
    QTest::newRow("closing tag in a single-quoted attribute")
        << QByteArray("<div title='</div>'>").repeated(kMaxNesting + 1) << deep;
    QTest::newRow("closing tag in a comment")
        << QByteArray("<div><!-- </div> -->").repeated(kMaxNesting + 1) << deep;
    QTest::newRow("closing tag in a declaration")
        << QByteArray("<div><!x </div>>").repeated(kMaxNesting + 1) << deep;
    QTest::newRow("closing what is not open")
        << QByteArray("<div></span></p>").repeated(kMaxNesting + 1) << deep;
    // A paragraph closes the inline elements of the one before: the reader
    // then ignores their closing tags, which must not close anything here.
    QTest::newRow("closing an element a paragraph closed")
        << QByteArray("<p><b><p><div><div></b>").repeated(kMaxNesting) << deep;
    QTest::newRow("comment never closed") << QByteArray("<div><!-- <div>") << none;
}

void TestPageGuard::page() {
    QFETCH(QByteArray, html);
    QFETCH(TPageFault, fault);
    TPageFault found = CheckPage(html);
    if (found == TPageFault::None) {
        found = CheckPageText(QString::fromUtf8(html));
    }
    QCOMPARE(found, fault);
    if (fault != TPageFault::None) {
        QVERIFY(NoticePage(fault).contains(QStringLiteral("справки")));
    }
}

void TestPageGuard::links_data() {
    QTest::addColumn<QString>("link");
    QTest::addColumn<QString>("target");  // "inside URL", "desktop URL", or empty: ignored
    QTest::newRow("page") << "board.html"
                          << "inside chm:/rules/board.html";
    QTest::newRow("page with a fragment") << "../board.html#ring"
                                          << "inside chm:/board.html#ring";
    QTest::newRow("fragment") << "#ace"
                              << "inside chm:/rules/moves.html#ace";
    QTest::newRow("Windows viewer link") << "ms-its:help.chm::/board.html#ring"
                                         << "inside chm:/board.html#ring";
    QTest::newRow("climbing out stays inside") << "../../../etc/passwd"
                                               << "inside chm:/etc/passwd";
    QTest::newRow("http") << "http://example.org/a?b=c"
                          << "desktop http://example.org/a?b=c";
    QTest::newRow("https") << "HTTPS://example.org/"
                           << "desktop https://example.org/";
    QTest::newRow("http without a host") << "http:///etc/passwd"
                                         << "";
    QTest::newRow("http without slashes") << "http:/etc/passwd"
                                          << "";
    QTest::newRow("local file") << "file:///etc/passwd"
                                << "";
    QTest::newRow("network share") << "smb://server/share"
                                   << "";
    QTest::newRow("script") << "javascript:alert(1)"
                            << "";
    QTest::newRow("program") << "/usr/bin/xterm"
                             << "inside chm:/usr/bin/xterm";
    QTest::newRow("mail") << "mailto:author@example.org"
                          << "desktop mailto:author@example.org";
    QTest::newRow("mail with subject and body")
        << "mailto:author@example.org?subject=Tarvel%201.0&body=Hello"
        << "desktop mailto:author@example.org?subject=Tarvel%201.0&body=Hello";
    QTest::newRow("mail with an attachment, copies and headers")
        << "mailto:a@example.org?attach=/etc/passwd&subject=S&cc=b@example.org&bcc=c@example.org"
           "&body=B&Attachment=/etc/shadow&in-reply-to=x"
        << "desktop mailto:a@example.org?subject=S&body=B";
    QTest::newRow("mail with an attachment hidden in the subject")
        << "mailto:a@example.org?subject=S%26attach%3D%2Fetc%2Fpasswd"
        << "desktop mailto:a@example.org?subject=S%26attach%3D%2Fetc%2Fpasswd";
    QTest::newRow("mail subject given twice") << "mailto:a@example.org?subject=A&subject=B"
                                              << "desktop mailto:a@example.org?subject=A";
    QTest::newRow("mail with a query in the address") << "mailto:a%3Fattach=/etc/passwd@example.org"
                                                      << "";
    QTest::newRow("mail to a path") << "mailto:/etc/passwd"
                                    << "";
    QTest::newRow("mail to two") << "mailto:a@example.org,b@example.org"
                                 << "desktop mailto:a@example.org,b@example.org";
    QTest::newRow("mail to no one") << "mailto:?subject=S"
                                    << "desktop mailto:?subject=S";
}

void TestPageGuard::links() {
    QFETCH(QString, link);
    QFETCH(QString, target);
    const TLinkTarget found = LinkTarget(QUrl("chm:/rules/moves.html"), QUrl(link));
    QString written;
    if (found.Kind == TLinkTarget::TKind::Inside) {
        written = QStringLiteral("inside ") + found.Url.toString();
    } else if (found.Kind == TLinkTarget::TKind::Desktop) {
        written = QStringLiteral("desktop ") + found.Url.toString(QUrl::FullyEncoded);
        if (found.Url.scheme() == QLatin1String("mailto")) {
            // Read back as a mail program would: subject and body at most.
            for (const auto& [key, value] : QUrlQuery(found.Url).queryItems()) {
                QVERIFY2(key == QLatin1String("subject") || key == QLatin1String("body"), qPrintable(key));
            }
        }
    }
    QCOMPARE(written, target);
}

QTEST_MAIN(TestPageGuard)
#include "tst_PageGuard.moc"
