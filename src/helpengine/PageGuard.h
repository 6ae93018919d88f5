// SPDX-License-Identifier: MIT
#pragma once

// What a help page may ask of the window that shows it: which object of the
// help file a name stands for, which pictures are decoded, how large and how
// deeply nested a page may be, and where its links may go. Plain functions,
// no widgets: a help file is untrusted, so these are tested and fuzzed alone.

#include <QByteArray>
#include <QString>
#include <QStringView>
#include <QUrl>

#include <cstdint>
#include <optional>

namespace tarvel::help {

// Pages inside the help file are addressed as chm:/path/page.html.
inline constexpr char kChmScheme[] = "chm";

// Bounds that keep any page within about a second and 64 MiB on a slow
// machine; bench/bench_HelpPage.cpp shows what each costs at its limit.
// Layout time grows with the elements of a page more than with its bytes,
// with table cells most, and doubles with each table a cell is inside.
inline constexpr qsizetype kMaxPageBytes = 128 * 1024;
inline constexpr int kMaxElements = 3000;
// List items: each one's number is counted from its list's start.
inline constexpr int kMaxListItems = 1000;
// Every style rule is tried on every element: a page's own style text, and
// the stylesheets it links, each in all.
inline constexpr qsizetype kMaxStyleSheetBytes = 4 * 1024;
// Cells, each counting twice for each table around its own.
inline constexpr int kMaxCellWeight = 1000;
// Elements open inside one another, and tables inside tables.
inline constexpr int kMaxNesting = 32;
inline constexpr int kMaxTableNesting = 4;
// Pictures of one page: how many, and their decoded bytes, four a pixel;
// and one picture's side.
inline constexpr int kMaxPicturesPerPage = 200;
inline constexpr std::int64_t kMaxPictureBytesPerPage = 32 * 1024 * 1024;
inline constexpr int kMaxPictureSide = 8192;

// The object a page's name stands for, as an absolute path inside the file
// ("/images/a.png"): relative names against `base` (a chm: page), chm: and
// ms-its: names as they are. ".." never climbs above the file's root. Empty
// for anything else: other schemes, local files, data: names, the root itself.
QString InsidePath(const QUrl& base, const QUrl& name);

// chm:/path#fragment for an object path and an optional fragment.
QUrl InsideUrl(const QString& path, const QString& fragment = QString());

enum class TPictureKind { Png, Gif, Jpeg, Bmp };

struct TPictureHeader {
    TPictureKind Kind;
    int Width;
    int Height;
    // What the decoded picture takes, four bytes a pixel.
    std::int64_t DecodedBytes() const { return std::int64_t{Width} * Height * 4; }
    // The name Qt's image reader knows the format by.
    const char* Format() const;
};

// The kind and size of a PNG, GIF, JPEG or BMP picture read from its header;
// nothing for any other object, a header cut short, or a side of zero or
// past kMaxPictureSide.
std::optional<TPictureHeader> ReadPictureHeader(const QByteArray& bytes);

// Why a page is not shown, if it is not.
enum class TPageFault { None, TooLarge, TooDeep, PicturesTooLarge };

// A page's bytes against its size bound, its text against the nesting
// bounds: a scan of its tags, no parse. Over-counts rather than under.
TPageFault CheckPage(const QByteArray& bytes);
TPageFault CheckPageText(QStringView html);

// The short page shown in place of one that is not.
QString NoticePage(TPageFault fault);

// Where a link followed from a page goes.
struct TLinkTarget {
    enum class TKind { Ignored, Inside, Desktop };
    TKind Kind = TKind::Ignored;
    QUrl Url;  // Inside: chm:/path#fragment; Desktop: what the desktop is handed
};

// Pages of the file stay inside; http and https with a host, and mailto:
// with nothing but subject and body, go to the desktop; the rest is ignored.
TLinkTarget LinkTarget(const QUrl& base, const QUrl& link);

}  // namespace tarvel::help
