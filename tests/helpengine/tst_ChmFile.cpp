// SPDX-License-Identifier: MIT
// What a help file's objects say, read as a Windows engine reads them: the
// #SYSTEM records (title, contents, language), text in the charset it
// declares or in its language's code page, and links as paths in the file.

#include "helpengine/ChmFile.h"

#include <QStringEncoder>
#include <QTest>
#include <QtEndian>

using namespace tarvel::help;

namespace {

// Checks how in-memory CHM objects are interpreted, with no CHM container built or parsed. The
// helpers lay out raw record and sitemap bytes, the _data slots combine them into rows, and the
// slot of the same name fetches each row. Three of the pairs hand a map of object paths to bytes
// to TChmFile::FromObjects and look at the file or fault that comes back; the other two call
// ObjectPath and AnsiCodePageName directly. Qt Test runs a _data slot before its partner, and the
// names and types of its columns must match what the partner fetches.
QByteArray Cp1251(const QString& text) {
    QStringEncoder encoder("windows-1251");
    return encoder(text);
}

// One #SYSTEM record: code, length, data.
QByteArray Record(unsigned code, const QByteArray& data) {
    // Two little-endian 16-bit fields, then the data: Record(0, "t.hhc") gives 00 00 05 00 and the
    // five letters, nine bytes in all. The length is cast to 16 bits, so data must stay under
    // 65536 bytes.
    QByteArray record(4, '\0');
    qToLittleEndian(static_cast<std::uint16_t>(code), record.data());
    qToLittleEndian(static_cast<std::uint16_t>(data.size()), record.data() + 2);
    return record + data;
}

// The four bytes of a language record's data, low byte first: 0x419 becomes 19 04 00 00.
QByteArray Lcid(std::uint32_t language) {
    QByteArray data(4, '\0');
    qToLittleEndian(language, data.data());
    return data;
}

// One entry with a name and no page, enough for FromObjects to open a file in the tests that are
// about something else.
constexpr char kContents[] =
    "<ul><li><object type=\"text/sitemap\"><param name=\"Name\" value=\"A\"></object></ul>";

}  // namespace

class TestChmFile : public QObject {
    Q_OBJECT
private slots:
    void systemRecord_data();
    void systemRecord();
    void opening_data();
    void opening();
    void decodeText_data();
    void decodeText();
    void objectPath_data();
    void objectPath();
    void ansiCodePage_data();
    void ansiCodePage();
};

void TestChmFile::systemRecord_data() {
    QTest::addColumn<QByteArray>("system");  // after its 32-bit version
    QTest::addColumn<std::uint32_t>("headerLanguage");
    QTest::addColumn<QString>("title");
    QTest::addColumn<std::uint32_t>("language");

    const QString rules = QStringLiteral("Правила \"Тарвеля\"");
    // The record names the contents without a slash; the test expects the path back as "/t.hhc".
    const QByteArray contents = Record(0, "t.hhc");
    QTest::newRow("the title last, ending where the object ends")
        << contents + Record(4, Lcid(0x419)) + Record(3, Cp1251(rules)) << 0u << rules << 0x419u;
    // The terminating NUL is counted in the record's length but must not appear in the title. The
    // language must be picked up even though its record comes after the title.
    QTest::newRow("the title with its NUL, then the language")
        << contents + Record(3, Cp1251(rules) + '\0') + Record(4, Lcid(0x419)) << 0u << rules << 0x419u;
    QTest::newRow("no language record: the header's")
        << contents + Record(3, Cp1251(rules)) << 0x419u << rules << 0x419u;
    // The record claims five bytes and only four are left, so the title stays empty, while the
    // language read before it still stands.
    QTest::newRow("a record running past the end is not read")
        << contents + Record(4, Lcid(0x419)) + Record(3, "Title").chopped(1) << 0u << QString() << 0x419u;
    // Two bytes cannot hold a 32-bit language, so the result is the header's 0 and not 0x419. The
    // title after it must still be found.
    QTest::newRow("a short language record says nothing")
        << contents + Record(4, "\x19\x04") + Record(3, "Title") << 0u << QStringLiteral("Title") << 0u;
    // The byte E9 is é in Windows-1252 but й in Windows-1251, so this row fails if the Russian
    // code page is used for every file.
    QTest::newRow("English, in its own code page")
        << contents + Record(4, Lcid(0x409)) + Record(3, "Caf\xe9") << 0u << QStringLiteral("Café") << 0x409u;
}

void TestChmFile::systemRecord() {
    QFETCH(QByteArray, system);
    QFETCH(std::uint32_t, headerLanguage);
    QFETCH(QString, title);
    QFETCH(std::uint32_t, language);
    // Four filler bytes take the place of the version, so the records start at offset 4.
    const QHash<QString, QByteArray> objects{{"/#SYSTEM", QByteArray(4, '\3') + system},
                                             {"/t.hhc", kContents}};
    const TChmOpening opening = TChmFile::FromObjects(objects, headerLanguage);
    // QVERIFY leaves the slot when it fails, so the lines below never dereference a null File.
    QVERIFY(opening.File);
    QCOMPARE(opening.File->ContentsPath(), QStringLiteral("/t.hhc"));
    QCOMPARE(opening.File->Title(), title);
    QCOMPARE(opening.File->Language(), language);
}

// The default page is one that opening() puts in its map.
QByteArray SitemapItem(const QByteArray& name, const QByteArray& local = "a.html") {
    return "<li><object type=\"text/sitemap\"><param name=\"Name\" value=\"" + name +
           "\"><param name=\"Local\" value=\"" + local + "\"></object>";
}

// What a file must hold to be opened, and how large its contents and index may be.
void TestChmFile::opening_data() {
    QTest::addColumn<QByteArray>("system");  // records after its 32-bit version
    QTest::addColumn<QByteArray>("contents");
    QTest::addColumn<QByteArray>("index");
    QTest::addColumn<TChmFault>("fault");

    // Code 0 names the contents and code 1 the index; the first two rows add code 2, the default
    // topic.
    const QByteArray records = Record(0, "t.hhc") + Record(1, "k.hhk");
    const QByteArray one = "<ul>" + SitemapItem("A") + "</ul>";
    QTest::newRow("a default topic in the file")
        << records + Record(2, "a.html") << one << one << TChmFault::None;
    QTest::newRow("a default topic missing from the file")
        << records + Record(2, "missing.html") << one << one << TChmFault::Damaged;
    // The count is tested on both sides of the limit: exactly as many entries open, one more is
    // refused.
    const QByteArray entries = SitemapItem("x").repeated(kMaxSitemapEntries);
    QTest::newRow("contents of as many entries as allowed")
        << records << "<ul>" + entries + "</ul>" << one << TChmFault::None;
    QTest::newRow("contents of one entry more")
        << records << "<ul>" + entries + SitemapItem("x") + "</ul>" << one << TChmFault::ContentsTooLarge;
    // The same excess in the index has a fault of its own, so the two objects cannot be confused.
    QTest::newRow("an index of one entry more")
        << records << one << "<ul>" + entries + SitemapItem("x") + "</ul>" << TChmFault::IndexTooLarge;
    const QByteArray longest(kMaxSitemapValueCharacters, 'k');
    QTest::newRow("a keyword as long as allowed, with sub-keywords")
        << records << one
        << "<ul>" + SitemapItem(longest) + "<ul>" + SitemapItem("s").repeated(2000) + "</ul></ul>"
        << TChmFault::None;
    QTest::newRow("a keyword one character longer")
        << records << one << "<ul>" + SitemapItem(longest + 'k') + "</ul>" << TChmFault::IndexTooLarge;
    // The bound on a single value holds for the page as well as for the name; this one is five
    // characters over.
    QTest::newRow("a page name past the bound")
        << records << "<ul>" + SitemapItem("A", longest + ".html") + "</ul>" << one
        << TChmFault::ContentsTooLarge;
    // Entries of 1001 characters each, as many as the text bound holds, and one more.
    const int fitting = static_cast<int>(kMaxSitemapTextCharacters / 1001);
    // A name of 1000 characters and a page of one make 1001. The division rounds down, so one more
    // entry always passes the bound: were it 10000, nine entries (9009) would fit and ten (10010)
    // would not. The row that fits also needs this count to stay within kMaxSitemapEntries. No
    // object is called "a", yet the file opens: a missing page is a fault for the default topic,
    // not for an entry.
    const QByteArray item = SitemapItem(longest.left(1000), "a");
    QTest::newRow("names as long together as allowed")
        << records << "<ul>" + item.repeated(fitting) + "</ul>" << one << TChmFault::None;
    QTest::newRow("names past the bound on their text together")
        << records << "<ul>" + item.repeated(fitting + 1) + "</ul>" << one << TChmFault::ContentsTooLarge;
    // There are no entries or values here, so only the object's raw size can trip the limit.
    QTest::newRow("contents larger than any, of nothing")
        << records << QByteArray(kMaxSitemapCharacters + 1, ' ') << one << TChmFault::ContentsTooLarge;
    // A quote never closed: what is read for the values must not be read again and again.
    QTest::newRow("a parameter never ending")
        << records
        << "<ul><li><object><param name=\"Name\" value=\"" + QByteArray("a=\"b ").repeated(1000) + ">" << one
        << TChmFault::ContentsTooLarge;
}

void TestChmFile::opening() {
    QFETCH(QByteArray, system);
    QFETCH(QByteArray, contents);
    QFETCH(QByteArray, index);
    QFETCH(TChmFault, fault);
    const TChmOpening opening = TChmFile::FromObjects({{"/#SYSTEM", QByteArray(4, '\3') + system},
                                                       {"/t.hhc", contents},
                                                       {"/k.hhk", index},
                                                       {"/a.html", "<p>A</p>"}});
    QCOMPARE(opening.Fault, fault);
    // A file and a fault exclude each other: File is null exactly when a fault is reported.
    QCOMPARE(opening.File == nullptr, fault != TChmFault::None);
    if (opening.File) {
        QVERIFY(!opening.File->ContentsEntries().isEmpty());
        QVERIFY(!opening.File->IndexEntries().isEmpty());
    }
}

// The rows fix an order of precedence: a charset declared in the text, then the language's code
// page, and with no language UTF-8 if the bytes are valid, else Windows-1251. In the last row D0
// 9F would be the single letter П in UTF-8, but the language 0x419 makes it two characters, Р and
// џ.
void TestChmFile::decodeText_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<std::uint32_t>("language");
    QTest::addColumn<QString>("text");
    const QString word = QStringLiteral("Расклад");
    QTest::newRow("Russian, nothing declared") << Cp1251(word) << 0x419u << word;
    // The declaration only selects the charset; the tag itself stays in the decoded text.
    QTest::newRow("Russian, UTF-8 declared")
        << "<meta charset=\"utf-8\">" + word.toUtf8() << 0x419u << "<meta charset=\"utf-8\">" + word;
    QTest::newRow("English, Windows-1251 declared in a content type")
        << "<META http-equiv=\"Content-Type\" content=\"text/html; charset=Windows-1251\">" + Cp1251(word)
        << 0x409u << "<META http-equiv=\"Content-Type\" content=\"text/html; charset=Windows-1251\">" + word;
    QTest::newRow("no language, UTF-8") << word.toUtf8() << 0u << word;
    QTest::newRow("no language, not UTF-8") << Cp1251(word) << 0u << word;
    // As a Windows engine would show it: the language's code page wins over a guess.
    QTest::newRow("Russian, UTF-8 undeclared") << QByteArray("\xd0\x9f") << 0x419u << QStringLiteral("Рџ");
}

void TestChmFile::decodeText() {
    QFETCH(QByteArray, bytes);
    QFETCH(std::uint32_t, language);
    QFETCH(QString, text);
    // No record 0 here, so the file must open with its contents not named in #SYSTEM. The language
    // is given both in the record and as the header's, so the two agree.
    const QByteArray system = QByteArray(4, '\3') + Record(4, Lcid(language));
    const TChmOpening opening =
        TChmFile::FromObjects({{"/#SYSTEM", system}, {"/t.hhc", kContents}}, language);
    QVERIFY(opening.File);
    QCOMPARE(opening.File->DecodeText(bytes), text);
}

// Each result is a path from the file's root with one leading slash. Whatever stands before "::"
// is dropped along with the anchor, outer spaces are trimmed and backslashes become slashes.
void TestChmFile::objectPath_data() {
    QTest::addColumn<QString>("local");
    QTest::addColumn<QString>("path");
    QTest::newRow("a bare name") << "rules.html"
                                 << "/rules.html";
    QTest::newRow("with an anchor") << "rules.html#ace"
                                    << "/rules.html";
    QTest::newRow("ms-its, with an anchor") << "ms-its:help.chm::/page.html#anchor"
                                            << "/page.html";
    QTest::newRow("ms-its, no slash") << "ms-its:help.chm::page.html"
                                      << "/page.html";
    QTest::newRow("mk:@MSITStore") << "mk:@MSITStore:help.chm::/a/b.html"
                                   << "/a/b.html";
    QTest::newRow("backslashes") << " dir\\p.html "
                                 << "/dir/p.html";
}

void TestChmFile::objectPath() {
    QFETCH(QString, local);
    QFETCH(QString, path);
    QCOMPARE(ObjectPath(local), path);
}

// The low ten bits of an identifier are the language and the bits above them the variant. 0xc1a
// and 0x81a share 0x1a and differ only in the variant (3 and 2), as 0x804 and 0x404 share 0x04, so
// a lookup on the language alone would fail these rows.
void TestChmFile::ansiCodePage_data() {
    QTest::addColumn<std::uint32_t>("language");
    QTest::addColumn<QByteArray>("codePage");
    QTest::newRow("Russian") << 0x419u << QByteArray("windows-1251");
    QTest::newRow("Ukrainian") << 0x422u << QByteArray("windows-1251");
    QTest::newRow("Serbian, Cyrillic") << 0xc1au << QByteArray("windows-1251");
    QTest::newRow("Serbian, Latin") << 0x81au << QByteArray("windows-1250");
    QTest::newRow("English") << 0x409u << QByteArray("windows-1252");
    QTest::newRow("Polish") << 0x415u << QByteArray("windows-1250");
    QTest::newRow("Japanese") << 0x411u << QByteArray("windows-932");
    QTest::newRow("Chinese, PRC") << 0x804u << QByteArray("windows-936");
    QTest::newRow("Chinese, Taiwan") << 0x404u << QByteArray("windows-950");
    // With no language the name is empty, so a caller has to handle having no code page.
    QTest::newRow("none") << 0u << QByteArray();
}

void TestChmFile::ansiCodePage() {
    QFETCH(std::uint32_t, language);
    QFETCH(QByteArray, codePage);
    QCOMPARE(AnsiCodePageName(language), codePage);
}

// This main creates no application object, so nothing tested here may depend on one or on an event
// loop.
QTEST_APPLESS_MAIN(TestChmFile)
#include "tst_ChmFile.moc"
