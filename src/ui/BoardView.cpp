// SPDX-License-Identifier: MIT
#include "ui/BoardView.h"

#include "layout/BoardGeometry.h"

#include <QMouseEvent>
#include <QPainter>
#include <QtMath>

#include <utility>

namespace tarvel {

TBoardView::TBoardView(QWidget* parent) : QWidget(parent) {
    // Every paint covers the whole widget, so Qt need not erase it first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::NoFocus);
}

void TBoardView::SetHandlers(TPaintHandler paint, TMouseUpHandler mouseUp) {
    OnPaint = std::move(paint);
    OnMouseUp = std::move(mouseUp);
}

QSize TBoardView::sizeHint() const {
    return {kClientWidth, kClientHeight};
}

void TBoardView::paintEvent(QPaintEvent* /*event*/) {
    // Qt's backing store is the off-screen buffer: the fill and the pictures
    // reach the screen together.
    QPainter painter(this);
    if (OnPaint) {
        OnPaint(painter);
    }
}

void TBoardView::mouseReleaseEvent(QMouseEvent* event) {
    if (OnMouseUp) {
        // Whole pixels, as the client coordinates of a mouse message are.
        const QPointF at = event->position();
        OnMouseUp(event->button(), event->modifiers(), qFloor(at.x()), qFloor(at.y()));
    }
}

}  // namespace tarvel
