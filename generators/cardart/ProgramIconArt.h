// SPDX-License-Identifier: MIT
#pragma once

// Draws the program icon, which the build embeds beside the card sheet.

#include <QImage>

namespace tarvel::cardart {

inline constexpr int kIconSize = 32;

// kIconSize square, 16-colour palette: a white square spiral on black.
QImage DrawProgramIcon();

}  // namespace tarvel::cardart
