// SPDX-License-Identifier: MIT
#include "helpengine/ChmReader.h"

#include "helpengine/ChmPreflight.h"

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
constexpr std::uint64_t kLargestTotal = std::uint64_t{64} * 1024 * 1024;
// Reading a help file takes milliseconds; a child still busy after this is stuck.
constexpr int kReadingTimeoutMs = 10000;
constexpr std::uint32_t kEndMark = 0xffffffffu;

// --- In the child (and StreamChmObjects below): no Qt. --------------------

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
// False when the sink fails; an object chmlib cannot read whole is left out.
bool SendObject(chmFile* file, chmUnitInfo& unit, TChmSink sink, void* context) {
    std::vector<unsigned char> data(static_cast<std::size_t>(unit.length));
    if (!data.empty() &&
        chm_retrieve_object(file, &unit, data.data(), 0, static_cast<LONGINT64>(unit.length)) !=
            static_cast<LONGINT64>(unit.length)) {
        return true;
    }
    const auto pathLength = static_cast<std::uint32_t>(std::strlen(unit.path));
    const std::uint64_t dataLength = unit.length;
    return sink(&pathLength, sizeof pathLength, context) && sink(unit.path, pathLength, context) &&
           sink(&dataLength, sizeof dataLength, context) && sink(data.data(), data.size(), context);
}

bool SinkToPipe(const void* data, std::size_t size, void* context) {
    return WriteAll(*static_cast<const int*>(context), data, size);
}

[[noreturn]] void ReadInChild(const char* path, int fd) {
    // A crash here is an answer, not a matter for the parent's crash handlers.
    for (const int fatal : {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT}) {
        std::signal(fatal, SIG_DFL);
    }
    ::_exit(static_cast<int>(StreamChmObjects(path, SinkToPipe, &fd)));
}

// --- In the parent. --------------------------------------------------------

struct TDrained {
    std::optional<QByteArray> Stream;  // nothing when the child was stopped
    bool TooMuch = false;
};

// Everything the child sends, unless it sends too much or too slowly.
TDrained Drain(int fd, pid_t child) {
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
            return {};
        }
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            ::kill(child, SIGKILL);
            return {};
        }
        if (got == 0) {
            return {received};
        }
        received.append(buffer, got);
        // The child keeps to the bound; paths and lengths add a little.
        if (static_cast<std::uint64_t>(received.size()) > kLargestTotal + std::uint64_t{1024} * 1024) {
            ::kill(child, SIGKILL);
            return {std::nullopt, true};
        }
    }
}

// The child's exit status as the end of its stream; nothing when it did not
// exit by itself (a crash, or killed for taking too long).
std::optional<TChmStreamEnd> ChildEnd(pid_t child) {
    int status = 0;
    while (::waitpid(child, &status, 0) < 0) {
        if (errno != EINTR) {
            return std::nullopt;
        }
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) > static_cast<int>(TChmStreamEnd::Unsafe)) {
        return std::nullopt;
    }
    return static_cast<TChmStreamEnd>(WEXITSTATUS(status));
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

bool Readable(const QByteArray& name) {
    const int fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    ::close(fd);
    return true;
}

}  // namespace

TChmStreamEnd StreamChmObjects(const char* path, TChmSink sink, void* context) {
    const int fd = ::open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return TChmStreamEnd::NotAChm;
    }
    const bool safe = ChmlibCanReadSafely(fd);
    ::close(fd);
    if (!safe) {
        return TChmStreamEnd::Unsafe;
    }
    chmFile* file = chm_open(path);
    if (file == nullptr) {
        return TChmStreamEnd::NotAChm;
    }
    std::vector<std::string> names;
    chm_enumerate(
        file, CHM_ENUMERATE_NORMAL | CHM_ENUMERATE_FILES,
        [](chmFile*, chmUnitInfo* unit, void* found) -> int {
            static_cast<std::vector<std::string>*>(found)->emplace_back(unit->path);
            return CHM_ENUMERATOR_CONTINUE;
        },
        &names);
    names.emplace_back("/#SYSTEM");
    TChmStreamEnd end = TChmStreamEnd::Complete;
    std::uint64_t total = 0;
    for (const std::string& name : names) {
        chmUnitInfo unit{};
        if (chm_resolve_object(file, name.c_str(), &unit) != CHM_RESOLVE_SUCCESS) {
            continue;
        }
        // A damaged directory may claim any length; a help file never needs this much.
        if (unit.length > kLargestTotal - total) {
            end = TChmStreamEnd::TooLarge;
            break;
        }
        total += unit.length;
        if (!SendObject(file, unit, sink, context)) {
            end = TChmStreamEnd::SinkFailed;
            break;
        }
    }
    chm_close(file);
    if (end == TChmStreamEnd::Complete && !sink(&kEndMark, sizeof kEndMark, context)) {
        end = TChmStreamEnd::SinkFailed;
    }
    return end;
}

std::optional<QHash<QString, QByteArray>> DecodeChmStream(const QByteArray& stream) {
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

TChmObjects ReadChmObjects(const QString& path) {
    const QByteArray name = QFile::encodeName(path);
    // chmlib says only "no"; the reason the player is told starts here.
    if (!Readable(name)) {
        return {{}, TChmFault::NotReadable};
    }
    int channel[2];
    if (::pipe2(channel, O_CLOEXEC) != 0) {
        return {{}, TChmFault::Damaged};
    }
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(channel[0]);
        ReadInChild(name.constData(), channel[1]);
    }
    ::close(channel[1]);
    if (child < 0) {
        ::close(channel[0]);
        return {{}, TChmFault::Damaged};
    }
    const TDrained drained = Drain(channel[0], child);
    ::close(channel[0]);
    const std::optional<TChmStreamEnd> end = ChildEnd(child);
    if (end == TChmStreamEnd::NotAChm) {
        return {{}, TChmFault::NotAChm};
    }
    if (end == TChmStreamEnd::TooLarge || drained.TooMuch) {
        return {{}, TChmFault::TooLarge};
    }
    std::optional<QHash<QString, QByteArray>> objects;
    if (end == TChmStreamEnd::Complete && drained.Stream) {
        objects = DecodeChmStream(*drained.Stream);
    }
    if (!objects) {
        return {{}, TChmFault::Damaged};
    }
    return {std::move(*objects), TChmFault::None};
}

}  // namespace tarvel::help
