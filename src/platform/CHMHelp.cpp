// SPDX-License-Identifier: MIT
#include "platform/CHMHelp.h"

#include "helpengine/FileName.h"
#include "platform/ExecutableFile.h"

#include <QDir>
#include <QFile>
#include <QLibrary>

#include <fcntl.h>
#include <unistd.h>

namespace tarvel::platform {

namespace {

// QLibrary passes a name to the system as UTF-8, losing any other bytes. Such
// a name is opened here and loaded through its descriptor's name: the same
// file, found by no search.
bool LoadByAnyName(QLibrary& library, const QString& path) {
    const QByteArray bytes = help::FileNameBytes(path);
    if (QFile::encodeName(path) == bytes) {
        library.setFileName(path);
        return library.load();
    }
    const int fd = ::open(bytes.constData(), O_PATH | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    library.setFileName(QStringLiteral("/proc/self/fd/%1").arg(fd));
    const bool loaded = library.load();
    ::close(fd);
    return loaded;
}

}  // namespace

QString HelpEnginePath() {
    return ExecutableFolder() + QStringLiteral("/" TARVEL_HELP_ENGINE_FILE);
}

CHMHelp::CHMHelp() : CHMHelp(HelpEnginePath()) {}

CHMHelp::CHMHelp(const QString& enginePath) {
    // A relative name would be looked up in the working directory and the
    // search path; only the named file will do.
    if (!QDir::isAbsolutePath(enginePath)) {
        return;
    }
    Module = std::make_unique<QLibrary>();
    if (!LoadByAnyName(*Module, enginePath)) {
        Module.reset();
        return;
    }
    Engine =
        help::THelpCalls(reinterpret_cast<help::THtmlHelpProc>(Module->resolve(help::kHtmlHelpEntryPoint)));
    if (!Engine || !Engine.Initialise()) {
        Close();
        return;
    }
    // An engine that does not know the command ignores it.
    help::THelpFaultNotice notice{&CHMHelp::OnFault, this};
    Engine.Send(help::TARVEL_HH_FAULT_NOTICE, reinterpret_cast<std::uintptr_t>(&notice));
}

void CHMHelp::OnFault(void* context) {
    if (const auto* help = static_cast<CHMHelp*>(context); help->FaultHandler) {
        help->FaultHandler();
    }
}

help::THelpViewerState CHMHelp::ViewerState() {
    help::THelpViewerState state;
    if (Module) {
        Engine.Send(help::TARVEL_HH_VIEWER_STATE, reinterpret_cast<std::uintptr_t>(&state));
    }
    return state;
}

CHMHelp::~CHMHelp() {
    Close();
}

void CHMHelp::Close() {
    if (Module) {
        Engine.Send(help::TARVEL_HH_FAULT_NOTICE, 0);
        Engine.Finish();
        Module->unload();
    }
    Module.reset();
}

bool CHMHelp::ShowHelp(const QString& file) {
    if (!Module) {
        return false;
    }
    // utf16() of an empty string is an empty string, never null.
    return Engine.ShowContents(reinterpret_cast<const char16_t*>(file.utf16()));
}

}  // namespace tarvel::platform
