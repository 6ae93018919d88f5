// SPDX-License-Identifier: MIT
#include "platform/VersionInfo.h"

#include "form/VersionQuery.h"
#include "platform/ExecutableFile.h"
#include "platform/VersionResource.h"

#include <cstdint>
#include <vector>

namespace tarvel {

VersionInfo::VersionInfo() : VersionInfo(platform::ExecutableFileName()) {}

VersionInfo::VersionInfo(const std::string& fileName) : Version(kNoVersion) {
    const std::uint32_t size = platform::GetFileVersionInfoSize(fileName);
    if (size == 0) {
        return;
    }
    std::vector<std::uint8_t> buffer(size);
    if (!platform::GetFileVersionInfo(fileName, buffer)) {
        return;
    }
    const auto translation = platform::VerQueryValue(buffer, kTranslationQuery);
    // The first pair only: language, then code page, little-endian words. A
    // list too short to hold one pair counts as no list.
    if (!translation || translation->Data.size() < 4) {
        return;
    }
    const auto word = [&](std::size_t at) {
        const auto& data = translation->Data;
        return static_cast<std::uint16_t>(static_cast<std::uint8_t>(data[at]) |
                                          (static_cast<std::uint8_t>(data[at + 1]) << 8));
    };
    const auto fileVersion = platform::VerQueryValue(buffer, FileVersionQuery(word(0), word(2)));
    // A FileVersion stored as binary data is no string.
    if (fileVersion && fileVersion->IsText) {
        Version = fileVersion->Data;
    }
}

}  // namespace tarvel
