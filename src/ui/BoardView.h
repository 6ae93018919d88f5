// SPDX-License-Identifier: MIT
#pragma once

#include <QRegion>
#include <QWidget>

#include <functional>

namespace tarvel {

// The main window's client area: the green table. Its paint and mouse-release
// events go to the form's handlers; presses, keys and resizing change nothing.
// The paint handler must cover every cell with an opaque picture: the view
// fills only the table around them.
class TBoardView : public QWidget {
    Q_OBJECT
public:
    using TPaintHandler = std::function<void(QPainter&)>;
    using TMouseUpHandler = std::function<void(Qt::MouseButton, Qt::KeyboardModifiers, int, int)>;

    explicit TBoardView(QWidget* parent = nullptr);

    void SetHandlers(TPaintHandler paint, TMouseUpHandler mouseUp);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    TPaintHandler OnPaint;
    QRegion Table;  // the widget less its cells, for the size it was made for
    QSize TableSize;
    TMouseUpHandler OnMouseUp;
};

}  // namespace tarvel
