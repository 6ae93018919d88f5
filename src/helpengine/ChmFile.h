// SPDX-License-Identifier: MIT
#pragma once

// A compiled HTML help file: its pages and pictures by path, what its
// #SYSTEM record names (title, contents, index, first page, language), and
// its text decoded as a Windows engine decodes it.

#include "helpengine/ChmReader.h"
#include "helpengine/Sitemap.h"

#include <QByteArray>
#include <QHash>
#include <QString>

#include <cstdint>
#include <memory>
#include <optional>

namespace tarvel::help {

class TChmFile;

// A help file opened, or why not.
struct TChmOpening {
    std::unique_ptr<TChmFile> File;  // null when Fault says why
    TChmFault Fault = TChmFault::None;
};

class TChmFile {
public:
    // No file when it cannot be read as a CHM: missing, unreadable, not a
    // CHM, without a table of contents, so damaged that its table of
    // contents or its first page cannot be read, or with a table of contents
    // or an index past their bounds. The whole file is read at once.
    static TChmOpening Open(const QString& path);
    // The same from a descriptor already open, which stays open.
    static TChmOpening Open(int fd);

    // The same checks on objects already read; `language` is the header's
    // language code, used when #SYSTEM names none.
    static TChmOpening FromObjects(const QHash<QString, QByteArray>& objects, std::uint32_t language = 0);

    // An object by its absolute path inside the file ("/rules.html"), whole,
    // or nothing when it is absent or cannot be read to its end.
    std::optional<QByteArray> Read(const QString& path) const;

    // Empty when the file does not say. Paths are absolute inside the file.
    const QString& Title() const { return TitleText; }
    const QString& ContentsPath() const { return Contents; }
    const QString& IndexPath() const { return Index; }
    const QString& DefaultTopic() const { return Topic; }
    // The table of contents and the keyword index, as read at opening.
    const QList<TSitemapEntry>& ContentsEntries() const { return ContentsTree; }
    const QList<TSitemapEntry>& IndexEntries() const { return IndexTree; }
    // The language code (LCID) from #SYSTEM, else from the header; 0 when neither says.
    std::uint32_t Language() const { return LanguageCode; }

    // A sitemap's or a record's text as a Windows engine reads it: in the
    // charset it declares, else in the ANSI code page of the file's language
    // (Windows-1251 for Russian), else as DecodeHelpText guesses.
    QString DecodeText(const QByteArray& bytes) const;

private:
    explicit TChmFile(QHash<QString, QByteArray> objects);
    void ReadSystemRecord();
    QString FirstObjectEndingIn(const char* suffix) const;
    std::optional<QList<TSitemapEntry>> ReadSitemap(const QString& path) const;

    // By path, lower case: names inside a CHM are not case-sensitive.
    QHash<QString, QByteArray> Objects;
    QString TitleText;
    QString Contents;
    QString Index;
    QString Topic;
    QList<TSitemapEntry> ContentsTree;
    QList<TSitemapEntry> IndexTree;
    std::uint32_t LanguageCode = 0;
};

// Text of a help file's page or sitemap: UTF-8 when it is valid UTF-8,
// otherwise Windows-1251, the code page of Russian help files.
QString DecodeHelpText(const QByteArray& bytes);

// The Windows ANSI code page of a language code (LCID), as a codec name
// ("windows-1251" for 0x419); empty when not known.
QByteArray AnsiCodePageName(std::uint32_t language);

// "rules.html", "/rules.html" or "ms-its:help.chm::/rules.html" as an
// absolute path inside the file, without any "#fragment".
QString ObjectPath(const QString& local);

}  // namespace tarvel::help
