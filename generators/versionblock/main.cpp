// SPDX-License-Identifier: MIT
// tarvel-versionblock OUTPUT VERSION COMPANY: writes the C++ source that puts
// the game's version block into its own ELF section. Run by the build with
// the project's version and the author's name (UTF-8).
// tarvel-versionblock --raw OUTPUT VERSION COMPANY: the same block as bare
// bytes, for the Windows build's RT_VERSION resource.

#include "VersionBlockWriter.h"

#include "platform/VersionResource.h"

#include <cstdio>
#include <exception>
#include <fstream>
#include <string>

namespace {

std::string Source(const std::vector<std::uint8_t>& block, const std::string& version) {
    std::string text =
        "// SPDX-License-Identifier: MIT\n"
        "// Written by tarvel-versionblock for version " +
        version +
        "; edit the project's version, not this.\n"
        "#include <cstdint>\n\n"
        "namespace tarvel {\n\n"
        "// The version block in its own section, which the game reads back from its file.\n"
        "// `used` and `retain` keep it through --gc-sections; strip keeps allocated sections.\n"
        "[[gnu::used, gnu::retain, gnu::section(\"" +
        std::string(tarvel::platform::kVersionSection) +
        "\")]]\n"
        "extern const std::uint8_t kVersionBlock[" +
        std::to_string(block.size()) + "] = {";
    for (std::size_t i = 0; i < block.size(); ++i) {
        text += i % 16 == 0 ? "\n    " : " ";
        text += std::to_string(block[i]) + ",";
    }
    text += "\n};\n\n}  // namespace tarvel\n";
    return text;
}

}  // namespace

int main(int argc, char** argv) {
    const bool raw = argc == 5 && std::string(argv[1]) == "--raw";
    if (raw) {
        ++argv;
        --argc;
    }
    if (argc != 4) {
        std::fprintf(stderr, "usage: tarvel-versionblock [--raw] OUTPUT VERSION COMPANY\n");
        return 2;
    }
    try {
        using namespace tarvel::versionblock;
        const std::string version = argv[2];
        const TProgramStrings strings{
            FromUtf8(argv[3]), FromUtf8("Пасьянс \"Тарвель\""),
            u"tarvel",         FromUtf8("Распространяется по лицензии MIT"),
            u"tarvel",         FromUtf8("Пасьянс \"Тарвель\""),
        };
        const std::vector<std::uint8_t> block = ProgramBlock(version, strings);
        std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
        if (raw) {
            out.write(reinterpret_cast<const char*>(block.data()),
                      static_cast<std::streamsize>(block.size()));
        } else {
            out << Source(block, version);
        }
        out.close();
        if (!out) {
            std::fprintf(stderr, "tarvel-versionblock: cannot write %s\n", argv[1]);
            return 1;
        }
    } catch (const std::exception& error) {
        std::fprintf(stderr, "tarvel-versionblock: %s\n", error.what());
        return 1;
    }
    return 0;
}
