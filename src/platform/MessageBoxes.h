// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

class QWidget;

namespace tarvel::platform {

// Modal boxes with one OK button, owned by `owner`; each returns when the
// player has closed the box.
void ShowInformationBox(QWidget* owner, const QString& caption, const QString& text);
void ShowErrorBox(QWidget* owner, const QString& caption, const QString& text);

// The standard exception box: an error box captioned with the application
// title, owned by the active window if there is one.
void ShowExceptionBox(const QString& message);

}  // namespace tarvel::platform
