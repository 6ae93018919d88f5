// SPDX-License-Identifier: MIT
#pragma once

// What the tests see of a running main window: real mouse events delivered
// to the board view, the paints it receives, and the message boxes it opens.

#include "ModalBoxCloser.h"
#include "engine/Board.h"

#include <QList>
#include <QObject>
#include <QPoint>

#include <cstdint>

namespace tarvel {
class TfrmMain;
class TBoardView;
}  // namespace tarvel

namespace tarvel::test {

// Sends a press at `pressAt` and a release at `releaseAt` through the
// application's event dispatch, as the window system would.
void Click(QWidget* widget, Qt::MouseButton button, QPoint pressAt, QPoint releaseAt);
inline void Click(QWidget* widget, Qt::MouseButton button, QPoint at) {
    Click(widget, button, at, at);
}

// The centre of a cell's picture in client coordinates.
QPoint CellCentre(std::int32_t cell);

TBoardView* BoardViewOf(TfrmMain& window);

struct TPaintRecord {
    TBoard Cards;
    std::int32_t SelFrom;
};

// Records every paint of the board view with the engine state it painted, and
// closes each modal box that opens, recording it first; a box's Mark is the
// number of paints seen before it opened.
class TWindowProbe : public QObject {
    Q_OBJECT
public:
    explicit TWindowProbe(TfrmMain& window);

    QList<TPaintRecord> Paints;
    TModalBoxCloser Closer;
    QList<TBoxRecord>& Boxes = Closer.Boxes;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TfrmMain& Window;
};

}  // namespace tarvel::test
