// SPDX-License-Identifier: MIT
#include "platform/GuardedApplication.h"

#include "platform/MessageBoxes.h"

#include <exception>

namespace tarvel::platform {

namespace {
// Called from a catch block only.
void ShowCurrentException() {
    try {
        throw;
    } catch (const std::exception& error) {
        ShowExceptionBox(QString::fromLocal8Bit(error.what()));
    } catch (...) {
        ShowExceptionBox(QString());
    }
}
}  // namespace

TGuardedApplication::TGuardedApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool TGuardedApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        ShowCurrentException();
        return true;
    }
}

int RunGuarded(const std::function<void()>& body) {
    try {
        body();
    } catch (...) {
        ShowCurrentException();
    }
    return 0;
}

}  // namespace tarvel::platform
