// SPDX-License-Identifier: MIT
#pragma once

// The yardstick for the game's window: what it has of Qt and nothing of the
// game. A main window with a menu bar of two menus and, under it, a widget of
// the client area's size that fills itself with the table colour.

#include <QMainWindow>

namespace tarvel::bench {

class TBareWindow : public QMainWindow {
    Q_OBJECT
public:
    TBareWindow();

    // The client area, the one painted widget.
    QWidget* PaintedWidget() const { return Painted; }

private:
    QWidget* Painted;
};

}  // namespace tarvel::bench
