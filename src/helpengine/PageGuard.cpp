// SPDX-License-Identifier: MIT
#include "helpengine/PageGuard.h"

#include <QRegularExpression>
#include <QStringList>
#include <QUrlQuery>
#include <QtEndian>

#include <algorithm>
#include <vector>

namespace tarvel::help {

namespace {

// ---- Names inside the file ------------------------------------------------

// An absolute path with "." and ".." taken out; ".." at the root stays there.
QString Normalised(QString path) {
    // Both kinds of slash must separate segments before the split, or "..\" would stay hidden
    // inside a longer segment.
    path.replace(u'\\', u'/');
    QStringList kept;
    for (const QString& segment : path.split(u'/', Qt::SkipEmptyParts)) {
        if (segment == QLatin1String(".")) {
            continue;
        }
        if (segment == QLatin1String("..")) {
            // The list may be empty here, and removeLast() must not be called then.
            if (!kept.isEmpty()) {
                kept.removeLast();
            }
            continue;
        }
        kept.append(segment);
    }
    // A path with no segments left, such as "/a/..", gives an empty string, which callers read as
    // "no object".
    return kept.isEmpty() ? QString() : QLatin1Char('/') + kept.join(u'/');
}

bool IsWindowsViewerScheme(const QString& scheme) {
    return scheme == QLatin1String("ms-its") || scheme == QLatin1String("mk");
}

// ---- Pictures -------------------------------------------------------------

std::uint32_t Big32(const QByteArray& bytes, qsizetype at) {
    // None of these four readers checks bounds: the caller must have made sure that the bytes from
    // `at` on exist. They read unaligned data, so any offset will do.
    return qFromBigEndian<std::uint32_t>(bytes.constData() + at);
}
std::uint16_t Big16(const QByteArray& bytes, qsizetype at) {
    return qFromBigEndian<std::uint16_t>(bytes.constData() + at);
}
std::uint16_t Little16(const QByteArray& bytes, qsizetype at) {
    return qFromLittleEndian<std::uint16_t>(bytes.constData() + at);
}
std::int32_t Little32(const QByteArray& bytes, qsizetype at) {
    return qFromLittleEndian<std::int32_t>(bytes.constData() + at);
}

std::optional<TPictureHeader> Sized(TPictureKind kind, std::int64_t width, std::int64_t height) {
    // Sides arrive as 64-bit numbers, so a large unsigned value is compared as it is and the casts
    // below happen only once it is known to be in range. A side equal to kMaxPictureSide passes.
    if (width <= 0 || height <= 0 || width > kMaxPictureSide || height > kMaxPictureSide) {
        return std::nullopt;
    }
    return TPictureHeader{kind, static_cast<int>(width), static_cast<int>(height)};
}

std::optional<TPictureHeader> PngHeader(const QByteArray& bytes) {
    // The signature, then IHDR first: length 13, the name, width, height.
    if (bytes.size() < 24 || !bytes.startsWith("\x89PNG\r\n\x1a\n") || bytes.mid(12, 4) != "IHDR") {
        return std::nullopt;
    }
    // The height ends at byte 24, the least size accepted above. The sides are read unsigned, so
    // one with its top bit set is refused as too large rather than turning negative.
    return Sized(TPictureKind::Png, Big32(bytes, 16), Big32(bytes, 20));
}

std::optional<TPictureHeader> GifHeader(const QByteArray& bytes) {
    // Ten bytes cover the six of the signature and the two 16-bit sides after it.
    if (bytes.size() < 10 || (!bytes.startsWith("GIF87a") && !bytes.startsWith("GIF89a"))) {
        return std::nullopt;
    }
    // The logical screen, which every frame is drawn into.
    return Sized(TPictureKind::Gif, Little16(bytes, 6), Little16(bytes, 8));
}

std::optional<TPictureHeader> JpegHeader(const QByteArray& bytes) {
    if (bytes.size() < 4 || !bytes.startsWith("\xff\xd8\xff")) {
        return std::nullopt;
    }
    // Segments up to the first frame header, which holds the size.
    qsizetype at = 2;
    // Four bytes are the marker and the length after it, so both can be read without further
    // checks in the loop.
    while (at + 4 <= bytes.size()) {
        if (static_cast<unsigned char>(bytes[at]) != 0xff) {
            return std::nullopt;
        }
        const auto marker = static_cast<unsigned char>(bytes[at + 1]);
        // A marker may be preceded by any number of 0xff bytes; stepping by one makes the next
        // 0xff the start of the marker.
        if (marker == 0xff) {  // fill byte
            ++at;
            continue;
        }
        // These markers stand alone. Reading a length after one would take the next segment's
        // marker for a number.
        if (marker == 0x01 || (marker >= 0xd0 && marker <= 0xd8)) {  // no length
            at += 2;
            continue;
        }
        if (marker == 0xd9 || marker == 0xda) {  // end, or data before any frame
            return std::nullopt;
        }
        // The length counts its own two bytes but not the marker's two.
        const qsizetype length = Big16(bytes, at + 2);
        // The three values left out lie within the frame range but do not start a frame, so they
        // are skipped by length like other segments.
        const bool frame =
            marker >= 0xc0 && marker <= 0xcf && marker != 0xc4 && marker != 0xc8 && marker != 0xcc;
        if (frame) {
            // From the marker at `at`, the height is at at + 5 and the width at at + 7, so nine
            // bytes must be present, more than the loop condition promises.
            if (length < 8 || at + 2 + 7 > bytes.size()) {
                return std::nullopt;
            }
            return Sized(TPictureKind::Jpeg, Big16(bytes, at + 2 + 5), Big16(bytes, at + 2 + 3));
        }
        // A length below 2 cannot cover its own field; refusing it also keeps the walk moving past
        // the segment.
        if (length < 2) {
            return std::nullopt;
        }
        // Example: a segment at 2 with length 16 puts the next marker at 2 + 2 + 16 = 20. A length
        // that runs past the end finishes the loop with no size found.
        at += 2 + length;
    }
    return std::nullopt;
}

std::optional<TPictureHeader> BmpHeader(const QByteArray& bytes) {
    if (bytes.size() < 26 || !bytes.startsWith("BM")) {
        return std::nullopt;
    }
    const std::int32_t infoSize = Little32(bytes, 14);
    // This header has two-byte sides at 18 and 20, where the later ones have four-byte sides at 18
    // and 22.
    if (infoSize == 12) {  // the old core header: 16-bit sides
        return Sized(TPictureKind::Bmp, Little16(bytes, 18), Little16(bytes, 20));
    }
    if (infoSize < 40 || bytes.size() < 26) {
        return std::nullopt;
    }
    // A negative height is a picture stored top row first.
    const std::int64_t height = Little32(bytes, 22);
    // The negation is done in 64 bits because the lowest 32-bit value has no positive 32-bit
    // counterpart. The width is passed with its sign, so a negative one is refused by Sized().
    return Sized(TPictureKind::Bmp, Little32(bytes, 18), height < 0 ? -height : height);
}

// ---- Nesting --------------------------------------------------------------

// Mirrors how QTextDocument's HTML reader cuts a page into tags and which
// element it makes each new one a child of, without building anything: the
// open elements are kept as a stack of names. Where the reader's rules are
// not mirrored the stack keeps more than the reader does, never less.
class TNestingScan {
public:
    // Only a view is kept, so the text must outlive the scan.
    explicit TNestingScan(QStringView text) : Text(text) {}

    // Text between tags is stepped over one character at a time. Tag() starts just after the "<"
    // and leaves Pos beyond what it consumed; the first fault ends the scan.
    TPageFault Run() {
        while (Pos < Text.size()) {
            if (Text[Pos++] == u'<') {
                Tag();
                if (Fault != TPageFault::None) {
                    return Fault;
                }
            }
        }
        return TPageFault::None;
    }

private:
    // False past the end of the text, so callers can look ahead without checking the length
    // themselves.
    bool At(QChar c, qsizetype offset = 0) const {
        return Pos + offset < Text.size() && Text[Pos + offset] == c;
    }
    // QChar::isSpace() also accepts the paragraph separator. EatSpace() stops at it, while Word()
    // still ends at it.
    static bool IsSpace(QChar c) { return c.isSpace() && c != QChar::ParagraphSeparator; }
    void EatSpace() {
        while (Pos < Text.size() && IsSpace(Text[Pos])) {
            ++Pos;
        }
    }

    // "&...;" as the reader takes it. Only a numeric one can spell a letter
    // of a tag's name; a named one is letters and digits, which the reader
    // takes whole whether it knows the name or not, so a stand-in will do.
    QString Entity() {
        // Pos is just after the "&". When no entity can be made, Pos returns here and a plain "&"
        // is given back, so the characters after it are read again as ordinary text.
        const qsizetype start = Pos;
        qsizetype length = 0;
        while (Pos < Text.size()) {
            const QChar c = Text[Pos++];
            // The tenth character gives up whatever it is, so at most eight characters fit between
            // "&" and ";". The end of the text ends an entity just as ";" does.
            if (c.isSpace() || Pos - start > 9) {
                Pos = start;
                return QStringLiteral("&");
            }
            if (c == u';') {
                break;
            }
            ++length;
        }
        const QStringView entity = Text.mid(start, length);
        if (entity.size() > 1 && entity[0] == u'#') {
            QStringView digits = entity.mid(1);
            int base = 10;
            if (digits[0].toLower() == u'x') {
                digits = digits.mid(1);
                base = 16;
            }
            bool ok = false;
            const char32_t code = digits.toUInt(&ok, base);
            if (ok) {
                // Example: "&#97;" gives "a", so "<t&#97;ble>" is counted as a table just like
                // "<table>".
                return QString::fromUcs4(&code, 1);
            }
        } else if (length > 0 &&
                   std::all_of(entity.begin(), entity.end(), [](QChar c) { return c.isLetterOrNumber(); })) {
            return QString(QChar(0xfffd));
        }
        Pos = start;
        return QStringLiteral("&");
    }

    // A tag's name or an attribute: quoted, or up to a space, "=", "<", ">" or "/>".
    QString Word() {
        QString word;
        // Inside quotes ">" and "<" are ordinary characters. A quote that is not closed runs to
        // the end of the text.
        if (At(u'"')) {
            ++Pos;
            while (Pos < Text.size()) {
                const QChar c = Text[Pos++];
                if (c == u'"') {
                    break;
                }
                word += c == u'&' ? Entity() : QString(c);
            }
        } else if (At(u'\'')) {
            ++Pos;
            while (Pos < Text.size()) {
                const QChar c = Text[Pos++];
                // Pos has already moved on, so Pos - 2 is the character before this quote; at the
                // earliest it is the opening quote, so the index is valid. A quote after a
                // backslash does not end the word. Entities are left as written in this form.
                if (c == u'\'' && Text[Pos - 2] != u'\\') {
                    break;
                }
                word += c;
            }
        } else {
            while (Pos < Text.size()) {
                const QChar c = Text[Pos++];
                // A "/" ends the word only directly before ">", so "a/b" is one word.
                if (c == u'>' || (c == u'/' && At(u'>')) || c == u'<' || c == u'=' || c.isSpace()) {
                    // The character that ended the word is put back, because the callers decide
                    // what to do by looking at it.
                    --Pos;
                    break;
                }
                word += c == u'&' ? Entity() : QString(c);
            }
        }
        return word;
    }

    void Attributes() {
        while (Pos < Text.size()) {
            EatSpace();
            if (At(u'>') || At(u'/')) {
                break;
            }
            // An empty word may mean that nothing was consumed, for example at a stray "=" or "<".
            // Going on would loop without advancing.
            if (Word().isEmpty()) {
                break;
            }
            EatSpace();
            if (At(u'=')) {
                ++Pos;
                EatSpace();
                // The value is thrown away but must be read as a word, or the ">" in title="a>b"
                // would end the tag early.
                Word();
            }
        }
    }

    void Tag() {
        EatSpace();
        if (At(u'!')) {
            ++Pos;
            if (At(u'-') && At(u'-', 1)) {
                const qsizetype end = Text.indexOf(u"-->", Pos + 2);
                // A comment that is not closed swallows the rest of the page. Tags inside a
                // comment open nothing.
                Pos = end >= 0 ? end + 3 : Text.size();
            } else {
                SkipPast(u'>');
            }
            return;
        }
        if (At(u'/')) {
            ++Pos;
            const QString name = Word().toLower().trimmed();
            SkipPast(u'>');
            Close(name);
            return;
        }
        const QString name = Word().toLower();
        // Attributes are read only when white space follows the name, as in "<p class=a>";
        // otherwise the loop below goes straight to the ">".
        if (Pos < Text.size() && Text[Pos].isSpace()) {
            Attributes();
        }
        bool closed = false;
        while (Pos < Text.size() && Text[Pos] != u'>') {
            // For "<p/>" the name stops before the "/", which this loop then sees. A "/" inside an
            // attribute's value was already consumed by Word() and does not count.
            closed = closed || Text[Pos] == u'/';
            ++Pos;
        }
        ++Pos;
        Open(name, closed);
    }

    // Pos ends up after the character sought, or at the end of the text when there is none.
    void SkipPast(QChar end) {
        while (Pos < Text.size() && Text[Pos++] != end) {
        }
    }

    static bool IsInline(const QString& name) {
        // The reader's inline elements, and every name it does not know.
        static const QStringList kBlocks = {
            QStringLiteral("blockquote"), QStringLiteral("body"),  QStringLiteral("caption"),
            QStringLiteral("center"),     QStringLiteral("dd"),    QStringLiteral("div"),
            QStringLiteral("dl"),         QStringLiteral("dt"),    QStringLiteral("h1"),
            QStringLiteral("h2"),         QStringLiteral("h3"),    QStringLiteral("h4"),
            QStringLiteral("h5"),         QStringLiteral("h6"),    QStringLiteral("hr"),
            QStringLiteral("li"),         QStringLiteral("ol"),    QStringLiteral("p"),
            QStringLiteral("pre"),        QStringLiteral("qt"),    QStringLiteral("td"),
            QStringLiteral("th"),         QStringLiteral("ul"),    QStringLiteral("head"),
            QStringLiteral("link"),       QStringLiteral("meta"),  QStringLiteral("script"),
            QStringLiteral("style"),      QStringLiteral("title"), QStringLiteral("table"),
            QStringLiteral("tbody"),      QStringLiteral("tfoot"), QStringLiteral("thead"),
            QStringLiteral("tr")};
        // The names are in lower case, which matches because Tag() lowers a name before it reaches
        // the stack. A name missing from the list lets a new "p" look further out for a paragraph
        // to end.
        return !kBlocks.contains(name);
    }

    qsizetype Find(const QString& name) const {
        // The search runs from the top, so the innermost open element of that name is found.
        for (qsizetype i = Open_.size() - 1; i >= 0; --i) {
            if (Open_[i] == name) {
                return i;
            }
        }
        return -1;
    }
    bool TopIs(std::initializer_list<const char*> names) const {
        return !Open_.empty() && std::any_of(names.begin(), names.end(), [this](const char* name) {
            return Open_.back() == QLatin1String(name);
        });
    }
    // Pops until the top is one of `names`, or nothing is left.
    void ClimbTo(std::initializer_list<const char*> names) {
        while (!Open_.empty() && !TopIs(names)) {
            Pop();
        }
    }
    void Pop() {
        // Elements must leave the stack through here, and it must not be empty: Tables has to stay
        // equal to the number of "table" entries still open.
        if (Open_.back() == QLatin1String("table")) {
            --Tables;
        }
        Open_.pop_back();
    }
    void Push(const QString& name) {
        Open_.push_back(name);
        if (name == QLatin1String("table")) {
            ++Tables;
        }
        // The check comes after the element is added, so exactly kMaxNesting open elements, or
        // kMaxTableNesting open tables, still pass.
        if (static_cast<int>(Open_.size()) > kMaxNesting || Tables > kMaxTableNesting) {
            Fault = TPageFault::TooDeep;
        }
    }

    void Open(const QString& name, bool closed) {
        // The first operand counts every element, and && makes the other two counters rise only
        // for their own names. These totals do not fall when elements close, so they bound the
        // whole page and not just its depth.
        if (++Elements > kMaxElements || (name == QLatin1String("img") && ++Pictures > kMaxPicturesPerPage) ||
            (name == QLatin1String("li") && ++ListItems > kMaxListItems)) {
            Fault = TPageFault::TooLarge;
            return;
        }
        if (name == QLatin1String("style")) {
            // Its text runs to the next tag of any kind.
            const qsizetype end = Text.indexOf(u'<', Pos);
            // The sum runs over all style elements of the page, so splitting one large sheet into
            // many does not get it under the limit.
            StyleBytes += (end < 0 ? Text.size() : end) - Pos;
            if (StyleBytes > kMaxStyleSheetBytes) {
                Fault = TPageFault::TooLarge;
                return;
            }
        }
        // These were counted above but are not put on the stack, so a long run of "<br>" adds no
        // depth.
        if (name == QLatin1String("img") || name == QLatin1String("hr") || name == QLatin1String("br") ||
            name == QLatin1String("meta")) {
            return;  // never a parent
        }
        // Cells and rows outside a table get one made for them.
        if (name == QLatin1String("td") || name == QLatin1String("th")) {
            // The made elements go through Push() and so count towards the depth limits like
            // written ones.
            if (Find(QStringLiteral("tr")) < 0) {
                Push(QStringLiteral("table"));
                Push(QStringLiteral("tr"));
            }
            // A row is open by now, so this stops at the innermost one. It ends the previous cell,
            // which makes cells of a row siblings, and it must come before the weight is taken,
            // since it can change Tables.
            ClimbTo({"tr"});
            // A cell weighs twice as much for each table around its own: 1 in an outer table, 2 in
            // a table inside that, 4 one deeper. Ten cells in a table nested in a single cell make
            // 1 + 10 * 2 = 21. The clamp keeps the shift between 0 and 16.
            CellWeight += 1 << std::clamp(Tables - 1, 0, 16);
            if (CellWeight > kMaxCellWeight) {
                Fault = TPageFault::TooLarge;
                return;
            }
        } else if (name == QLatin1String("tr")) {
            if (Find(QStringLiteral("table")) < 0) {
                Push(QStringLiteral("table"));
            }
            // A new row ends the row before it but stays inside an open section of the table.
            ClimbTo({"table", "thead", "tbody", "tfoot"});
        } else if (name == QLatin1String("thead") || name == QLatin1String("tbody") ||
                   name == QLatin1String("tfoot") || name == QLatin1String("caption")) {
            ClimbTo({"table"});
        } else if (name == QLatin1String("dd")) {
            // Stopping at "dt" as well keeps a definition below its term: after "<dl><dt><dd>"
            // another "<dd>" replaces the first, and the stack stays three deep.
            ClimbTo({"dt", "dl"});
        } else if (name == QLatin1String("dt")) {
            ClimbTo({"dl"});
        } else if (name == QLatin1String("body") || name == QLatin1String("qt")) {
            while (TopIs({"head"})) {
                Pop();
            }
        } else if (name == QLatin1String("p")) {
            // A paragraph ends the one it is in, and the inline elements within.
            qsizetype block = static_cast<qsizetype>(Open_.size()) - 1;
            // Example: with body, p, b, i open, the search passes i and b and finds the p, so all
            // three are popped and the new p goes under body. With body, p, div open it stops at
            // the div, and the new p nests inside it.
            while (block >= 0 && IsInline(Open_[block])) {
                --block;
            }
            if (block >= 0 && Open_[block] == QLatin1String("p")) {
                while (static_cast<qsizetype>(Open_.size()) > block) {
                    Pop();
                }
            }
        } else if (name == QLatin1String("li") && TopIs({"li"})) {
            Pop();
        }
        // Push() may already have set a fault for a table or row made above. A self-closed element
        // has had its effect on the counters and the open elements, but cannot become a parent.
        if (Fault == TPageFault::None && !closed) {
            Push(name);
        }
    }

    void Close(const QString& name) {
        const qsizetype at = Find(name);
        if (at < 0) {
            return;  // closes nothing: ignored
        }
        // What was opened inside goes too: with table, tr, td, b open, "</tr>" leaves only the
        // table.
        while (static_cast<qsizetype>(Open_.size()) > at) {
            Pop();
        }
    }

    QStringView Text;
    qsizetype Pos = 0;
    std::vector<QString> Open_;
    // Tables now open, kept by Push() and Pop(); it falls again, unlike the totals below.
    int Tables = 0;
    int Elements = 0;
    int Pictures = 0;
    int CellWeight = 0;
    int ListItems = 0;
    qsizetype StyleBytes = 0;
    // Set by Push() and Open(), and looked at by Run() after each tag.
    TPageFault Fault = TPageFault::None;
};

}  // namespace

// ---- Public ---------------------------------------------------------------

QString InsidePath(const QUrl& base, const QUrl& name) {
    if (!name.isValid()) {
        return {};
    }
    const QString scheme = name.scheme().toLower();
    // This form is settled before the checks below and does not use the base page.
    if (IsWindowsViewerScheme(scheme)) {
        // ms-its:help.chm::/page.html names the one file open here.
        const QString path = name.path(QUrl::FullyDecoded);
        const qsizetype separator = path.indexOf(QStringLiteral("::"));
        // Example: "help.chm::/a/../b.html" leaves "/a/../b.html", which becomes "/b.html".
        return separator < 0 ? QString() : Normalised(path.mid(separator + 2));
    }
    // A user, a host or a port belongs to a server, and objects of the file have none, so such a
    // name is refused even under the chm: scheme.
    if (!name.host().isEmpty() || !name.userInfo().isEmpty() || name.port() != -1) {
        return {};
    }
    if (scheme == QLatin1String(kChmScheme)) {
        return Normalised(name.path(QUrl::FullyDecoded));
    }
    // A name without a scheme can be resolved only against a page of the file.
    if (!scheme.isEmpty() || base.scheme() != QLatin1String(kChmScheme)) {
        return {};
    }
    const QString path = name.path(QUrl::FullyDecoded);
    const QString basePath = base.path(QUrl::FullyDecoded);
    if (path.isEmpty()) {
        return Normalised(basePath);  // "#fragment": the page itself
    }
    // A name from the root ignores the base page's folder; a leading backslash counts as a slash
    // here too.
    if (path.startsWith(u'/') || path.startsWith(u'\\')) {
        return Normalised(path);
    }
    // Example: on "/a/b/page.html" the name "pic.gif" becomes "/a/b/pic.gif". A base path with no
    // slash contributes nothing, since lastIndexOf() gives -1 and left(0) is empty.
    return Normalised(basePath.left(basePath.lastIndexOf(u'/') + 1) + path);
}

QUrl InsideUrl(const QString& path, const QString& fragment) {
    QUrl url;
    url.setScheme(QLatin1String(kChmScheme));
    // DecodedMode takes "%", "?" and "#" in an object's name as plain characters, so none of them
    // starts a query or a fragment.
    url.setPath(path, QUrl::DecodedMode);
    if (!fragment.isEmpty()) {
        url.setFragment(fragment, QUrl::DecodedMode);
    }
    return url;
}

const char* TPictureHeader::Format() const {
    switch (Kind) {
        case TPictureKind::Png:
            return "png";
        case TPictureKind::Gif:
            return "gif";
        case TPictureKind::Jpeg:
            return "jpeg";
        case TPictureKind::Bmp:
            return "bmp";
    }
    return "";
}

std::optional<TPictureHeader> ReadPictureHeader(const QByteArray& bytes) {
    // Each reader checks its own signature, and no two of these can match the same bytes, so a
    // damaged PNG is not taken for another format further down. Only headers are read; no pixels
    // are decoded.
    if (auto header = PngHeader(bytes)) {
        return header;
    }
    if (auto header = GifHeader(bytes)) {
        return header;
    }
    if (auto header = JpegHeader(bytes)) {
        return header;
    }
    return BmpHeader(bytes);
}

TPageFault CheckPage(const QByteArray& bytes) {
    // A page of exactly kMaxPageBytes passes. This looks at the raw size alone, so it costs
    // nothing before the bytes are turned into text for CheckPageText().
    return bytes.size() > kMaxPageBytes ? TPageFault::TooLarge : TPageFault::None;
}

TPageFault CheckPageText(QStringView html) {
    // The scan lives only for this call, so the view need not stay valid afterwards. Each call
    // starts with fresh counters.
    return TNestingScan(html).Run();
}

QString NoticePage(TPageFault fault) {
    // Stays empty for None, which gives an empty paragraph.
    const char* reason = "";
    switch (fault) {
        case TPageFault::None:
            break;
        case TPageFault::TooLarge:
            reason = "Эта страница справки слишком велика, чтобы её показать.";
            break;
        case TPageFault::TooDeep:
            reason = "Эта страница справки устроена слишком сложно, чтобы её показать.";
            break;
        case TPageFault::PicturesTooLarge:
            reason = "Картинки этой страницы справки слишком велики, чтобы их показать.";
            break;
    }
    // The reasons are fixed texts without markup characters, so they go into the HTML unescaped.
    return QStringLiteral("<p>%1</p>").arg(QString::fromUtf8(reason));
}

TLinkTarget LinkTarget(const QUrl& base, const QUrl& link) {
    if (!link.isValid()) {
        return {};
    }
    const QString scheme = link.scheme().toLower();
    // A link without a scheme is relative to the page, so it takes the same way as a chm: link.
    if (scheme.isEmpty() || scheme == QLatin1String(kChmScheme) || IsWindowsViewerScheme(scheme)) {
        const QString path = InsidePath(base, link);
        // The default result is Ignored, so a name that InsidePath() refuses leads nowhere.
        if (path.isEmpty()) {
            return {};
        }
        return {TLinkTarget::TKind::Inside, InsideUrl(path, link.fragment(QUrl::FullyDecoded))};
    }
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https")) {
        // Without a host a browser may take the path for a local file.
        if (link.host().isEmpty()) {
            return {};
        }
        return {TLinkTarget::TKind::Desktop, link};
    }
    if (scheme == QLatin1String("mailto")) {
        // Addresses only; of the query, the subject and the body: a mail
        // program may act on others (attach=, a copy to someone else).
        static const QRegularExpression kAddress(
            QStringLiteral(R"(^[^\s?&#/\\<>"'%:;]+@[^\s?&#/\\<>"'%:;@]+$)"));
        // Decoding comes before the check, so an escaped character cannot pass the pattern and
        // turn into a forbidden one later.
        const QString addresses = link.path(QUrl::FullyDecoded);
        for (const QString& address : addresses.split(u',', Qt::SkipEmptyParts)) {
            if (!kAddress.match(address.trimmed()).hasMatch()) {
                return {};
            }
        }
        // Starting from an empty URL means that only what is set below reaches the mail program.
        QUrl mail;
        mail.setScheme(QStringLiteral("mailto"));
        mail.setPath(addresses, QUrl::DecodedMode);
        QStringList kept;
        bool subject = false;
        bool body = false;
        for (const auto& [key, value] : QUrlQuery(link).queryItems(QUrl::FullyDecoded)) {
            const QString lower = key.toLower();
            // The reference picks the flag to test; a key that is neither name gets body's flag
            // but is skipped before the flag can change.
            bool& seen = lower == QLatin1String("subject") ? subject : body;
            if ((lower != QLatin1String("subject") && lower != QLatin1String("body")) || seen) {
                continue;
            }
            seen = true;
            // With "&" and "=" in the value encoded, the joined query holds no more than one
            // subject and one body.
            kept << lower + u'=' + QString::fromLatin1(QUrl::toPercentEncoding(value));
        }
        if (!kept.isEmpty()) {
            mail.setQuery(kept.join(u'&'), QUrl::StrictMode);
        }
        return {TLinkTarget::TKind::Desktop, mail};
    }
    return {};
}

}  // namespace tarvel::help
