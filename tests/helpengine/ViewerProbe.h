// SPDX-License-Identifier: MIT
#pragma once

// The help viewer's processes as a test sees them from outside: whether one
// still runs, which of this process's children run the viewer, and what the
// engine the game loaded says of its last one.

#include "helpengine/HtmlHelp.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QList>
#include <QString>

#include <dlfcn.h>
#include <link.h>
#include <unistd.h>

namespace tarvel::test {

// Gone, or a zombie no one has reaped yet: no longer running.
inline bool Gone(int pid) {
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly)) {
        return true;
    }
    const QByteArray line = stat.readAll();
    const qsizetype state = line.lastIndexOf(')') + 2;
    return state < 2 || state >= line.size() || line[state] == 'Z';
}

// This process's children running the viewer.
inline QList<int> Viewers() {
    QList<int> pids;
    for (const QString& entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        bool number = false;
        const int pid = entry.toInt(&number);
        QFile stat(QStringLiteral("/proc/%1/stat").arg(entry));
        if (!number || !stat.open(QIODevice::ReadOnly)) {
            continue;
        }
        const QByteArray line = stat.readAll();
        const qsizetype close = line.lastIndexOf(')');
        const QList<QByteArray> fields = line.mid(close + 2).split(' ');
        if (line.contains("(tarvel-help-vie") && fields.size() > 1 && fields[0] != "Z" &&
            fields[1].toInt() == ::getpid()) {
            pids << pid;
        }
    }
    return pids;
}

// The engine the game loaded, asked directly: found among the loaded
// objects whatever name it was loaded by (a folder whose name is not UTF-8
// has it loaded through a descriptor's name).
inline help::THelpViewerState GameViewer() {
    help::THelpViewerState state;
    ::dl_iterate_phdr(
        [](dl_phdr_info* info, std::size_t, void* data) {
            const QByteArray name(info->dlpi_name);
            if (!name.endsWith(".so") && !name.startsWith("/proc/self/fd/")) {
                return 0;
            }
            void* handle = ::dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD);
            auto* htmlHelp =
                handle != nullptr
                    ? reinterpret_cast<help::THtmlHelpProc>(::dlsym(handle, help::kHtmlHelpEntryPoint))
                    : nullptr;
            if (htmlHelp != nullptr) {
                htmlHelp(nullptr, nullptr, help::TARVEL_HH_VIEWER_STATE,
                         reinterpret_cast<std::uintptr_t>(data));
            }
            if (handle != nullptr) {
                ::dlclose(handle);
            }
            return htmlHelp != nullptr ? 1 : 0;
        },
        &state);
    return state;
}

}  // namespace tarvel::test
