// SPDX-License-Identifier: MIT
#include "helpengine/ViewerProcess.h"

#include "helpengine/FileName.h"
#include "helpengine/LinkTarget.h"
#include "helpengine/ViewerChannel.h"

#include <QDesktopServices>
#include <QSocketNotifier>
#include <QThread>
#include <QTimer>
#include <QUrl>

#include <cerrno>
#include <csignal>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace tarvel::help {

namespace {

namespace channel = viewer;

// Killed, not yet reaped.
std::vector<pid_t>& Unreaped() {
    static std::vector<pid_t> pids;
    return pids;
}

// At most this many messages are read at a time, and a desktop link taken
// at most once a second: a viewer cannot keep the game busy.
constexpr int kMessagesAtOnce = 32;
constexpr int kLinkMilliseconds = 1000;

}  // namespace

void ReapEndedViewers() {
    std::erase_if(Unreaped(), [](pid_t pid) { return ::waitpid(pid, nullptr, WNOHANG) != 0; });
}

TViewerProcess::TViewerProcess(const QString& viewer, int fd, const QString& name, const QString& key,
                               TEnded ended)
    : Key(key), Ended(std::move(ended)) {
    int sockets[2] = {-1, -1};
    if (::socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, sockets) != 0) {
        return;
    }
    // Above the numbers the viewer is given them under, so that neither
    // duplication overwrites the other's source.
    const int file = ::fcntl(fd, F_DUPFD_CLOEXEC, 10);
    const int theirs = ::fcntl(sockets[1], F_DUPFD_CLOEXEC, 10);
    ::close(sockets[1]);
    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attributes;
    posix_spawn_file_actions_init(&actions);
    posix_spawnattr_init(&attributes);
    posix_spawn_file_actions_adddup2(&actions, file, channel::kFileDescriptor);
    posix_spawn_file_actions_adddup2(&actions, theirs, channel::kChannelDescriptor);
    // It starts with no signal blocked and the usual dispositions, whatever
    // the game's threads have changed.
    sigset_t none;
    sigemptyset(&none);
    sigset_t usual;
    sigemptyset(&usual);
    for (const int signal : {SIGPIPE, SIGCHLD, SIGINT, SIGTERM, SIGHUP, SIGXCPU}) {
        sigaddset(&usual, signal);
    }
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setsigdefault(&attributes, &usual);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    const QByteArray program = FileNameBytes(viewer);
    const QByteArray parent = QByteArray::number(::getpid());
    const QByteArray shown = FileNameBytes(name);
    char* arguments[] = {const_cast<char*>(program.constData()), const_cast<char*>("--parent"),
                         const_cast<char*>(parent.constData()), const_cast<char*>(shown.constData()),
                         nullptr};
    pid_t pid = -1;
    const bool started =
        file >= 0 && theirs >= 0 && !program.isEmpty() &&
        ::posix_spawn(&pid, program.constData(), &actions, &attributes, arguments, environ) == 0;
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    for (const int copy : {file, theirs}) {
        if (copy >= 0) {
            ::close(copy);
        }
    }
    if (!started) {
        ::close(sockets[0]);
        return;
    }
    Pid = pid;
    Channel = sockets[0];
    Notifier = new QSocketNotifier(Channel, QSocketNotifier::Read, this);
    connect(Notifier, &QSocketNotifier::activated, this, &TViewerProcess::Read);
    Timer = new QTimer(this);
    connect(Timer, &QTimer::timeout, this, &TViewerProcess::Beat);
    Timer->start(kBeatMilliseconds);
    SinceAnswer.start();
}

TViewerProcess::~TViewerProcess() {
    if (Channel >= 0) {
        ::close(Channel);
    }
    if (Pid > 0) {
        ::kill(Pid, SIGKILL);
        // A killed process is gone within moments; a little is waited for
        // it here, the rest is reaped later.
        bool reaped = false;
        for (int attempt = 0; attempt < 50 && !(reaped = ::waitpid(Pid, nullptr, WNOHANG) != 0); ++attempt) {
            QThread::usleep(2000);
        }
        if (!reaped) {
            Unreaped().push_back(Pid);
        }
    }
}

bool TViewerProcess::Show() {
    const char message = channel::kShow;
    if (!IsRunning() || (::send(Channel, &message, 1, MSG_NOSIGNAL | MSG_DONTWAIT) != 1 && errno != EAGAIN)) {
        return false;
    }
    return true;
}

void TViewerProcess::Read() {
    char message[channel::kLargestMessage];
    for (int count = 0; count < kMessagesAtOnce && !Ending; ++count) {
        const ssize_t length = ::recv(Channel, message, sizeof message, MSG_DONTWAIT);
        if (length < 0 && (errno == EAGAIN || errno == EINTR)) {
            return;
        }
        if (length <= 0) {
            // Its end closed: it has ended or is ending. How is known once it is reaped.
            Notifier->setEnabled(false);
            ::close(Channel);
            Channel = -1;
            SinceAnswer.restart();
            Beat();
            return;
        }
        SinceAnswer.restart();
        switch (message[0]) {
            case channel::kReady:
                Ready = true;
                break;
            case channel::kPainted:
                ++PaintCount;
                break;
            case channel::kDesktopLink: {
                // Taken as a page's link again: only what a page may send to the desktop.
                const QUrl url = QUrl::fromEncoded(QByteArray(message + 1, length - 1), QUrl::StrictMode);
                const TLinkTarget target = LinkTarget(QUrl(QStringLiteral("chm:/")), url);
                if (target.Kind == TLinkTarget::TKind::Desktop &&
                    (!LastLink.isValid() || LastLink.elapsed() >= kLinkMilliseconds)) {
                    LastLink.start();
                    QDesktopServices::openUrl(target.Url);
                }
                break;
            }
            default:
                break;
        }
    }
}

void TViewerProcess::Beat() {
    if (Ending) {
        return;
    }
    bool fault = false;
    if (Reap(&fault)) {
        End(fault);
        return;
    }
    const int silence = Channel < 0 || Ready ? kSilenceMilliseconds : kStartMilliseconds;
    if (SinceAnswer.elapsed() > silence) {
        End(true);  // frozen, or closed its end and did not go
        return;
    }
    if (Channel >= 0) {
        const char message = channel::kBeat;
        ::send(Channel, &message, 1, MSG_NOSIGNAL | MSG_DONTWAIT);
    }
}

bool TViewerProcess::Reap(bool* fault) {
    int status = 0;
    if (Pid <= 0 || ::waitpid(Pid, &status, WNOHANG) != Pid) {
        return false;
    }
    Pid = -1;
    *fault = !WIFEXITED(status) || WEXITSTATUS(status) != channel::kExitDone;
    return true;
}

void TViewerProcess::End(bool fault) {
    Ending = true;
    Timer->stop();
    if (Channel >= 0) {
        Notifier->setEnabled(false);
        ::close(Channel);
        Channel = -1;
    }
    if (Pid > 0) {
        ::kill(Pid, SIGKILL);
        bool ignored = false;
        if (!Reap(&ignored)) {
            Unreaped().push_back(Pid);
            Pid = -1;
        }
    }
    Ended(this, fault);
}

}  // namespace tarvel::help
