// SPDX-License-Identifier: MIT
// A stand-in system DLL that the tests plant where a careless search would
// find it (beside the game, the working directory): loaded, it leaves a file
// named TARVEL_PLANTED_MARK beside itself, so a test sees whether the game
// ever took it. Built twice, as hhctrl.ocx and as version.dll; each exports
// both entry points, which fail: a help engine that shows nothing, and a
// version reader that finds none ("N\A").

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <string>

#ifndef TARVEL_PLANTED_MARK
#error "TARVEL_PLANTED_MARK names the file a load leaves"
#endif

namespace {

void LeaveMark(HMODULE self) {
    wchar_t path[MAX_PATH];
    const DWORD length = GetModuleFileNameW(self, path, MAX_PATH);
    if (length == 0 || length >= MAX_PATH) {
        return;
    }
    std::wstring mark(path, length);
    mark = mark.substr(0, mark.find_last_of(L"\\/") + 1) + TARVEL_PLANTED_MARK;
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

extern "C" __declspec(dllexport) DWORD WINAPI GetFileVersionInfoSizeW(LPCWSTR, LPDWORD) {
    return 0;
}

extern "C" __declspec(dllexport) BOOL WINAPI GetFileVersionInfoW(LPCWSTR, DWORD, DWORD, LPVOID) {
    return FALSE;
}

extern "C" __declspec(dllexport) BOOL WINAPI VerQueryValueW(LPCVOID, LPCWSTR, LPVOID*, PUINT) {
    return FALSE;
}

BOOL WINAPI DllMain(HINSTANCE self, DWORD reason, LPVOID) {
    if (reason == DLL_PROCESS_ATTACH) {
        LeaveMark(self);
    }
    return TRUE;
}
