// SPDX-License-Identifier: MIT
#include "ui/BoardView.h"

#include "form/MainForm.h"
#include "layout/BoardGeometry.h"
#include "layout/Colours.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QtMath>

#include <optional>

namespace tarvel {

namespace {
// A zoom is a quotient of whole numbers: products of it that should be whole
// may miss by a rounding error.
constexpr qreal kZoomSlack = 1e-6;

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
// The board's keys, unmodified (the keypad's count as the same keys).
std::optional<TBoardKey> BoardKey(const QKeyEvent& event) {
    if ((event.modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) {
        return std::nullopt;
    }
    switch (event.key()) {
        case Qt::Key_Left:
            return TBoardKey::Left;
        case Qt::Key_Right:
            return TBoardKey::Right;
        case Qt::Key_Up:
            return TBoardKey::Up;
        case Qt::Key_Down:
            return TBoardKey::Down;
        case Qt::Key_Home:
            return TBoardKey::Home;
        case Qt::Key_End:
            return TBoardKey::End;
        case Qt::Key_Space:
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return TBoardKey::Activate;
        case Qt::Key_Escape:
            return TBoardKey::Cancel;
        default:
            return std::nullopt;
    }
}
}  // namespace

TBoardView::TBoardView(QWidget* parent) : QWidget(parent) {
    // Every paint covers the whole widget, so Qt need not erase it first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // The board takes the keys; the menu's shortcuts still come first.
    setFocusPolicy(Qt::StrongFocus);
    InstallBoardAccessibility();
    // The view fills the table before it draws the pictures.
    ImageList.FlattenOnto(kTableColour);
}

void TBoardView::Attach(TMainForm& form) {
    Form = &form;
    form.AttachListener(Events);
}

QSize TBoardView::sizeHint() const {
    // Rounded up: a zoomed board may leave a device pixel of table beyond it.
    return {qCeil(kClientWidth * ZoomFactor - kZoomSlack), qCeil(kClientHeight * ZoomFactor - kZoomSlack)};
}

void TBoardView::SetZoom(qreal zoom) {
    ZoomFactor = zoom;
    updateGeometry();
    update();
}

void TBoardView::paintEvent(QPaintEvent* /*event*/) {
    // Qt's backing store is the off-screen buffer: the fill and the pictures
    // reach the screen together.
    QPainter painter(this);
    FormPaint(painter);
}

void TBoardView::mouseReleaseEvent(QMouseEvent* event) {
    // Whole pixels, as the client coordinates of a mouse message are.
    const QPointF at = event->position() / ZoomFactor;
    FormMouseUp(event->button(), qFloor(at.x()), qFloor(at.y()));
}

void TBoardView::keyPressEvent(QKeyEvent* event) {
    const std::optional<TBoardKey> key = BoardKey(*event);
    if (!key || Form == nullptr) {
        QWidget::keyPressEvent(event);
        return;
    }
    Form->KeyDown(*key);
}

void TBoardView::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    // A reader coming to the board hears the cell the keys are on. Qt tells
    // of the view's own focus only once this handler has returned, and a
    // reader follows the last focus it hears: the cell's goes after it.
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (Form != nullptr && hasFocus()) {
                Events.FocusMoved(Form->Focus().Cell());
            }
        },
        Qt::QueuedConnection);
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
    const qreal device = ZoomFactor * devicePixelRatioF();
    if (device >= 1 - kZoomSlack) {
        // Whole device pixels per board pixel, so the scaled pictures are
        // copied pixel for pixel, never smoothed.
        painter.scale(ZoomFactor, ZoomFactor);
        DrawScene(painter, scene);
        return;
    }
    // Smaller than the board: drawn at its own size, then shrunk with each
    // device pixel the average of the board pixels under it, so that the
    // pictures stay legible.
    QImage board(kClientWidth, kClientHeight, QImage::Format_RGB32);
    board.fill(QColor::fromRgba(scene.TableColour));
    {
        QPainter onBoard(&board);
        DrawScene(onBoard, scene);
    }
    QImage shown =
        board.scaled(qFloor(kClientWidth * device + kZoomSlack), qFloor(kClientHeight * device + kZoomSlack),
                     Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    shown.setDevicePixelRatio(devicePixelRatioF());
    painter.drawImage(QPointF(0, 0), shown);
}

void TBoardView::DrawScene(QPainter& painter, const TBoardScene& scene) {
    for (const TCellPicture& cell : scene.Cells) {
        ImageList.Draw(painter, cell.Picture, QPoint(cell.Rect.Left, cell.Rect.Top),
                       cell.Selected ? TDrawStyle::Selected : TDrawStyle::Normal);
    }
    if (scene.Frame.Shown) {
        for (const TRect& bar : scene.Frame.Bars) {
            painter.fillRect(QRect(bar.Left, bar.Top, bar.Right - bar.Left, bar.Bottom - bar.Top),
                             QColor::fromRgba(scene.Frame.Colour));
        }
    }
}

void TBoardView::ClickCell(std::int32_t cell) {
    if (Form != nullptr) {
        Form->ClickCell(TMouseButton::Left, cell);
    }
}

void TBoardView::FormMouseUp(Qt::MouseButton button, int x, int y) {
    if (Form != nullptr) {
        Form->MouseUp(EngineButton(button), x, y);
    }
}

}  // namespace tarvel
