// SPDX-License-Identifier: MIT
#include "platform/Screen.h"

#include <QGuiApplication>
#include <QScreen>

namespace tarvel::platform {

// Asks Qt for the primary screen on each call. With no screen, the size is invalid (-1 by -1) and
// the rectangle null.
QSize PrimaryScreenSize() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen != nullptr ? screen->geometry().size() : QSize();
}

QRect PrimaryWorkArea() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen != nullptr ? screen->availableGeometry() : QRect();
}

}  // namespace tarvel::platform
