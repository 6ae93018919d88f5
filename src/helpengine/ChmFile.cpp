// SPDX-License-Identifier: MIT
#include "helpengine/ChmFile.h"

#include "helpengine/ChmReader.h"

#include <QFileInfo>
#include <QStringDecoder>

namespace tarvel::help {

namespace {

// #SYSTEM record codes.
constexpr unsigned kContentsFileCode = 0;
constexpr unsigned kIndexFileCode = 1;
constexpr unsigned kDefaultTopicCode = 2;
constexpr unsigned kTitleCode = 3;

unsigned LittleEndian16(const QByteArray& bytes, qsizetype at) {
    return static_cast<unsigned char>(bytes[at]) |
           (static_cast<unsigned>(static_cast<unsigned char>(bytes[at + 1])) << 8);
}

QString RecordText(const QByteArray& data) {
    const qsizetype end = data.indexOf('\0');
    return DecodeHelpText(end < 0 ? data : data.left(end)).trimmed();
}

QString RecordPath(const QByteArray& data) {
    const QString text = RecordText(data);
    return text.isEmpty() ? QString() : ObjectPath(text);
}

}  // namespace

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
    // chmlib opens a directory or a device as happily as a file.
    if (path.isEmpty() || !QFileInfo(path).isFile()) {
        return {nullptr, TChmFault::NotReadable};
    }
    TChmObjects read = ReadChmObjects(path);
    if (read.Fault != TChmFault::None) {
        return {nullptr, read.Fault};
    }
    return FromObjects(read.Objects);
}

TChmOpening TChmFile::FromObjects(const QHash<QString, QByteArray>& objects) {
    QHash<QString, QByteArray> byLowerCase;
    for (auto object = objects.cbegin(); object != objects.cend(); ++object) {
        byLowerCase.insert(object.key().toLower(), object.value());
    }
    std::unique_ptr<TChmFile> file(new TChmFile(std::move(byLowerCase)));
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
                TitleText = RecordText(data);
                break;
            default:
                break;
        }
    }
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
