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

// Raises the accessibility events for the changes the form reports.
class TBoardEvents final : public TBoardListener {
public:
    explicit TBoardEvents(TBoardView& view) : View(view) {}

    void CellRenamed(std::int32_t cell) override;
    void CellStateChanged(std::int32_t cell) override;
    void SelectionChanged(std::int32_t previous, std::int32_t selected) override;
    void FocusMoved(std::int32_t cell) override;

private:
    TBoardView& View;
};

}  // namespace tarvel
