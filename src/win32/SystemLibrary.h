// SPDX-License-Identifier: MIT
#pragma once

// A DLL of Windows loaded at run time from the system folder alone, never
// from the game's folder or the working directory, and unloaded with its
// owner. Only KnownDLLs are imported at load time; every other system DLL
// comes through here.

#include <windows.h>

#include <cwchar>

namespace tarvel::win32 {

class TSystemLibrary {
public:
    // Empty when the system has no such DLL.
    explicit TSystemLibrary(const wchar_t* name) : Module(LoadFromSystemFolder(name)) {}
    ~TSystemLibrary() { Reset(); }

    TSystemLibrary(const TSystemLibrary&) = delete;
    TSystemLibrary& operator=(const TSystemLibrary&) = delete;

    explicit operator bool() const { return Module != nullptr; }

    // The entry point `name` as a `TFunction` pointer, or null. The caller
    // names the documented signature.
    template <typename TFunction>
    TFunction Resolve(const char* name) const {
        if (Module == nullptr) {
            return nullptr;
        }
        // GetProcAddress returns a generic function pointer.
        return reinterpret_cast<TFunction>(reinterpret_cast<void*>(GetProcAddress(Module, name)));
    }

    void Reset() {
        if (Module != nullptr) {
            FreeLibrary(Module);
            Module = nullptr;
        }
    }

    // By its full path in the system folder: a module of that name already
    // loaded from elsewhere is not taken for it. Null when there is none.
    static HMODULE LoadFromSystemFolder(const wchar_t* name) {
        wchar_t path[MAX_PATH];
        const UINT length = GetSystemDirectoryW(path, MAX_PATH);
        const std::size_t nameLength = wcslen(name);
        if (length == 0 || length + 1 + nameLength >= MAX_PATH) {
            return nullptr;
        }
        path[length] = L'\\';
        wcscpy(path + length + 1, name);
        return LoadLibraryExW(path, nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
    }

private:
    HMODULE Module;
};

}  // namespace tarvel::win32
