// SPDX-License-Identifier: MIT
// A stand-in system DLL that the tests plant where a careless search would
// find it (beside the game, the working directory): loaded, it leaves a file
// beside itself, so a test sees whether the game ever took it. Built as
// hhctrl.ocx and as version.dll, each with a mark of its own
// (TARVEL_PLANTED_MARK) and both entry points, which fail: a help engine
// that shows nothing, and a version reader that finds none ("N\A"). Built
// once more without a mark (planted-any.dll), to be copied under any
// system DLL's name: its mark is "planted-loaded.NAME", NAME its own file
// name. That build has no C runtime and imports kernel32 alone, so that a
// copy named after a runtime DLL does not import itself.

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

namespace {

void LeaveMark(HMODULE self) {
    wchar_t path[MAX_PATH];
    const DWORD length = GetModuleFileNameW(self, path, MAX_PATH);
    if (length == 0 || length >= MAX_PATH) {
        return;
    }
    DWORD folder = length;  // the length of the folder's part, its last separator included
    while (folder > 0 && path[folder - 1] != L'\\' && path[folder - 1] != L'/') {
        --folder;
    }
#ifdef TARVEL_PLANTED_MARK
    const wchar_t* const name = TARVEL_PLANTED_MARK;
    const wchar_t* const suffix = L"";
#else
    const wchar_t* const name = L"planted-loaded.";
    const wchar_t* const suffix = path + folder;
#endif
    wchar_t mark[MAX_PATH];
    if (folder + static_cast<DWORD>(lstrlenW(name) + lstrlenW(suffix)) >= MAX_PATH) {
        return;
    }
    lstrcpynW(mark, path, static_cast<int>(folder) + 1);
    lstrcatW(mark, name);
    lstrcatW(mark, suffix);
    HANDLE file = CreateFileW(mark, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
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

extern "C" BOOL WINAPI DllMain(HINSTANCE self, DWORD reason, LPVOID) {
    if (reason == DLL_PROCESS_ATTACH) {
        LeaveMark(self);
    }
    return TRUE;
}
