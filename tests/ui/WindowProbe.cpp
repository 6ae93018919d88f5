// SPDX-License-Identifier: MIT
#include "WindowProbe.h"

#include "layout/BoardGeometry.h"
#include "ui/BoardView.h"
#include "ui/MainUnit.h"

#include <QApplication>
#include <QMouseEvent>

namespace tarvel::test {

// sendEvent delivers at once, so the widget has handled both events on return. The release names
// the button that changed but reports none held, as it is already up.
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

// Closer reads Paints through this lambda, so Paints has to stay declared ahead of it in the
// class.
TWindowProbe::TWindowProbe(TfrmMain& window) : Closer([this] { return Paints.size(); }), Window(window) {
    BoardViewOf(window)->installEventFilter(this);
}

// A filter runs before the view handles the event, so the record holds the state about to be
// painted. The base class returns false, which lets the paint go on to the view.
bool TWindowProbe::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Paint) {
        Paints.append({Window.Engine().Cards(), Window.Engine().SelFrom()});
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace tarvel::test
