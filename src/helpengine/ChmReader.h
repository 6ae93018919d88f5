// SPDX-License-Identifier: MIT
#pragma once

// Every object of a CHM file, read whole by libmspack from one descriptor,
// within bounds of memory and time whatever the file holds.

#include <QByteArray>
#include <QHash>
#include <QString>

#include <cstdint>

namespace tarvel::help {

// Why a help file gives no window.
enum class TChmFault {
    None,
    NotReadable,       // missing, not a regular file, or no permission to read it
    NotAChm,           // libmspack does not take it for a CHM file
    TooLarge,          // holds more than any help file needs
    Damaged,           // libmspack failed or gave up on it, or what it read makes no sense
    NoContents,        // a CHM file without a table of contents to open on
    ContentsTooLarge,  // a table of contents past the bounds Sitemap.h sets
    IndexTooLarge,     // a keyword index past them
    OutOfMemory,       // the system could not give what opening it took
};

// More than any help file holds, summed over all its objects; a damaged
// directory may claim anything.
inline constexpr std::uint64_t kLargestHelpFile = std::uint64_t{64} * 1024 * 1024;

struct TChmObjects {
    // By absolute path inside the file ("/rules.html", "/#SYSTEM"), each read
    // whole; an object that cannot be read to its end is left out.
    QHash<QString, QByteArray> Objects;
    std::uint32_t Language = 0;         // the header's language code (LCID)
    TChmFault Fault = TChmFault::None;  // when not None, Objects is empty
};

// Opens `path` once, without blocking, and reads it from that descriptor if
// it is a regular file. The name's bytes are those FileNameBytes gives.
TChmObjects ReadChmObjects(const QString& path);

// The same from a descriptor already open; it stays open.
TChmObjects ReadChmObjects(int fd);

}  // namespace tarvel::help
