// SPDX-License-Identifier: MIT
// The engine's exported entry point and the little it remembers between
// calls: the cookies it has handed out and the viewers it has started. The
// help file is opened here, in the game, and handed to a viewer process
// (tarvel-help-viewer, beside the engine), which alone reads it: nothing of
// the file is parsed, decoded, laid out or painted in the game.

#include "helpengine/HtmlHelp.h"
#include "helpengine/ChmReader.h"
#include "helpengine/FileName.h"
#include "helpengine/HelpFile.h"
#include "helpengine/OpeningFault.h"
#include "helpengine/ViewerChannel.h"
#include "helpengine/ViewerProcess.h"

#include <QApplication>
#include <QThread>

#include <climits>
#include <cstdlib>
#include <memory>
#include <new>
#include <set>
#include <vector>

#include <dlfcn.h>
#include <unistd.h>

extern "C" __attribute__((visibility("default"))) tarvel::help::THelpHandle HtmlHelpW(
    tarvel::help::THelpHandle caller, const char16_t* file, std::uint32_t command, std::uintptr_t data);

namespace tarvel::help {

namespace {

// The file's one name, so that two names of one file share a viewer; any
// bytes, as FileNameBytes gives them.
QString CanonicalPath(const QString& path) {
    char resolved[PATH_MAX];
    if (::realpath(FileNameBytes(path).constData(), resolved) == nullptr) {
        return path;
    }
    return FileNameFromBytes(QByteArray(resolved));
}

// The viewer beside this library, by absolute path: never a search. A
// library loaded through a descriptor's name (a folder whose name is not
// UTF-8) is beside the game, which loads it from its own folder.
QString ViewerPath() {
    Dl_info info{};
    QByteArray library;
    if (::dladdr(reinterpret_cast<void*>(&HtmlHelpW), &info) != 0 && info.dli_fname != nullptr) {
        library = info.dli_fname;
    }
    if (!library.startsWith('/') || library.startsWith("/proc/")) {
        char executable[PATH_MAX];
        const ssize_t length = ::readlink("/proc/self/exe", executable, sizeof executable);
        library = length > 0 ? QByteArray(executable, length) : QByteArray();
    }
    const qsizetype slash = library.lastIndexOf('/');
    if (slash < 0) {
        return {};
    }
    return FileNameFromBytes(library.left(slash + 1) + viewer::kViewerFile);
}

class TEngine {
public:
    // The list of viewers left to reap is made first, so that it outlives
    // the engine, which reaps at its end.
    TEngine() { ReapEndedViewers(); }

    ~TEngine() {
        // A caller that unloads the engine without HH_CLOSE_ALL would leave
        // viewers watched by code that is gone.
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
        // Ended now, not later: the caller may unload the engine next.
        Viewers.clear();
        Dead.clear();
        ReapEndedViewers();
    }

    THelpHandle DisplayContents(const char16_t* file) {
        // The viewers are watched by the application's user-interface thread.
        if (file == nullptr || qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr ||
            QThread::currentThread() != QCoreApplication::instance()->thread()) {
            return nullptr;
        }
        Dead.clear();
        ReapEndedViewers();
        const QString path = QString::fromUtf16(file);
        const QString canonical = CanonicalPath(path);
        // The same file again: its window comes forward instead of a second copy.
        for (const std::unique_ptr<TViewerProcess>& viewer : Viewers) {
            if (viewer->FilePath() == canonical && viewer->Show()) {
                return viewer.get();
            }
        }
        const int fd = OpenHelpFile(path);
        if (fd < 0) {
            ShowOpeningFault(path, TChmFault::NotReadable);
            return nullptr;
        }
        auto viewer = std::make_unique<TViewerProcess>(
            ViewerPath(), fd, path, canonical,
            [this](TViewerProcess* ended, bool fault) { Ended(ended, fault); });
        ::close(fd);
        if (!viewer->IsRunning()) {
            Notify();
            return nullptr;
        }
        Viewers.push_back(std::move(viewer));
        Last = Viewers.back().get();
        return Last;
    }

    void SetNotice(std::uintptr_t data) {
        Notice = data != 0 ? *reinterpret_cast<const THelpFaultNotice*>(data) : THelpFaultNotice{};
    }

    THelpHandle State(std::uintptr_t data) const {
        THelpViewerState state;
        const bool running = Last != nullptr && Last->IsRunning();
        if (running) {
            state.ProcessId = Last->ProcessId();
            state.Paints = Last->Paints();
        }
        if (data != 0) {
            *reinterpret_cast<THelpViewerState*>(data) = state;
        }
        return running ? Last : nullptr;
    }

private:
    void Ended(TViewerProcess* ended, bool fault) {
        // Called from the viewer's own watch: it is deleted at the next
        // command, never later than the engine.
        for (auto viewer = Viewers.begin(); viewer != Viewers.end(); ++viewer) {
            if (viewer->get() == ended) {
                Dead.push_back(std::move(*viewer));
                Viewers.erase(viewer);
                break;
            }
        }
        if (Last == ended) {
            Last = nullptr;
        }
        if (fault) {
            Notify();
        }
    }

    void Notify() const {
        if (Notice.Call != nullptr) {
            Notice.Call(Notice.Context);
        }
    }

    std::set<std::uint32_t> Cookies;
    std::uint32_t LastCookie = 0;
    std::vector<std::unique_ptr<TViewerProcess>> Viewers;
    std::vector<std::unique_ptr<TViewerProcess>> Dead;
    TViewerProcess* Last = nullptr;
    THelpFaultNotice Notice;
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
            case TARVEL_HH_FAULT_NOTICE:
                Engine().SetNotice(data);
                return nullptr;
            case TARVEL_HH_VIEWER_STATE:
                return Engine().State(data);
            default:
                return nullptr;
        }
    } catch (...) {
        return nullptr;
    }
}
