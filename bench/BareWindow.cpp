// SPDX-License-Identifier: MIT
#include "BareWindow.h"

#include "layout/BoardGeometry.h"
#include "layout/Colours.h"

#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>

namespace tarvel::bench {

namespace {

class TPaintedWidget : public QWidget {
public:
    TPaintedWidget() { setAttribute(Qt::WA_OpaquePaintEvent); }

    QSize sizeHint() const override { return {kClientWidth, kClientHeight}; }

protected:
    void paintEvent(QPaintEvent* /*event*/) override {
        QPainter painter(this);
        painter.fillRect(rect(), QColor(kTableColour));
    }
};

}  // namespace

TBareWindow::TBareWindow() : Painted(new TPaintedWidget) {
    // A menu bar like the game's, in the same script, so that the same fonts
    // are loaded and shaped.
    QMenu* game = menuBar()->addMenu(QStringLiteral("&Игра"));
    game->addAction(QStringLiteral("&Новая игра"))->setShortcut(Qt::Key_F2);
    game->addSeparator();
    game->addAction(QStringLiteral("&Выход"));
    menuBar()->addAction(QStringLiteral("&Отмена"))->setShortcut(QKeySequence::Undo);
    QMenu* help = menuBar()->addMenu(QStringLiteral("&Справка"));
    help->addAction(QStringLiteral("&Правила игры"))->setShortcut(Qt::Key_F1);
    help->addAction(QStringLiteral("&О программе"));
    setWindowTitle(QStringLiteral("Bare window"));
    setCentralWidget(Painted);
    resize(sizeHint());
}

}  // namespace tarvel::bench
