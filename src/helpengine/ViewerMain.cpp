// SPDX-License-Identifier: MIT
// tarvel-help-viewer: the help window in a process of its own, started by
// the game's help engine with the help file and a socket as descriptors 3
// and 4. It limits itself, opens what the window needs from the desktop,
// then locks itself in (Sandbox.h) before it reads a byte of the file.
//
// `tarvel-help-viewer --sandbox-check PATH [seccomp]` starts the same way
// without a file, tries to open PATH and make sockets before and after the
// lock (with seccomp alone if asked, as where the kernel has no Landlock),
// and prints what happened: the tests' view of the sandbox.

#include "helpengine/ChmFile.h"
#include "helpengine/FileName.h"
#include "helpengine/HelpViewer.h"
#include "helpengine/HelpWindow.h"
#include "helpengine/Sandbox.h"
#include "helpengine/ViewerChannel.h"

#include <QAccessible>
#include <QApplication>
#include <QBuffer>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QDeadlineTimer>
#include <QDesktopServices>
#include <QEventLoop>
#include <QImageReader>
#include <QMessageBox>
#include <QPointer>
#include <QSocketNotifier>
#include <QTextBrowser>
#include <QTimer>
#include <QToolBar>
#include <QUrl>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <future>

#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace tarvel::help;
namespace channel = tarvel::help::viewer;

namespace {

// What the desktop's bus may take to answer, at most, as the viewer starts.
constexpr int kBusMilliseconds = 1000;

void Send(char kind, const QByteArray& payload = {}) {
    const QByteArray message = kind + payload;
    ::send(channel::kChannelDescriptor, message.constData(), static_cast<std::size_t>(message.size()),
           MSG_NOSIGNAL | MSG_DONTWAIT);
}

// Everything the window takes from the disk and the desktop after start-up,
// taken now: the picture readers' plugins, and a window like the help
// window laid out with the fonts and styles a page uses (fontconfig and
// FreeType open a face's file as text in it is first shaped, fallbacks
// included), its tool bar's icons painted (a desktop's icon theme is read
// from files), and the box. What is not taken here is refused later: a
// glyph no font loaded now holds shows as a box.
void WarmUp() {
    for (const char* format : {"png", "gif", "jpeg", "bmp"}) {
        QBuffer empty;
        empty.open(QIODevice::ReadOnly);
        QImageReader reader(&empty, format);
        reader.canRead();
    }
    const QByteArray contents =
        "<UL><LI><OBJECT type=\"text/sitemap\"><param name=\"Name\" value=\"Правила\">"
        "<param name=\"Local\" value=\"a.html\"></OBJECT></UL>";
    const QByteArray page =
        "<html><body><h1>Правила игры</h1><h2>Ходы</h2><h3>Ход</h3><p>Обычный текст, "
        "<b>жирный</b>, <i>курсив</i>, <b><i>оба</i></b>, <u>подчёркнутый</u>, <a href=\"a.html\">ссылка</a>."
        "</p><table border=1><tr><th>Клавиша</th><td>F1 — справка</td></tr></table>"
        "<pre>Моноширинный</pre><p><tt>tt</tt> <code>code</code> <kbd>kbd</kbd> <small>мелкий</small> "
        "<big>крупный</big> <sup>1</sup><sub>2</sub> ♠ ♣ ♥ ♦ « » — № "
        "…</p><ul><li>пункт</li></ul></body></html>";
    TChmOpening sample = TChmFile::FromObjects({{QStringLiteral("/a.hhc"), contents},
                                                {QStringLiteral("/a.html"), page},
                                                {QStringLiteral("/a.hhk"), contents}},
                                               0x419);
    if (sample.File) {
        THelpWindow window(std::move(sample.File), QStringLiteral("a.chm"));
        // Laid out whole by the first grab; painted only where the icons
        // are. The rest would only draw glyphs, from faces already open, into
        // a window-sized picture thrown away: a sixth of F1 here.
        window.grab(QRect(0, 0, 1, 1));
        if (const auto* tools = window.findChild<QToolBar*>()) {
            window.grab(tools->geometry());
        }
    }
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Справка"), QStringLiteral("Текст"),
                    QMessageBox::Ok);
    box.grab();
}

// A screen reader reaches the window over the desktop's accessibility bus,
// which Qt's bridge asks the address of and connects to once the event
// loop runs: after the lock, which would refuse it the socket. So when the
// desktop says an assistive tool is on, the bridge is made and the loop
// run here, before the lock, until it is connected and active (a bounded
// wait). A reader started after the viewer reaches the next one.
bool AccessibilityWanted() {
    if (!qEnvironmentVariableIsEmpty("QT_LINUX_ACCESSIBILITY_ALWAYS_ON")) {
        return true;
    }
    const QDBusConnection session = QDBusConnection::sessionBus();
    if (!session.isConnected()) {
        return false;
    }
    // Asked only of a running accessibility bus: a call to one that is not
    // would have the session start it.
    QDBusMessage owned = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
        QStringLiteral("org.freedesktop.DBus"), QStringLiteral("NameHasOwner"));
    owned << QStringLiteral("org.a11y.Bus");
    const QDBusMessage running = session.call(owned, QDBus::Block, kBusMilliseconds);
    if (running.type() != QDBusMessage::ReplyMessage || running.arguments().isEmpty() ||
        !running.arguments().first().toBool()) {
        return false;
    }
    for (const char* property : {"IsEnabled", "ScreenReaderEnabled"}) {
        QDBusMessage get = QDBusMessage::createMethodCall(
            QStringLiteral("org.a11y.Bus"), QStringLiteral("/org/a11y/bus"),
            QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
        get << QStringLiteral("org.a11y.Status") << QString::fromLatin1(property);
        const QDBusMessage reply = session.call(get, QDBus::Block, kBusMilliseconds);
        if (reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty() &&
            reply.arguments().first().value<QDBusVariant>().variant().toBool()) {
            return true;
        }
    }
    return false;
}

void ConnectAccessibility() {
    if (QAccessible::isActive() || !AccessibilityWanted()) {  // the first call makes the bridge
        return;
    }
    QEventLoop loop;
    QTimer poll;
    QDeadlineTimer deadline(kBusMilliseconds);
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (QAccessible::isActive() || deadline.hasExpired()) {
            loop.quit();
        }
    });
    poll.start(5);
    loop.exec();
}

// With no session bus named, libdbus would "autolaunch" one for the
// display as Qt first asks for the bus, running dbus-launch found by PATH:
// the viewer starts no program, so it names, where there is none, a bus that
// cannot be reached. The user's bus in the runtime folder is taken as
// libdbus takes it.
void NoBusLaunched() {
    if (!qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS")) {
        return;
    }
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    struct stat bus {};
    if (!runtime.isEmpty() && ::stat((runtime + "/bus").constData(), &bus) == 0 && S_ISSOCK(bus.st_mode) &&
        bus.st_uid == ::getuid()) {
        return;
    }
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/dev/null");
}

// A page's links for the desktop go to the game, which opens them: the
// viewer may start no program.
class TDesktopLinks : public QObject {
    Q_OBJECT
public slots:
    void open(const QUrl& url) {
        const QByteArray bytes = url.toEncoded();
        if (bytes.size() < static_cast<qsizetype>(channel::kLargestMessage)) {
            Send(channel::kDesktopLink, bytes);
        }
    }
};

// Tells the game each time the page has been painted after a show.
class TPaintWatch : public QObject {
public:
    bool Pending = true;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && Pending) {
            Pending = false;
            Send(channel::kPainted);
        }
        return QObject::eventFilter(watched, event);
    }
};

int SandboxCheck(const char* path, bool landlock) {
    const auto attempt = [path](const char* when) {
        QByteArray said;
        const int fd = ::open(path, O_RDONLY | O_CLOEXEC);
        said += QByteArray(when) + ": open " + (fd >= 0 ? "opened" : std::strerror(errno)) + '\n';
        if (fd >= 0) {
            ::close(fd);
        }
        for (const auto& [family, name] : {std::pair{AF_UNIX, "unix"}, std::pair{AF_INET, "inet"}}) {
            const int socket = ::socket(family, SOCK_STREAM | SOCK_CLOEXEC, 0);
            said += QByteArray(when) + ": socket " + name + ' ' +
                    (socket >= 0 ? "made" : std::strerror(errno)) + '\n';
            if (socket >= 0) {
                ::close(socket);
            }
        }
        return said;
    };
    std::fputs(attempt("before").constData(), stdout);
    // A thread started before the lock, as the toolkit's are, tries again after it.
    std::promise<void> locked;
    std::future<QByteArray> other = std::async(std::launch::async, [&attempt, done = locked.get_future()] {
        done.wait();
        return attempt("after, on another thread");
    });
    const TSandbox sandbox = LockDown(landlock);
    locked.set_value();
    std::printf("sandbox: %s\n", qPrintable(SandboxName(sandbox)));
    std::fputs(attempt("after").constData(), stdout);
    std::fputs(other.get().constData(), stdout);
    std::fflush(stdout);
    return 0;
}

}  // namespace

int main(int argc, char* argv[]) {
    const bool check = (argc == 3 || argc == 4) && std::strcmp(argv[1], "--sandbox-check") == 0;
    if (!check) {
        // viewer --parent PID NAME: ends when the game does, whichever way.
        if (argc != 4 || std::strcmp(argv[1], "--parent") != 0) {
            return 2;
        }
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (::getppid() != static_cast<pid_t>(std::atol(argv[2]))) {
            ::_exit(channel::kExitDone);  // the game died before the line above
        }
        // Nothing else of the game's comes in.
        ::close_range(channel::kChannelDescriptor + 1, ~0U, 0);
    }
    LimitViewer();
    NoBusLaunched();
    QApplication application(argc, argv);
    ConnectAccessibility();
    WarmUp();
    if (check) {
        const int result = SandboxCheck(argv[2], argc == 3 || std::strcmp(argv[3], "seccomp") != 0);
        ::_exit(result);
    }
    const QString name = FileNameFromBytes(QByteArray(argv[3]));
    if (LockDown() == TSandbox::None) {
        ::_exit(channel::kExitNoSandbox);
    }

    TDesktopLinks links;
    for (const char* scheme : {"http", "https", "mailto"}) {
        QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), &links, "open");
    }
    QPointer<THelpWindow> window;
    TPaintWatch painted;
    QSocketNotifier notifier(channel::kChannelDescriptor, QSocketNotifier::Read);
    QObject::connect(&notifier, &QSocketNotifier::activated, &application, [&] {
        char message[channel::kLargestMessage];
        while (true) {
            const ssize_t length = ::recv(channel::kChannelDescriptor, message, sizeof message, MSG_DONTWAIT);
            if (length == 0 || (length < 0 && errno != EAGAIN && errno != EINTR)) {
                ::_exit(channel::kExitDone);  // the game closed its end
            }
            if (length < 0) {
                return;
            }
            switch (message[0]) {
                case channel::kBeat:
                    Send(channel::kAnswer);
                    break;
                case channel::kShow:
                    if (window != nullptr) {
                        painted.Pending = true;
                        window->ShowContents();
                        window->findChild<QTextBrowser*>()->viewport()->update();
                    }
                    break;
                case channel::kQuit:
                    ::_exit(channel::kExitDone);
                default:
                    break;
            }
        }
    });
    // Heartbeats are answered from here on, the refusal box's included;
    // the shorter silence counts once the window stands.
    window = OpenHelpWindow(channel::kFileDescriptor, name);
    if (window == nullptr) {
        ::_exit(channel::kExitDone);  // refused, in the viewer's own box
    }
    Send(channel::kReady);
    // The viewer is this window: closed, the process ends.
    window->setAttribute(Qt::WA_QuitOnClose, true);
    window->findChild<QTextBrowser*>()->viewport()->installEventFilter(&painted);
    QApplication::exec();
    // Nothing of the process is torn down: it has nothing to keep.
    ::_exit(channel::kExitDone);
}

#include "ViewerMain.moc"
