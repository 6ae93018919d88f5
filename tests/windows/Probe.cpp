// SPDX-License-Identifier: MIT
// tarvel-probe.exe: what the desktop shows, read back from the windows
// themselves, for the Windows tests. Prints, in UTF-8, one line per visible
// top-level window ("window CLASS|TITLE"), then one per child ("  CLASS|TEXT"),
// and for a tree view every item's text ("    item TEXT"), read from the
// owning process's memory as tree views only answer there.
// tarvel-probe.exe --record FILE TEXT: appends TEXT and a line feed to FILE
// (UTF-8); registered as the desktop's opener of links, it writes down what
// the game hands to ShellExecuteW.
// tarvel-probe.exe --dpi-changed DPI LEFT TOP RIGHT BOTTOM: tells the open
// dialog (the About box) what Windows tells a window whose monitor's density
// changes: WM_DPICHANGED with the new pixels per inch and the rectangle
// suggested for it, written into the dialog's own process as the message's
// pointer must be.
// tarvel-probe.exe --places: where the game's main window stands as Windows
// sees it: "screen|W|H", "work|L|T|R|B" (its monitor's work area),
// "window|L|T|R|B" and "client|L|T|R|B" (the client area on the screen).
// tarvel-probe.exe --load NAME...: loads each DLL as a careless program
// does (LoadLibraryW, the default search, the program's folder first) and
// prints "NAME|PATH", PATH the file it got (empty when none).

#include <windows.h>

#include <commctrl.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

std::string Utf8(const wchar_t* text) {
    const int size = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
    std::string bytes(static_cast<std::size_t>(size > 0 ? size : 1), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, -1, bytes.data(), size, nullptr, nullptr);
    bytes.resize(bytes.size() - 1);
    return bytes;
}

std::string TextOf(HWND window) {
    wchar_t text[1024] = L"";
    DWORD_PTR copied = 0;
    SendMessageTimeoutW(window, WM_GETTEXT, 1024, reinterpret_cast<LPARAM>(text), SMTO_ABORTIFHUNG, 2000,
                        &copied);
    return Utf8(text);
}

std::string ClassOf(HWND window) {
    wchar_t name[256] = L"";
    GetClassNameW(window, name, 256);
    return Utf8(name);
}

void PrintTreeItems(HWND tree) {
    DWORD process = 0;
    GetWindowThreadProcessId(tree, &process);
    HANDLE owner = OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, process);
    if (owner == nullptr) {
        return;
    }
    struct TRemote {
        TVITEMW Item;
        wchar_t Text[512];
    };
    auto* remote = static_cast<TRemote*>(
        VirtualAllocEx(owner, nullptr, sizeof(TRemote), MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE));
    // Depth first, every item, expanded or not.
    HTREEITEM item = reinterpret_cast<HTREEITEM>(SendMessageW(tree, TVM_GETNEXTITEM, TVGN_ROOT, 0));
    int count = 0;
    while (item != nullptr && remote != nullptr && count < 1000) {
        TRemote local{};
        local.Item.mask = TVIF_TEXT;
        local.Item.hItem = item;
        local.Item.pszText = remote->Text;
        local.Item.cchTextMax = 512;
        WriteProcessMemory(owner, remote, &local, sizeof local, nullptr);
        SendMessageW(tree, TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(remote));
        ReadProcessMemory(owner, remote, &local, sizeof local, nullptr);
        local.Text[511] = L'\0';
        std::printf("    item %s\n", Utf8(local.Text).c_str());
        ++count;
        HTREEITEM next = reinterpret_cast<HTREEITEM>(
            SendMessageW(tree, TVM_GETNEXTITEM, TVGN_CHILD, reinterpret_cast<LPARAM>(item)));
        while (next == nullptr && item != nullptr) {
            next = reinterpret_cast<HTREEITEM>(
                SendMessageW(tree, TVM_GETNEXTITEM, TVGN_NEXT, reinterpret_cast<LPARAM>(item)));
            if (next == nullptr) {
                item = reinterpret_cast<HTREEITEM>(
                    SendMessageW(tree, TVM_GETNEXTITEM, TVGN_PARENT, reinterpret_cast<LPARAM>(item)));
            }
        }
        item = next;
    }
    if (remote != nullptr) {
        VirtualFreeEx(owner, remote, 0, MEM_RELEASE);
    }
    CloseHandle(owner);
}

BOOL CALLBACK PrintChild(HWND child, LPARAM) {
    const std::string name = ClassOf(child);
    std::printf("  %s|%s\n", name.c_str(), TextOf(child).c_str());
    if (name == "SysTreeView32") {
        PrintTreeItems(child);
    }
    return TRUE;
}

BOOL CALLBACK PrintWindow(HWND window, LPARAM) {
    if (!IsWindowVisible(window)) {
        return TRUE;
    }
    std::printf("window %s|%s\n", ClassOf(window).c_str(), TextOf(window).c_str());
    EnumChildWindows(window, PrintChild, 0);
    return TRUE;
}

int SendDpiChanged(int dpi, const RECT& suggested) {
    HWND box = FindWindowW(L"#32770", nullptr);
    DWORD process = 0;
    if (box == nullptr || GetWindowThreadProcessId(box, &process) == 0) {
        return 1;
    }
    HANDLE owner = OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_WRITE, FALSE, process);
    if (owner == nullptr) {
        return 1;
    }
    void* remote = VirtualAllocEx(owner, nullptr, sizeof suggested, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
    DWORD_PTR answer = 0;
    const bool sent =
        remote != nullptr && WriteProcessMemory(owner, remote, &suggested, sizeof suggested, nullptr) != 0 &&
        SendMessageTimeoutW(box, WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(remote),
                            SMTO_ABORTIFHUNG, 5000, &answer) != 0;
    if (remote != nullptr) {
        VirtualFreeEx(owner, remote, 0, MEM_RELEASE);
    }
    CloseHandle(owner);
    return sent ? 0 : 1;
}

}  // namespace

int PrintPlaces() {
    HWND game = FindWindowW(L"TfrmMain", nullptr);
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    RECT window{};
    RECT client{};
    if (game == nullptr || !GetMonitorInfoW(MonitorFromWindow(game, MONITOR_DEFAULTTONEAREST), &monitor) ||
        !GetWindowRect(game, &window) || !GetClientRect(game, &client)) {
        return 1;
    }
    POINT corner{0, 0};
    ClientToScreen(game, &corner);
    const RECT& work = monitor.rcWork;
    std::printf("screen|%d|%d\nwork|%ld|%ld|%ld|%ld\nwindow|%ld|%ld|%ld|%ld\nclient|%ld|%ld|%ld|%ld\n",
                GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN), work.left, work.top, work.right,
                work.bottom, window.left, window.top, window.right, window.bottom, corner.x, corner.y,
                corner.x + client.right, corner.y + client.bottom);
    return std::fflush(stdout) == 0 ? 0 : 1;
}

int wmain(int argc, wchar_t** argv) {
    if (argc == 4 && std::wstring(argv[1]) == L"--record") {
        FILE* file = _wfopen(argv[2], L"ab");
        if (file == nullptr) {
            return 1;
        }
        const std::string text = Utf8(argv[3]) + "\n";
        const bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
        return std::fclose(file) == 0 && written ? 0 : 1;
    }
    if (argc == 7 && std::wstring(argv[1]) == L"--dpi-changed") {
        const RECT suggested{_wtoi(argv[3]), _wtoi(argv[4]), _wtoi(argv[5]), _wtoi(argv[6])};
        return SendDpiChanged(_wtoi(argv[2]), suggested);
    }
    if (argc >= 2 && std::wstring(argv[1]) == L"--load") {
        for (int i = 2; i < argc; ++i) {
            wchar_t path[MAX_PATH] = L"";
            HMODULE module = LoadLibraryW(argv[i]);
            if (module != nullptr) {
                GetModuleFileNameW(module, path, MAX_PATH);
            }
            std::printf("%s|%s\n", Utf8(argv[i]).c_str(), Utf8(path).c_str());
        }
        return std::fflush(stdout) == 0 ? 0 : 1;
    }
    if (argc == 2 && std::wstring(argv[1]) == L"--places") {
        return PrintPlaces();
    }
    EnumWindows(PrintWindow, 0);
    return std::fflush(stdout) == 0 ? 0 : 1;
}
