// SPDX-License-Identifier: MIT
#include "ChmTimeStamp.h"

#include <optional>
#include <string_view>

namespace tarvel::helpchm {

namespace {

// Rewrites the two copies of a time stamp inside a CHM file held in memory. SetTimeStamps checks
// the signature, then FindSystemFile follows the header to the directory and walks its listing
// chunks until it meets /#SYSTEM. The entries of that file are scanned for the stamp's place. All
// reading goes through TReader, and the first byte is written only after every check has passed.
constexpr std::size_t kHeaderStampAt = 0x10;
constexpr std::size_t kSectionTableAt = 0x38;
constexpr std::size_t kContentOffsetAt = 0x58;  // version 3 headers only
constexpr std::uint16_t kSystemTimeStamp = 10;

// Reads little-endian numbers and the directory's variable-length ones from
// the file, every read checked against its end.
class TReader {
public:
    explicit TReader(std::string_view bytes) : Bytes(bytes) {}

    // Builds the value from the last byte down, so the first byte ends up lowest: 10 00 00 00
    // gives 16. A size above 8 would push bytes out of the result.
    std::optional<std::uint64_t> Number(std::size_t at, std::size_t size) const {
        // Subtracting after the first test keeps a huge `at` taken from the file from wrapping
        // around.
        if (at > Bytes.size() || size > Bytes.size() - at) return std::nullopt;
        std::uint64_t value = 0;
        for (std::size_t i = size; i-- > 0;) value = value << 8 | static_cast<unsigned char>(Bytes[at + i]);
        return value;
    }

    // The directory's ENCINT: seven bits a byte, high bit set on all but the last.
    std::optional<std::uint64_t> EncodedNumber(std::size_t& at, std::size_t end) const {
        std::uint64_t value = 0;
        // Nine bytes of seven bits make 63, so the value cannot overflow. The bytes 81 05 give 1 *
        // 128 + 5 = 133. `at` stays advanced even when the number turns out to be cut short.
        for (int i = 0; i < 9 && at < end; ++i) {
            const auto byte = static_cast<unsigned char>(Bytes[at++]);
            value = value << 7 | (byte & 0x7f);
            if ((byte & 0x80) == 0) return value;
        }
        return std::nullopt;
    }

    // A view, not a copy: the string behind it must outlive the reader and keep its size.
    std::string_view Bytes;
};

// Where /#SYSTEM starts in the file and how long it is, from the directory
// listing chunks (PMGL); section 0 is stored uncompressed.
std::optional<std::pair<std::size_t, std::size_t>> FindSystemFile(const TReader& file) {
    const auto version = file.Number(4, 4);
    // The table's entries are 16 bytes, an offset and a length; the second one describes the
    // directory.
    const auto directoryAt = file.Number(kSectionTableAt + 16, 8);
    const auto directoryLength = file.Number(kSectionTableAt + 24, 8);
    if (!version || !directoryAt || !directoryLength) return std::nullopt;
    // Older headers have no content offset, so there the content starts right after the directory.
    const auto content = *version >= 3 ? file.Number(kContentOffsetAt, 8)
                                       : std::optional<std::uint64_t>(*directoryAt + *directoryLength);
    // The four-byte read comes first because compare throws when its position is past the end.
    if (!content || !file.Number(*directoryAt, 4) || file.Bytes.compare(*directoryAt, 4, "ITSP") != 0)
        return std::nullopt;
    const auto headerLength = file.Number(*directoryAt + 8, 4);
    const auto chunkSize = file.Number(*directoryAt + 0x10, 4);
    const auto chunks = file.Number(*directoryAt + 0x2c, 4);
    // Entries start 0x14 bytes into a chunk, so a smaller chunk would make the subtractions below
    // wrap.
    if (!headerLength || !chunkSize || !chunks || *chunkSize < 0x14) return std::nullopt;
    for (std::uint64_t chunk = 0; chunk < *chunks; ++chunk) {
        const std::size_t start = *directoryAt + *headerLength + chunk * *chunkSize;
        const auto freeSpace = file.Number(start + 4, 4);
        if (!freeSpace || start + *chunkSize > file.Bytes.size() || *freeSpace > *chunkSize - 0x14)
            return std::nullopt;
        if (file.Bytes.compare(start, 4, "PMGL") != 0) continue;
        std::size_t at = start + 0x14;
        // The free space lies at the chunk's end and holds no entries.
        const std::size_t end = start + *chunkSize - *freeSpace;
        while (at < end) {
            const auto nameLength = file.EncodedNumber(at, end);
            if (!nameLength || *nameLength > end - at) return std::nullopt;
            const std::string_view name = file.Bytes.substr(at, *nameLength);
            at += *nameLength;
            // Each read moves `at`, so these three must stay separate and in this order.
            const auto section = file.EncodedNumber(at, end);
            const auto offset = file.EncodedNumber(at, end);
            const auto length = file.EncodedNumber(at, end);
            if (!section || !offset || !length) return std::nullopt;
            if (name == "/#SYSTEM" && *section == 0) {
                const std::uint64_t begin = *content + *offset;
                if (begin > file.Bytes.size() || *length > file.Bytes.size() - begin) return std::nullopt;
                return std::pair<std::size_t, std::size_t>(begin, *length);
            }
        }
    }
    return std::nullopt;
}

// 0x01020304 is stored as 01 02 03 04 when big-endian, otherwise as 04 03 02 01. There is no
// bounds check here: the caller must have shown that four bytes exist at `at`.
void Put(std::string& file, std::size_t at, std::uint32_t value, bool bigEndian) {
    for (std::size_t i = 0; i < 4; ++i) {
        const std::size_t shift = 8 * (bigEndian ? 3 - i : i);
        file[at + i] = static_cast<char>((value >> shift) & 0xff);
    }
}

}  // namespace

// The remainder is taken first, so the product stays below 86400000 and fits 32 bits. 90061
// seconds leave 3661, which gives 3661000.
std::uint32_t MillisecondOfDay(std::uint64_t secondsSince1970) {
    return static_cast<std::uint32_t>(secondsSince1970 % 86400 * 1000);
}

bool SetTimeStamps(std::string& file, std::uint32_t millisecondOfDay, std::string& error) {
    const TReader reader(file);
    if (file.compare(0, 4, "ITSF") != 0 || !reader.Number(kHeaderStampAt, 4)) {
        error = "not a CHM file's header";
        return false;
    }
    const auto system = FindSystemFile(reader);
    if (!system) {
        error = "no /#SYSTEM in section 0 where the directory says";
        return false;
    }
    // #SYSTEM: a version, then entries of a 16-bit code, a 16-bit length and the data.
    const auto [begin, length] = *system;
    std::optional<std::size_t> stampAt;
    // Skips the four-byte version; the condition guarantees a whole entry header, so the
    // subtraction below cannot wrap.
    for (std::size_t at = begin + 4; at + 4 <= begin + length;) {
        const auto code = reader.Number(at, 2);
        const auto size = reader.Number(at + 2, 2);
        if (!code || !size || *size > begin + length - at - 4) break;
        // A later matching entry replaces an earlier one. The size test ensures that Put has four
        // bytes to overwrite.
        if (*code == kSystemTimeStamp && *size == 4) stampAt = at + 4;
        at += 4 + *size;
    }
    if (!stampAt) {
        error = "#SYSTEM has no time stamp (entry 10)";
        return false;
    }
    Put(file, kHeaderStampAt, millisecondOfDay, true);
    Put(file, *stampAt, millisecondOfDay, false);
    return true;
}

}  // namespace tarvel::helpchm
