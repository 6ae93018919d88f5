// SPDX-License-Identifier: MIT
// fuzz_version_seeds DIR: writes a few sound inputs for the version reader's
// fuzzer to start from: blocks alone, and the game's block in ELF files.

#include "ElfFixture.h"
#include "VersionBlockWriter.h"
#include "platform/VersionResource.h"

#include <cstdio>
#include <fstream>
#include <string>

using namespace tarvel;
using namespace tarvel::versionblock;

namespace {

void Save(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    // The stream is a temporary, so the file is closed when this statement ends. It does not
    // create directories: DIR must already exist.
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: fuzz_version_seeds DIR\n");
        return 2;
    }
    const std::string dir = argv[1];
    const std::vector<std::uint8_t> game =
        ProgramBlock(TARVEL_VERSION, {u"Tarvel", u"Patience", u"tarvel", u"MIT", u"tarvel", u"Patience"});
    // Each table's key is a translation pair in hex: 0x0419, 0x04E3 gives 041904E3. FileVersion
    // stands only under the second pair, so a lookup under the first finds no version there.
    const std::vector<std::uint8_t> two = Serialise(Root(
        {2, 5, 0, 1}, {Group(u"StringFileInfo", {Group(u"041904E3", {String(u"ProductName", u"x")}),
                                                 Group(u"040904B0", {String(u"FileVersion", u"2.5.0.1")})}),
                       Group(u"VarFileInfo", {Translation({{0x0419, 0x04E3}, {0x0409, 0x04B0}})})}));
    Save(dir + "/block-game", game);
    Save(dir + "/block-two-translations", two);
    // Both ELF seeds hold the same block, in the section the fuzz target searches for, so mutation
    // starts from files whose section can be found.
    Save(dir + "/elf64-game", test::ElfFile({{platform::kVersionSection, game}}));
    Save(dir + "/elf32be-game", test::ElfFile({{platform::kVersionSection, game}}, test::TElfKind::Big32));
    return 0;
}
