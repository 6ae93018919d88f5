// SPDX-License-Identifier: MIT
#include "platform/DisplayCheck.h"

#include <QString>
#include <QtGlobal>

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace tarvel::platform {

namespace {
// Looks for a display in the environment, then holds Qt's messages back while the application
// object is built. The first bracketing call stores the line and installs the handler, which
// appends to the list. The second call puts the earlier handler back and replays the list in
// order.
struct THeldMessage {
    QtMsgType Type;
    QString Text;
};

const char* StartupLine = nullptr;
QtMessageHandler PreviousHandler = nullptr;
// Qt's own warnings on the way to a failed start would bury the one line.
std::vector<THeldMessage> Held;

bool IsSet(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0';
}

void StartupHandler(QtMsgType type, const QMessageLogContext& /*context*/, const QString& message) {
    if (type == QtFatalMsg) {
        std::fprintf(stderr, "%s\n", StartupLine);
        // Ends at once, without destructors or exit handlers; the held messages are lost with the
        // process.
        std::_Exit(1);
    }
    Held.push_back({type, message});
}
}  // namespace

std::string MissingDisplayReason() {
    const char* platform = std::getenv("QT_QPA_PLATFORM");
    const std::string chosen = platform != nullptr ? platform : "";
    if (chosen.starts_with("xcb") && !IsSet("DISPLAY")) {
        return "no X display: DISPLAY is not set";
    }
    if (chosen.starts_with("wayland") && !IsSet("WAYLAND_DISPLAY")) {
        return "no Wayland display: WAYLAND_DISPLAY is not set";
    }
    // With no platform chosen, either variable is enough. Any other choice, such as offscreen,
    // passes unchecked.
    if (chosen.empty() && !IsSet("DISPLAY") && !IsSet("WAYLAND_DISPLAY")) {
        return "no display: neither DISPLAY nor WAYLAND_DISPLAY is set";
    }
    return {};
}

std::string NoDisplayLine(const std::string& reason) {
    return "tarvel: " + reason + "; start the game inside a desktop session";
}

void ExitQuietlyOnFatalStartupMessage(const char* line) {
    // Set before the handler goes in, because a fatal message prints it.
    StartupLine = line;
    PreviousHandler = qInstallMessageHandler(StartupHandler);
}

void EndStartupWatch() {
    // Comes before the replay: otherwise each message would be appended again to the list being
    // walked.
    qInstallMessageHandler(PreviousHandler);
    StartupLine = nullptr;
    const QMessageLogContext context;
    for (const THeldMessage& message : Held) {
        qt_message_output(message.Type, context, message.Text);
    }
    Held.clear();
}

}  // namespace tarvel::platform
