// SPDX-License-Identifier: MIT
#pragma once

#include <QWidget>

#include <functional>

namespace tarvel {

// The main window's client area: the green table. Its paint and mouse-release
// events go to the form's handlers; presses, keys and resizing change nothing.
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
    TMouseUpHandler OnMouseUp;
};

}  // namespace tarvel
