// SPDX-License-Identifier: MIT
// tarvel-a11y-client.exe: the game's board as a screen reader on Windows
// reads it, for the Windows tests. Finds the game's main window, asks
// AccessibleObjectFromWindow for its client object and prints, in UTF-8:
//   board|NAME|ROLE|STATE|CHILDREN
//   focus|CHILD            selection|CHILD      (0: none)
//   cell|CHILD|NAME|ROLE|STATE                  one line per child 1..54
//   hit|CHILD|FOUND        the child found at each cell's centre on screen
//   rect|CHILD|LEFT|TOP|WIDTH|HEIGHT            each cell's place on screen
//   nav|CHILD|DIRECTION|TARGET                  a few navigation steps
// Roles and states are oleacc's numbers, states in hex.
//   action|CHILD|NAME      the default action of the first and last cells
// tarvel-a11y-client.exe --events SECONDS: prints "event|NAME|CHILD" for each
// focus, selection, name and state event the game raises meanwhile, and
// "said|WORDS" for each live region change, with the region's name read as
// NVDA reads it (AccessibleObjectFromEvent, then get_accName); and
// "focus|NAME" for the focus of any other window of the game's (the About
// box's controls), named as NVDA reads it.
// tarvel-a11y-client.exe --click CHILD: the cell's default action.
// tarvel-a11y-client.exe --about: the open About box as a reader reads a
// dialog's text: its objects in their order, through child windows, each as
// "read|ROLE|NAME", and "about|none" while no box is open.

#include <windows.h>

#include <oleacc.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

std::string Utf8(const wchar_t* text) {
    if (text == nullptr) {
        return "(null)";
    }
    const int size = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
    std::string bytes(static_cast<std::size_t>(size > 0 ? size : 1), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, -1, bytes.data(), size, nullptr, nullptr);
    bytes.resize(bytes.size() - 1);
    return bytes;
}

VARIANT Child(LONG id) {
    VARIANT child;
    VariantInit(&child);
    child.vt = VT_I4;
    child.lVal = id;
    return child;
}

std::string Name(IAccessible* object, LONG id) {
    BSTR name = nullptr;
    const HRESULT result = object->get_accName(Child(id), &name);
    std::string text = result == S_OK ? Utf8(name) : "(error " + std::to_string(result) + ")";
    SysFreeString(name);
    return text;
}

long Number(HRESULT (STDMETHODCALLTYPE IAccessible::*get)(VARIANT, VARIANT*), IAccessible* object, LONG id) {
    VARIANT value;
    VariantInit(&value);
    if ((object->*get)(Child(id), &value) != S_OK || value.vt != VT_I4) {
        return -1;
    }
    return value.lVal;
}

long ChildIn(const VARIANT& value) {
    return value.vt == VT_I4 ? value.lVal : value.vt == VT_EMPTY ? 0 : -1;
}

void PrintBoard(IAccessible* board) {
    LONG count = 0;
    board->get_accChildCount(&count);
    std::printf("board|%s|%ld|%lx|%ld\n", Name(board, CHILDID_SELF).c_str(),
                Number(&IAccessible::get_accRole, board, CHILDID_SELF),
                static_cast<unsigned long>(Number(&IAccessible::get_accState, board, CHILDID_SELF)),
                static_cast<long>(count));
    VARIANT focus;
    VariantInit(&focus);
    board->get_accFocus(&focus);
    VARIANT selection;
    VariantInit(&selection);
    board->get_accSelection(&selection);
    std::printf("focus|%ld\nselection|%ld\n", ChildIn(focus), ChildIn(selection));
    for (LONG id = 1; id <= count && id <= 54; ++id) {
        std::printf("cell|%ld|%s|%ld|%lx\n", static_cast<long>(id), Name(board, id).c_str(),
                    Number(&IAccessible::get_accRole, board, id),
                    static_cast<unsigned long>(Number(&IAccessible::get_accState, board, id)));
    }
    for (const LONG id : {1L, 54L}) {
        BSTR action = nullptr;
        const HRESULT result = board->get_accDefaultAction(Child(id), &action);
        std::printf(
            "action|%ld|%s\n", static_cast<long>(id),
            result == S_OK ? Utf8(action).c_str() : ("(error " + std::to_string(result) + ")").c_str());
        SysFreeString(action);
    }
    for (LONG id = 1; id <= count && id <= 54; ++id) {
        LONG left = 0;
        LONG top = 0;
        LONG width = 0;
        LONG height = 0;
        VARIANT found;
        VariantInit(&found);
        if (board->accLocation(&left, &top, &width, &height, Child(id)) == S_OK &&
            board->accHitTest(left + width / 2, top + height / 2, &found) == S_OK) {
            std::printf("hit|%ld|%ld\n", static_cast<long>(id), ChildIn(found));
        } else {
            std::printf("hit|%ld|-1\n", static_cast<long>(id));
        }
        std::printf("rect|%ld|%ld|%ld|%ld|%ld\n", static_cast<long>(id), static_cast<long>(left),
                    static_cast<long>(top), static_cast<long>(width), static_cast<long>(height));
    }
    const struct {
        LONG From;
        LONG Direction;
        const char* Name;
    } steps[] = {{CHILDID_SELF, NAVDIR_FIRSTCHILD, "first"},
                 {CHILDID_SELF, NAVDIR_LASTCHILD, "last"},
                 {9, NAVDIR_NEXT, "next"},
                 {10, NAVDIR_PREVIOUS, "previous"},
                 {5, NAVDIR_DOWN, "down"},
                 {5, NAVDIR_UP, "up"},
                 {9, NAVDIR_RIGHT, "right"},
                 {10, NAVDIR_LEFT, "left"},
                 {54, NAVDIR_NEXT, "next"},
                 // The corners and the last row: nothing past the board's edges.
                 {1, NAVDIR_UP, "up"},
                 {1, NAVDIR_LEFT, "left"},
                 {1, NAVDIR_PREVIOUS, "previous"},
                 {9, NAVDIR_UP, "up"},
                 {46, NAVDIR_DOWN, "down"},
                 {46, NAVDIR_UP, "up"},
                 {54, NAVDIR_DOWN, "down"},
                 {54, NAVDIR_RIGHT, "right"},
                 {54, NAVDIR_LEFT, "left"}};
    for (const auto& step : steps) {
        VARIANT end;
        VariantInit(&end);
        board->accNavigate(step.Direction, Child(step.From), &end);
        std::printf("nav|%ld|%s|%ld\n", static_cast<long>(step.From), step.Name, ChildIn(end));
    }
}

// A window's client object: the object a reader reads for a control.
IAccessible* ClientOf(HWND window) {
    IAccessible* client = nullptr;
    if (AccessibleObjectFromWindow(window, static_cast<DWORD>(OBJID_CLIENT), __uuidof(IAccessible),
                                   reinterpret_cast<void**>(&client)) != S_OK) {
        return nullptr;
    }
    return client;
}

// Every object under a dialog's client object, in MSAA's order, descending
// through child windows as a reader does to gather a dialog's text.
void PrintReadingOrder(IAccessible* object, HWND container) {
    LONG count = 0;
    object->get_accChildCount(&count);
    std::vector<VARIANT> children(static_cast<std::size_t>(count > 0 ? count : 0));
    LONG got = 0;
    if (count <= 0 || FAILED(AccessibleChildren(object, 0, count, children.data(), &got))) {
        return;
    }
    for (LONG i = 0; i < got; ++i) {
        VARIANT& child = children[static_cast<std::size_t>(i)];
        if (child.vt == VT_DISPATCH && child.pdispVal != nullptr) {
            IAccessible* element = nullptr;
            child.pdispVal->QueryInterface(__uuidof(IAccessible), reinterpret_cast<void**>(&element));
            HWND window = nullptr;
            if (element != nullptr && WindowFromAccessibleObject(element, &window) == S_OK &&
                window != container) {
                // A child window's own object: the control is its client.
                if (IAccessible* client = ClientOf(window)) {
                    element->Release();
                    element = client;
                }
            }
            if (element != nullptr) {
                const long state = Number(&IAccessible::get_accState, element, CHILDID_SELF);
                if ((state & STATE_SYSTEM_INVISIBLE) == 0) {
                    std::printf("read|%ld|%s\n", Number(&IAccessible::get_accRole, element, CHILDID_SELF),
                                Name(element, CHILDID_SELF).c_str());
                }
                element->Release();
            }
        } else if (child.vt == VT_I4) {
            std::printf("read|%ld|%s\n", Number(&IAccessible::get_accRole, object, child.lVal),
                        Name(object, child.lVal).c_str());
        }
        VariantClear(&child);
    }
}

HWND Game = nullptr;

void CALLBACK OnEvent(HWINEVENTHOOK /*hook*/, DWORD event, HWND window, LONG object, LONG childId,
                      DWORD /*thread*/, DWORD /*time*/) {
    if (window != Game) {
        // Another window of the game's (the About box's controls): its focus,
        // named as a reader names it.
        IAccessible* focused = nullptr;
        VARIANT child;
        VariantInit(&child);
        if (event == EVENT_OBJECT_FOCUS && object == OBJID_CLIENT &&
            AccessibleObjectFromEvent(window, static_cast<DWORD>(object), static_cast<DWORD>(childId),
                                      &focused, &child) == S_OK &&
            focused != nullptr) {
            std::printf("focus|%s\n", Name(focused, child.vt == VT_I4 ? child.lVal : CHILDID_SELF).c_str());
            std::fflush(stdout);
            focused->Release();
        }
        return;
    }
    if (event == EVENT_OBJECT_LIVEREGIONCHANGED) {
        IAccessible* region = nullptr;
        VARIANT child;
        VariantInit(&child);
        if (AccessibleObjectFromEvent(window, static_cast<DWORD>(object), static_cast<DWORD>(childId),
                                      &region, &child) == S_OK &&
            region != nullptr) {
            std::printf("said|%s\n", Name(region, child.vt == VT_I4 ? child.lVal : CHILDID_SELF).c_str());
            region->Release();
        } else {
            std::printf("said|(unreadable)\n");
        }
        std::fflush(stdout);
        return;
    }
    if (object != OBJID_CLIENT) {
        return;
    }
    const char* name = event == EVENT_OBJECT_FOCUS             ? "focus"
                       : event == EVENT_OBJECT_SELECTION       ? "selection"
                       : event == EVENT_OBJECT_SELECTIONREMOVE ? "selectionremove"
                       : event == EVENT_OBJECT_NAMECHANGE      ? "name"
                       : event == EVENT_OBJECT_STATECHANGE     ? "state"
                                                               : nullptr;
    if (name != nullptr) {
        std::printf("event|%s|%ld\n", name, static_cast<long>(childId));
        std::fflush(stdout);
    }
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    for (int i = 0; i < 100 && Game == nullptr; ++i) {
        Game = FindWindowW(L"TfrmMain", nullptr);
        if (Game == nullptr) {
            Sleep(100);
        }
    }
    if (Game == nullptr) {
        std::fprintf(stderr, "no game window\n");
        return 2;
    }
    if (argc == 3 && std::wstring(argv[1]) == L"--events") {
        DWORD process = 0;
        GetWindowThreadProcessId(Game, &process);
        // The live region's object is read from the callback, as a reader does.
        CoInitialize(nullptr);
        HWINEVENTHOOK hook = SetWinEventHook(EVENT_OBJECT_FOCUS, EVENT_OBJECT_LIVEREGIONCHANGED, nullptr,
                                             OnEvent, process, 0, WINEVENT_OUTOFCONTEXT);
        if (hook == nullptr) {
            std::fprintf(stderr, "no event hook\n");
            return 3;
        }
        std::printf("listening\n");
        std::fflush(stdout);
        const DWORD until = GetTickCount() + static_cast<DWORD>(_wtoi(argv[2])) * 1000;
        while (GetTickCount() < until) {
            MSG message;
            while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
                DispatchMessageW(&message);
            }
            MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
        }
        UnhookWinEvent(hook);
        return 0;
    }
    CoInitialize(nullptr);
    if (argc == 2 && std::wstring(argv[1]) == L"--about") {
        // The box: the game's visible dialog window while it is open.
        HWND box = nullptr;
        EnumWindows(
            [](HWND window, LPARAM found) -> BOOL {
                wchar_t name[16] = {};
                GetClassNameW(window, name, 16);
                if (GetWindow(window, GW_OWNER) == Game && IsWindowVisible(window) &&
                    std::wstring(name) == L"#32770") {
                    *reinterpret_cast<HWND*>(found) = window;
                    return FALSE;
                }
                return TRUE;
            },
            reinterpret_cast<LPARAM>(&box));
        IAccessible* dialog = box != nullptr ? ClientOf(box) : nullptr;
        if (dialog == nullptr) {
            std::printf("about|none\n");
        } else {
            std::printf("about|%s\n", Name(dialog, CHILDID_SELF).c_str());
            PrintReadingOrder(dialog, box);
            dialog->Release();
        }
        CoUninitialize();
        return 0;
    }
    IAccessible* board = nullptr;
    const bool click = argc == 3 && std::wstring(argv[1]) == L"--click";
    const HRESULT result = AccessibleObjectFromWindow(
        Game, static_cast<DWORD>(OBJID_CLIENT), __uuidof(IAccessible), reinterpret_cast<void**>(&board));
    if (result != S_OK || board == nullptr) {
        std::fprintf(stderr, "AccessibleObjectFromWindow failed: %lx\n", static_cast<unsigned long>(result));
        CoUninitialize();
        return 1;
    }
    if (click) {
        const HRESULT done = board->accDoDefaultAction(Child(_wtoi(argv[2])));
        std::printf("click|%lx\n", static_cast<unsigned long>(done));
    } else {
        PrintBoard(board);
    }
    board->Release();
    CoUninitialize();
    return 0;
}
