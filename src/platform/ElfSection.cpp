// SPDX-License-Identifier: MIT
#include "platform/ElfSection.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <vector>

namespace tarvel::platform {

namespace {

constexpr std::array<std::uint8_t, 4> kMagic = {0x7F, 'E', 'L', 'F'};
constexpr std::size_t kIdentSize = 16;
constexpr std::uint8_t kClass32 = 1;
constexpr std::uint8_t kClass64 = 2;
constexpr std::uint8_t kLittleEndian = 1;
constexpr std::uint8_t kBigEndian = 2;
constexpr std::uint32_t kNoBits = 8;  // SHT_NOBITS: a section with no bytes in the file

// Where the fields we need lie in the two layouts.
struct TLayout {
    std::size_t HeaderSize;
    std::size_t ShOff, ShEntSize, ShNum, ShStrNdx;  // in the file header
    std::size_t SectionHeaderSize;
    std::size_t Name, Type, Offset, Size;  // in a section header
    std::size_t Word;                      // size of an address or offset field
};

constexpr TLayout kElf32 = {52, 32, 46, 48, 50, 40, 0, 4, 16, 20, 4};
constexpr TLayout kElf64 = {64, 40, 58, 60, 62, 64, 0, 4, 24, 32, 8};

class TFields {
public:
    TFields(std::span<const std::uint8_t> bytes, bool bigEndian) : Bytes(bytes), BigEndian(bigEndian) {}

    // The caller keeps at + width within the bytes: the layouts above do.
    std::uint64_t Get(std::size_t at, std::size_t width) const {
        std::uint64_t value = 0;
        for (std::size_t i = 0; i < width; ++i) {
            const std::size_t index = BigEndian ? at + i : at + width - 1 - i;
            value = (value << 8) | Bytes[index];
        }
        return value;
    }

private:
    std::span<const std::uint8_t> Bytes;
    bool BigEndian;
};

// offset + size lies within the file, without overflow.
bool Within(std::uint64_t offset, std::uint64_t size, std::uint64_t fileSize) {
    return offset <= fileSize && size <= fileSize - offset;
}

bool ReadChecked(const TReadAt& read, std::uint64_t fileSize, std::uint64_t offset,
                 std::span<std::uint8_t> out) {
    return Within(offset, out.size(), fileSize) && read(offset, out);
}

}  // namespace

std::optional<TFileRange> FindElfSection(const TReadAt& read, std::uint64_t fileSize, std::string_view name) {
    std::array<std::uint8_t, 64> header{};
    if (!ReadChecked(read, fileSize, 0, std::span(header).first(kIdentSize))) {
        return std::nullopt;
    }
    if (!std::equal(kMagic.begin(), kMagic.end(), header.begin())) {
        return std::nullopt;
    }
    const std::uint8_t elfClass = header[4];
    const std::uint8_t byteOrder = header[5];
    if ((elfClass != kClass32 && elfClass != kClass64) ||
        (byteOrder != kLittleEndian && byteOrder != kBigEndian)) {
        return std::nullopt;
    }
    const TLayout& layout = elfClass == kClass64 ? kElf64 : kElf32;
    if (!ReadChecked(read, fileSize, 0, std::span(header).first(layout.HeaderSize))) {
        return std::nullopt;
    }
    const bool bigEndian = byteOrder == kBigEndian;
    const TFields file(header, bigEndian);
    const std::uint64_t tableOffset = file.Get(layout.ShOff, layout.Word);
    const std::uint64_t entrySize = file.Get(layout.ShEntSize, 2);
    const std::uint64_t count = file.Get(layout.ShNum, 2);
    const std::uint64_t namesIndex = file.Get(layout.ShStrNdx, 2);
    // A count of 0 with more sections stored elsewhere (the extended
    // numbering of very large files) is not followed: no executable of ours
    // has that many sections.
    if (entrySize < layout.SectionHeaderSize || count == 0 || namesIndex >= count ||
        !Within(tableOffset, entrySize * count, fileSize)) {
        return std::nullopt;
    }

    std::vector<std::uint8_t> section(layout.SectionHeaderSize);
    struct TSection {
        std::uint64_t Name, Type, Offset, Size;
    };
    const auto sectionAt = [&](std::uint64_t index) -> std::optional<TSection> {
        if (!ReadChecked(read, fileSize, tableOffset + index * entrySize, section)) {
            return std::nullopt;
        }
        const TFields fields(section, bigEndian);
        return TSection{fields.Get(layout.Name, 4), fields.Get(layout.Type, 4),
                        fields.Get(layout.Offset, layout.Word), fields.Get(layout.Size, layout.Word)};
    };

    const std::optional<TSection> names = sectionAt(namesIndex);
    if (!names || names->Type == kNoBits || !Within(names->Offset, names->Size, fileSize)) {
        return std::nullopt;
    }
    // The wanted name and its NUL, compared in place: the name table itself
    // may be any size.
    std::vector<std::uint8_t> candidate(name.size() + 1);
    for (std::uint64_t index = 0; index < count; ++index) {
        const std::optional<TSection> entry = sectionAt(index);
        if (!entry) {
            return std::nullopt;
        }
        if (entry->Name >= names->Size || candidate.size() > names->Size - entry->Name ||
            !ReadChecked(read, fileSize, names->Offset + entry->Name, candidate)) {
            continue;
        }
        const bool sameName =
            candidate.back() == 0 &&
            std::equal(name.begin(), name.end(), candidate.begin(),
                       [](char a, std::uint8_t b) { return static_cast<std::uint8_t>(a) == b; });
        if (sameName && entry->Type != kNoBits && Within(entry->Offset, entry->Size, fileSize)) {
            return TFileRange{entry->Offset, entry->Size};
        }
    }
    return std::nullopt;
}

}  // namespace tarvel::platform
