// SPDX-License-Identifier: MIT
#pragma once

// Every object of a CHM file, read by chmlib in a child process, so that a
// damaged file that crashes chmlib or sends it looping costs only the child.

#include <QByteArray>
#include <QHash>
#include <QString>

#include <cstddef>
#include <optional>

namespace tarvel::help {

// Why a help file gives no window.
enum class TChmFault {
    None,
    NotReadable,  // missing, or no permission to read it
    NotAChm,      // chmlib does not take it for a CHM file
    TooLarge,     // holds more than any help file needs
    Damaged,      // chmlib failed or gave up on it, or what it read makes no sense
    NoContents,   // a CHM file without a table of contents to open on
};

struct TChmObjects {
    // By absolute path inside the file ("/rules.html", "/#SYSTEM"), each read
    // whole; an object that cannot be read to its end is left out.
    QHash<QString, QByteArray> Objects;
    TChmFault Fault = TChmFault::None;  // when not None, Objects is empty
};

TChmObjects ReadChmObjects(const QString& path);

// The two halves of ReadChmObjects, apart so that a fuzzer can run both in
// one process. The child streams every object to `sink` and ends with a mark;
// the result is what the child's exit status says.
// Unsafe: a file chmlib must not be given (helpengine/ChmPreflight.h).
enum class TChmStreamEnd { Complete, NotAChm, TooLarge, SinkFailed, Unsafe };
using TChmSink = bool (*)(const void* data, std::size_t size, void* context);
TChmStreamEnd StreamChmObjects(const char* path, TChmSink sink, void* context);

// The objects in a complete stream, or nothing when it is cut or malformed.
std::optional<QHash<QString, QByteArray>> DecodeChmStream(const QByteArray& stream);

}  // namespace tarvel::help
