// SPDX-License-Identifier: MIT
// libFuzzer target for the version reader. Each input is tried three ways:
// as a version block, as an ELF file searched in memory for the version
// section (every read it asks for must lie inside the file), and as the file
// that VersionInfo reads, through the same calls the game makes.

#include "platform/ElfSection.h"
#include "platform/VersionInfo.h"
#include "platform/VersionResource.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <span>
#include <string>

namespace {

using namespace tarvel::platform;

void Query(std::span<const std::uint8_t> block) {
    for (const char* path :
         {"\\", "\\VarFileInfo\\Translation", "\\StringFileInfo\\041904E3\\FileVersion",
          "\\\\StringFileInfo\\\\040904B0\\", "\\StringFileInfo\\041904E3\\FileVersion\\x\\y"}) {
        if (const auto value = VerQueryValue(block, path); value && value->IsText) {
            // A text stops at its NUL.
            if (std::memchr(value->Data.data(), 0, value->Data.size()) != nullptr) {
                __builtin_trap();
            }
        }
    }
}

int MemoryFile() {
    static const int descriptor = memfd_create("tarvel-fuzz", 0);
    return descriptor;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> input(data, size);
    Query(input);

    const auto read = [input](std::uint64_t offset, std::span<std::uint8_t> out) {
        if (offset > input.size() || out.size() > input.size() - offset) {
            __builtin_trap();
        }
        std::memcpy(out.data(), input.data() + offset, out.size());
        return true;
    };
    if (const auto range = FindElfSection(read, input.size(), kVersionSection)) {
        if (range->Offset > input.size() || range->Size > input.size() - range->Offset) {
            __builtin_trap();
        }
        Query(input.subspan(range->Offset, range->Size));
    }

    const int file = MemoryFile();
    if (file >= 0 && ftruncate(file, 0) == 0 && pwrite(file, data, size, 0) == static_cast<ssize_t>(size)) {
        const tarvel::VersionInfo info("/proc/self/fd/" + std::to_string(file));
        if (info.Version.find('\0') != std::string::npos) {
            __builtin_trap();
        }
    }
    return 0;
}
