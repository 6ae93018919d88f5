// SPDX-License-Identifier: MIT
#pragma once

// Finds a named section in an ELF file (32 or 64 bits, either byte order),
// reading only the few headers it needs. Every offset and length taken from
// the file is checked against the file's size before it is used: a truncated,
// damaged or foreign file gives no section, never a read out of bounds.

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string_view>

namespace tarvel::platform {

// Fills `out` with the file's bytes at `offset`; false when it cannot.
using TReadAt = std::function<bool(std::uint64_t offset, std::span<std::uint8_t> out)>;

struct TFileRange {
    std::uint64_t Offset;
    std::uint64_t Size;
};

// The bytes of the first section named `name` that has contents in the file
// (not SHT_NOBITS), as a range within 0..fileSize; nullopt when there is none.
std::optional<TFileRange> FindElfSection(const TReadAt& read, std::uint64_t fileSize, std::string_view name);

}  // namespace tarvel::platform
