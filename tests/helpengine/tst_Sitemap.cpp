// SPDX-License-Identifier: MIT
// Contents and index files as help authoring tools write them, each row a
// sitemap and its entries written back as "depth name > local".

#include "helpengine/Sitemap.h"

#include <QTest>

using tarvel::help::ParseSitemap;
using tarvel::help::TSitemapEntry;

namespace {

// Both strings go in through one two-argument arg() call, so a percent sign inside a name is not
// taken for a placeholder. Nothing is escaped: a row that wants a quote or an ampersand in a value
// has to pass the character reference itself.
QString Item(const char* name, const char* local = "") {
    return QStringLiteral(
               "<LI><OBJECT type=\"text/sitemap\"><param name=\"Name\" value=\"%1\">"
               "<param name=\"Local\" value=\"%2\"></OBJECT>")
        .arg(QString::fromUtf8(name), QString::fromUtf8(local));
}

// Walks depth first, each parent before its children, so one flat list shows order, nesting, name
// and target in a single comparison.
void Flatten(const QList<TSitemapEntry>& entries, int depth, QStringList& out) {
    for (const TSitemapEntry& entry : entries) {
        // The depth is filled in first and the two strings in one later pass, so a name containing
        // %3 would come out unchanged.
        out << QStringLiteral("%1 %2 > %3").arg(depth).arg(entry.Name, entry.Local);
        Flatten(entry.Children, depth + 1, out);
    }
}

}  // namespace

class TestSitemap : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls this before parse() and then runs parse() once per row. The column names and
    // types must match the QFETCH lines there.
    void parse_data();
    void parse();
    void deepNestingStaysShallow();
};

void TestSitemap::parse_data() {
    QTest::addColumn<QString>("html");
    QTest::addColumn<QStringList>("entries");

    QTest::newRow("flat, in order") << "<UL>" + Item("Один", "a.html") + Item("Два", "b.html") + "</UL>"
                                    << QStringList{"0 Один > a.html", "0 Два > b.html"};
    // The inner list follows the closed OBJECT of its parent instead of sitting inside it. The
    // empty Local leaves a trailing space after the arrow.
    QTest::newRow("a nested list belongs to the entry before it")
        << "<UL>" + Item("Правила") + "<UL>" + Item("Расклад", "board.html") + Item("Ходы", "moves.html") +
               "</UL>" + Item("Советы", "tips.html") + "</UL>"
        << QStringList{"0 Правила > ", "1 Расклад > board.html", "1 Ходы > moves.html",
                       "0 Советы > tips.html"};
    QTest::newRow("two levels down and back up")
        << "<ul>" + Item("A", "a.html") + "<ul>" + Item("B", "b.html") + "<ul>" + Item("C", "c.html") +
               "</ul></ul>" + Item("D", "d.html") + "</ul>"
        << QStringList{"0 A > a.html", "1 B > b.html", "2 C > c.html", "0 D > d.html"};
    QTest::newRow("tags and parameter names in any case, bare and single-quoted values")
        << "<ul><li><object type=text/sitemap><PARAM NAME=name VALUE='Туз'><Param Name=LOCAL Value=ace.html>"
           "</Object></ul>"
        << QStringList{"0 Туз > ace.html"};
    // The two numeric references are decimal and hexadecimal and give the letters of "да". Local
    // is decoded as well as Name.
    QTest::newRow("character references in values")
        << "<UL>" + Item("Пасьянс &quot;Тарвель&quot; &amp; &#1076;&#x430;", "a&amp;b.html") + "</UL>"
        << QStringList{"0 Пасьянс \"Тарвель\" & да > a&b.html"};
    // B lies outside any list and still lands at depth 0.
    QTest::newRow("stray closing lists and text between entries")
        << "</UL><UL>" + Item("A", "a.html") + "</UL></UL>some text" + Item("B", "b.html")
        << QStringList{"0 A > a.html", "0 B > b.html"};
    QTest::newRow("only the first Name and Local count")
        << "<UL><LI><OBJECT type=\"text/sitemap\"><param name=\"Name\" value=\"ход\">"
           "<param name=\"Name\" value=\"Как ходить\"><param name=\"Local\" value=\"moves.html\">"
           "<param name=\"Local\" value=\"other.html\"></OBJECT></UL>"
        << QStringList{"0 ход > moves.html"};
    // The unnamed entry is dropped along with its x.html, and A moves up from depth 1 to depth 0.
    QTest::newRow("an entry without a name gives way to its children")
        << "<UL>" + Item("", "x.html") + "<UL>" + Item("A", "a.html") + "</UL></UL>"
        << QStringList{"0 A > a.html"};
    QTest::newRow("parameters outside an object are ignored")
        << "<param name=\"Name\" value=\"Окно\"><UL>" + Item("A", "a.html") + "</UL>"
        << QStringList{"0 A > a.html"};
    QTest::newRow("nothing to read") << "<html><body>Пусто</body></html>" << QStringList();
}

void TestSitemap::parse() {
    QFETCH(QString, html);
    QFETCH(QStringList, entries);
    QStringList parsed;
    Flatten(ParseSitemap(html).value(), 0, parsed);
    QCOMPARE(parsed, entries);
}

// A file may nest lists as deep as it is long; the tree (and every walk
// over it, the help window's included) must not follow it down.
void TestSitemap::deepNestingStaysShallow() {
    constexpr int kLevels = tarvel::help::kMaxSitemapEntries;
    QString html;
    for (int level = 0; level < kLevels; ++level) {
        // No list is ever closed, so each item is written one level deeper than the one before it.
        html += "<UL>" + Item("x", "x.html");
    }
    const QList<TSitemapEntry> entries = ParseSitemap(html).value();
    QStringList parsed;
    Flatten(entries, 0, parsed);
    QCOMPARE(parsed.size(), kLevels);  // every entry kept
    QCOMPARE(parsed.first(), QStringLiteral("0 x > x.html"));
    // Depths count from 0, so the last entry in depth-first order sits on the 32nd level, however
    // many lists were opened around it.
    QCOMPARE(parsed.last(), QStringLiteral("31 x > x.html"));
}

QTEST_APPLESS_MAIN(TestSitemap)
#include "tst_Sitemap.moc"
