// SPDX-License-Identifier: MIT
// uninstall.exe, what Windows and an administrator's script start to remove
// the game. The uninstaller NSIS writes (uninstall-core.exe beside this
// program) hands itself to a copy in the temporary folder, so that its own
// file can be deleted, and exits with 0 at once: its caller never learns
// the copy's exit code. This program makes that copy itself, runs it on its
// own folder, waits for it and exits with its code: 0 when the game was
// removed, 2 when it runs and nothing was changed, 1 when the player
// cancelled or the copy could not be made or started. Of its arguments only
// /S (silent) is passed on.

#include "win32/ExecutableFile.h"

#include <windows.h>

#include <string>

namespace {

// "/S" as a word of the command line after the program's own name.
bool Silent(const wchar_t* line) {
    bool quoted = false;
    bool first = true;
    std::wstring word;
    for (const wchar_t* at = line;; ++at) {
        const wchar_t c = *at;
        if (c == L'"') {
            quoted = !quoted;
            continue;
        }
        if (c == L'\0' || (!quoted && (c == L' ' || c == L'\t'))) {
            if (!word.empty()) {
                if (!first && word == L"/S") {
                    return true;
                }
                first = false;
                word.clear();
            }
            if (c == L'\0') {
                return false;
            }
            continue;
        }
        word += c;
    }
}

DWORD RunCopy(const std::wstring& folder, bool silent) {
    wchar_t temporary[MAX_PATH + 1] = L"";
    wchar_t copy[MAX_PATH + 1] = L"";
    if (GetTempPathW(MAX_PATH + 1, temporary) == 0 || GetTempFileNameW(temporary, L"tvu", 0, copy) == 0) {
        return 1;
    }
    if (!CopyFileW((folder + L"\\uninstall-core.exe").c_str(), copy, FALSE)) {
        DeleteFileW(copy);
        return 1;
    }
    // _?= keeps the copy where it is and names the folder it removes: the
    // last thing on the command line, unquoted.
    std::wstring command = L"\"" + std::wstring(copy) + L"\" " + (silent ? L"/S " : L"") + L"_?=" + folder;
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    DWORD code = 1;
    if (CreateProcessW(copy, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                       &process)) {
        WaitForSingleObject(process.hProcess, INFINITE);
        if (!GetExitCodeProcess(process.hProcess, &code)) {
            code = 1;
        }
        CloseHandle(process.hThread);
        CloseHandle(process.hProcess);
    }
    DeleteFileW(copy);
    return code;
}

}  // namespace

int WINAPI wWinMain(HINSTANCE /*instance*/, HINSTANCE /*previous*/, PWSTR /*arguments*/, int /*show*/) {
    SetDefaultDllDirectories(LOAD_LIBRARY_SEARCH_SYSTEM32);
    const std::wstring folder = tarvel::win32::ExecutableFolder();
    if (folder.empty()) {
        return 1;
    }
    return static_cast<int>(RunCopy(folder.substr(0, folder.size() - 1), Silent(GetCommandLineW())));
}
