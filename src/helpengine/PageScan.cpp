// SPDX-License-Identifier: MIT
#include "helpengine/PageScan.h"

#include "helpengine/Pictures.h"

#include <QStringList>

#include <algorithm>
#include <vector>

namespace tarvel::help {

namespace {

// Mirrors how QTextDocument's HTML reader cuts a page into tags and which
// element it makes each new one a child of, without building anything: the
// open elements are kept as a stack of names. Where the reader's rules are
// not mirrored the stack keeps more than the reader does, never less.
class TNestingScan {
public:
    explicit TNestingScan(QStringView text) : Text(text) {}

    TPageFault Run() {
        while (Pos < Text.size()) {
            const QChar c = Text[Pos++];
            if (c == u'<') {
                Tag();
            } else {
                Character(c);
            }
            if (Fault != TPageFault::None) {
                return Fault;
            }
        }
        if (!WithinStyleCost(Shape())) {
            return TPageFault::TooDeep;
        }
        return TPageFault::None;
    }

    TPageShape Shape() const { return {Elements, Depth, StyleSelectors(Style)}; }

private:
    // Text between tags: its lines, and its words, which run on across
    // inline tags. Only ASCII white space counts as a break: others may not be one.
    void Character(QChar c) {
        // A carriage return alone breaks a line as a newline does.
        const bool lineBreak = c == u'\n' || (c == u'\r' && !At(u'\n'));
        if (lineBreak && ++Lines > kMaxLines) {
            Fault = TPageFault::TooLarge;
        }
        if (c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\f') {
            Word_ = 0;
            return;
        }
        if (c == u'&') {
            SkipEntity();  // one character, whatever its length
        }
        if (++Word_ > kMaxWordCharacters) {
            Fault = TPageFault::TooLarge;
        }
        if (!Widths.empty()) {
            TTableWidth& table = Widths.back();
            table.Cell = std::max(table.Cell, Word_);
            Widen(table);
        }
    }

    // "&name;" or "&#digits;" as the reader takes it: letters and digits to a
    // semicolon, at most nine characters.
    void SkipEntity() {
        qsizetype end = Pos;
        while (end < Text.size() && end - Pos < 9 && Text[end].isLetterOrNumber()) {
            ++end;
        }
        if (end == Pos && end < Text.size() && Text[end] == u'#') {
            ++end;
            while (end < Text.size() && end - Pos < 9 && Text[end].isLetterOrNumber()) {
                ++end;
            }
        }
        if (end > Pos && end < Text.size() && Text[end] == u';') {
            Pos = end + 1;
        }
    }

    // A table is as wide as its widest row, and a row as the longest words
    // of its cells side by side: a line breaks only between words.
    struct TTableWidth {
        qsizetype Row = 0;   // the row's cells before the current one
        qsizetype Cell = 0;  // the current cell's longest word, or table
        qsizetype Widest = 0;
    };
    void Widen(TTableWidth& table) {
        table.Widest = std::max(table.Widest, table.Row + table.Cell);
        if (table.Widest > kMaxRowCharacters) {
            Fault = TPageFault::TooLarge;
        }
    }

    bool At(QChar c, qsizetype offset = 0) const {
        return Pos + offset < Text.size() && Text[Pos + offset] == c;
    }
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
        const qsizetype start = Pos;
        qsizetype length = 0;
        while (Pos < Text.size()) {
            const QChar c = Text[Pos++];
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
                if (c == u'\'' && Text[Pos - 2] != u'\\') {
                    break;
                }
                word += c;
            }
        } else {
            while (Pos < Text.size()) {
                const QChar c = Text[Pos++];
                if (c == u'>' || (c == u'/' && At(u'>')) || c == u'<' || c == u'=' || c.isSpace()) {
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
            const QString name = Word();
            if (name.isEmpty()) {
                break;
            }
            EatSpace();
            if (At(u'=')) {
                ++Pos;
                EatSpace();
                const QString value = Word();
                if (value.size() > kMaxAttributeCharacters) {
                    Fault = TPageFault::TooLarge;
                    return;
                }
                // A cell's span as the reader reads it: a number, else one.
                const bool column = name.compare(QLatin1String("colspan"), Qt::CaseInsensitive) == 0;
                if (column || name.compare(QLatin1String("rowspan"), Qt::CaseInsensitive) == 0) {
                    bool ok = false;
                    const qint64 span = value.trimmed().toLongLong(&ok);
                    (column ? ColumnSpan : RowSpan) = ok && span > 1 ? span : 1;
                }
            }
            if (name.size() > kMaxAttributeCharacters) {
                Fault = TPageFault::TooLarge;
                return;
            }
        }
    }

    void Tag() {
        EatSpace();
        if (At(u'!')) {
            ++Pos;
            if (At(u'-') && At(u'-', 1)) {
                const qsizetype end = Text.indexOf(u"-->", Pos + 2);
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
            if (!IsInline(name)) {
                Word_ = 0;
            }
            Close(name);
            return;
        }
        const QString name = Word().toLower();
        ColumnSpan = 1;
        RowSpan = 1;
        if (Pos < Text.size() && Text[Pos].isSpace()) {
            Attributes();
            if (Fault != TPageFault::None) {
                return;
            }
        }
        bool closed = false;
        while (Pos < Text.size() && Text[Pos] != u'>') {
            closed = closed || Text[Pos] == u'/';
            ++Pos;
        }
        ++Pos;
        Open(name, closed);
    }

    // From here to "</style" outside a comment, or to the end; the position
    // stays, so that the tags in it are counted too.
    QStringView StyleText() const {
        qsizetype at = Pos;
        while (at < Text.size()) {
            const qsizetype close = Text.indexOf(u"</style", at, Qt::CaseInsensitive);
            const qsizetype comment = Text.indexOf(u"<!--", at);
            if (comment >= 0 && (close < 0 || comment < close)) {
                const qsizetype end = Text.indexOf(u"-->", comment + 4);
                at = end < 0 ? Text.size() : end + 3;
                continue;
            }
            at = close < 0 ? Text.size() : close;
            break;
        }
        return Text.mid(Pos, at - Pos);
    }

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
        return !kBlocks.contains(name);
    }

    qsizetype Find(const QString& name) const {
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
        if (Open_.back() == QLatin1String("table")) {
            --Tables;
            // A table inside a cell is as wide a word of that cell.
            const qsizetype widest = Widths.back().Widest;
            Widths.pop_back();
            if (!Widths.empty()) {
                Widths.back().Cell = std::max(Widths.back().Cell, widest);
                Widen(Widths.back());
            }
        }
        Open_.pop_back();
    }
    void Push(const QString& name) {
        Open_.push_back(name);
        Depth = std::max(Depth, static_cast<int>(Open_.size()));
        if (name == QLatin1String("table")) {
            ++Tables;
            Widths.emplace_back();
        } else if (name == QLatin1String("tr") && !Widths.empty()) {
            Widths.back().Row = 0;
            Widths.back().Cell = 0;
        }
        if (static_cast<int>(Open_.size()) > kMaxNesting || Tables > kMaxTableNesting) {
            Fault = TPageFault::TooDeep;
        }
    }

    void Open(const QString& name, bool closed) {
        if (!IsInline(name) || name == QLatin1String("br")) {
            Word_ = 0;  // a line ends here
        }
        if (++Elements > kMaxElements || (name == QLatin1String("img") && ++Pictures > kMaxPicturesPerPage) ||
            (name == QLatin1String("li") && ++ListItems > kMaxListItems)) {
            Fault = TPageFault::TooLarge;
            return;
        }
        if (name == QLatin1String("style") && !closed) {
            // Its text, comments and all, runs to its closing tag outside
            // a comment, or to the page's end: the reader keeps reading
            // style past anything else.
            const QStringView style = StyleText();
            Style += style;
            if (Style.size() > kMaxStyleSheetBytes) {
                Fault = TPageFault::TooLarge;
                return;
            }
        }
        if (name == QLatin1String("img") || name == QLatin1String("hr") || name == QLatin1String("br") ||
            name == QLatin1String("meta")) {
            return;  // never a parent
        }
        // Cells and rows outside a table get one made for them.
        if (name == QLatin1String("td") || name == QLatin1String("th")) {
            if (Find(QStringLiteral("tr")) < 0) {
                Push(QStringLiteral("table"));
                Push(QStringLiteral("tr"));
            }
            ClimbTo({"tr"});
            if (!Widths.empty()) {  // the cell before ends
                Widths.back().Row += Widths.back().Cell;
                // Each column a cell spans is one more of the row's, at
                // least a character wide.
                Widths.back().Cell = std::min<qint64>(ColumnSpan, kMaxRowCharacters + 1);
                Widen(Widths.back());
            }
            // A spanning cell stands for every cell it covers: the table is
            // laid out as a grid of them all.
            const qint64 covered = std::min<qint64>(ColumnSpan, kMaxCellWeight + 1) *
                                   std::min<qint64>(RowSpan, kMaxCellWeight + 1);
            CellWeight += covered << std::clamp(Tables - 1, 0, 16);
            if (Fault != TPageFault::None || CellWeight > kMaxCellWeight) {
                Fault = TPageFault::TooLarge;
                return;
            }
        } else if (name == QLatin1String("tr")) {
            if (Find(QStringLiteral("table")) < 0) {
                Push(QStringLiteral("table"));
            }
            ClimbTo({"table", "thead", "tbody", "tfoot"});
        } else if (name == QLatin1String("thead") || name == QLatin1String("tbody") ||
                   name == QLatin1String("tfoot") || name == QLatin1String("caption")) {
            ClimbTo({"table"});
        } else if (name == QLatin1String("dd")) {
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
        if (Fault == TPageFault::None && !closed) {
            Push(name);
        }
    }

    void Close(const QString& name) {
        const qsizetype at = Find(name);
        if (at < 0) {
            return;  // closes nothing: ignored
        }
        while (static_cast<qsizetype>(Open_.size()) > at) {
            Pop();
        }
    }

    QStringView Text;
    qsizetype Pos = 0;
    std::vector<QString> Open_;
    int Tables = 0;
    int Elements = 0;
    int Pictures = 0;
    qint64 CellWeight = 0;
    int ListItems = 0;
    int Lines = 0;
    qsizetype Word_ = 0;
    std::vector<TTableWidth> Widths;  // of each table open, outermost first
    QString Style;
    int Depth = 0;
    qint64 ColumnSpan = 1;
    qint64 RowSpan = 1;
    TPageFault Fault = TPageFault::None;
};

}  // namespace

TPageFault CheckPage(const QByteArray& bytes) {
    return bytes.size() > kMaxPageBytes ? TPageFault::TooLarge : TPageFault::None;
}

TPageFault CheckPageText(QStringView html, TPageShape* shape) {
    TNestingScan scan(html);
    const TPageFault fault = scan.Run();
    if (shape != nullptr) {
        *shape = scan.Shape();
    }
    return fault;
}

TStyleSelectors StyleSelectors(QStringView css) {
    // Every selector of a comma list, outside comments, strings and
    // declaration blocks; a block or at-rule's selector counts as one more.
    // One climbs when it has a combinator: a space, ">", "+" or "~"
    // between its parts.
    TStyleSelectors found;
    int depth = 0;
    bool part = false;      // a part of the current selector seen
    bool gap = false;       // and a space after it
    bool climbing = false;  // the current selector climbs
    const auto end = [&](bool any) {
        if (any) {
            ++found.All;
            found.Climbing += climbing ? 1 : 0;
        }
        part = gap = climbing = false;
    };
    for (qsizetype at = 0; at < css.size(); ++at) {
        const QChar c = css[at];
        if (c == u'/' && at + 1 < css.size() && css[at + 1] == u'*') {
            const qsizetype close = css.indexOf(u"*/", at + 2);
            at = close < 0 ? css.size() : close + 1;
            gap = gap || part;
            continue;
        }
        if (depth > 0) {
            depth += c == u'{' ? 1 : c == u'}' ? -1 : 0;
            if (c == u'"' || c == u'\'') {
                const qsizetype close = css.indexOf(c, at + 1);
                at = close < 0 ? css.size() : close;
            }
            continue;
        }
        if (c == u'{') {
            end(true);
            ++depth;
        } else if (c == u',') {
            end(true);
        } else if (c == u'}' || c == u';') {
            end(false);
        } else if (c.isSpace()) {
            gap = part;
        } else if (c == u'>' || c == u'+' || c == u'~') {
            climbing = true;
            gap = false;
        } else {
            if (c == u'"' || c == u'\'') {
                const qsizetype close = css.indexOf(c, at + 1);
                at = close < 0 ? css.size() : close;
            }
            climbing = climbing || gap;
            part = true;
            gap = false;
        }
    }
    end(part);
    return found;
}

bool WithinStyleCost(const TPageShape& shape) {
    const qint64 perElement =
        shape.Selectors.All + static_cast<qint64>(shape.Selectors.Climbing) * shape.Depth;
    return perElement * shape.Elements <= kMaxStyleCost;
}

QString NoticePage(TPageFault fault) {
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
    return QStringLiteral("<p>%1</p>").arg(QString::fromUtf8(reason));
}

}  // namespace tarvel::help
