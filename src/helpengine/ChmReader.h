// SPDX-License-Identifier: MIT
#pragma once

// Every object of a CHM file, read by chmlib in a child process, so that a
// damaged file that crashes chmlib or sends it looping costs only the child.

#include <QByteArray>
#include <QHash>
#include <QString>

#include <optional>

namespace tarvel::help {

// Objects by their absolute path inside the file ("/rules.html", "/#SYSTEM"),
// each read whole; an object that cannot be read to its end is left out.
// Nothing when the file is not a CHM, the child fails, or the file holds
// more than a help file ever needs.
std::optional<QHash<QString, QByteArray>> ReadChmObjects(const QString& path);

}  // namespace tarvel::help
