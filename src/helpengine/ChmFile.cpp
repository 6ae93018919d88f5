// SPDX-License-Identifier: MIT
#include "helpengine/ChmFile.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#include <chm_lib.h>

#include <cstdint>

namespace tarvel::help {

namespace {

// A help page or picture is small; a length beyond this is a damaged header,
// and must not turn into a huge allocation.
constexpr LONGUINT64 kLargestObject = 64u * 1024u * 1024u;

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

std::unique_ptr<TChmFile> TChmFile::Open(const QString& path) {
    // chmlib opens a directory or a device as happily as a file.
    if (path.isEmpty() || !QFileInfo(path).isFile()) {
        return nullptr;
    }
    chmFile* handle = chm_open(QFile::encodeName(path).constData());
    if (handle == nullptr) {
        return nullptr;
    }
    std::unique_ptr<TChmFile> file(new TChmFile(handle));
    file->ReadSystemRecord();
    if (file->Contents.isEmpty()) {
        file->Contents = file->FirstObjectEndingIn(".hhc");
    }
    if (file->Index.isEmpty()) {
        file->Index = file->FirstObjectEndingIn(".hhk");
    }
    // A file whose contents or first page cannot be read whole is damaged;
    // better no window than an empty one.
    if (file->Contents.isEmpty() || !file->Read(file->Contents)) {
        return nullptr;
    }
    if (!file->Topic.isEmpty() && !file->Read(file->Topic)) {
        return nullptr;
    }
    return file;
}

TChmFile::TChmFile(chmFile* handle) : Handle(handle) {}

TChmFile::~TChmFile() {
    chm_close(Handle);
}

std::optional<QByteArray> TChmFile::Read(const QString& path) const {
    const QByteArray name = path.toUtf8();
    if (name.size() > CHM_MAX_PATHLEN) {
        return std::nullopt;
    }
    chmUnitInfo unit{};
    if (chm_resolve_object(Handle, name.constData(), &unit) != CHM_RESOLVE_SUCCESS) {
        return std::nullopt;
    }
    if (unit.length > kLargestObject) {
        return std::nullopt;
    }
    const auto length = static_cast<qsizetype>(unit.length);
    QByteArray bytes(length, Qt::Uninitialized);
    if (length > 0 && chm_retrieve_object(Handle, &unit, reinterpret_cast<unsigned char*>(bytes.data()), 0,
                                          length) != length) {
        return std::nullopt;
    }
    return bytes;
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
                Contents = RecordText(data).isEmpty() ? QString() : ObjectPath(RecordText(data));
                break;
            case kIndexFileCode:
                Index = RecordText(data).isEmpty() ? QString() : ObjectPath(RecordText(data));
                break;
            case kDefaultTopicCode:
                Topic = RecordText(data).isEmpty() ? QString() : ObjectPath(RecordText(data));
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
    struct TSearch {
        const char* Suffix;
        QString Found;
    } search{suffix, {}};
    chm_enumerate(
        Handle, CHM_ENUMERATE_NORMAL | CHM_ENUMERATE_FILES,
        [](chmFile*, chmUnitInfo* unit, void* context) -> int {
            auto* state = static_cast<TSearch*>(context);
            const QString path = QString::fromUtf8(unit->path);
            if (path.endsWith(QLatin1String(state->Suffix), Qt::CaseInsensitive)) {
                state->Found = path;
                return CHM_ENUMERATOR_SUCCESS;
            }
            return CHM_ENUMERATOR_CONTINUE;
        },
        &search);
    return search.Found;
}

}  // namespace tarvel::help
