// SPDX-License-Identifier: MIT
#include "platform/FormFonts.h"

#include <QFont>
#include <QWidget>

#include <cmath>

namespace tarvel::platform {

namespace {

// Maps font families by name and fixes font sizes in pixels, at 96 pixels to 72 points. The form
// is converted before its children.
constexpr double kDesignPixelsPerPoint = 96.0 / 72.0;

void UseDesignPixelSize(QWidget& widget) {
    QFont font = widget.font();
    // Qt gives -1 for a font sized in pixels, so a second pass changes nothing. A 10 pt font
    // becomes 13.33, rounded to 13 px.
    if (font.pointSizeF() > 0) {
        font.setPixelSize(static_cast<int>(std::lround(font.pointSizeF() * kDesignPixelsPerPoint)));
        widget.setFont(font);
    }
}

}  // namespace

void MapWindowsFonts() {
    QFont::insertSubstitution(QStringLiteral("Tahoma"), QStringLiteral("DejaVu Sans"));
    QFont::insertSubstitution(QStringLiteral("Arial"), QStringLiteral("Liberation Sans"));
}

void UseDesignPixelSizes(QWidget& form) {
    UseDesignPixelSize(form);
    for (QWidget* child : form.findChildren<QWidget*>()) {
        // Only fonts set on the widget itself; the others follow the form's.
        if ((child->font().resolveMask() & QFont::SizeResolved) != 0) {
            UseDesignPixelSize(*child);
        }
    }
}

}  // namespace tarvel::platform
