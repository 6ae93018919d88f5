// SPDX-License-Identifier: MIT
#pragma once

// The board as screen readers see it on Linux: a table of 6 x 9 cells, each
// named as a player says it, with its selected, focused and unavailable
// states, and the events that tell a reader what changed. Everything it says
// comes from the shared form; this only speaks Qt's accessibility interfaces.

#include "form/BoardListener.h"

class QAccessibleInterface;
class QObject;
class QString;

namespace tarvel {

class TBoardView;

// Lets QAccessible build the board's interface for every board view; once
// per program, before the first view is shown.
void InstallBoardAccessibility();

// Raises the accessibility events for the changes the form reports. The
// words the form says of a change reach Orca as a notification in a status
// bar (both without a widget): it speaks such a notification's name as it
// shows, without naming its role, and has no other way in for a custom widget.
class TBoardEvents final : public TBoardListener {
public:
    explicit TBoardEvents(TBoardView& view) : View(view) {}
    ~TBoardEvents() override;

    TBoardEvents(const TBoardEvents&) = delete;
    TBoardEvents& operator=(const TBoardEvents&) = delete;

    void CellRenamed(std::int32_t cell) override;
    void CellStateChanged(std::int32_t cell, const TCellStates& changed) override;
    void SelectionChanged(std::int32_t previous, std::int32_t selected) override;
    void FocusMoved(std::int32_t cell) override;
    void Said(std::u16string_view words) override;

    // The last words said, as the notification reads them; empty before any.
    QString LastSaid() const;

private:
    TBoardView& View;
    // The status bar and its notification, made on the first words.
    unsigned StatusId = 0;
    unsigned NotificationId = 0;
};

}  // namespace tarvel
