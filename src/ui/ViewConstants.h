// SPDX-License-Identifier: MIT
#pragma once

#include <QColor>

namespace tarvel {

// The table behind the cards, clGreen.
inline constexpr QRgb kTableColour = qRgb(0, 128, 0);

}  // namespace tarvel
