// SPDX-License-Identifier: MIT
#pragma once

#include <QSize>

namespace tarvel::platform {

// The full size of the primary display in pixels, the taskbar included.
QSize PrimaryScreenSize();

}  // namespace tarvel::platform
