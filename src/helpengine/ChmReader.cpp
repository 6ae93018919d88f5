// SPDX-License-Identifier: MIT
#include "helpengine/ChmReader.h"

#include <QDeadlineTimer>
#include <QFile>

#include <chm_lib.h>

#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace tarvel::help {

namespace {

// Far beyond any help file; a damaged header may claim anything.
constexpr std::uint64_t kLargestTotal = 64u * 1024u * 1024u;
// Reading a help file takes milliseconds; a child still busy after this is stuck.
constexpr int kReadingTimeoutMs = 10000;
constexpr std::uint32_t kEndMark = 0xffffffffu;

// --- In the child: plain C calls only, no Qt. -----------------------------

bool WriteAll(int fd, const void* data, std::size_t size) {
    const auto* bytes = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t written = ::write(fd, bytes, size);
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            return false;
        }
        bytes += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

// One record: path length (32 bits), path, data length (64 bits), data.
bool SendObject(chmFile* file, chmUnitInfo& unit, int fd, std::uint64_t& total) {
    if (unit.length > kLargestTotal - total) {
        return false;
    }
    std::vector<unsigned char> data(static_cast<std::size_t>(unit.length));
    if (!data.empty() &&
        chm_retrieve_object(file, &unit, data.data(), 0, static_cast<LONGINT64>(unit.length)) !=
            static_cast<LONGINT64>(unit.length)) {
        return true;  // unreadable: left out
    }
    total += unit.length;
    const auto pathLength = static_cast<std::uint32_t>(std::strlen(unit.path));
    const std::uint64_t dataLength = unit.length;
    return WriteAll(fd, &pathLength, sizeof pathLength) && WriteAll(fd, unit.path, pathLength) &&
           WriteAll(fd, &dataLength, sizeof dataLength) && WriteAll(fd, data.data(), data.size());
}

[[noreturn]] void ReadInChild(const char* path, int fd) {
    // A crash here is an answer, not a matter for the parent's crash handlers.
    for (const int fatal : {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT}) {
        std::signal(fatal, SIG_DFL);
    }
    chmFile* file = chm_open(path);
    if (file == nullptr) {
        ::_exit(1);
    }
    std::vector<std::string> names;
    chm_enumerate(
        file, CHM_ENUMERATE_NORMAL | CHM_ENUMERATE_FILES,
        [](chmFile*, chmUnitInfo* unit, void* context) -> int {
            static_cast<std::vector<std::string>*>(context)->emplace_back(unit->path);
            return CHM_ENUMERATOR_CONTINUE;
        },
        &names);
    names.emplace_back("/#SYSTEM");
    std::uint64_t total = 0;
    for (const std::string& name : names) {
        chmUnitInfo unit{};
        if (chm_resolve_object(file, name.c_str(), &unit) == CHM_RESOLVE_SUCCESS &&
            !SendObject(file, unit, fd, total)) {
            ::_exit(1);
        }
    }
    chm_close(file);
    ::_exit(WriteAll(fd, &kEndMark, sizeof kEndMark) ? 0 : 1);
}

// --- In the parent. --------------------------------------------------------

// Everything the child sends, or nothing if it sends too much or too slowly.
std::optional<QByteArray> Drain(int fd, pid_t child) {
    QByteArray received;
    const QDeadlineTimer deadline(kReadingTimeoutMs);
    char buffer[65536];
    for (;;) {
        pollfd ready{fd, POLLIN, 0};
        const int polled = ::poll(&ready, 1, static_cast<int>(deadline.remainingTime()));
        if (polled < 0 && errno == EINTR) {
            continue;
        }
        if (polled <= 0) {
            ::kill(child, SIGKILL);
            return std::nullopt;
        }
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            ::kill(child, SIGKILL);
            return std::nullopt;
        }
        if (got == 0) {
            return received;
        }
        received.append(buffer, got);
        if (static_cast<std::uint64_t>(received.size()) > kLargestTotal + 1024u * 1024u) {
            ::kill(child, SIGKILL);
            return std::nullopt;
        }
    }
}

bool ExitedCleanly(pid_t child) {
    int status = 0;
    while (::waitpid(child, &status, 0) < 0) {
        if (errno != EINTR) {
            return false;
        }
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

template <typename T>
bool Take(const QByteArray& stream, qsizetype& at, T& value) {
    if (stream.size() - at < static_cast<qsizetype>(sizeof value)) {
        return false;
    }
    std::memcpy(&value, stream.constData() + at, sizeof value);
    at += static_cast<qsizetype>(sizeof value);
    return true;
}

std::optional<QHash<QString, QByteArray>> Decode(const QByteArray& stream) {
    QHash<QString, QByteArray> objects;
    qsizetype at = 0;
    for (;;) {
        std::uint32_t pathLength = 0;
        if (!Take(stream, at, pathLength)) {
            return std::nullopt;
        }
        if (pathLength == kEndMark) {
            return at == stream.size() ? std::optional(objects) : std::nullopt;
        }
        if (stream.size() - at < static_cast<qsizetype>(pathLength)) {
            return std::nullopt;
        }
        const QString path = QString::fromUtf8(stream.constData() + at, pathLength);
        at += pathLength;
        std::uint64_t dataLength = 0;
        if (!Take(stream, at, dataLength) || static_cast<std::uint64_t>(stream.size() - at) < dataLength) {
            return std::nullopt;
        }
        objects.insert(path, stream.mid(at, static_cast<qsizetype>(dataLength)));
        at += static_cast<qsizetype>(dataLength);
    }
}

}  // namespace

std::optional<QHash<QString, QByteArray>> ReadChmObjects(const QString& path) {
    const QByteArray name = QFile::encodeName(path);
    int channel[2];
    if (::pipe2(channel, O_CLOEXEC) != 0) {
        return std::nullopt;
    }
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(channel[0]);
        ReadInChild(name.constData(), channel[1]);
    }
    ::close(channel[1]);
    if (child < 0) {
        ::close(channel[0]);
        return std::nullopt;
    }
    const std::optional<QByteArray> stream = Drain(channel[0], child);
    ::close(channel[0]);
    if (!ExitedCleanly(child) || !stream) {
        return std::nullopt;
    }
    return Decode(*stream);
}

}  // namespace tarvel::help
