// SPDX-License-Identifier: MIT
#include "win32/ExecutableFile.h"

#include <windows.h>

namespace tarvel::win32 {

std::wstring ExecutablePath() {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        // A path that does not fit is cut short and the returned length equals the buffer size, so
        // only a smaller length, which excludes the closing NUL, means success.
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
        // Doubling from 260 passes 16640 and reaches 33280, the last size tried.
        path.resize(path.size() * 2);
    }
}

std::wstring ExecutableFolder() {
    const std::wstring path = ExecutablePath();
    const std::size_t slash = path.find_last_of(L"\\/");
    // An empty path has no separator either, so a failed lookup gives an empty folder.
    return slash == std::wstring::npos ? std::wstring() : path.substr(0, slash + 1);
}

}  // namespace tarvel::win32
