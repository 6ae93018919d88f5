// SPDX-License-Identifier: MIT
#pragma once

class QWidget;

namespace tarvel::platform {

// The About box's form names Tahoma and Arial. Where they are not installed
// they stand for DejaVu Sans and Liberation Sans (scripts/install-deps.sh),
// which are close in size and have Cyrillic letters.
void MapWindowsFonts();

// Form descriptions give font sizes in points at 96 pixels per inch, as the
// forms were laid out. Turns the form's own font and every font set on its
// widgets into the pixel height it had there (8 pt is 11 px, 9 pt 12 px), so
// the text keeps its size against the stored geometry on any screen.
void UseDesignPixelSizes(QWidget& form);

}  // namespace tarvel::platform
