// SPDX-License-Identifier: MIT
#include "platform/MessageBoxes.h"

#include "platform/ApplicationTitle.h"

#include <QApplication>
#include <QMessageBox>

namespace tarvel::platform {

namespace {
// Builds a message box on the stack and blocks until it is closed. The information and error boxes
// differ only in their icon, while the exception box finds its own owner and caption.
void ShowBox(QWidget* owner, QMessageBox::Icon icon, const QString& caption, const QString& text) {
    // exec() makes the box application-modal: the owner takes no input meanwhile.
    QMessageBox box(icon, caption, text, QMessageBox::Ok, owner);
    box.exec();
}
}  // namespace

void ShowInformationBox(QWidget* owner, const QString& caption, const QString& text) {
    ShowBox(owner, QMessageBox::Information, caption, text);
}

void ShowErrorBox(QWidget* owner, const QString& caption, const QString& text) {
    ShowBox(owner, QMessageBox::Critical, caption, text);
}

void ShowExceptionBox(const QString& message) {
    // The active window is null when none of the application's windows has focus; the box then has
    // no parent.
    ShowBox(QApplication::activeWindow(), QMessageBox::Critical, ApplicationTitle(), message);
}

}  // namespace tarvel::platform
