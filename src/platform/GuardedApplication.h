// SPDX-License-Identifier: MIT
#pragma once

#include <QApplication>

#include <functional>

namespace tarvel::platform {

// The application object. An exception that escapes an event handler is shown
// in the standard exception box and the event loop goes on.
//
// The game takes no command line: Qt is handed the program's name alone, so
// that its own options (-reverse, -qwindowtitle, -qwindowgeometry...) cannot
// change the game. One per process.
class TGuardedApplication : public QApplication {
    Q_OBJECT
public:
    explicit TGuardedApplication(char* programName);

    bool notify(QObject* receiver, QEvent* event) override;
};

// The guard around start-up: runs `body`; anything it throws is shown in the
// standard exception box (a non-standard exception with an empty message).
// Returns the exit code, always 0.
int RunGuarded(const std::function<void()>& body);

}  // namespace tarvel::platform
