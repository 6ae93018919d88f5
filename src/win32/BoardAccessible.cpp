// SPDX-License-Identifier: MIT
#include "win32/BoardAccessible.h"

#include "form/MainForm.h"
#include "layout/BoardGeometry.h"
#include "texts/InterfaceTexts.h"
#include "win32/SystemLibrary.h"
#include "win32/WideText.h"

#include <oleacc.h>

#include <atomic>
#include <utility>

namespace tarvel::win32 {

namespace {

// oleacc.dll, and the one function each of oleaut32.dll and ole32.dll we
// need, from System32 only, on first use; kept until the program ends, as
// readers may still hold our objects.
struct TAccessibilityDlls {
    using TLresultFromObject = LRESULT(WINAPI*)(REFIID, WPARAM, LPUNKNOWN);
    using TAccessibleObjectFromWindow = HRESULT(WINAPI*)(HWND, DWORD, REFIID, void**);
    using TSysAllocString = BSTR(WINAPI*)(const OLECHAR*);
    using TCoInitializeEx = HRESULT(WINAPI*)(LPVOID, DWORD);

    // The three libraries are members with initialisers, so they are loaded before this body runs.
    // Each early return leaves the function pointers null, and Usable() then reports false instead
    // of the constructor failing.
    TAccessibilityDlls() {
        if (!Oleacc || !Oleaut || !Ole) {
            return;
        }
        // The object is marshalled to the reader's process: this thread, the
        // window's, joins COM as a single-threaded apartment once, for good.
        const auto initialise = Ole.Resolve<TCoInitializeEx>("CoInitializeEx");
        // S_FALSE, which COM gives when the thread has already joined such an apartment, passes
        // FAILED and counts as success. A thread already in the other threading model gets an
        // error, and no function is looked up.
        if (initialise == nullptr || FAILED(initialise(nullptr, COINIT_APARTMENTTHREADED))) {
            return;
        }
        LresultFromObject = Oleacc.Resolve<TLresultFromObject>("LresultFromObject");
        AccessibleObjectFromWindow =
            Oleacc.Resolve<TAccessibleObjectFromWindow>("AccessibleObjectFromWindow");
        SysAllocString = Oleaut.Resolve<TSysAllocString>("SysAllocString");
    }

    // GetObject asks this before it makes an object, so the objects' own methods call the
    // functions without testing the pointers again.
    bool Usable() const {
        return LresultFromObject != nullptr && AccessibleObjectFromWindow != nullptr &&
               SysAllocString != nullptr;
    }

    TSystemLibrary Oleacc{L"oleacc.dll"};
    TSystemLibrary Oleaut{L"oleaut32.dll"};
    TSystemLibrary Ole{L"ole32.dll"};
    TLresultFromObject LresultFromObject = nullptr;
    TAccessibleObjectFromWindow AccessibleObjectFromWindow = nullptr;
    TSysAllocString SysAllocString = nullptr;
};

// A local static: the libraries load, and the calling thread joins COM, at the first call and not
// at program start. That call comes from GetObject, once a window exists.
const TAccessibilityDlls& Dlls() {
    static const TAccessibilityDlls dlls;
    return dlls;
}

// Child ids: CHILDID_SELF (0) is the board, 1..54 the cells.
constexpr LONG kFirstChild = 1;
constexpr LONG kLastChild = kCellCount;

// Cell 0 is child 1 and cell 53 is child 54; the way back is `child - kFirstChild`. kNoCell has no
// child id, so callers that can meet it test for it first.
LONG ChildOf(std::int32_t cell) {
    return cell + kFirstChild;
}

// The BSTR belongs to the reader, who frees it. An empty text still yields an allocated, empty
// BSTR, so a null result means only that memory ran out.
HRESULT PutString(BSTR* out, const std::wstring& text) {
    if (out == nullptr) {
        return E_INVALIDARG;
    }
    *out = Dlls().SysAllocString(text.c_str());
    return *out != nullptr ? S_OK : E_OUTOFMEMORY;
}

// Carries child ids, roles and state bits alike. VT_I4 is also the one type Check accepts, so an
// id given out here can come back as a question. `out` must not be null; the callers test it.
void PutChild(VARIANT* out, LONG child) {
    out->vt = VT_I4;
    out->lVal = child;
}

}  // namespace

// The COM object readers hold. It answers from the form while the window
// lives; after Disconnect every question fails as a vanished object should.
// COM interfaces have no virtual destructor: the object deletes itself, as
// its own final class, in Release.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wnon-virtual-dtor"
class TBoardObject final : public IAccessible {
public:
    // The scale comes as a function, asked again at each question about places, so that answers
    // follow the window's present size. Words stays null here, and that is how the methods tell
    // the board from the live region.
    TBoardObject(const TMainForm& form, HWND window, std::function<TBoardScale()> scale)
        : Form(&form), Window(window), Scale(std::move(scale)) {}
    // The live region: a static text named by `words`, without children.
    TBoardObject(const TMainForm& form, HWND window, const std::wstring& words)
        : Form(&form), Window(window), Words(&words) {}

    // A reader's reference can keep the object alive long after the window. A null Form is the
    // mark the methods test before they touch Window, Scale or the text behind Words, so those two
    // last need no clearing.
    void Disconnect() {
        Form = nullptr;
        Window = nullptr;
    }

    // IUnknown
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** object) override {
        if (object == nullptr) {
            return E_POINTER;
        }
        // IAccessible derives from IDispatch and that from IUnknown, in a single line, so one
        // pointer serves for all three. The caller receives a reference of its own and must
        // release it.
        if (id == __uuidof(IUnknown) || id == __uuidof(IDispatch) || id == __uuidof(IAccessible)) {
            *object = static_cast<IAccessible*>(this);
            AddRef();
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++References; }
    ULONG STDMETHODCALLTYPE Release() override {
        // The count is kept in a local because `this` is gone after the delete; the return must
        // not read References again.
        const ULONG left = --References;
        if (left == 0) {
            delete this;
        }
        return left;
    }

    // IDispatch: readers use the vtable; there is no type information.
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
        if (count == nullptr) {
            return E_INVALIDARG;
        }
        *count = 0;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT /*index*/, LCID /*locale*/, ITypeInfo** info) override {
        if (info != nullptr) {
            *info = nullptr;
        }
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID /*id*/, LPOLESTR* /*names*/, UINT /*count*/,
                                            LCID /*locale*/, DISPID* /*ids*/) override {
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID /*member*/, REFIID /*id*/, LCID /*locale*/, WORD /*flags*/,
                                     DISPPARAMS* /*parameters*/, VARIANT* /*result*/,
                                     EXCEPINFO* /*exception*/, UINT* /*argument*/) override {
        return E_NOTIMPL;
    }

    // IAccessible
    HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override {
        if (parent == nullptr) {
            return E_INVALIDARG;
        }
        *parent = nullptr;
        // The result was set to null first, so a reader that ignores the error code finds no stale
        // pointer. The board and the live region give the same parent, the window.
        if (Form == nullptr) {
            return CO_E_OBJNOTCONNECTED;
        }
        // The window's own object, as the system makes it.
        return Dlls().AccessibleObjectFromWindow(Window, static_cast<DWORD>(OBJID_WINDOW),
                                                 __uuidof(IDispatch), reinterpret_cast<void**>(parent));
    }
    HRESULT STDMETHODCALLTYPE get_accChildCount(LONG* count) override {
        if (count == nullptr) {
            return E_INVALIDARG;
        }
        *count = Form != nullptr && Words == nullptr ? kCellCount : 0;
        return Form != nullptr ? S_OK : CO_E_OBJNOTCONNECTED;
    }
    // A valid id gets S_FALSE and a null object: the reader then goes on asking this object with
    // that id. A bad id or a vanished window gets Check's own error.
    HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** object) override {
        if (object == nullptr) {
            return E_INVALIDARG;
        }
        *object = nullptr;
        // The cells are simple elements: the board answers for them.
        return Check(child) == S_OK ? S_FALSE : Check(child);
    }
    HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override {
        // A null `name` is let through here and refused by PutString, which answers E_INVALIDARG.
        // Clearing comes before Check so that a failed call leaves no stray pointer to free.
        if (name != nullptr) {
            *name = nullptr;
        }
        if (const HRESULT fault = Check(child); fault != S_OK) {
            return fault;
        }
        if (Words != nullptr) {
            return PutString(name, *Words);
        }
        if (child.lVal == CHILDID_SELF) {
            return PutString(name, ToWide(Text(txtBoardName)));
        }
        // Check has limited the id to 1..54 and the board's own 0 was answered above, so the form
        // is asked for a cell in 0..53: child 1 is cell 0.
        return PutString(name, ToWide(Form->CellName(child.lVal - kFirstChild)));
    }
    HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override {
        return Absent(child, value);
    }
    HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* description) override {
        return Absent(child, description);
    }
    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override {
        if (role == nullptr) {
            return E_INVALIDARG;
        }
        // An out argument may hold anything on entry, so the type is overwritten and not cleared.
        // A reader then finds an empty variant when the call fails.
        role->vt = VT_EMPTY;
        if (const HRESULT fault = Check(child); fault != S_OK) {
            return fault;
        }
        PutChild(role, Words != nullptr             ? ROLE_SYSTEM_STATICTEXT
                       : child.lVal == CHILDID_SELF ? ROLE_SYSTEM_TABLE
                                                    : ROLE_SYSTEM_CELL);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override {
        if (state == nullptr) {
            return E_INVALIDARG;
        }
        state->vt = VT_EMPTY;
        if (const HRESULT fault = Check(child); fault != S_OK) {
            return fault;
        }
        const bool focused = GetFocus() == Window;
        LONG bits = STATE_SYSTEM_FOCUSABLE;
        // Assigned, not added: the live region drops the focusable bit, as the keyboard cannot go
        // there.
        if (Words != nullptr) {
            bits = STATE_SYSTEM_READONLY;
        } else if (child.lVal == CHILDID_SELF) {
            bits |= focused ? STATE_SYSTEM_FOCUSED : 0;
        } else {
            // The bits add up. A cell that is selected and focused in a focused window, and takes
            // a card, gives focusable 0x100000, selectable 0x200000, selected 0x2 and focused 0x4,
            // together 0x300006.
            const TCellStates cell = Form->CellStates(child.lVal - kFirstChild);
            bits |= STATE_SYSTEM_SELECTABLE;
            bits |= cell.Selected ? STATE_SYSTEM_SELECTED : 0;
            // The form's focused cell counts only while the window has the keyboard. Without the
            // second test a cell would claim the focus while the player types in another window.
            bits |= cell.Focused && focused ? STATE_SYSTEM_FOCUSED : 0;
            // Nothing can be put into a gap between two gaps.
            bits |= cell.TakesNoCard ? STATE_SYSTEM_UNAVAILABLE : 0;
        }
        PutChild(state, bits);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR* help) override { return Absent(child, help); }
    HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT /*child*/, LONG* topic) override {
        if (file != nullptr) {
            *file = nullptr;
        }
        if (topic != nullptr) {
            *topic = 0;
        }
        return DISP_E_MEMBERNOTFOUND;
    }
    HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* shortcut) override {
        return Absent(child, shortcut);
    }
    HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* focus) override {
        if (focus == nullptr) {
            return E_INVALIDARG;
        }
        focus->vt = VT_EMPTY;
        if (Form == nullptr) {
            return CO_E_OBJNOTCONNECTED;
        }
        // S_FALSE with an empty variant means that nothing in here has the focus, which is an
        // answer and not an error. Otherwise the reply names the focused cell, not the board as a
        // whole.
        if (GetFocus() != Window || Words != nullptr) {
            return S_FALSE;
        }
        PutChild(focus, ChildOf(Form->Focus().Cell()));
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* selection) override {
        if (selection == nullptr) {
            return E_INVALIDARG;
        }
        selection->vt = VT_EMPTY;
        if (Form == nullptr) {
            return CO_E_OBJNOTCONNECTED;
        }
        const std::int32_t selected = Form->Engine().SelFrom();
        if (selected == kNoCell || Words != nullptr) {
            return S_FALSE;
        }
        // A plain child id is enough, as at most one cell is selected; a multiple selection would
        // need an enumerator object.
        PutChild(selection, ChildOf(selected));
        return S_OK;
    }
    // A cell's action is a left click on it; the board and the live region have none.
    HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override {
        // Check must come first: IsCell reads lVal, which has a meaning only once the variant is
        // known to be VT_I4. Absent then checks again, to tell a bad id from an element without an
        // action.
        if (Check(child) != S_OK || !IsCell(child)) {
            return Absent(child, action);
        }
        return PutString(action, ToWide(Text(txtCellAction)));
    }
    // Selection and the focus are play: only the player's clicks and keys change them.
    HRESULT STDMETHODCALLTYPE accSelect(LONG /*flags*/, VARIANT child) override {
        return Check(child) == S_OK ? DISP_E_MEMBERNOTFOUND : Check(child);
    }
    HRESULT STDMETHODCALLTYPE accLocation(LONG* left, LONG* top, LONG* width, LONG* height,
                                          VARIANT child) override {
        if (left == nullptr || top == nullptr || width == nullptr || height == nullptr) {
            return E_INVALIDARG;
        }
        *left = *top = *width = *height = 0;
        if (const HRESULT fault = Check(child); fault != S_OK) {
            return fault;
        }
        if (Words != nullptr) {
            return S_OK;  // shown nowhere
        }
        const TBoardScale scale = Scale();
        RECT area{};
        if (child.lVal == CHILDID_SELF) {
            GetClientRect(Window, &area);
        } else {
            // From here to the end is the reverse of accHitTest: the card's place in the layout's
            // own units, scaled to the window's pixels, then moved to the screen. Only the corner
            // comes from CardRect; the size is the card's constants.
            const TRect cell = CardRect(child.lVal - kFirstChild);
            const TRect shown =
                scale.Scaled(TRect{cell.Left, cell.Top, cell.Left + kCardWidth, cell.Top + kCardHeight});
            area = {shown.Left, shown.Top, shown.Right, shown.Bottom};
        }
        // Only the corner needs moving, as the size is the same in both systems. With the client
        // area at (100, 200) on the screen, a cell shown at (30, 40) is reported at (130, 240).
        POINT origin{area.left, area.top};
        ClientToScreen(Window, &origin);
        *left = origin.x;
        *top = origin.y;
        *width = area.right - area.left;
        *height = area.bottom - area.top;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE accNavigate(LONG direction, VARIANT start, VARIANT* end) override {
        if (end == nullptr) {
            return E_INVALIDARG;
        }
        end->vt = VT_EMPTY;
        if (const HRESULT fault = Check(start); fault != S_OK) {
            return fault;
        }
        // CHILDID_SELF can stand for "nowhere" because no move ends on the board itself. It
        // becomes S_FALSE with an empty variant below.
        const LONG target = Words != nullptr ? CHILDID_SELF : NavigationTarget(direction, start.lVal);
        if (target == CHILDID_SELF) {
            return S_FALSE;
        }
        PutChild(end, target);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE accHitTest(LONG x, LONG y, VARIANT* hit) override {
        if (hit == nullptr) {
            return E_INVALIDARG;
        }
        hit->vt = VT_EMPTY;
        if (Form == nullptr) {
            return CO_E_OBJNOTCONNECTED;
        }
        if (Words != nullptr) {
            return S_FALSE;
        }
        POINT at{x, y};
        ScreenToClient(Window, &at);
        RECT client{};
        GetClientRect(Window, &client);
        // PtInRect leaves out the right and bottom edges: in a client area 100 pixels wide, x from
        // 0 to 99 is inside. A point outside belongs to no element here.
        if (!PtInRect(&client, at)) {
            return S_FALSE;
        }
        const TBoardScale scale = Scale();
        // The pointer's place goes back to the layout's units before the cell is looked up, with
        // the same scale the drawing of places uses. Between the cells the answer is the board,
        // child 0.
        const std::int32_t cell = CellAt(scale.Unscaled(at.x), scale.Unscaled(at.y));
        PutChild(hit, cell == kNoCell ? CHILDID_SELF : ChildOf(cell));
        return S_OK;
    }
    // S_OK says that the click is queued, not that it has been played. The message carries the
    // cell counted from 0, so child 1 posts 0.
    HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override {
        if (const HRESULT fault = Check(child); fault != S_OK) {
            return fault;
        }
        if (!IsCell(child)) {
            return DISP_E_MEMBERNOTFOUND;
        }
        // The one click path, once this call has returned.
        return PostMessageW(Window, kClickCellMessage, static_cast<WPARAM>(child.lVal - kFirstChild), 0) != 0
                   ? S_OK
                   : E_FAIL;
    }
    HRESULT STDMETHODCALLTYPE put_accName(VARIANT /*child*/, BSTR /*name*/) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_accValue(VARIANT /*child*/, BSTR /*value*/) override { return E_NOTIMPL; }

private:
    // Private, so that the object can be neither deleted from outside nor put on the stack;
    // Release alone ends it.
    ~TBoardObject() = default;

    // S_OK for the board or one of its cells while the window lives.
    HRESULT Check(const VARIANT& child) const {
        // Tested before the id, so that a disconnected object says so whatever it is asked about.
        if (Form == nullptr) {
            return CO_E_OBJNOTCONNECTED;
        }
        // For the board 0 to 54 pass, while -1 and 55 are refused. The live region has no
        // children, so its upper bound is 0 as well and only CHILDID_SELF passes.
        if (child.vt != VT_I4 || child.lVal < CHILDID_SELF ||
            child.lVal > (Words != nullptr ? CHILDID_SELF : kLastChild)) {
            return E_INVALIDARG;
        }
        return S_OK;
    }

    // Call it only after Check has returned S_OK: it looks at neither the variant's type nor its
    // range.
    bool IsCell(const VARIANT& child) const { return Words == nullptr && child.lVal != CHILDID_SELF; }

    // The answer for a property the element does not have: the text is cleared, and a valid id
    // gets "member not found". Check's error wins, so a vanished window is not mistaken for a
    // missing property.
    HRESULT Absent(const VARIANT& child, BSTR* text) const {
        if (text != nullptr) {
            *text = nullptr;
        }
        return Check(child) == S_OK ? DISP_E_MEMBERNOTFOUND : Check(child);
    }

    // Spatial moves stop at the board's edges; next and previous follow
    // reading order. CHILDID_SELF: nowhere to go.
    static LONG NavigationTarget(LONG direction, LONG from) {
        // The board can only be entered, at its first or last cell; it has no neighbours to move
        // to.
        if (from == CHILDID_SELF) {
            switch (direction) {
                case NAVDIR_FIRSTCHILD:
                    return kFirstChild;
                case NAVDIR_LASTCHILD:
                    return kLastChild;
                default:
                    return CHILDID_SELF;
            }
        }
        // Cells are numbered row by row. Child kColumnCount ends the first row: from there
        // NAVDIR_RIGHT goes nowhere, while NAVDIR_NEXT goes on to child kColumnCount + 1, the
        // start of the second row.
        const std::int32_t cell = from - kFirstChild;
        const std::int32_t row = cell / kColumnCount;
        const std::int32_t column = cell % kColumnCount;
        switch (direction) {
            case NAVDIR_NEXT:
                return from < kLastChild ? from + 1 : CHILDID_SELF;
            case NAVDIR_PREVIOUS:
                return from > kFirstChild ? from - 1 : CHILDID_SELF;
            case NAVDIR_RIGHT:
                return column + 1 < kColumnCount ? from + 1 : CHILDID_SELF;
            case NAVDIR_LEFT:
                return column > 0 ? from - 1 : CHILDID_SELF;
            case NAVDIR_DOWN:
                return row + 1 < kRowCount ? from + kColumnCount : CHILDID_SELF;
            case NAVDIR_UP:
                return row > 0 ? from - kColumnCount : CHILDID_SELF;
            // This also takes the first and last child asked of a cell, which has no children.
            default:
                return CHILDID_SELF;
        }
    }

    // Starts at 1 for the reference TBoardAccessibility holds, which its Disconnect gives back;
    // readers' references come on top.
    std::atomic<ULONG> References{1};
    const TMainForm* Form;
    HWND Window;
    // Empty in the live region's object, where calling it would throw. accLocation and accHitTest
    // return for Words before they reach it.
    std::function<TBoardScale()> Scale;
    // Points at the text TBoardAccessibility keeps, not at a copy, so one object speaks whatever
    // was said last. Null for the board.
    const std::wstring* Words = nullptr;
};
#pragma GCC diagnostic pop

TBoardAccessibility::TBoardAccessibility(const TMainForm& form, std::function<TBoardScale()> scale)
    : Form(form), Scale(std::move(scale)) {}

// Readers may hold the objects longer than this one lives, and the objects point into the form and
// into Words; they must be cut off first. After an earlier Disconnect this does nothing more.
TBoardAccessibility::~TBoardAccessibility() {
    Disconnect();
}

LRESULT TBoardAccessibility::GetObject(WPARAM flags, LPARAM objectId) {
    // Window is tested first, so the libraries are not loaded without one. 0 tells the system that
    // there is no object of ours to hand out.
    if (Window == nullptr || !Dlls().Usable()) {
        return 0;
    }
    // Compared as 32 bits: the id may arrive without its sign spread over a 64-bit LPARAM.
    // 0x00000000FFFFFFFC becomes -4, which is OBJID_CLIENT.
    if (static_cast<LONG>(objectId) == OBJID_CLIENT) {
        // Made at the first question and given to later ones until Disconnect. LresultFromObject
        // takes the references it needs, so ours stays with this class.
        if (Object == nullptr) {
            Object = new TBoardObject(Form, Window, Scale);
        }
        return Dlls().LresultFromObject(__uuidof(IAccessible), flags, Object);
    }
    if (static_cast<LONG>(objectId) == kSpokenObjectId) {
        if (Spoken == nullptr) {
            Spoken = new TBoardObject(Form, Window, Words);
        }
        return Dlls().LresultFromObject(__uuidof(IAccessible), flags, Spoken);
    }
    return 0;
}

void TBoardAccessibility::Disconnect() {
    // Pointers to the members, so that the members themselves become null. Each object is cut off
    // before it is released, since Release may delete it.
    for (TBoardObject** object : {&Object, &Spoken}) {
        if (*object != nullptr) {
            (*object)->Disconnect();
            (*object)->Release();
            *object = nullptr;
        }
    }
    // From here on GetObject hands out nothing and the events stay unsent, as each of them tests
    // Window.
    Window = nullptr;
}

// The event names the object and child ids that GetObject and TBoardObject answer to, so a reader
// can come back and ask about the same cell.
void TBoardAccessibility::Notify(DWORD event, std::int32_t cell) const {
    if (Window != nullptr) {
        NotifyWinEvent(event, Window, OBJID_CLIENT, ChildOf(cell));
    }
}

// Posted, so that the focus is told in a later message, when the change has been completed.
void TBoardAccessibility::FocusGained() {
    if (Window != nullptr) {
        PostMessageW(Window, kTellFocusMessage, 0, 0);
    }
}

// The cell is read now, not when the window gained the focus, so a move made in between is told
// correctly. If the focus has left again, FocusMoved stays silent.
void TBoardAccessibility::TellFocus() {
    FocusMoved(Form.Focus().Cell());
}

void TBoardAccessibility::CellRenamed(std::int32_t cell) {
    Notify(EVENT_OBJECT_NAMECHANGE, cell);
}

void TBoardAccessibility::CellStateChanged(std::int32_t cell, const TCellStates& changed) {
    // One event says that some of the cell's states changed; a reader reads
    // them all again. Being a gap is no state MSAA knows.
    if (changed.Selected || changed.Focused || changed.TakesNoCard) {
        Notify(EVENT_OBJECT_STATECHANGE, cell);
    }
}

void TBoardAccessibility::Said(std::u16string_view words) {
    // Stored before the event, because a reader answers it by asking for the name. It is kept
    // without a window too.
    Words = ToWide(words);
    if (Window != nullptr) {
        NotifyWinEvent(EVENT_OBJECT_LIVEREGIONCHANGED, Window, kSpokenObjectId, CHILDID_SELF);
    }
}

// From cell 3 to cell 7 one event goes out, for child 8. Dropping cell 7 sends a removal for child
// 8, and going from none to none sends nothing.
void TBoardAccessibility::SelectionChanged(std::int32_t previous, std::int32_t selected) {
    if (selected != kNoCell) {
        // One cell at most is selected: this event alone says it all.
        Notify(EVENT_OBJECT_SELECTION, selected);
    } else if (previous != kNoCell) {
        Notify(EVENT_OBJECT_SELECTIONREMOVE, previous);
    }
}

void TBoardAccessibility::FocusMoved(std::int32_t cell) {
    // A reader follows the focus only inside the focused window.
    if (Window != nullptr && GetFocus() == Window) {
        Notify(EVENT_OBJECT_FOCUS, cell);
    }
}

}  // namespace tarvel::win32
