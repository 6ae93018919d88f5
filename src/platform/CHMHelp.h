// SPDX-License-Identifier: MIT
#pragma once

// The binding to the help engine, loaded at run time and allowed to be
// absent: either empty (no library, no engine to call) or ready (engine
// loaded, entry point found, engine initialised). No other state outlives the
// constructor or Close.

#include "helpengine/HelpCalls.h"
#include "helpengine/HtmlHelp.h"

#include <QString>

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

private:
    std::unique_ptr<QLibrary> Module;
    help::THelpCalls<help::THtmlHelpProc> Engine;
};

// The engine's file name in the executable's folder.
QString HelpEnginePath();

}  // namespace tarvel::platform
