// SPDX-License-Identifier: MIT
#include "ui/BoardView.h"

#include "form/MainForm.h"
#include "layout/BoardGeometry.h"
#include "layout/Colours.h"

#include <QMouseEvent>
#include <QPainter>
#include <QtMath>

namespace tarvel {

namespace {
TMouseButton EngineButton(Qt::MouseButton button) {
    switch (button) {
        case Qt::LeftButton:
            return TMouseButton::Left;
        case Qt::RightButton:
            return TMouseButton::Right;
        case Qt::MiddleButton:
            return TMouseButton::Middle;
        default:
            return TMouseButton::Other;
    }
}
}  // namespace

TBoardView::TBoardView(QWidget* parent) : QWidget(parent) {
    // Every paint covers the whole widget, so Qt need not erase it first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::NoFocus);
    // The view fills the table before it draws the pictures.
    ImageList.FlattenOnto(kTableColour);
}

QSize TBoardView::sizeHint() const {
    return {kClientWidth, kClientHeight};
}

void TBoardView::paintEvent(QPaintEvent* /*event*/) {
    // Qt's backing store is the off-screen buffer: the fill and the pictures
    // reach the screen together.
    QPainter painter(this);
    FormPaint(painter);
}

void TBoardView::mouseReleaseEvent(QMouseEvent* event) {
    // Whole pixels, as the client coordinates of a mouse message are.
    const QPointF at = event->position();
    FormMouseUp(event->button(), qFloor(at.x()), qFloor(at.y()));
}

void TBoardView::FormPaint(QPainter& painter) {
    if (Form == nullptr) {
        painter.fillRect(rect(), QColor::fromRgba(kTableColour));
        return;
    }
    DrawBoard(painter);
}

void TBoardView::DrawBoard(QPainter& painter) {
    const TBoardScene scene = Form->Scene();
    painter.fillRect(rect(), QColor::fromRgba(scene.TableColour));
    for (const TCellPicture& cell : scene.Cells) {
        ImageList.Draw(painter, cell.Picture, QPoint(cell.Rect.Left, cell.Rect.Top),
                       cell.Selected ? TDrawStyle::Selected : TDrawStyle::Normal);
    }
}

void TBoardView::FormMouseUp(Qt::MouseButton button, int x, int y) {
    if (Form != nullptr) {
        Form->MouseUp(EngineButton(button), x, y);
    }
}

}  // namespace tarvel
