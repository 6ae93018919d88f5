// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

class QWidget;

namespace tarvel::platform {

// Modal boxes with one OK button, owned by `owner`; each returns when the
// player has closed the box. Caption and text are Windows-1251 bytes, as the
// 8-bit message-box call of the original platform takes them.
void ShowInformationBox(QWidget* owner, const char* caption, const char* text);
void ShowErrorBox(QWidget* owner, const char* caption, const char* text);

// The standard exception box: an error box captioned with the application
// title, owned by the active window if there is one.
void ShowExceptionBox(const QString& message);

}  // namespace tarvel::platform
