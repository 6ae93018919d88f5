// SPDX-License-Identifier: MIT
#pragma once

// The binding to the help engine, loaded at run time and allowed to be
// absent: either empty (no library, no engine to call) or ready (engine
// loaded, entry point found, engine initialised). No other state outlives the
// constructor or Close.

#include "helpengine/HelpCalls.h"
#include "helpengine/HtmlHelp.h"

#include <QString>

#include <functional>
#include <memory>

class QLibrary;

namespace tarvel::platform {

class CHMHelp {
public:
    // Loads the engine from the executable's own folder, never through the
    // working directory or the library search path.
    CHMHelp();
    // Loads the engine from `enginePath`, an absolute path.
    explicit CHMHelp(const QString& enginePath);
    ~CHMHelp();

    CHMHelp(const CHMHelp&) = delete;
    CHMHelp& operator=(const CHMHelp&) = delete;

    // Closes every help window, uninitialises and unloads the engine, and
    // empties the binding. Calls nothing when it is empty already.
    void Close();

    // Asks the engine to open `file` at its table of contents. True when the
    // engine reports a window; false when the binding is empty or the engine
    // refuses the file.
    bool ShowHelp(const QString& file);

    bool IsReady() const { return Module != nullptr; }

    // Called on this thread, once for each help viewer that froze or died
    // and that the engine has ended: the player is to be told. F1 again
    // starts a fresh one.
    void SetFaultHandler(std::function<void()> handler) { FaultHandler = std::move(handler); }

    // The viewer the engine started last, while it runs: its process and
    // how often its window has been painted after a show.
    help::THelpViewerState ViewerState();

private:
    static void OnFault(void* context);

    std::unique_ptr<QLibrary> Module;
    help::THelpCalls<help::THtmlHelpProc> Engine;
    std::function<void()> FaultHandler;
};

// The engine's file name in the executable's folder.
QString HelpEnginePath();

}  // namespace tarvel::platform
