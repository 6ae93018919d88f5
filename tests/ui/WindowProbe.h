// SPDX-License-Identifier: MIT
#pragma once

// What the tests see of a running main window: real mouse events delivered
// to the board view, the paints it receives, and the message boxes it opens.

#include "engine/Board.h"

#include <QList>
#include <QMessageBox>
#include <QObject>
#include <QPoint>
#include <QString>
#include <QTimer>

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

struct TBoxRecord {
    QString Caption;
    QString Text;
    QMessageBox::Icon Icon;
    QWidget* Owner;
    qsizetype PaintsBefore;  // paints of the board seen before the box opened
};

// Records every paint of the board view with the engine state it painted, and
// closes each modal message box that opens (by clicking its OK button),
// recording it first.
class TWindowProbe : public QObject {
    Q_OBJECT
public:
    explicit TWindowProbe(TfrmMain& window);

    QList<TPaintRecord> Paints;
    QList<TBoxRecord> Boxes;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void CloseModalBox();

    TfrmMain& Window;
    QTimer Poll;
};

}  // namespace tarvel::test
