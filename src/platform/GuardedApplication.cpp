// SPDX-License-Identifier: MIT
#include "platform/GuardedApplication.h"

#include "platform/MessageBoxes.h"

#include <exception>

namespace tarvel::platform {

namespace {
// QApplication keeps references to these for its whole life.
int gArgumentCount = 1;
// The second entry stays null to end the list, as in main's argv.
char* gArguments[] = {nullptr, nullptr};

char** ProgramNameOnly(char* programName) {
    // Static, because the pointer to it is kept after this call returns.
    static char fallback[] = "tarvel";
    gArguments[0] = programName != nullptr ? programName : fallback;
    return gArguments;
}

// Called from a catch block only.
void ShowCurrentException() {
    try {
        // Throws the exception being handled once more, so that its type picks the message. With
        // none in flight this would end in std::terminate.
        throw;
    } catch (const std::exception& error) {
        ShowExceptionBox(QString::fromLocal8Bit(error.what()));
    } catch (...) {
        ShowExceptionBox(QString());
    }
}
}  // namespace

TGuardedApplication::TGuardedApplication(char* programName)
    : QApplication(gArgumentCount, ProgramNameOnly(programName)) {}

bool TGuardedApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        // The box runs its own event loop, so further events can pass through here before it
        // returns.
        ShowCurrentException();
        // Reports the event as handled.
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
