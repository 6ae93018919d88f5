// SPDX-License-Identifier: MIT
#pragma once

// A DLL of Windows loaded at run time from the system folder alone, never
// from the game's folder or the working directory, and unloaded with its
// owner. Only KnownDLLs are imported at load time; every other system DLL
// comes through here.

#include <windows.h>

namespace tarvel::win32 {

class TSystemLibrary {
public:
    // Empty when the system has no such DLL.
    explicit TSystemLibrary(const wchar_t* name)
        : Module(LoadLibraryExW(name, nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32)) {}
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

private:
    HMODULE Module;
};

}  // namespace tarvel::win32
