// SPDX-License-Identifier: MIT
#include "win32/FileVersion.h"

#include "texts/InterfaceTexts.h"

#include <windows.h>

#include <cwchar>
#include <vector>

namespace tarvel::win32 {

namespace {

std::wstring ExecutablePath() {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length == 0) {
            return {};
        }
        if (length < path.size()) {
            path.resize(length);
            return path;
        }
        // Long paths: up to the 32767 characters Windows allows.
        if (path.size() >= 32768) {
            return {};
        }
        path.resize(path.size() * 2);
    }
}

}  // namespace

std::wstring ExecutableFolder() {
    const std::wstring path = ExecutablePath();
    const std::size_t slash = path.find_last_of(L"\\/");
    return slash == std::wstring::npos ? std::wstring() : path.substr(0, slash + 1);
}

std::wstring ReadFileVersion() {
    const std::wstring none(std::begin(kNoVersion), std::end(kNoVersion) - 1);
    const std::wstring file = ExecutablePath();
    DWORD handle = 0;
    const DWORD size = GetFileVersionInfoSizeW(file.c_str(), &handle);
    if (size == 0) {
        return none;
    }
    std::vector<unsigned char> buffer(size);
    if (!GetFileVersionInfoW(file.c_str(), 0, size, buffer.data())) {
        return none;
    }
    void* value = nullptr;
    UINT length = 0;
    // The first language and code page pair only.
    if (!VerQueryValueW(buffer.data(), L"\\VarFileInfo\\Translation", &value, &length) || length < 4) {
        return none;
    }
    const auto* pair = static_cast<const WORD*>(value);
    wchar_t path[64];
    std::swprintf(path, sizeof path / sizeof path[0], L"\\StringFileInfo\\%04X%04X\\FileVersion",
                  static_cast<unsigned>(pair[0]), static_cast<unsigned>(pair[1]));
    if (!VerQueryValueW(buffer.data(), path, &value, &length) || length == 0) {
        return none;
    }
    // The length counts characters, the closing NUL among them.
    const auto* text = static_cast<const wchar_t*>(value);
    return std::wstring(text, wcsnlen(text, length));
}

}  // namespace tarvel::win32
