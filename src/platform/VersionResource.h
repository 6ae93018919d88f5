// SPDX-License-Identifier: MIT
#pragma once

// The version block of an executable and the three calls that read it: our
// stand-ins for GetFileVersionInfoSizeA, GetFileVersionInfoA and
// VerQueryValueA. The block has the published VS_VERSIONINFO layout; on Linux
// the build puts it into the executable's ELF section kVersionSection.
//
// Nothing here trusts the file or the block: every length is checked, so a
// missing, truncated, foreign or damaged file answers "no block" or "no
// value", never a read outside the bytes.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace tarvel::platform {

inline constexpr char kVersionSection[] = ".tarvel.version";

// No block is larger: its length field has 16 bits.
inline constexpr std::uint32_t kMaxVersionBlockSize = 0xFFFF;

// The size in bytes of the version block of the file `fileName` (a path in
// the file system's 8-bit encoding); 0 when the file cannot be read, is no
// ELF file, or carries no block of a possible size.
std::uint32_t GetFileVersionInfoSize(const std::string& fileName);

// Copies the file's version block into `buffer`, at most buffer.size()
// bytes; false when there is no block to copy.
bool GetFileVersionInfo(const std::string& fileName, std::span<std::uint8_t> buffer);

struct TVersionValue {
    bool IsText;
    // Text values in Windows-1251, up to their NUL or the end of the value;
    // binary values byte for byte.
    std::string Data;
};

// The value at `subBlock` in a block: "\" for the fixed part, or names joined
// by backslashes such as "\VarFileInfo\Translation" or
// "\StringFileInfo\041904E3\FileVersion". Names match exactly, letter case
// included. nullopt when there is no such value.
std::optional<TVersionValue> VerQueryValue(std::span<const std::uint8_t> block, std::string_view subBlock);

}  // namespace tarvel::platform
