// SPDX-License-Identifier: MIT
#include "ChmBuilder.h"

#include <QtEndian>

namespace tarvel::test {

namespace {

constexpr int kHeaderLength = 0x60;
constexpr int kSizeSectionLength = 0x18;
constexpr int kDirectoryHeaderLength = 0x54;
constexpr int kPageSize = 4096;
constexpr int kLeafHeaderLength = 0x14;

void Put32(QByteArray& bytes, qsizetype at, std::uint32_t value) {
    qToLittleEndian(value, bytes.data() + at);
}

void Put64(QByteArray& bytes, qsizetype at, std::uint64_t value) {
    qToLittleEndian(value, bytes.data() + at);
}

// Seven bits a byte, most significant first, the high bit on all but the last.
QByteArray Number(std::uint64_t value) {
    QByteArray bytes(1, static_cast<char>(value & 0x7f));
    while ((value >>= 7) != 0) {
        bytes.prepend(static_cast<char>(0x80 | (value & 0x7f)));
    }
    return bytes;
}

}  // namespace

QByteArray BuildChm(const std::vector<TChmObject>& objects) {
    QByteArray entries;
    QByteArray data;
    for (const TChmObject& object : objects) {
        const QByteArray path = object.Path.toUtf8();
        entries += Number(static_cast<std::uint64_t>(path.size())) + path + Number(0) +
                   Number(static_cast<std::uint64_t>(data.size())) +
                   Number(object.ClaimedLength.value_or(static_cast<std::uint64_t>(object.Data.size())));
        data += object.Data;
    }
    Q_ASSERT(kLeafHeaderLength + entries.size() + 2 <= kPageSize);

    QByteArray page(kPageSize, '\0');
    page.replace(0, 4, "PMGL");
    // The page ends with its count of entries; the rest is free.
    Put32(page, 4, static_cast<std::uint32_t>(kPageSize - kLeafHeaderLength - entries.size()));
    qToLittleEndian(static_cast<std::uint16_t>(objects.size()), page.data() + kPageSize - 2);
    Put32(page, 0x0c, 0xffffffffu);  // no page before
    Put32(page, 0x10, 0xffffffffu);  // nor after
    page.replace(kLeafHeaderLength, entries.size(), entries);

    QByteArray directory(kDirectoryHeaderLength, '\0');
    directory.replace(0, 4, "ITSP");
    Put32(directory, 4, 1);
    Put32(directory, 8, kDirectoryHeaderLength);
    Put32(directory, 0x10, kPageSize);
    Put32(directory, 0x14, 2);            // index interval
    Put32(directory, 0x18, 1);            // one level: no index pages
    Put32(directory, 0x1c, 0xffffffffu);  // so no index root
    Put32(directory, 0x20, 0);            // the one leaf is the first
    Put32(directory, 0x24, 0);            // and the last
    Put32(directory, 0x28, 0xffffffffu);
    Put32(directory, 0x2c, 1);  // of one page
    directory += page;

    const std::uint64_t directoryAt = kHeaderLength + kSizeSectionLength;
    const std::uint64_t dataAt = directoryAt + static_cast<std::uint64_t>(directory.size());
    QByteArray sizeSection(kSizeSectionLength, '\0');
    Put32(sizeSection, 0, 0x01fe);
    Put64(sizeSection, 8, dataAt + static_cast<std::uint64_t>(data.size()));

    QByteArray header(kHeaderLength, '\0');
    header.replace(0, 4, "ITSF");
    Put32(header, 4, 3);
    Put32(header, 8, kHeaderLength);
    Put32(header, 0x14, 0x0419);  // Russian
    // {7C01FD10-7BAA-11D0-9E0C-00A0C922E6EC} and {7C01FD11-…}, as stored.
    const QByteArray guid = QByteArray::fromHex("10fd017caa7bd0119e0c00a0c922e6ec");
    header.replace(0x18, 16, guid);
    header.replace(0x28, 16, guid);
    header[0x28] = 0x11;
    Put64(header, 0x38, kHeaderLength);
    Put64(header, 0x40, kSizeSectionLength);
    Put64(header, 0x48, directoryAt);
    Put64(header, 0x50, static_cast<std::uint64_t>(directory.size()));
    Put64(header, 0x58, dataAt);
    return header + sizeSection + directory + data;
}

}  // namespace tarvel::test
