// SPDX-License-Identifier: MIT
#pragma once

// The card sheet in sixteen colours, as layout/SheetLayout.h lays out the
// indexed sheet: the Windows build draws it where it lies in the executable.

#include <QByteArray>
#include <QImage>

namespace tarvel::cardart {

// `sheet` in premultiplied ARGB32 (or any format that converts to it):
// entry 0 is the transparent pixel, the other colours follow in the order
// first met, row by row. Throws std::runtime_error when the picture has more
// than fifteen opaque colours or a pixel neither transparent nor opaque.
QByteArray IndexedSheet(const QImage& sheet);

}  // namespace tarvel::cardart
