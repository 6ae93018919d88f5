// SPDX-License-Identifier: MIT
// bench_first_paint [--hold MS] [--close] PROGRAM [ARGUMENT...]
//
// Starts PROGRAM on the current X display and prints the milliseconds from
// its start to the first drawing into a top-level window it has mapped, as
// the X server sees it through the Damage extension: no polling, so nothing
// is rounded to a poll interval. After --hold MS more, the program is asked
// to close its window as a window manager would (--close), or is terminated.
// Exits with the program's own status after --close, 0 otherwise, 2 when no
// window was painted within 30 seconds.

#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

// Waits for the next event until `deadline`; false when it passed first.
bool NextEvent(Display* display, XEvent& event, Clock::time_point deadline) {
    while (XPending(display) == 0) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0) return false;
        pollfd connection{ConnectionNumber(display), POLLIN, 0};
        poll(&connection, 1, static_cast<int>(left.count()));
    }
    XNextEvent(display, &event);
    return true;
}

// Damage cannot watch an input-only window, and a window may be gone before
// its Damage object is asked for: either leaves that window unwatched, as it
// never shows a drawing anyway. Anything else is reported.
int OnXError(Display* display, XErrorEvent* error) {
    if (error->error_code == BadMatch || error->error_code == BadWindow || error->error_code == BadDrawable) {
        return 0;
    }
    char text[256];
    XGetErrorText(display, error->error_code, text, sizeof text);
    std::fprintf(stderr, "bench_first_paint: X error: %s\n", text);
    return 0;
}

int Usage(const char* self) {
    std::fprintf(stderr, "usage: %s [--hold MS] [--close] PROGRAM [ARGUMENT...]\n", self);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    int holdMs = 0;
    bool close = false;
    int first = 1;
    for (; first < argc && std::strncmp(argv[first], "--", 2) == 0; ++first) {
        if (std::strcmp(argv[first], "--close") == 0) {
            close = true;
        } else if (std::strcmp(argv[first], "--hold") == 0 && first + 1 < argc) {
            holdMs = std::atoi(argv[++first]);
        } else {
            return Usage(argv[0]);
        }
    }
    if (first >= argc) return Usage(argv[0]);

    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "bench_first_paint: cannot open the display\n");
        return 2;
    }
    int damageEvent = 0;
    int damageError = 0;
    if (!XDamageQueryExtension(display, &damageEvent, &damageError)) {
        std::fprintf(stderr, "bench_first_paint: the X server has no Damage extension\n");
        return 2;
    }
    XSetErrorHandler(OnXError);
    const Window root = DefaultRootWindow(display);
    // Top-level windows are the root's children: their creation and mapping.
    XSelectInput(display, root, SubstructureNotifyMask);
    XSync(display, False);

    const Clock::time_point start = Clock::now();
    pid_t child = 0;
    if (posix_spawnp(&child, argv[first], nullptr, nullptr, argv + first, environ) != 0) {
        std::fprintf(stderr, "bench_first_paint: cannot start %s\n", argv[first]);
        return 2;
    }

    // A Damage object from each window's creation on, so that no drawing is
    // missed; only drawing into a mapped window counts.
    std::set<Window> mapped;
    Window painted = 0;
    const Clock::time_point deadline = start + std::chrono::seconds(30);
    XEvent event;
    while (painted == 0 && NextEvent(display, event, deadline)) {
        if (event.type == CreateNotify && event.xcreatewindow.parent == root) {
            XDamageCreate(display, event.xcreatewindow.window, XDamageReportNonEmpty);
        } else if (event.type == MapNotify && !event.xmap.override_redirect) {
            mapped.insert(event.xmap.window);
        } else if (event.type == damageEvent + XDamageNotify) {
            const auto& damage = reinterpret_cast<const XDamageNotifyEvent&>(event);
            if (mapped.count(damage.drawable) != 0) {
                painted = damage.drawable;
            } else {
                XDamageSubtract(display, damage.damage, None, None);
            }
        }
    }
    const double elapsedMs = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    if (painted == 0) {
        std::fprintf(stderr, "bench_first_paint: %s painted no window within 30 s\n", argv[first]);
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
        return 2;
    }
    std::printf("%.1f\n", elapsedMs);
    std::fflush(stdout);

    const Clock::time_point holdEnd = Clock::now() + std::chrono::milliseconds(holdMs);
    while (NextEvent(display, event, holdEnd)) {
    }
    int status = 0;
    if (close) {
        XEvent message{};
        message.xclient.type = ClientMessage;
        message.xclient.window = painted;
        message.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
        message.xclient.format = 32;
        message.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
        message.xclient.data.l[1] = CurrentTime;
        XSendEvent(display, painted, False, NoEventMask, &message);
        XFlush(display);
        waitpid(child, &status, 0);
        XCloseDisplay(display);
        return WIFEXITED(status) ? WEXITSTATUS(status) : 2;
    }
    kill(child, SIGTERM);
    waitpid(child, &status, 0);
    XCloseDisplay(display);
    return 0;
}
