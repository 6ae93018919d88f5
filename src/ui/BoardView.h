// SPDX-License-Identifier: MIT
#pragma once

#include "images/CardImageSet.h"
#include "ui/BoardAccessible.h"

#include <QWidget>

namespace tarvel {

class TMainForm;
struct TBoardScene;

// The main window's client area: the green table. It paints the form's scene
// and hands button releases and the board's keys to the form; presses, other
// keys and resizing change nothing. It keeps the keyboard focus and shows the
// board to screen readers as a table of cells.
class TBoardView : public QWidget {
    Q_OBJECT
public:
    explicit TBoardView(QWidget* parent = nullptr);

    // Start-up's wiring: the form whose board this shows. Until then the view
    // paints the bare table and ignores the mouse.
    void Attach(TMainForm& form);
    // The form attached, or null before start-up's wiring.
    const TMainForm* AttachedForm() const { return Form; }

    // A left click on `cell` for a screen reader's action: the one click path.
    void ClickCell(std::int32_t cell);
    // The words last said of a change (TBoardListener::Said), for the tests.
    QString LastSaid() const { return Events.LastSaid(); }

    QSize sizeHint() const override;

    // Logical pixels per board pixel (BoardZoom): 1 but on a screen too small
    // for the board at its usual size; below one device pixel per board
    // pixel the board is drawn smoothly.
    qreal Zoom() const { return ZoomFactor; }
    void SetZoom(qreal zoom);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

private:
    // Paints the whole board.
    void FormPaint(QPainter& painter);
    void DrawBoard(QPainter& painter);
    void DrawScene(QPainter& painter, const TBoardScene& scene);
    // x and y are client coordinates and may lie outside the client area.
    void FormMouseUp(Qt::MouseButton button, int x, int y);

    TMainForm* Form = nullptr;
    qreal ZoomFactor = 1;
    TCardImageSet ImageList;
    TBoardEvents Events{*this};
};

}  // namespace tarvel
