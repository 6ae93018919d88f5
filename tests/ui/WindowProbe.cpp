// SPDX-License-Identifier: MIT
#include "WindowProbe.h"

#include "layout/BoardGeometry.h"
#include "ui/BoardView.h"
#include "ui/MainUnit.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMouseEvent>

namespace tarvel::test {

void Click(QWidget* widget, Qt::MouseButton button, QPoint pressAt, QPoint releaseAt) {
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(pressAt), QPointF(widget->mapToGlobal(pressAt)),
                      button, button, Qt::NoModifier);
    QApplication::sendEvent(widget, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(releaseAt),
                        QPointF(widget->mapToGlobal(releaseAt)), button, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &release);
}

QPoint CellCentre(std::int32_t cell) {
    const TRect rect = CardRect(cell);
    return {(rect.Left + rect.Right) / 2, (rect.Top + rect.Bottom) / 2};
}

TBoardView* BoardViewOf(TfrmMain& window) {
    return window.findChild<TBoardView*>(QStringLiteral("BoardView"));
}

TWindowProbe::TWindowProbe(TfrmMain& window) : Window(window) {
    BoardViewOf(window)->installEventFilter(this);
    // A modal box runs its own event loop; the timer fires inside it.
    Poll.setInterval(0);
    connect(&Poll, &QTimer::timeout, this, &TWindowProbe::CloseModalBox);
    Poll.start();
}

bool TWindowProbe::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Paint) {
        Paints.append({Window.Engine().Cards(), Window.Engine().SelFrom()});
    }
    return QObject::eventFilter(watched, event);
}

void TWindowProbe::CloseModalBox() {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box == nullptr || !box->isVisible()) {
        return;
    }
    Boxes.append({box->windowTitle(), box->text(), box->icon(), box->parentWidget(), Paints.size()});
    box->button(QMessageBox::Ok)->click();
}

}  // namespace tarvel::test
