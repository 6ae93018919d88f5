// SPDX-License-Identifier: MIT
#pragma once

// The smallest CHM file libmspack opens: the two headers, one directory page and
// the objects stored uncompressed after it. Enough to make files whose
// directory says what a test needs, which a help compiler would never write.

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace tarvel::test {

struct TChmObject {
    QString Path;  // "/index.html"
    QByteArray Data;
    // What the directory claims, when not the data's own length.
    std::optional<std::uint64_t> ClaimedLength = std::nullopt;
};

QByteArray BuildChm(const std::vector<TChmObject>& objects);

}  // namespace tarvel::test
