// SPDX-License-Identifier: MIT
#include "ElfFixture.h"

#include <algorithm>
#include <iterator>

namespace tarvel::test {

namespace {

// Builds a small ELF image in memory, either 64-bit little-endian or 32-bit big-endian. ElfFile
// first appends the section contents and notes where each one landed, then writes the section
// table, and fills in the file header last, when the table's offset and entry count are known.
// TWriter stores each number at a given offset in the byte order of the chosen kind.
class TWriter {
public:
    TWriter(std::vector<std::uint8_t>& out, bool bigEndian) : Out(out), BigEndian(bigEndian) {}

    void Put(std::size_t at, std::size_t width, std::uint64_t value) {
        if (Out.size() < at + width) {
            Out.resize(at + width);
        }
        for (std::size_t i = 0; i < width; ++i) {
            // For the value 0x01020304 in 4 bytes, the first shift is 24 in big-endian order and
            // stores 0x01, but 0 in little-endian order and stores 0x04.
            const std::size_t shift = 8 * (BigEndian ? width - 1 - i : i);
            Out[at + i] = static_cast<std::uint8_t>(value >> shift);
        }
    }

private:
    std::vector<std::uint8_t>& Out;
    bool BigEndian;
};

}  // namespace

std::vector<std::uint8_t> ElfFile(const std::vector<TElfSection>& sections, TElfKind kind) {
    const bool is64 = kind == TElfKind::Little64;
    const std::size_t word = is64 ? 8 : 4;
    const std::size_t headerSize = is64 ? 64 : 52;
    const std::size_t entrySize = is64 ? 64 : 40;

    std::vector<std::uint8_t> file(headerSize);
    // The writer refers to the vector itself, not to its bytes, so the file may still grow and
    // reallocate below.
    TWriter put(file, !is64);

    // Section 0 is the null section; the name table comes last.
    std::vector<TElfSection> all = sections;
    all.push_back({".shstrtab", {}, 3});
    // The leading zero makes offset 0 the empty name, used by the null section. With a single
    // section ".text", its name is at 1 and ".shstrtab" at 7.
    std::vector<std::uint8_t> names = {0};
    std::vector<std::uint64_t> nameOffsets;
    for (const TElfSection& section : all) {
        nameOffsets.push_back(names.size());
        names.insert(names.end(), section.Name.begin(), section.Name.end());
        names.push_back(0);
    }
    // Filled only now, because the table also contains its own name.
    all.back().Bytes = names;
    std::vector<std::uint64_t> offsets;
    for (const TElfSection& section : all) {
        offsets.push_back(file.size());
        // A SHT_NOBITS section takes no room in the file, though its header still states its size;
        // the next section gets the same offset.
        if (section.Type != 8) {
            file.insert(file.end(), section.Bytes.begin(), section.Bytes.end());
        }
    }
    while (file.size() % 8 != 0) {
        file.push_back(0);
    }
    const std::size_t tableOffset = file.size();
    const std::size_t count = all.size() + 1;
    // The new bytes are zero, which completes the null entry and every field not set below.
    file.resize(tableOffset + count * entrySize);
    for (std::size_t i = 0; i < all.size(); ++i) {
        const std::size_t at = tableOffset + (i + 1) * entrySize;
        put.Put(at, 4, nameOffsets[i]);
        put.Put(at + 4, 4, all[i].Type);
        put.Put(at + (is64 ? 24 : 16), word, offsets[i]);
        put.Put(at + (is64 ? 32 : 20), word, all[i].Bytes.size());
    }

    const std::uint8_t ident[] = {
        0x7F, 'E', 'L', 'F', static_cast<std::uint8_t>(is64 ? 2 : 1), static_cast<std::uint8_t>(is64 ? 1 : 2),
        1};
    std::copy(std::begin(ident), std::end(ident), file.begin());
    put.Put(16, 2, 2);               // an executable
    put.Put(18, 2, is64 ? 62 : 20);  // x86-64, or 32-bit PowerPC
    put.Put(20, 4, 1);
    put.Put(is64 ? 40 : 32, word, tableOffset);
    put.Put(is64 ? 52 : 40, 2, headerSize);
    put.Put(is64 ? 58 : 46, 2, entrySize);
    put.Put(is64 ? 60 : 48, 2, count);
    put.Put(is64 ? 62 : 50, 2, count - 1);  // the name table
    return file;
}

}  // namespace tarvel::test
