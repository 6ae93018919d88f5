// SPDX-License-Identifier: MIT
#include "platform/CHMHelp.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibrary>

namespace tarvel::platform {

QString HelpEnginePath() {
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral(TARVEL_HELP_ENGINE_FILE));
}

CHMHelp::CHMHelp() : CHMHelp(HelpEnginePath()) {}

CHMHelp::CHMHelp(const QString& enginePath) {
    // A relative name would be looked up in the working directory and the
    // search path; only the named file will do.
    if (!QDir::isAbsolutePath(enginePath)) {
        return;
    }
    Module = std::make_unique<QLibrary>(enginePath);
    if (!Module->load()) {
        Module.reset();
        return;
    }
    HtmlHelpProc = reinterpret_cast<help::THtmlHelpProc>(Module->resolve(help::kHtmlHelpEntryPoint));
    if (HtmlHelpProc == nullptr) {
        Close();
        return;
    }
    if (HtmlHelpProc(nullptr, nullptr, help::HH_INITIALIZE, reinterpret_cast<std::uintptr_t>(&Cookie)) ==
        nullptr) {
        Close();
    }
}

CHMHelp::~CHMHelp() {
    Close();
}

void CHMHelp::Close() {
    if (Module) {
        if (HtmlHelpProc != nullptr) {
            // Sent also when initialising failed; the cookie is then whatever the engine left.
            HtmlHelpProc(nullptr, nullptr, help::HH_CLOSE_ALL, 0);
            HtmlHelpProc(nullptr, nullptr, help::HH_UNINITIALIZE, Cookie);
        }
        Module->unload();
    }
    Module.reset();
    HtmlHelpProc = nullptr;
    Cookie = 0;
}

bool CHMHelp::ShowHelp(const QString& file) {
    if (!Module) {
        return false;
    }
    // utf16() of an empty string is an empty string, never null.
    return HtmlHelpProc(nullptr, reinterpret_cast<const char16_t*>(file.utf16()), help::HH_DISPLAY_TOC, 0) !=
           nullptr;
}

}  // namespace tarvel::platform
