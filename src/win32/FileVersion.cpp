// SPDX-License-Identifier: MIT
#include "win32/FileVersion.h"

#include "form/VersionQuery.h"
#include "texts/InterfaceTexts.h"
#include "win32/ExecutableFile.h"
#include "win32/SystemLibrary.h"

#include <windows.h>

#include <cwchar>
#include <iterator>
#include <vector>

namespace tarvel::win32 {

namespace {

// The documented signatures of version.dll's three calls.
using TGetFileVersionInfoSizeW = DWORD(WINAPI*)(LPCWSTR, LPDWORD);
using TGetFileVersionInfoW = BOOL(WINAPI*)(LPCWSTR, DWORD, DWORD, LPVOID);
using TVerQueryValueW = BOOL(WINAPI*)(LPCVOID, LPCWSTR, LPVOID*, PUINT);

// The block's names are ASCII.
std::wstring Ascii(const std::string& name) {
    return {name.begin(), name.end()};
}

}  // namespace

std::wstring ReadFileVersion() {
    const std::wstring none(std::begin(kNoVersion), std::end(kNoVersion) - 1);
    // version.dll is no KnownDLL: imported, Windows would look for it in the
    // game's folder first.
    const TSystemLibrary library(L"version.dll");
    const auto sizeOf = library.Resolve<TGetFileVersionInfoSizeW>("GetFileVersionInfoSizeW");
    const auto read = library.Resolve<TGetFileVersionInfoW>("GetFileVersionInfoW");
    const auto query = library.Resolve<TVerQueryValueW>("VerQueryValueW");
    if (sizeOf == nullptr || read == nullptr || query == nullptr) {
        return none;
    }
    const std::wstring file = ExecutablePath();
    DWORD handle = 0;
    const DWORD size = sizeOf(file.c_str(), &handle);
    if (size == 0) {
        return none;
    }
    std::vector<unsigned char> buffer(size);
    if (!read(file.c_str(), 0, size, buffer.data())) {
        return none;
    }
    void* value = nullptr;
    UINT length = 0;
    // The first language and code page pair only.
    if (!query(buffer.data(), Ascii(kTranslationQuery).c_str(), &value, &length) || length < 4) {
        return none;
    }
    const auto* pair = static_cast<const WORD*>(value);
    const std::wstring path = Ascii(FileVersionQuery(pair[0], pair[1]));
    if (!query(buffer.data(), path.c_str(), &value, &length) || length == 0) {
        return none;
    }
    // The length counts characters, the closing NUL among them.
    const auto* text = static_cast<const wchar_t*>(value);
    return std::wstring(text, wcsnlen(text, length));
}

}  // namespace tarvel::win32
