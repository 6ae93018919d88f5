// SPDX-License-Identifier: MIT
#include "helpengine/Sandbox.h"

#include <seccomp.h>

#include <cerrno>
#include <cstdint>
#include <initializer_list>

#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace tarvel::help {

namespace {

// Landlock's interface as the newest kernel offers it; the system's headers
// may be older than the kernel.
struct TRulesetAttributes {
    std::uint64_t HandledFs;
    std::uint64_t HandledNet;
    std::uint64_t Scoped;
};
constexpr long kCreateRuleset = 444;
constexpr long kRestrictSelf = 446;
constexpr std::uint32_t kRulesetVersion = 1;
// Every right on paths each ABI knows: execute … make a symbolic link (1),
// refer (2), truncate (3), device ioctl (5).
constexpr std::uint64_t FsRights(long abi) {
    std::uint64_t rights = (1ULL << 13) - 1;
    rights |= abi >= 2 ? 1ULL << 13 : 0;
    rights |= abi >= 3 ? 1ULL << 14 : 0;
    rights |= abi >= 5 ? 1ULL << 15 : 0;
    return rights;
}
constexpr std::uint64_t kNetRights = 3;  // bind and connect TCP
constexpr std::uint64_t kScopes = 3;     // abstract UNIX sockets, signals

bool Landlock() {
    const long abi = ::syscall(kCreateRuleset, nullptr, 0, kRulesetVersion);
    if (abi < 1) {
        return false;
    }
    const TRulesetAttributes attributes{FsRights(abi), abi >= 4 ? kNetRights : 0, abi >= 6 ? kScopes : 0};
    const std::size_t size = abi >= 6   ? sizeof attributes
                             : abi >= 4 ? 2 * sizeof(std::uint64_t)
                                        : sizeof(std::uint64_t);
    // No rule added: nothing under any path is granted.
    const int ruleset = static_cast<int>(::syscall(kCreateRuleset, &attributes, size, 0));
    if (ruleset < 0) {
        return false;
    }
    const bool held = ::syscall(kRestrictSelf, ruleset, 0) == 0;
    ::close(ruleset);
    return held;
}

// Refused with EACCES, as a permission would be, so that libraries fail
// the call and go on rather than the process being killed. On every thread
// of the process: the toolkit's threads (its D-Bus and display readers) are
// running already, and a filter, like Landlock, binds only the thread that
// loads it and those it starts later.
bool Seccomp() {
    scmp_filter_ctx filter = seccomp_init(SCMP_ACT_ALLOW);
    if (filter == nullptr) {
        return false;
    }
    bool ok = seccomp_attr_set(filter, SCMP_FLTATR_CTL_TSYNC, 1) == 0;
    const auto refuse = [&](int call) {
        ok = ok && seccomp_rule_add(filter, SCMP_ACT_ERRNO(EACCES), call, 0) == 0;
    };
    for (const int call : {SCMP_SYS(socket), SCMP_SYS(open), SCMP_SYS(openat), SCMP_SYS(openat2),
                           SCMP_SYS(creat), SCMP_SYS(open_by_handle_at), SCMP_SYS(execve), SCMP_SYS(execveat),
                           SCMP_SYS(mknod), SCMP_SYS(mknodat)}) {
        refuse(call);
    }
    ok = ok && seccomp_load(filter) == 0;
    seccomp_release(filter);
    return ok;
}

}  // namespace

void LimitViewer() {
#if !defined(__SANITIZE_ADDRESS__)
#if defined(__has_feature)
#if !__has_feature(address_sanitizer)
#define TARVEL_LIMIT_ADDRESS_SPACE
#endif
#else
#define TARVEL_LIMIT_ADDRESS_SPACE
#endif
#endif
#ifdef TARVEL_LIMIT_ADDRESS_SPACE
    const rlimit space{kViewerAddressSpace, kViewerAddressSpace};
    ::setrlimit(RLIMIT_AS, &space);
#endif
    // SIGXCPU at the soft limit ends the process; the hard one is the kernel's SIGKILL.
    const rlimit processor{kViewerProcessorSeconds, kViewerProcessorSeconds + 5};
    ::setrlimit(RLIMIT_CPU, &processor);
    ::setpriority(PRIO_PROCESS, 0, ::getpriority(PRIO_PROCESS, 0) + kViewerNiceness);
}

TSandbox LockDown(bool landlock) {
    // Nothing it starts may gain what it lost; both mechanisms require it.
    if (::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0) {
        return TSandbox::None;
    }
    // Landlock binds this thread alone (and those it starts): the filter
    // covers every thread, Landlock adds what it holds on the thread that
    // reads the file.
    const bool landlocked = landlock && Landlock();
    if (!Seccomp()) {
        return TSandbox::None;
    }
    return landlocked ? TSandbox::Landlock : TSandbox::Seccomp;
}

QString SandboxName(TSandbox sandbox) {
    switch (sandbox) {
        case TSandbox::Landlock:
            return QStringLiteral("landlock");
        case TSandbox::Seccomp:
            return QStringLiteral("seccomp");
        case TSandbox::None:
            break;
    }
    return QStringLiteral("none");
}

}  // namespace tarvel::help
