// SPDX-License-Identifier: MIT
#pragma once

// What tarvel-help-viewer does with a help file, run in the test's own
// process so that tests reach its windows: the file opened as the game opens
// it for the viewer, then read and shown by the viewer's own code. The
// process around it, its limits and its watch are helpengine_viewer's.

#include "helpengine/HelpFile.h"
#include "helpengine/HelpViewer.h"
#include "helpengine/HelpWindow.h"
#include "helpengine/OpeningFault.h"

#include <QPointer>

#include <vector>

#include <unistd.h>

namespace tarvel::test {

class TInProcessViewer {
public:
    TInProcessViewer() = default;
    ~TInProcessViewer() { Close(); }
    TInProcessViewer(const TInProcessViewer&) = delete;
    TInProcessViewer& operator=(const TInProcessViewer&) = delete;

    bool IsReady() const { return true; }

    // As F1: the file's window raised if it is open, else the file opened
    // and its window shown; false, with the engine's box, when refused.
    bool ShowHelp(const QString& path) {
        for (const QPointer<help::THelpWindow>& open : Windows) {
            if (help::THelpWindow* window = open.data(); window != nullptr && window->FilePath() == path) {
                window->ShowContents();
                return true;
            }
        }
        const int fd = help::OpenHelpFile(path);
        if (fd < 0) {
            help::ShowOpeningFault(path, help::TChmFault::NotReadable);
            return false;
        }
        help::THelpWindow* window = help::OpenHelpWindow(fd, path);
        ::close(fd);
        if (window == nullptr) {
            return false;
        }
        Windows.emplace_back(window);
        return true;
    }

    void Close() {
        for (const QPointer<help::THelpWindow>& window : Windows) {
            delete window.data();
        }
        Windows.clear();
    }

private:
    std::vector<QPointer<help::THelpWindow>> Windows;
};

}  // namespace tarvel::test
