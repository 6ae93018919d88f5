// SPDX-License-Identifier: MIT
// tarvel-help-chm to-cp1251 IN OUT   a help source in Windows-1251 (.hhp: plain text)
// tarvel-help-chm mend-header FILE   chmcmd's help.chm with its header right
// tarvel-help-chm set-time FILE SECONDS   its time stamps those of SECONDS since 1970

#include "ChmTimeStamp.h"
#include "HelpChmSteps.h"

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <iostream>
#include <string>
#include <string_view>

namespace {

bool ReadWhole(const char* path, std::string& bytes) {
    std::FILE* file = std::fopen(path, "rb");
    if (file == nullptr) {
        return false;
    }
    char buffer[65536];
    std::size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0) {
        bytes.append(buffer, got);
    }
    const bool read = std::ferror(file) == 0;
    std::fclose(file);
    return read;
}

bool WriteWhole(const char* path, const std::string& bytes) {
    std::FILE* file = std::fopen(path, "wb");
    if (file == nullptr) {
        return false;
    }
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    return std::fclose(file) == 0 && written;
}

// Reads `path`, lets `mend` change its bytes (false and a reason when it
// cannot), writes them back: the exit code, with a message on failure.
template <class Mend>
int MendInPlace(const char* path, Mend mend) {
    std::string bytes;
    std::string error;
    if (!ReadWhole(path, bytes)) {
        std::cerr << path << ": cannot be read\n";
        return 1;
    }
    if (!mend(bytes, error)) {
        std::cerr << path << ": " << error << '\n';
        return 1;
    }
    if (!WriteWhole(path, bytes)) {
        std::cerr << path << ": cannot be written\n";
        return 1;
    }
    return 0;
}

// The help project file is plain text; the others are HTML.
bool IsHtml(std::string_view path) {
    return !(path.size() >= 4 && path.substr(path.size() - 4) == ".hhp");
}

}  // namespace

int main(int argc, char** argv) {
    using namespace tarvel::helpchm;
    const std::string command = argc > 1 ? argv[1] : "";
    std::string bytes;
    std::string error;
    if (command == "to-cp1251" && argc == 4) {
        if (!ReadWhole(argv[2], bytes)) {
            std::cerr << argv[2] << ": cannot be read\n";
            return 1;
        }
        const std::optional<std::string> converted = ToCp1251(bytes, IsHtml(argv[2]), error);
        if (!converted) {
            std::cerr << argv[2] << ": " << error << '\n';
            return 1;
        }
        if (!WriteWhole(argv[3], *converted)) {
            std::cerr << argv[3] << ": cannot be written\n";
            return 1;
        }
        return 0;
    }
    if (command == "mend-header" && argc == 3) {
        return MendInPlace(argv[2], [](std::string& chm, std::string& why) { return MendHeader(chm, why); });
    }
    if (command == "set-time" && argc == 4) {
        const std::string_view text = argv[3];
        std::uint64_t seconds = 0;
        const auto [end, failure] = std::from_chars(text.data(), text.data() + text.size(), seconds);
        if (failure != std::errc() || end != text.data() + text.size()) {
            std::cerr << argv[3] << ": not a number of seconds\n";
            return 2;
        }
        return MendInPlace(argv[2], [seconds](std::string& chm, std::string& why) {
            return SetTimeStamps(chm, MillisecondOfDay(seconds), why);
        });
    }
    std::cerr << "usage: tarvel-help-chm to-cp1251 IN OUT | mend-header FILE | set-time FILE SECONDS\n";
    return 2;
}
