// SPDX-License-Identifier: MIT
#pragma once

#include <QRect>
#include <QSize>

namespace tarvel::platform {

// The full size of the primary display in pixels, the taskbar included.
QSize PrimaryScreenSize();

// The primary display's work area: the screen less the desktop's panels.
QRect PrimaryWorkArea();

}  // namespace tarvel::platform
