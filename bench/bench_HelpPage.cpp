// SPDX-License-Identifier: MIT
// What the help window's bounds cost at their limits, and what the pages the
// bounds refuse would have cost: `bench_help_page CASE` opens one made-up
// page in a help page view, lays it out whole and paints it once, and prints
// the wall time and how much the process's peak memory grew; a tooltip case
// hovers an element whose title is at its bound, a sitemap case opens a help
// window on a contents and an index at theirs. `--list` names the cases.
// Each case runs in a process of its own so that peaks do not mix.

#include "helpengine/ChmFile.h"
#include "helpengine/HelpBrowser.h"
#include "helpengine/HelpWindow.h"

#include <QApplication>
#include <QBuffer>
#include <QElapsedTimer>
#include <QFile>
#include <QHelpEvent>
#include <QImage>
#include <QImageWriter>
#include <QListWidget>
#include <QPainter>
#include <QSet>
#include <QTextBlock>
#include <QTextDocument>
#include <QToolTip>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include <cstdio>
#include <functional>
#include <map>

using namespace tarvel::help;

namespace {

// Reads the kernel's high-water mark of resident memory from the VmHWM line: the name's six
// characters are cut off, the blanks trimmed, and the number before the unit kept. Callers
// subtract two readings, and the mark only rises between them, so work that stays below an earlier
// peak shows as 0. Also returns 0 when the file or the line is not there.
long PeakKiB() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) {
        return 0;
    }
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:")) {
            return line.mid(6).trimmed().split(' ').first().toLong();
        }
    }
    return 0;
}

// Of many colours, so that it is decoded at four bytes a pixel, not one.
QByteArray Png(int side) {
    QImage image(side, side, QImage::Format_RGB32);
    for (int y = 0; y < side; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < side; ++x) {
            // For a side of 256 or more, red and green alone give 65536 different pairs, far too
            // many for a palette.
            line[x] = qRgb(x & 0xff, y & 0xff, (x ^ y) & 0xff);
        }
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Noise, so that every scan of a progressive JPEG carries bits for every
// block; written progressive, then its last scan, a refinement of every block
// of the first component, repeated up to `scans`.
QByteArray ProgressiveJpeg(int side, int scans, bool noise = true) {
    QImage image(side, side, QImage::Format_RGB32);
    std::uint32_t seed = 1;
    for (int y = 0; y < side; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < side; ++x) {
            // Unsigned arithmetic wraps around, and the seed is fixed, so each run makes the same
            // picture and its times can be compared.
            seed = seed * 1664525u + 1013904223u;
            // Noise takes the upper 24 bits of the seed as the colour. The smooth picture is a
            // gradient with only 0 to 15 added to its blue, which with the low quality below makes
            // for much smaller scans.
            line[x] = noise ? seed >> 8 : qRgb(x & 0xff, y & 0xff, (x + y + (seed >> 28)) & 0xff);
        }
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setProgressiveScanWrite(true);
    writer.setQuality(noise ? 95 : 20);
    writer.write(image);
    // ff da starts a scan. Inside the coded data an ff byte is followed by a stuffed 00, so the
    // pair does not turn up there by chance. The scan to repeat runs from its marker up to the
    // two-byte end marker, which is left off and put back after the copies. The Huffman tables set
    // before the last scan stay in force, so the copies need none.
    const qsizetype last = bytes.lastIndexOf("\xff\xda");
    const QByteArray scan = bytes.mid(last, bytes.size() - 2 - last);
    QByteArray many = bytes.left(bytes.size() - 2);
    // Stops at the wanted number of scans or at the last copy that still fits the file bound, the
    // 2 being the end marker. A noisy picture may therefore get fewer scans than asked for; the
    // line printed below tells how many it got.
    for (auto count = bytes.count("\xff\xda");
         count < scans && many.size() + scan.size() + 2 <= kMaxPictureFileBytes; ++count) {
        many += scan;
    }
    many += "\xff\xd9";
    std::fprintf(stderr, "progressive JPEG: %d × %d, %lld scans, %lld bytes\n", side, side,
                 static_cast<long long>(many.count("\xff\xda")), static_cast<long long>(many.size()));
    return many;
}

// A sitemap of `entries` entries, each `name` long, in lists `depth` deep.
QByteArray Sitemap(int entries, int nameLength, int depth) {
    const QByteArray item = "<li><object type=\"text/sitemap\"><param name=\"Name\" value=\"" +
                            QByteArray(nameLength, 'k') +
                            "\"><param name=\"Local\" value=\"p.html\"></object>";
    // Opens `depth` lists at once, before the first entry; the loop opens more.
    QByteArray sitemap = QByteArray("<ul>").repeated(depth);
    for (int i = 0; i < entries; ++i) {
        sitemap += item;
        // Each of the first depth - 1 entries is followed by a further list, so with depth 32 and
        // enough entries 32 + 31 lists are opened. The 2 * depth closing tags at the end cover
        // both groups.
        if (i < depth - 1) {
            sitemap += "<ul>";
        }
    }
    return sitemap + QByteArray("</ul>").repeated(2 * depth);
}

// `levels` tables each inside a cell of the one before, `cells` cells a level.
QByteArray NestedTables(int levels, int cells) {
    // Each level writes cells - 1 numbered cells and then leaves its last cell open for the next
    // table. The closing tags can only come in a second loop, once the innermost table is written.
    QByteArray page = "<html><body>";
    for (int level = 0; level < levels; ++level) {
        page += "<table border=1><tr>";
        for (int cell = 1; cell < cells; ++cell) {
            page += "<td>" + QByteArray::number(cell) + "</td>";
        }
        page += "<td>";
    }
    for (int level = 0; level < levels; ++level) {
        page += "</td></tr></table>";
    }
    return page + "</body></html>";
}

// Fills up to `size` bytes with whole units, so a multi-byte letter is never cut in half. When not
// even one unit fits, the result is head and tail alone, whatever their length. `unit` must not be
// empty, as only the page's growth ends the loop.
QByteArray Repeated(const QByteArray& head, const QByteArray& unit, const QByteArray& tail, qsizetype size) {
    QByteArray page = head;
    while (page.size() + unit.size() + tail.size() <= size) {
        page += unit;
    }
    return page + tail;
}

QByteArray Nested(const QByteArray& open, const QByteArray& close, int levels, const QByteArray& text) {
    return open.repeated(levels) + text + close.repeated(levels);
}

using TObjects = QHash<QString, QByteArray>;

// Maps each case's name to a function that makes its objects, keyed by path with /p.html as the
// page. Nothing is built until main() calls the chosen one, so listing is cheap and no other
// case's pictures reach the peak. The functions run after this one has returned, so they capture
// by value.
std::map<std::string, std::function<TObjects()>> Cases() {
    // BENCH_BYTES overrides the page size for the cases that capture `limit`; unset, not a number
    // or not positive, it leaves kMaxPageBytes in place.
    const qsizetype limit = qEnvironmentVariableIntValue("BENCH_BYTES") > 0
                                ? qEnvironmentVariableIntValue("BENCH_BYTES")
                                : kMaxPageBytes;
    std::map<std::string, std::function<TObjects()>> cases;
    // What the probe found, now refused.
    cases["probe-22-nested-tables"] = [] { return TObjects{{"/p.html", NestedTables(22, 2)}}; };
    cases["probe-picture-5600-under-16-names"] = [] {
        QByteArray page;
        // Each pass adds two spellings of one file, for i = 3 pic.png?3 and ./3/../pic.png, so 32
        // image tags lead to the same picture. Decoded once at four bytes a pixel it takes 5600 ×
        // 5600 × 4, about 125 million bytes.
        for (int i = 0; i < 16; ++i) {
            page += "<img src=\"pic.png?" + QByteArray::number(i) + "\"><img src=\"./" +
                    QByteArray::number(i) + "/../pic.png\">";
        }
        return TObjects{{"/p.html", page}, {"/pic.png", Png(5600)}};
    };
    cases["probe-36mb-page"] = [] {
        return TObjects{{"/p.html", Repeated("<p>", "Пасьянс Тарвель: правила игры. ", "</p>", 36'000'000)}};
    };
    // The worst pages still shown: each at one bound, within the others.
    cases["limit-tables-deepest"] = [] {
        // Cells count twice for each table around them: 1 + 2 + 4 + 8 a cell of each level.
        const int cells = kMaxCellWeight / ((1 << kMaxTableNesting) - 1);
        // The division rounds down, so the weight of all levels together stays within
        // kMaxCellWeight: with four levels the divisor is 15.
        return TObjects{{"/p.html", NestedTables(kMaxTableNesting, cells)}};
    };
    cases["limit-one-table-cells"] = [] {
        return TObjects{
            {"/p.html", "<table border=1>" +
                            QByteArray("<tr><td>a</td><td>b</td></tr>").repeated(kMaxCellWeight / 2) +
                            "</table>"}};
    };
    cases["limit-text"] = [limit] {
        return TObjects{{"/p.html", Repeated("<p>", "Пасьянс Тарвель: правила игры. ", "</p>", limit)}};
    };
    cases["limit-paragraphs"] = [] {
        return TObjects{{"/p.html", QByteArray("<p>Ход.</p>").repeated(kMaxElements - 1)}};
    };
    cases["limit-lists-deepest"] = [] {
        // A level is two elements, a list and its item, hence half of kMaxNesting. The levels - 1
        // outer items and the kMaxListItems - levels inner ones come to one less than the item
        // bound.
        const int levels = kMaxNesting / 2;
        return TObjects{
            {"/p.html",
             Nested("<ul><li>", "</li></ul>", levels - 1,
                    "<ul>" + QByteArray("<li>пункт</li>").repeated(kMaxListItems - levels) + "</ul>")}};
    };
    cases["limit-list-flat"] = [] {
        return TObjects{{"/p.html", "<ul>" + QByteArray("<li>пункт</li>").repeated(kMaxListItems) + "</ul>"}};
    };
    cases["limit-spans-deepest"] = [limit] {
        // Sets 40 bytes a level aside for the tags; an opening and a closing span take 24 + 7 =
        // 31, so text and tags together stay within the limit.
        const QByteArray inner = Repeated("", "слово ", "", limit - 40 * kMaxNesting);
        return TObjects{{"/p.html", Nested("<span style=\"color:red\">", "</span>", kMaxNesting - 1, inner)}};
    };
    // The kMaxNesting - 1 divs and the paragraph inside them reach the nesting bound, while divs
    // and paragraphs together number kMaxElements - 1.
    cases["limit-divs-deepest"] = [] {
        return TObjects{{"/p.html", Nested("<div style=\"margin-left:2px\">", "</div>", kMaxNesting - 1,
                                           QByteArray("<p>абзац</p>").repeated(kMaxElements - kMaxNesting))}};
    };
    cases["limit-style-rules-times-elements"] = [] {
        QByteArray css;
        // A rule is 24 bytes and its number's digits, well under the 64 kept free, so the last one
        // cannot pass the bound. No paragraph on the page has a class, so no rule ever matches:
        // what is measured is the trying of rules against elements.
        for (int i = 0; css.size() < kMaxStyleSheetBytes - 64; ++i) {
            css += "p.c" + QByteArray::number(i) + " span { color: red }\n";
        }
        return TObjects{{"/p.html", "<link rel=stylesheet type=text/css href=s.css>" +
                                        QByteArray("<p><span>x</span></p>").repeated(kMaxElements / 2 - 2)},
                        {"/s.css", css}};
    };
    // The same rules twice, inside the page and in the linked sheet, each copy just under the
    // style sheet bound.
    cases["limit-style-inline-and-linked"] = [] {
        QByteArray css;
        for (int i = 0; css.size() < kMaxStyleSheetBytes - 64; ++i) {
            css += "p.c" + QByteArray::number(i) + " span { color: red }\n";
        }
        return TObjects{
            {"/p.html", "<style>" + css + "</style><link rel=stylesheet type=text/css href=s.css>" +
                            QByteArray("<p><span>x</span></p>").repeated(kMaxElements / 2 - 2)},
            {"/s.css", css}};
    };
    cases["probe-word-126k-in-a-cell"] = [] {
        return TObjects{{"/p.html", "<table><tr><td>" + QByteArray(126 * 1024, 'x') + "</td></tr></table>"}};
    };
    cases["probe-pre-125000-lines"] = [] {
        return TObjects{{"/p.html", "<pre>" + QByteArray(125'000, '\n') + "</pre>"}};
    };
    // Rows at the width bound: cells side by side, each with one word as
    // long as the bound leaves it, as many rows as the page and the cell
    // bound hold; and one row of cells each holding a table at the bound.
    for (const int cells : {1, 2, 8, 32, 128, 1000}) {
        // With few cells the word bound may set the length, with many the row's share does: cells
        // × word never exceeds kMaxRowCharacters unless the share falls below one character.
        cases["limit-row-width-" + std::to_string(cells) + "-cells"] = [limit, cells] {
            const qsizetype word = std::max<qsizetype>(1, kMaxRowCharacters / cells);
            const QByteArray row =
                "<tr>" +
                ("<td>" + QByteArray(std::min(word, kMaxWordCharacters), 'x') + "</td>").repeated(cells) +
                "</tr>";
            QByteArray page = "<table border=1>";
            // Adds a row only while the cells and the bytes both still fit; the 8 is the length of
            // the closing table tag.
            for (int rows = 0; (rows + 1) * cells <= kMaxCellWeight && page.size() + row.size() + 8 <= limit;
                 ++rows) {
                page += row;
            }
            return TObjects{{"/p.html", page + "</table>"}};
        };
    }
    cases["limit-row-width-nested"] = [] {
        // Four levels, each row two cells: a word, and the table inside.
        const qsizetype word = kMaxRowCharacters / 2 / kMaxTableNesting;
        // The words of all levels add up to at most half of kMaxRowCharacters, since each gets
        // that half divided by the number of levels.
        QByteArray page;
        for (int level = 0; level < kMaxTableNesting; ++level) {
            page += "<table border=1><tr><td>" + QByteArray(word, 'x') + "</td><td>";
        }
        for (int level = 0; level < kMaxTableNesting; ++level) {
            page += "</td></tr></table>";
        }
        return TObjects{{"/p.html", page}};
    };
    cases["limit-text-in-cells"] = [limit] {
        // The page's text in as many cells as the cell bound allows, in rows of two.
        const QByteArray words = Repeated("", "слово ", "", limit / kMaxCellWeight - 24);
        // The 24 bytes taken off each cell's share pay for the tags: a row of two cells has 27
        // bytes of them. With a small BENCH_BYTES the cells come out empty, as Repeated() adds
        // only whole words.
        return TObjects{
            {"/p.html",
             "<table border=1>" +
                 ("<tr><td>" + words + "</td><td>" + words + "</td></tr>").repeated(kMaxCellWeight / 2) +
                 "</table>"}};
    };
    cases["limit-longest-words-in-paragraphs"] = [limit] {
        return TObjects{
            {"/p.html", Repeated("", "<p>" + QByteArray(kMaxWordCharacters, 'x') + "</p>", "", limit)}};
    };
    cases["limit-pre-lines"] = [limit] {
        // Every line, its break included, is (limit - 64) / kMaxLines bytes long, so all kMaxLines
        // of them leave at least 64 bytes for the tags around them.
        const QByteArray line = QByteArray((limit - 64) / kMaxLines - 1, 'x') + "\n";
        return TObjects{{"/p.html", "<pre>" + line.repeated(kMaxLines) + "</pre>"}};
    };
    cases["limit-pre-lines-in-cells"] = [] {
        return TObjects{{"/p.html", "<table border=1><tr><td><pre>" + QByteArray(kMaxLines / 2, '\n') +
                                        "</pre></td><td><pre>" + QByteArray(kMaxLines / 2, '\n') +
                                        "</pre></td></tr></table>"}};
    };
    cases["limit-progressive-jpeg-scans"] = [] {
        // The largest within the decoded bytes: four bytes a pixel, and two
        // a component for the coefficients kept.
        int side = 1;
        // Ten bytes a pixel: four decoded and two for each of three components. The next side is
        // tested before it is taken, so the loop ends on the last that fits: a bound of 1000 bytes
        // would give 10, as 11 × 11 × 10 is 1210. The 64-bit product keeps large sides from
        // overflowing.
        while (std::int64_t{side + 1} * (side + 1) * 10 <= kMaxPictureBytesPerPage) {
            ++side;
        }
        return TObjects{{"/p.html", "<img src=pic.jpg>"}, {"/pic.jpg", ProgressiveJpeg(side, kMaxJpegScans)}};
    };
    // The smooth picture's scans are small, so the loop in ProgressiveJpeg() is likelier to reach
    // the number of scans before the file bound.
    cases["limit-progressive-jpeg-scans-smooth"] = [] {
        int side = 1;
        while (std::int64_t{side + 1} * (side + 1) * 10 <= kMaxPictureBytesPerPage) {
            ++side;
        }
        return TObjects{{"/p.html", "<img src=pic.jpg>"},
                        {"/pic.jpg", ProgressiveJpeg(side, kMaxJpegScans, false)}};
    };
    cases["limit-pictures"] = [] {
        int side = 1;
        while (std::int64_t{side + 1} * (side + 1) * 4 <= kMaxPictureBytesPerPage) {
            ++side;
        }
        return TObjects{{"/p.html", "<img src=pic.png>"}, {"/pic.png", Png(side)}};
    };
    cases["limit-picture-drawn-huge"] = [] {
        // Little to decode, 16 × 16 pixels, but 900 million to draw; a scaled copy at four bytes a
        // pixel would take 3.6 GB.
        return TObjects{{"/p.html", "<img src=pic.png width=30000 height=30000>"}, {"/pic.png", Png(16)}};
    };
    cases["limit-many-small-pictures"] = [] {
        QByteArray page;
        TObjects objects;
        const QByteArray png = Png(32);
        for (int i = 0; i < kMaxPicturesPerPage; ++i) {
            page += "<img src=\"p" + QByteArray::number(i) + ".png\">";
            // All names share one byte array, so the objects stay small while the page has
            // kMaxPicturesPerPage different pictures to ask for.
            objects.insert("/p" + QString::number(i) + ".png", png);
        }
        objects.insert("/p.html", page);
        return objects;
    };
    cases["limit-background-pictures"] = [] {
        QByteArray page = "<table>";
        TObjects objects;
        const QByteArray png = Png(64);
        for (int i = 0; i < kMaxCellWeight / 2; ++i) {
            page += "<tr><td background=\"b" + QByteArray::number(i) + ".png\">x</td></tr>";
            objects.insert("/b" + QString::number(i) + ".png", png);
        }
        objects.insert("/p.html", page + "</table>");
        return objects;
    };
    return cases;
}

// The tooltip of an element whose title is at the attribute bound, shown as
// a player hovering it sees it.
std::map<std::string, QByteArray> TooltipCases() {
    std::map<std::string, QByteArray> cases;
    // The repeated piece is 15 characters long, the picture tag below 19, so the divisions give
    // whole tags and left() has nothing to cut. /dev/zero has no end: reading it as a picture file
    // would not finish.
    cases["tooltip-nested-tables-title"] =
        QByteArray("<table><tr><td>").repeated(kMaxAttributeCharacters / 15).left(kMaxAttributeCharacters);
    cases["tooltip-pictures-title"] = QByteArray("<img src=/dev/zero>")
                                          .repeated(kMaxAttributeCharacters / 19)
                                          .left(kMaxAttributeCharacters);
    cases["tooltip-one-word-title"] = QByteArray(kMaxAttributeCharacters, 'x');
    return cases;
}

// The help window filled from a contents and an index at their bounds.
std::map<std::string, std::function<TObjects()>> SitemapCases() {
    std::map<std::string, std::function<TObjects()>> cases;
    const QByteArray small = Sitemap(1, 4, 1);
    // Entries at their bound, each name as long as the text bound lets it be.
    const int longest = static_cast<int>(kMaxSitemapTextCharacters / kMaxSitemapEntries) - 6;
    // An entry's text is its name and the six characters of p.html, hence the 6 taken off
    // `longest`. With bounds of 1000 characters and 100 entries a name would get 10 - 6 = 4, and
    // 100 × (4 + 6) is 1000 again.
    cases["sitemap-contents-entries"] = [=] {
        return TObjects{{"/a.hhc", Sitemap(kMaxSitemapEntries, longest, 1)}, {"/a.hhk", small}};
    };
    cases["sitemap-contents-entries-deep"] = [=] {
        return TObjects{{"/a.hhc", Sitemap(kMaxSitemapEntries, longest, 32)}, {"/a.hhk", small}};
    };
    cases["sitemap-index-entries"] = [=] {
        return TObjects{{"/a.hhc", small}, {"/a.hhk", Sitemap(kMaxSitemapEntries, longest, 1)}};
    };
    cases["sitemap-index-longest-names-deep"] = [=] {
        // Here the names are at their own bound, so the text bound decides how many entries there
        // are.
        const int entries = static_cast<int>(kMaxSitemapTextCharacters / (kMaxSitemapValueCharacters + 6));
        return TObjects{{"/a.hhc", small}, {"/a.hhk", Sitemap(entries, kMaxSitemapValueCharacters, 32)}};
    };
    cases["sitemap-both-at-bounds"] = [=] {
        const QByteArray full = Sitemap(kMaxSitemapEntries, longest, 32);
        return TObjects{{"/a.hhc", full}, {"/a.hhk", full}};
    };
    return cases;
}

// Shows a small page, sends a tooltip event to the word carrying the title and times until the
// tooltip is up. The title goes into the attribute unescaped, so it must not contain a double
// quote. The browser's loader refers to `objects`, which therefore has to be declared before the
// browser and outlive it.
int RunTooltip(const char* name, const QByteArray& title) {
    const TObjects objects{{"/p.html", "<p>Page <span title=\"" + title + "\">hover</span></p>"}};
    THelpBrowser browser(
        [&objects](const QString& path) -> std::optional<QByteArray> {
            const auto object = objects.constFind(path);
            return object == objects.cend() ? std::nullopt : std::optional<QByteArray>(*object);
        },
        nullptr);
    browser.resize(650, 560);
    browser.show();
    browser.setSource(QUrl(QStringLiteral("chm:/p.html")));
    // Asking for the size forces the layout, without which the cursor's rectangle below would not
    // be the word's place.
    browser.document()->size();
    QCoreApplication::processEvents();
    QTextCursor hover = browser.document()->find(QStringLiteral("hover"));
    // Two letters into the word, so that the point lies inside the span and not on its edge.
    hover.setPosition(hover.selectionStart() + 2);
    const QPoint at = browser.cursorRect(hover).center();
    const long before = PeakKiB();
    QElapsedTimer timer;
    timer.start();
    // Sent straight to the viewport, so the delay before a tooltip is not part of the time. The
    // event needs the point both in the viewport's coordinates and on the screen.
    QHelpEvent event(QEvent::ToolTip, at, browser.viewport()->mapToGlobal(at));
    QCoreApplication::sendEvent(browser.viewport(), &event);
    QCoreApplication::processEvents();
    const qint64 elapsed = timer.elapsed();
    std::printf("%-36s %8lld ms %8ld KiB  tooltip of %lld characters shown (title %lld bytes)\n", name,
                static_cast<long long>(elapsed), PeakKiB() - before,
                static_cast<long long>(QToolTip::text().size()), static_cast<long long>(title.size()));
    return 0;
}

// Times two stages on one clock: `read` ends when the objects are parsed, `elapsed` also takes in
// building and drawing the window. Returns 1 and prints the fault's number when the objects are
// refused.
int RunSitemap(const char* name, const TObjects& sitemaps) {
    QHash<QString, QByteArray> objects = sitemaps;
    objects.insert(QStringLiteral("/p.html"), "<p>Page</p>");
    const long before = PeakKiB();
    QElapsedTimer timer;
    timer.start();
    TChmOpening opening = TChmFile::FromObjects(objects);
    if (!opening.File) {
        std::printf("%-36s refused (%d)\n", name, static_cast<int>(opening.Fault));
        return 1;
    }
    const qint64 read = timer.elapsed();
    THelpWindow window(std::move(opening.File), QStringLiteral("/help.chm"));
    // Renders the window into a pixmap without showing it, which makes the widgets lay themselves
    // out.
    window.grab();
    const qint64 elapsed = timer.elapsed();
    int items = 0;
    // The iterator visits nested items too, so the count shows how many entries of the contents
    // reached the tree.
    for (QTreeWidgetItemIterator it(window.findChild<QTreeWidget*>()); *it != nullptr; ++it) {
        ++items;
    }
    std::printf("%-36s %8lld ms %8ld KiB  window shown (read %lld ms; %d contents items, %d keywords)\n",
                name, static_cast<long long>(elapsed), PeakKiB() - before, static_cast<long long>(read),
                items, window.findChild<QListWidget*>()->count());
    return 0;
}

}  // namespace

// Looks the name up among the tooltips, then the sitemaps, then the pages, which are measured
// here. Exits with 2 for a missing or unknown name, and 0 when the list was asked for.
int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const auto cases = Cases();
    const auto tooltips = TooltipCases();
    const auto sitemaps = SitemapCases();
    const QString name = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    if (name.isEmpty() || name == QLatin1String("--list")) {
        for (const auto& [caseName, make] : cases) {
            std::printf("%s\n", caseName.c_str());
        }
        for (const auto& [caseName, title] : tooltips) {
            std::printf("%s\n", caseName.c_str());
        }
        for (const auto& [caseName, make] : sitemaps) {
            std::printf("%s\n", caseName.c_str());
        }
        return name.isEmpty() ? 2 : 0;
    }
    if (const auto tooltip = tooltips.find(name.toStdString()); tooltip != tooltips.end()) {
        return RunTooltip(argv[1], tooltip->second);
    }
    if (const auto sitemap = sitemaps.find(name.toStdString()); sitemap != sitemaps.end()) {
        return RunSitemap(argv[1], sitemap->second());
    }
    const auto found = cases.find(name.toStdString());
    if (found == cases.end()) {
        std::fprintf(stderr, "no case %s\n", argv[1]);
        return 2;
    }
    // The case is built before the clock starts, so encoding its pictures is not timed.
    const TObjects objects = found->second();
    THelpBrowser browser(
        [&objects](const QString& path) -> std::optional<QByteArray> {
            const auto object = objects.constFind(path);
            return object == objects.cend() ? std::nullopt : std::optional<QByteArray>(*object);
        },
        nullptr);
    browser.resize(650, 560);
    QImage canvas(650, 560, QImage::Format_RGB32);
    // One small page first, so that fonts and the like are not counted.
    browser.setHtml(QStringLiteral("<p>Пасьянс <b>Тарвель</b></p>"));
    // Drawn as well as set, since fonts are loaded only when text is laid out and painted.
    browser.render(&canvas);
    // The peak so far, making the case's pictures included, is forgotten.
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    // When the file cannot be opened the run goes on, but growth is then counted from the older,
    // higher peak and may come out too small.
    if (clear.open(QIODevice::WriteOnly)) {
        clear.write("5");
        clear.close();
    }
    const long before = PeakKiB();
    QElapsedTimer timer;
    timer.start();
    browser.setSource(QUrl(QStringLiteral("chm:/p.html")));
    browser.document()->size();  // the whole layout
    // Lets posted events run, as they may change the layout; the size is then asked for again so
    // that the painting finds it complete.
    QCoreApplication::processEvents();
    browser.document()->size();
    browser.render(&canvas);
    const qint64 elapsed = timer.elapsed();
    // This word in the text is taken as the sign of the notice shown in place of a refused page,
    // so no case's own text may contain it.
    const bool shown = !browser.toPlainText().contains(QString::fromUtf8("чтобы"));
    // The pictures shown, by their decoded pixels: to see the case measures what it says.
    std::int64_t pixels = 0;
    QSet<QString> names;
    for (QTextBlock block = browser.document()->begin(); block.isValid(); block = block.next()) {
        for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
            const QTextCharFormat format = fragment.fragment().charFormat();
            // Each name counts once however often it is drawn, but one file under two names counts
            // twice. Only pictures in the text are seen: cell backgrounds add nothing.
            if (format.isImageFormat() && !names.contains(format.toImageFormat().name())) {
                names.insert(format.toImageFormat().name());
                const QVariant picture = browser.document()->resource(QTextDocument::ImageResource,
                                                                      QUrl(format.toImageFormat().name()));
                const QSize size = picture.value<QPixmap>().size();
                // A picture that did not load gives a null pixmap of size 0 × 0 and adds nothing.
                pixels += std::int64_t{size.width()} * size.height();
            }
        }
    }
    std::printf("%-36s %8lld ms %8ld KiB  %s (%lld bytes, %lld picture pixels)\n", argv[1],
                static_cast<long long>(elapsed), PeakKiB() - before, shown ? "shown" : "notice",
                static_cast<long long>(objects.value("/p.html").size()), static_cast<long long>(pixels));
    return 0;
}
