// SPDX-License-Identifier: MIT
// A stand-in hhctrl.ocx that the tests plant in the game's folder and the
// working directory: loaded, it leaves a file "planted-hhctrl-loaded" beside
// itself, so a test sees whether the game ever took it.

#include <windows.h>

#include <string>

namespace {

void LeaveMark(HMODULE self) {
    wchar_t path[MAX_PATH];
    const DWORD length = GetModuleFileNameW(self, path, MAX_PATH);
    if (length == 0 || length >= MAX_PATH) {
        return;
    }
    std::wstring mark(path, length);
    mark = mark.substr(0, mark.find_last_of(L"\\/") + 1) + L"planted-hhctrl-loaded";
    HANDLE file =
        CreateFileW(mark.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file != INVALID_HANDLE_VALUE) {
        CloseHandle(file);
    }
}

}  // namespace

extern "C" __declspec(dllexport) HWND WINAPI HtmlHelpW(HWND, LPCWSTR, UINT, DWORD_PTR) {
    return nullptr;
}

BOOL WINAPI DllMain(HINSTANCE self, DWORD reason, LPVOID) {
    if (reason == DLL_PROCESS_ATTACH) {
        LeaveMark(self);
    }
    return TRUE;
}
