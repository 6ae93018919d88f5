// SPDX-License-Identifier: MIT
#pragma once

#include <QApplication>

#include <functional>

namespace tarvel::platform {

// The application object. An exception that escapes an event handler is shown
// in the standard exception box and the event loop goes on.
class TGuardedApplication : public QApplication {
    Q_OBJECT
public:
    TGuardedApplication(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;
};

// The guard around start-up: runs `body`; anything it throws is shown in the
// standard exception box (a non-standard exception with an empty message).
// Returns the exit code, always 0.
int RunGuarded(const std::function<void()>& body);

}  // namespace tarvel::platform
