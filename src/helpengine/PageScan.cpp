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
        return TPageFault::None;
    }

private:
    // Text between tags: its lines, and its words, which run on across
    // inline tags. Only ASCII white space counts as a break: others may not be one.
    void Character(QChar c) {
        if (c == u'\n' && ++Lines > kMaxLines) {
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
                if (Word().size() > kMaxAttributeCharacters) {
                    Fault = TPageFault::TooLarge;
                    return;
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
        if (name == QLatin1String("style")) {
            // Its text runs to the next tag of any kind.
            const qsizetype end = Text.indexOf(u'<', Pos);
            StyleBytes += (end < 0 ? Text.size() : end) - Pos;
            if (StyleBytes > kMaxStyleSheetBytes) {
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
                Widths.back().Cell = 0;
            }
            CellWeight += 1 << std::clamp(Tables - 1, 0, 16);
            if (CellWeight > kMaxCellWeight) {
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
    int CellWeight = 0;
    int ListItems = 0;
    int Lines = 0;
    qsizetype Word_ = 0;
    std::vector<TTableWidth> Widths;  // of each table open, outermost first
    qsizetype StyleBytes = 0;
    TPageFault Fault = TPageFault::None;
};

}  // namespace

TPageFault CheckPage(const QByteArray& bytes) {
    return bytes.size() > kMaxPageBytes ? TPageFault::TooLarge : TPageFault::None;
}

TPageFault CheckPageText(QStringView html) {
    return TNestingScan(html).Run();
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
