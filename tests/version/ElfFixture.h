// SPDX-License-Identifier: MIT
#pragma once

// Small ELF files for the version reader's tests and the fuzzer's seeds: a
// file header, the given sections and a section name table, nothing else.

#include <cstdint>
#include <string>
#include <vector>

namespace tarvel::test {

struct TElfSection {
    std::string Name;
    std::vector<std::uint8_t> Bytes;
    std::uint32_t Type = 1;  // SHT_PROGBITS; 8 is SHT_NOBITS
};

enum class TElfKind { Little64, Big32 };

std::vector<std::uint8_t> ElfFile(const std::vector<TElfSection>& sections,
                                  TElfKind kind = TElfKind::Little64);

}  // namespace tarvel::test
