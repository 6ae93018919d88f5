// SPDX-License-Identifier: MIT
#include "ui/BoardAccessible.h"

#include "form/MainForm.h"
#include "layout/BoardGeometry.h"
#include "ui/BoardView.h"
#include "ui/DisplayText.h"

#include <QAccessibleWidget>
#include <QPointer>
#include <QtMath>

#include <array>

namespace tarvel {

namespace {

// Presents the board view to Qt's accessibility layer as a table of cells, and speaks changes
// through a status bar holding one notification. Qt asks BoardFactory for the view's interface;
// the table makes a cell's interface when it is first asked for and keeps its id. Cells store no
// state: name, selection and place are worked out from the attached form and the view at each
// question. The other way round, TBoardEvents turns changes into accessibility events that name
// the view and a cell number, and a reader's press comes back as a queued click on the view.
class TBoardAccessible;

// One cell. It has no QObject of its own: the board answers for it.
class TCellAccessible final : public QAccessibleInterface,
                              public QAccessibleTableCellInterface,
                              public QAccessibleActionInterface {
public:
    TCellAccessible(TBoardAccessible& board, std::int32_t cell) : Board(board), Cell(cell) {}

    bool isValid() const override;
    QObject* object() const override { return nullptr; }
    QWindow* window() const override;
    QAccessibleInterface* childAt(int /*x*/, int /*y*/) const override { return nullptr; }
    QAccessibleInterface* parent() const override;
    QAccessibleInterface* child(int /*index*/) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface* /*child*/) const override { return -1; }
    QString text(QAccessible::Text t) const override;
    void setText(QAccessible::Text /*t*/, const QString& /*text*/) override {}
    QRect rect() const override;
    QAccessible::Role role() const override { return QAccessible::Cell; }
    QAccessible::State state() const override;
    // The result is a void pointer, so each cast must name the exact base: with several bases each
    // one lies at its own address within the object, and returning plain `this` would hand out the
    // wrong one.
    void* interface_cast(QAccessible::InterfaceType type) override {
        switch (type) {
            case QAccessible::TableCellInterface:
                return static_cast<QAccessibleTableCellInterface*>(this);
            case QAccessible::ActionInterface:
                return static_cast<QAccessibleActionInterface*>(this);
            default:
                return nullptr;
        }
    }

    // The cell's one action: a left click on it, as the mouse and the keys make.
    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString& name) override;
    QStringList keyBindingsForAction(const QString& /*name*/) const override { return {}; }

    bool isSelected() const override;
    QList<QAccessibleInterface*> columnHeaderCells() const override { return {}; }
    QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
    // Cells are numbered row by row from 0, so cell kColumnCount is the first of row 1.
    // TBoardAccessible::cellAt does the reverse sum.
    int columnIndex() const override { return Cell % kColumnCount; }
    int rowIndex() const override { return Cell / kColumnCount; }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface* table() const override { return parent(); }

private:
    // A plain reference, so the board must outlive its cells; its destructor deletes them first.
    TBoardAccessible& Board;
    std::int32_t Cell;
};

// The board view as a table; its children are the 54 cells in reading order.
class TBoardAccessible final : public QAccessibleWidget, public QAccessibleTableInterface {
public:
    explicit TBoardAccessible(TBoardView* view) : QAccessibleWidget(view, QAccessible::Table) {}

    // An id of 0 marks a cell nobody asked for. The others are owned by Qt's registry, not by this
    // object, and must go now because they refer back to it.
    ~TBoardAccessible() override {
        for (const QAccessible::Id id : CellIds) {
            if (id != 0) {
                QAccessible::deleteAccessibleInterface(id);
            }
        }
    }

    // The cast holds because BoardFactory makes this interface only for an object of that class.
    TBoardView* View() const { return static_cast<TBoardView*>(widget()); }
    // Null until the view is attached to a form.
    const TMainForm* Form() const { return View()->AttachedForm(); }

    QString text(QAccessible::Text t) const override {
        return t == QAccessible::Name ? ToQString(Text(txtBoardName)) : QAccessibleWidget::text(t);
    }
    // Without a form there are no cards to name, so the table reports itself empty, and child()
    // refuses every index to match.
    int childCount() const override { return Form() != nullptr ? kCellCount : 0; }
    QAccessibleInterface* child(int index) const override {
        if (Form() == nullptr || index < 0 || index >= kCellCount) {
            return nullptr;
        }
        // Made once and kept, as QAccessible expects of a child's identity.
        QAccessible::Id& id = CellIds[static_cast<std::size_t>(index)];
        // Qt calls this on a const object, hence the mutable id array and the const_cast, which
        // the cell needs for its reference to the board. Registering passes ownership of the new
        // cell to Qt.
        if (id == 0) {
            id = QAccessible::registerAccessibleInterface(
                new TCellAccessible(const_cast<TBoardAccessible&>(*this), index));
        }
        return QAccessible::accessibleInterface(id);
    }
    // Looks only at cells already made: one that was never registered cannot be the pointer asked
    // about, and looking must not create it.
    int indexOfChild(const QAccessibleInterface* child) const override {
        for (std::size_t i = 0; i < CellIds.size(); ++i) {
            if (CellIds[i] != 0 && QAccessible::accessibleInterface(CellIds[i]) == child) {
                return static_cast<int>(i);
            }
        }
        return -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        if (Form() == nullptr) {
            return nullptr;
        }
        // Undoes the mapping of TCellAccessible::rect(): screen to view, then view to unzoomed
        // board. At zoom 1.5 the view's point (150, 75) becomes (100, 50).
        const QPointF at = View()->mapFromGlobal(QPointF(x, y)) / View()->Zoom();
        // Rounding down, not towards zero, keeps a point just outside the left or top edge
        // outside: -0.4 becomes -1, not 0.
        const std::int32_t cell = CellAt(qFloor(at.x()), qFloor(at.y()));
        return cell == kNoCell ? nullptr : child(cell);
    }
    // The form's focused cell counts only while the view itself has the keyboard focus, the same
    // rule as in TCellAccessible::state().
    QAccessibleInterface* focusChild() const override {
        return View()->hasFocus() && Form() != nullptr ? child(Form()->Focus().Cell()) : nullptr;
    }
    void* interface_cast(QAccessible::InterfaceType type) override {
        return type == QAccessible::TableInterface ? static_cast<QAccessibleTableInterface*>(this)
                                                   : QAccessibleWidget::interface_cast(type);
    }

    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }
    QAccessibleInterface* cellAt(int row, int column) const override {
        // Both coordinates need their own check: a column equal to kColumnCount would otherwise
        // pass child()'s range test and answer with the first cell of the next row.
        if (row < 0 || row >= kRowCount || column < 0 || column >= kColumnCount) {
            return nullptr;
        }
        return child(row * kColumnCount + column);
    }
    // The game has one selected cell at most, so the count is 0 or 1, and selectedCells() returns
    // a list of the same length.
    int selectedCellCount() const override { return Selected() == kNoCell ? 0 : 1; }
    QList<QAccessibleInterface*> selectedCells() const override {
        return Selected() == kNoCell ? QList<QAccessibleInterface*>{} : QList{child(Selected())};
    }
    QString columnDescription(int /*column*/) const override { return {}; }
    QString rowDescription(int /*row*/) const override { return {}; }
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override { return 0; }
    int columnCount() const override { return kColumnCount; }
    int rowCount() const override { return kRowCount; }
    QList<int> selectedColumns() const override { return {}; }
    QList<int> selectedRows() const override { return {}; }
    bool isColumnSelected(int /*column*/) const override { return false; }
    bool isRowSelected(int /*row*/) const override { return false; }
    // Selection is play: only a click or a key makes it.
    bool selectRow(int /*row*/) override { return false; }
    bool selectColumn(int /*column*/) override { return false; }
    bool unselectRow(int /*row*/) override { return false; }
    bool unselectColumn(int /*column*/) override { return false; }
    void modelChange(QAccessibleTableModelChangeEvent* /*event*/) override {}

private:
    // With no form this answers kNoCell, so the selection methods above need no form check of
    // their own.
    std::int32_t Selected() const { return Form() != nullptr ? Form()->Engine().SelFrom() : kNoCell; }

    // Indexed by cell number; 0 means not made yet. Filled by child(), emptied by nothing before
    // the destructor.
    mutable std::array<QAccessible::Id, kCellCount> CellIds{};
};

// The methods that reach through Board.Form() ask this first, because the form pointer is null
// until the view is attached.
bool TCellAccessible::isValid() const {
    return Board.isValid() && Board.Form() != nullptr;
}

QWindow* TCellAccessible::window() const {
    return Board.window();
}

QAccessibleInterface* TCellAccessible::parent() const {
    return &Board;
}

QString TCellAccessible::text(QAccessible::Text t) const {
    if (t != QAccessible::Name || !isValid()) {
        return {};
    }
    return ToQString(Board.Form()->CellName(Cell));
}

// Board coordinates are unzoomed, so position and size are both scaled before the corner is mapped
// to the screen. At zoom 1.5 a Left of 10 lies 15 pixels inside the view.
QRect TCellAccessible::rect() const {
    const TRect cell = CardRect(Cell);
    const qreal zoom = Board.View()->Zoom();
    const QRectF onView(cell.Left * zoom, cell.Top * zoom, kCardWidth * zoom, kCardHeight * zoom);
    return {Board.View()->mapToGlobal(onView.topLeft().toPoint()), onView.size().toSize()};
}

// Built afresh at each call, so after a change event the reader gets the form's present values.
QAccessible::State TCellAccessible::state() const {
    QAccessible::State state;
    if (!isValid()) {
        state.invalid = true;
        return state;
    }
    const TCellStates cell = Board.Form()->CellStates(Cell);
    state.focusable = true;
    state.selectable = true;
    state.selected = cell.Selected;
    // The form remembers its focused cell even when the view has lost the keyboard; without the
    // second test a reader would be told of a focus that is elsewhere.
    state.focused = cell.Focused && Board.View()->hasFocus();
    // Nothing can be put into a gap between two gaps.
    state.disabled = cell.TakesNoCard;
    return state;
}

void TCellAccessible::doAction(const QString& name) {
    if (name == pressAction() && isValid()) {
        // Once the reader's call has returned: a win opens a modal box.
        QMetaObject::invokeMethod(
            Board.View(),
            [view = QPointer<TBoardView>(Board.View()), cell = Cell] {
                // The click runs later from the event queue, when the view may be gone; the
                // QPointer is null then. The cell number is captured by value, so the lambda does
                // not depend on this interface still existing.
                if (!view.isNull()) {
                    view->ClickCell(cell);
                }
            },
            Qt::QueuedConnection);
    }
}

bool TCellAccessible::isSelected() const {
    return isValid() && Board.Form()->CellStates(Cell).Selected;
}

// The words the form says of a change: a notification whose name they are,
// inside a status bar. Neither has a widget: nothing shows on the screen.
class TSpokenAccessible final : public QAccessibleInterface {
public:
    // One class serves both roles. The status bar gets its Line and the notification its Bar from
    // TBoardEvents::Said; the pointer that does not apply stays null.
    TSpokenAccessible(TBoardView& view, QAccessible::Role role) : View(&view), Role(role) {}

    bool isValid() const override { return !View.isNull(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return View.isNull() ? nullptr : View->window()->windowHandle(); }
    QAccessibleInterface* childAt(int /*x*/, int /*y*/) const override { return nullptr; }
    // The chain runs from the notification to the status bar to the window that holds the view,
    // which places the words in the window's tree although no widget stands for them.
    QAccessibleInterface* parent() const override {
        if (View.isNull()) {
            return nullptr;
        }
        return Role == QAccessible::Notification ? Bar
                                                 : QAccessible::queryAccessibleInterface(View->window());
    }
    // Only the status bar has a Line, so the notification answers null here and 0 in childCount().
    QAccessibleInterface* child(int index) const override { return index == 0 ? Line : nullptr; }
    int childCount() const override { return Line != nullptr ? 1 : 0; }
    int indexOfChild(const QAccessibleInterface* child) const override {
        return child != nullptr && child == Line ? 0 : -1;
    }
    QString text(QAccessible::Text t) const override { return t == QAccessible::Name ? Words : QString(); }
    void setText(QAccessible::Text /*t*/, const QString& /*text*/) override {}
    QRect rect() const override { return {}; }
    QAccessible::Role role() const override { return Role; }
    QAccessible::State state() const override {
        QAccessible::State state;
        state.readOnly = true;
        return state;
    }

    // A QPointer, so that a question asked after the view is destroyed finds null and the
    // interface reports itself invalid.
    QPointer<TBoardView> View;
    QAccessible::Role Role;
    QString Words;
    // Neither pointer owns its target: both interfaces are registered with Qt and deleted by id in
    // ~TBoardEvents.
    QAccessibleInterface* Bar = nullptr;
    QAccessibleInterface* Line = nullptr;
};

QAccessibleInterface* BoardFactory(const QString& className, QObject* object) {
    // The name must be the class's full name, namespace included, as Qt's meta-object gives it. A
    // null answer leaves the object to Qt's other factories.
    if (object != nullptr && object->isWidgetType() && className == QLatin1String("tarvel::TBoardView")) {
        return new TBoardAccessible(static_cast<TBoardView*>(object));
    }
    return nullptr;
}

void Raise(TBoardView& view, QAccessible::Event type, std::int32_t cell) {
    QAccessibleEvent event(&view, type);
    // Qt resolves the number through TBoardAccessible::child(), so the cell number must equal the
    // child index, as it does there.
    event.setChild(cell);
    QAccessible::updateAccessibility(&event);
}

}  // namespace

// Has to run before anything asks for the view's interface: Qt keeps the first one it makes for an
// object, and a factory installed later would not replace it. Repeated calls do nothing.
void InstallBoardAccessibility() {
    static const bool installed = [] {
        QAccessible::installFactory(BoardFactory);
        return true;
    }();
    Q_UNUSED(installed);
}

void TBoardEvents::CellRenamed(std::int32_t cell) {
    Raise(View, QAccessible::NameChanged, cell);
}

// Both ids are 0 if nothing was ever said. The order of deletion does not matter, since neither
// interface touches the other when destroyed.
TBoardEvents::~TBoardEvents() {
    for (const QAccessible::Id id : {NotificationId, StatusId}) {
        if (id != 0) {
            QAccessible::deleteAccessibleInterface(id);
        }
    }
}

// `changed` flags which states differ, not what they are now. A reader that wants the value asks
// TCellAccessible::state(), so the form must hold the new state before this is called.
void TBoardEvents::CellStateChanged(std::int32_t cell, const TCellStates& changed) {
    // One event per state: the desktop bridge tells only the first state an
    // event names. The focused state travels with the focus event, and being
    // a gap is no state a reader knows.
    const auto raise = [&](auto set) {
        QAccessible::State state;
        set(state);
        QAccessibleStateChangeEvent event(&View, state);
        event.setChild(cell);
        QAccessible::updateAccessibility(&event);
    };
    // A change of both flags raises two events, selection first.
    if (changed.Selected) {
        raise([](QAccessible::State& state) { state.selected = true; });
    }
    if (changed.TakesNoCard) {
        raise([](QAccessible::State& state) { state.disabled = true; });
    }
}

// The old cell is released before the new one is announced: a move from cell 3 to cell 7 raises a
// removal for 3, then an addition for 7. With kNoCell on one side only the other event is raised.
void TBoardEvents::SelectionChanged(std::int32_t previous, std::int32_t selected) {
    if (previous != kNoCell) {
        Raise(View, QAccessible::SelectionRemove, previous);
    }
    if (selected != kNoCell) {
        Raise(View, QAccessible::SelectionAdd, selected);
    }
}

void TBoardEvents::Said(std::u16string_view words) {
    // The pair is made at the first words and reused afterwards; NotificationId, set last, stands
    // for both.
    if (NotificationId == 0) {
        auto* bar = new TSpokenAccessible(View, QAccessible::StatusBar);
        auto* line = new TSpokenAccessible(View, QAccessible::Notification);
        // Linked in both directions before registration, so that parent() and child() agree from
        // the moment Qt can reach either.
        bar->Line = line;
        line->Bar = bar;
        StatusId = QAccessible::registerAccessibleInterface(bar);
        NotificationId = QAccessible::registerAccessibleInterface(line);
    }
    // The cast holds because this id was given to a TSpokenAccessible above and to nothing else.
    auto* line = static_cast<TSpokenAccessible*>(QAccessible::accessibleInterface(NotificationId));
    // The words must be in place before the event goes out, because the reader takes them from
    // text() when it hears of it.
    line->Words = ToQString(words);
    // Shown anew with each change, the notification is read again.
    QAccessibleEvent shown(line, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
}

// Reads the words back through the registered interface, the same way a reader gets them; empty
// until something has been said.
QString TBoardEvents::LastSaid() const {
    return NotificationId == 0 ? QString()
                               : QAccessible::accessibleInterface(NotificationId)->text(QAccessible::Name);
}

void TBoardEvents::FocusMoved(std::int32_t cell) {
    // A reader follows the focus only inside the focused window.
    if (View.hasFocus()) {
        // A move made while the view lacks the focus is not announced here, but focusChild()
        // answers with the form's current cell once the view has the focus again.
        Raise(View, QAccessible::Focus, cell);
    }
}

}  // namespace tarvel
