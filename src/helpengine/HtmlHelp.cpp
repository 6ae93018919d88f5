// SPDX-License-Identifier: MIT
// The engine's exported entry point and the little it remembers between
// calls: the cookies it has handed out and the windows it has opened.

#include "helpengine/HtmlHelp.h"
#include "helpengine/ChmFile.h"
#include "helpengine/FileName.h"
#include "helpengine/HelpWindow.h"
#include "helpengine/OpeningFault.h"

#include <QApplication>
#include <QPointer>
#include <QThread>

#include <climits>
#include <cstdlib>
#include <new>
#include <set>
#include <vector>

namespace tarvel::help {

namespace {

// The file's one name, so that two names of one file share a window; any
// bytes, as FileNameBytes gives them.
QString CanonicalPath(const QString& path) {
    char resolved[PATH_MAX];
    if (::realpath(FileNameBytes(path).constData(), resolved) == nullptr) {
        return path;
    }
    return FileNameFromBytes(QByteArray(resolved));
}

class TEngine {
public:
    ~TEngine() {
        // A caller that unloads the engine without HH_CLOSE_ALL would leave
        // windows whose code is gone.
        if (QCoreApplication::instance() != nullptr) {
            CloseAll();
        }
    }

    THelpHandle Initialize(std::uintptr_t data) {
        if (data == 0) {
            return nullptr;
        }
        if (++LastCookie == 0) {  // zero is no cookie
            ++LastCookie;
        }
        *reinterpret_cast<std::uint32_t*>(data) = LastCookie;
        Cookies.insert(LastCookie);
        return reinterpret_cast<THelpHandle>(static_cast<std::uintptr_t>(LastCookie));
    }

    void Uninitialize(std::uintptr_t data) {
        // The last caller gone, nothing of the engine stays on screen.
        if (Cookies.erase(static_cast<std::uint32_t>(data)) > 0 && Cookies.empty()) {
            CloseAll();
        }
    }

    void CloseAll() {
        // Deleted now, not later: the caller may unload the engine next.
        std::vector<QPointer<THelpWindow>> windows;
        windows.swap(Windows);
        for (const QPointer<THelpWindow>& window : windows) {
            delete window.data();
        }
    }

    THelpHandle DisplayContents(const char16_t* file) {
        // Windows need the application's user-interface thread.
        if (file == nullptr || qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr ||
            QThread::currentThread() != QCoreApplication::instance()->thread()) {
            return nullptr;
        }
        const QString path = QString::fromUtf16(file);
        try {
            return Display(path);
        } catch (const std::bad_alloc&) {
            // Past every bound yet still too much for this system: said, not swallowed.
            ShowOpeningFault(path, TChmFault::OutOfMemory);
            return nullptr;
        }
    }

private:
    THelpHandle Display(const QString& path) {
        TChmOpening opening = TChmFile::Open(path);
        if (!opening.File) {
            ShowOpeningFault(path, opening.Fault);
            return nullptr;
        }
        const QString canonical = CanonicalPath(path);
        std::erase_if(Windows, [](const QPointer<THelpWindow>& window) { return window.isNull(); });
        // The same file again: its window comes forward instead of a second copy.
        THelpWindow* window = nullptr;
        for (const QPointer<THelpWindow>& open : Windows) {
            if (THelpWindow* candidate = open.data();
                candidate != nullptr && candidate->FilePath() == canonical) {
                window = candidate;
                break;
            }
        }
        if (window == nullptr) {
            window = new THelpWindow(std::move(opening.File), canonical);
            Windows.emplace_back(window);
        }
        window->ShowContents();
        return window;
    }

    std::set<std::uint32_t> Cookies;
    std::uint32_t LastCookie = 0;
    std::vector<QPointer<THelpWindow>> Windows;
};

TEngine& Engine() {
    static TEngine engine;
    return engine;
}

}  // namespace

}  // namespace tarvel::help

using tarvel::help::THelpHandle;

// The documented signature; the caller's window is not used, as help windows
// are top-level windows of their own.
extern "C" __attribute__((visibility("default"))) THelpHandle HtmlHelpW(THelpHandle /*caller*/,
                                                                        const char16_t* file,
                                                                        std::uint32_t command,
                                                                        std::uintptr_t data) {
    using namespace tarvel::help;
    // Nothing may unwind into a caller that knows only the C calling convention.
    try {
        switch (command) {
            case HH_INITIALIZE:
                return Engine().Initialize(data);
            case HH_UNINITIALIZE:
                Engine().Uninitialize(data);
                return nullptr;
            case HH_CLOSE_ALL:
                Engine().CloseAll();
                return nullptr;
            case HH_DISPLAY_TOC:
                return Engine().DisplayContents(file);
            default:
                return nullptr;
        }
    } catch (...) {
        return nullptr;
    }
}
