// SPDX-License-Identifier: MIT
// Stand-ins for the help engine, built in three kinds: recording (answers
// like the real one), no entry point, and an initialisation that fails.
// Each appends one line per event to the file named by TARVEL_FAKE_HELP_LOG,
// so the record outlives the library's unloading. Plain C calls only: no
// C++ statics that would keep the library from being unloaded.

#include "helpengine/HtmlHelp.h"

#include <sys/stat.h>

#include <cinttypes>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>

namespace {

void Log(const char* format, ...) __attribute__((format(printf, 1, 2)));

void Log(const char* format, ...) {
    const char* path = std::getenv("TARVEL_FAKE_HELP_LOG");
    if (path == nullptr) {
        return;
    }
    FILE* log = std::fopen(path, "a");
    if (log == nullptr) {
        return;
    }
    va_list arguments;
    va_start(arguments, format);
    std::vfprintf(log, format, arguments);
    va_end(arguments);
    std::fputc('\n', log);
    std::fclose(log);
}

__attribute__((constructor)) void Loaded() {
    Log("loaded");
}

__attribute__((destructor)) void Unloaded() {
    Log("unloaded");
}

}  // namespace

#ifndef FAKE_HELP_NO_ENTRY

namespace {

// UTF-16 to UTF-8, enough for file names.
void ToUtf8(const char16_t* text, char* out, std::size_t size) {
    std::size_t at = 0;
    for (; *text != 0 && at + 4 < size; ++text) {
        char32_t code = *text;
        if (code >= 0xd800 && code < 0xdc00 && text[1] >= 0xdc00 && text[1] < 0xe000) {
            code = 0x10000 + ((code - 0xd800) << 10) + (*++text - 0xdc00);
        }
        if (code < 0x80) {
            out[at++] = static_cast<char>(code);
        } else if (code < 0x800) {
            out[at++] = static_cast<char>(0xc0 | (code >> 6));
            out[at++] = static_cast<char>(0x80 | (code & 0x3f));
        } else if (code < 0x10000) {
            out[at++] = static_cast<char>(0xe0 | (code >> 12));
            out[at++] = static_cast<char>(0x80 | ((code >> 6) & 0x3f));
            out[at++] = static_cast<char>(0x80 | (code & 0x3f));
        } else {
            out[at++] = static_cast<char>(0xf0 | (code >> 18));
            out[at++] = static_cast<char>(0x80 | ((code >> 12) & 0x3f));
            out[at++] = static_cast<char>(0x80 | ((code >> 6) & 0x3f));
            out[at++] = static_cast<char>(0x80 | (code & 0x3f));
        }
    }
    out[at] = 0;
}

const char* CommandName(std::uint32_t command) {
    switch (command) {
        case tarvel::help::HH_DISPLAY_TOC:
            return "HH_DISPLAY_TOC";
        case tarvel::help::HH_CLOSE_ALL:
            return "HH_CLOSE_ALL";
        case tarvel::help::HH_INITIALIZE:
            return "HH_INITIALIZE";
        case tarvel::help::HH_UNINITIALIZE:
            return "HH_UNINITIALIZE";
        default:
            return "unknown";
    }
}

}  // namespace

#ifdef FAKE_HELP_INIT_FAILS
constexpr std::uint32_t kCookie = 77;  // written, yet the result says failure
#else
constexpr std::uint32_t kCookie = 0x5eed;
#endif

extern "C" __attribute__((visibility("default"))) tarvel::help::THelpHandle HtmlHelpW(
    tarvel::help::THelpHandle caller, const char16_t* file, std::uint32_t command, std::uintptr_t data) {
    using namespace tarvel::help;
    char path[4096] = "";
    if (file != nullptr) {
        ToUtf8(file, path, sizeof path);
    }
    const char* quote = file != nullptr ? "\"" : "";
    const char* shown = file != nullptr ? path : "null";
    if (command == HH_INITIALIZE) {
        // The address differs from run to run: only whether there is one is logged.
        Log("%s caller=%s file=%s%s%s data=%s", CommandName(command), caller ? "set" : "null", quote, shown,
            quote, data != 0 ? "address" : "0");
    } else {
        Log("%s caller=%s file=%s%s%s data=%" PRIuPTR, CommandName(command), caller ? "set" : "null", quote,
            shown, quote, data);
    }
    static int window;  // any non-null handle will do
    switch (command) {
        case HH_INITIALIZE:
            if (data == 0) {
                return nullptr;
            }
            *reinterpret_cast<std::uint32_t*>(data) = kCookie;
#ifdef FAKE_HELP_INIT_FAILS
            return nullptr;
#else
            return &window;
#endif
        case HH_DISPLAY_TOC: {
            // A window for a regular file, as the real engine gives for a good one.
            struct stat status {};
            return stat(path, &status) == 0 && S_ISREG(status.st_mode) ? &window : nullptr;
        }
        default:
            return nullptr;
    }
}

#endif
