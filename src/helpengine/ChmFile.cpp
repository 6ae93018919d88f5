// SPDX-License-Identifier: MIT
#include "helpengine/ChmFile.h"

#include "helpengine/ChmReader.h"

#include <QRegularExpression>
#include <QStringDecoder>

namespace tarvel::help {

namespace {

// #SYSTEM record codes.
constexpr unsigned kContentsFileCode = 0;
constexpr unsigned kIndexFileCode = 1;
constexpr unsigned kDefaultTopicCode = 2;
constexpr unsigned kTitleCode = 3;
constexpr unsigned kLanguageCode = 4;

unsigned LittleEndian16(const QByteArray& bytes, qsizetype at) {
    return static_cast<unsigned char>(bytes[at]) |
           (static_cast<unsigned>(static_cast<unsigned char>(bytes[at + 1])) << 8);
}

QByteArray RecordBytes(const QByteArray& data) {
    const qsizetype end = data.indexOf('\0');
    return end < 0 ? data : data.left(end);
}

// Object names inside a CHM are UTF-8.
QString RecordPath(const QByteArray& data) {
    const QString text = QString::fromUtf8(RecordBytes(data)).trimmed();
    return text.isEmpty() ? QString() : ObjectPath(text);
}

// The charset a page or sitemap names in its head, as a meta tag does
// ("text/html; charset=windows-1251" or <meta charset="utf-8">).
QByteArray DeclaredCharset(const QByteArray& bytes) {
    static const QRegularExpression declared(
        QStringLiteral(R"(<meta[^>]*charset\s*=\s*["']?([A-Za-z0-9_.:-]+))"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = declared.match(QString::fromLatin1(bytes.left(2048)));
    return match.hasMatch() ? match.captured(1).toLatin1() : QByteArray();
}

}  // namespace

QByteArray AnsiCodePageName(std::uint32_t language) {
    struct TCodePage {
        std::uint32_t Language;
        const char* Name;
    };
    // Whole language codes whose code page depends on the script or the
    // country; then primary languages, the code's low ten bits.
    // clang-format off
    static constexpr TCodePage kByLanguage[] = {
        {0x0804, "windows-936"},  {0x1004, "windows-936"},  {0x0404, "windows-950"},  {0x0c04, "windows-950"},
        {0x1404, "windows-950"},  {0x081a, "windows-1250"}, {0x141a, "windows-1250"}, {0x101a, "windows-1250"},
        {0x0c1a, "windows-1251"}, {0x201a, "windows-1251"}, {0x0843, "windows-1251"}, {0x082c, "windows-1251"},
    };
    static constexpr TCodePage kByPrimary[] = {
        // Russian, Bulgarian, Ukrainian, Belarusian, Macedonian, Kazakh, Kyrgyz, Tatar, Mongolian, Tajik, Bashkir, Sakha
        {0x19, "windows-1251"}, {0x02, "windows-1251"}, {0x22, "windows-1251"}, {0x23, "windows-1251"},
        {0x2f, "windows-1251"}, {0x3f, "windows-1251"}, {0x40, "windows-1251"}, {0x44, "windows-1251"},
        {0x50, "windows-1251"}, {0x28, "windows-1251"}, {0x6d, "windows-1251"}, {0x85, "windows-1251"},
        // Czech, Hungarian, Polish, Romanian, Croatian, Slovak, Albanian, Slovenian
        {0x05, "windows-1250"}, {0x0e, "windows-1250"}, {0x15, "windows-1250"}, {0x18, "windows-1250"},
        {0x1a, "windows-1250"}, {0x1b, "windows-1250"}, {0x1c, "windows-1250"}, {0x24, "windows-1250"},
        // Greek; Turkish, Azerbaijani and Uzbek in Latin letters; Hebrew
        {0x08, "windows-1253"}, {0x1f, "windows-1254"}, {0x2c, "windows-1254"}, {0x43, "windows-1254"},
        {0x0d, "windows-1255"},
        // Arabic, Urdu, Persian, Dari; Estonian, Latvian, Lithuanian; Vietnamese
        {0x01, "windows-1256"}, {0x20, "windows-1256"}, {0x29, "windows-1256"}, {0x8c, "windows-1256"},
        {0x25, "windows-1257"}, {0x26, "windows-1257"}, {0x27, "windows-1257"}, {0x2a, "windows-1258"},
        // Thai, Japanese, Korean, Chinese (simplified unless named above)
        {0x1e, "windows-874"},  {0x11, "windows-932"},  {0x12, "windows-949"},  {0x04, "windows-936"},
    };
    // clang-format on
    for (const TCodePage& codePage : kByLanguage) {
        if (codePage.Language == (language & 0xffff)) {
            return codePage.Name;
        }
    }
    for (const TCodePage& codePage : kByPrimary) {
        if (codePage.Language == (language & 0x3ff)) {
            return codePage.Name;
        }
    }
    // English and the other Western languages; nothing when none is named.
    return (language & 0x3ff) == 0 ? QByteArray() : QByteArray("windows-1252");
}

QString DecodeHelpText(const QByteArray& bytes) {
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8(bytes);
    if (!utf8.hasError()) {
        return text;
    }
    QStringDecoder cp1251("windows-1251");
    return cp1251.isValid() ? cp1251(bytes) : QString::fromLatin1(bytes);
}

QString ObjectPath(const QString& local) {
    QString path = local.trimmed();
    // Links written for the Windows viewer name the file: ms-its:help.chm::/page.html
    if (const qsizetype separator = path.indexOf(QStringLiteral("::")); separator >= 0) {
        path = path.mid(separator + 2);
    }
    if (const qsizetype fragment = path.indexOf(u'#'); fragment >= 0) {
        path.truncate(fragment);
    }
    path.replace(u'\\', u'/');
    if (!path.startsWith(u'/')) {
        path.prepend(u'/');
    }
    return path;
}

TChmOpening TChmFile::Open(const QString& path) {
    TChmObjects read = ReadChmObjects(path);
    if (read.Fault != TChmFault::None) {
        return {nullptr, read.Fault};
    }
    return FromObjects(read.Objects, read.Language);
}

TChmOpening TChmFile::Open(int fd) {
    TChmObjects read = ReadChmObjects(fd);
    if (read.Fault != TChmFault::None) {
        return {nullptr, read.Fault};
    }
    return FromObjects(read.Objects, read.Language);
}

TChmOpening TChmFile::FromObjects(const QHash<QString, QByteArray>& objects, std::uint32_t language) {
    QHash<QString, QByteArray> byLowerCase;
    for (auto object = objects.cbegin(); object != objects.cend(); ++object) {
        byLowerCase.insert(object.key().toLower(), object.value());
    }
    std::unique_ptr<TChmFile> file(new TChmFile(std::move(byLowerCase)));
    file->LanguageCode = language;
    file->ReadSystemRecord();
    if (file->Contents.isEmpty()) {
        file->Contents = file->FirstObjectEndingIn(".hhc");
    }
    if (file->Index.isEmpty()) {
        file->Index = file->FirstObjectEndingIn(".hhk");
    }
    if (file->Contents.isEmpty()) {
        return {nullptr, TChmFault::NoContents};
    }
    // A file whose contents or first page cannot be read is damaged; better
    // no window than an empty one.
    if (!file->Read(file->Contents) || (!file->Topic.isEmpty() && !file->Read(file->Topic))) {
        return {nullptr, TChmFault::Damaged};
    }
    std::optional<QList<TSitemapEntry>> contents = file->ReadSitemap(file->Contents);
    if (!contents) {
        return {nullptr, TChmFault::ContentsTooLarge};
    }
    std::optional<QList<TSitemapEntry>> index = file->ReadSitemap(file->Index);
    if (!index) {
        return {nullptr, TChmFault::IndexTooLarge};
    }
    file->ContentsTree = std::move(*contents);
    file->IndexTree = std::move(*index);
    return {std::move(file), TChmFault::None};
}

TChmFile::TChmFile(QHash<QString, QByteArray> objects) : Objects(std::move(objects)) {}

std::optional<QByteArray> TChmFile::Read(const QString& path) const {
    const auto object = Objects.constFind(path.toLower());
    if (object == Objects.cend()) {
        return std::nullopt;
    }
    return *object;
}

void TChmFile::ReadSystemRecord() {
    // #SYSTEM: a 32-bit version, then records of a 16-bit code, a 16-bit
    // length and that many bytes of data.
    const std::optional<QByteArray> system = Read(QStringLiteral("/#SYSTEM"));
    if (!system) {
        return;
    }
    QByteArray title;
    qsizetype at = 4;
    while (at + 4 <= system->size()) {
        const unsigned code = LittleEndian16(*system, at);
        const qsizetype length = LittleEndian16(*system, at + 2);
        at += 4;
        if (at + length > system->size()) {
            break;
        }
        const QByteArray data = system->mid(at, length);
        at += length;
        switch (code) {
            case kContentsFileCode:
                Contents = RecordPath(data);
                break;
            case kIndexFileCode:
                Index = RecordPath(data);
                break;
            case kDefaultTopicCode:
                Topic = RecordPath(data);
                break;
            case kTitleCode:
                title = RecordBytes(data);
                break;
            case kLanguageCode:
                if (data.size() >= 4) {
                    LanguageCode = LittleEndian16(data, 0) | (LittleEndian16(data, 2) << 16);
                }
                break;
            default:
                break;
        }
    }
    // The title is in the file's code page, whose record may come after it.
    TitleText = DecodeText(title).trimmed();
}

QString TChmFile::DecodeText(const QByteArray& bytes) const {
    QByteArray charset = DeclaredCharset(bytes);
    if (charset.isEmpty()) {
        charset = AnsiCodePageName(LanguageCode);
    }
    if (!charset.isEmpty()) {
        QStringDecoder decoder(charset.constData());
        if (decoder.isValid()) {
            return decoder(bytes);
        }
    }
    return DecodeHelpText(bytes);
}

std::optional<QList<TSitemapEntry>> TChmFile::ReadSitemap(const QString& path) const {
    const std::optional<QByteArray> bytes = path.isEmpty() ? std::nullopt : Read(path);
    if (!bytes) {
        return QList<TSitemapEntry>{};  // an index may be missing
    }
    // Not decoded at all past the bound: no code page makes fewer characters than bytes.
    if (bytes->size() > kMaxSitemapCharacters) {
        return std::nullopt;
    }
    return ParseSitemap(DecodeText(*bytes));
}

QString TChmFile::FirstObjectEndingIn(const char* suffix) const {
    QString first;
    for (auto object = Objects.cbegin(); object != Objects.cend(); ++object) {
        // The hash has no order; the least path is a stable choice.
        if (object.key().endsWith(QLatin1String(suffix)) && (first.isEmpty() || object.key() < first)) {
            first = object.key();
        }
    }
    return first;
}

}  // namespace tarvel::help
