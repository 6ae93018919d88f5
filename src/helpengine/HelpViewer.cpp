// SPDX-License-Identifier: MIT
#include "helpengine/HelpViewer.h"

#include "helpengine/ChmFile.h"
#include "helpengine/HelpWindow.h"
#include "helpengine/OpeningFault.h"

#include <new>

namespace tarvel::help {

THelpWindow* OpenHelpWindow(int fd, const QString& path) {
    TChmFault fault = TChmFault::None;
    try {
        TChmOpening opening = TChmFile::Open(fd);
        if (opening.File) {
            auto* window = new THelpWindow(std::move(opening.File), path);
            window->ShowContents();
            return window;
        }
        fault = opening.Fault;
    } catch (const std::bad_alloc&) {
        // Past every bound yet still too much for this system: said, not swallowed.
        fault = TChmFault::OutOfMemory;
    }
    ShowOpeningFault(path, fault);
    return nullptr;
}

}  // namespace tarvel::help
