// SPDX-License-Identifier: MIT
#include "helpengine/Sitemap.h"

#include <QHash>
#include <QRegularExpression>

#include <vector>

namespace tarvel::help {

namespace {

// Contents are a few levels deep; lists nested deeper than this stay at this
// depth, so that a hostile file cannot nest the tree, and every walk over it,
// beyond what the stack holds.
constexpr std::size_t kDeepestList = 32;

// The character references a sitemap value may hold; others are kept as written.
QString Unescape(const QString& value) {
    static const QRegularExpression reference(
        QStringLiteral("&(#[0-9]+|#[xX][0-9a-fA-F]+|amp|lt|gt|quot|apos|nbsp);"));
    QString text;
    qsizetype done = 0;
    for (auto match = reference.globalMatch(value); match.hasNext();) {
        const QRegularExpressionMatch found = match.next();
        text += QStringView(value).mid(done, found.capturedStart() - done);
        const QString name = found.captured(1);
        char32_t code = 0;
        if (name.startsWith(QLatin1String("#x"), Qt::CaseInsensitive)) {
            code = name.mid(2).toUInt(nullptr, 16);
        } else if (name.startsWith(u'#')) {
            code = name.mid(1).toUInt();
        } else {
            static const QHash<QString, char32_t> named{
                {QStringLiteral("amp"), U'&'},   {QStringLiteral("lt"), U'<'},
                {QStringLiteral("gt"), U'>'},    {QStringLiteral("quot"), U'"'},
                {QStringLiteral("apos"), U'\''}, {QStringLiteral("nbsp"), U'\u00a0'}};
            code = named.value(name);
        }
        if (code == 0 || code > 0x10ffff || (code >= 0xd800 && code <= 0xdfff)) {
            text += found.captured();
        } else {
            text += QString::fromUcs4(&code, 1);
        }
        done = found.capturedEnd();
    }
    text += QStringView(value).mid(done);
    return text;
}

QString Attribute(const QString& attributes, const QString& name) {
    static const QRegularExpression pattern(
        QStringLiteral(R"re((\w+)\s*=\s*(?:"([^"]*)"|'([^']*)'|([^\s>]+)))re"));
    for (auto match = pattern.globalMatch(attributes); match.hasNext();) {
        const QRegularExpressionMatch attribute = match.next();
        if (attribute.captured(1).compare(name, Qt::CaseInsensitive) == 0) {
            for (int group = 2; group <= 4; ++group) {
                if (attribute.capturedStart(group) >= 0) {
                    return Unescape(attribute.captured(group));
                }
            }
        }
    }
    return {};
}

// Entries whose name is missing are replaced by their children.
QList<TSitemapEntry> DropNameless(QList<TSitemapEntry> entries) {
    QList<TSitemapEntry> kept;
    for (TSitemapEntry& entry : entries) {
        entry.Children = DropNameless(std::move(entry.Children));
        if (entry.Name.isEmpty()) {
            kept.append(entry.Children);
        } else {
            kept.append(std::move(entry));
        }
    }
    return kept;
}

}  // namespace

std::optional<QList<TSitemapEntry>> ParseSitemap(const QString& html) {
    if (html.size() > kMaxSitemapCharacters) {
        return std::nullopt;
    }
    static const QRegularExpression tags(QStringLiteral(R"(<\s*(/?)\s*(ul|object|param)\b([^<>]*)>)"),
                                         QRegularExpression::CaseInsensitiveOption);
    QList<TSitemapEntry> root;
    // The lists being filled, outermost first. Only the last one grows while
    // the others are on the stack, so the pointers stay valid.
    std::vector<QList<TSitemapEntry>*> lists{&root};
    std::vector<std::size_t> depths{0};  // of each list on the stack
    TSitemapEntry entry;
    bool inObject = false;
    int entries = 0;
    qsizetype text = 0;

    for (auto match = tags.globalMatch(html); match.hasNext();) {
        const QRegularExpressionMatch tag = match.next();
        const bool closing = !tag.captured(1).isEmpty();
        const QString name = tag.captured(2).toLower();
        const QString attributes = tag.captured(3);
        // Each value is bounded; so is what is read for the values, which
        // an unclosed quote would have read again and again to its end.
        if (attributes.size() > 4 * kMaxSitemapValueCharacters) {
            return std::nullopt;
        }
        if (name == QLatin1String("ul")) {
            if (closing) {
                if (lists.size() > 1) {
                    lists.pop_back();
                    depths.pop_back();
                }
            } else {
                // A nested list belongs to the entry before it, if any.
                QList<TSitemapEntry>* current = lists.back();
                const bool nests = !current->isEmpty() && depths.back() + 1 < kDeepestList;
                lists.push_back(nests ? &current->back().Children : current);
                depths.push_back(depths.back() + (nests ? 1 : 0));
            }
        } else if (name == QLatin1String("object")) {
            if (!closing) {
                inObject = true;
                entry = TSitemapEntry{};
            } else if (inObject) {
                inObject = false;
                text += entry.Name.size() + entry.Local.size();
                if (++entries > kMaxSitemapEntries || text > kMaxSitemapTextCharacters) {
                    return std::nullopt;
                }
                lists.back()->append(std::move(entry));
                entry = TSitemapEntry{};
            }
        } else if (inObject && !closing) {
            const QString param = Attribute(attributes, QStringLiteral("name"));
            const QString value = Attribute(attributes, QStringLiteral("value"));
            if (value.size() > kMaxSitemapValueCharacters) {
                return std::nullopt;
            }
            if (param.compare(QLatin1String("Name"), Qt::CaseInsensitive) == 0 && entry.Name.isEmpty()) {
                entry.Name = value.trimmed();
            } else if (param.compare(QLatin1String("Local"), Qt::CaseInsensitive) == 0 &&
                       entry.Local.isEmpty()) {
                entry.Local = value.trimmed();
            }
        }
    }
    return DropNameless(std::move(root));
}

}  // namespace tarvel::help
