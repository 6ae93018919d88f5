// SPDX-License-Identifier: MIT
// The game with each hostile help.chm beside it, opened by F1: how long a
// click on the board waits while the viewer works on the file, the game's
// resident memory before and after, and the processor time the game spends
// in the 20 s after. A benchmark, not a test: scripts/bench-hostile-help.sh
// runs it. Every figure is the game's own process; the viewer's are given
// beside them for what they cost it instead.

#include "HostileHelp.h"
#include "ViewerProbe.h"
#include "WindowProbe.h"
#include "platform/ExecutableFile.h"
#include "ui/BoardView.h"
#include "ui/MainUnit.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QMessageBox>
#include <QMouseEvent>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <vector>

#include <sys/resource.h>
#include <unistd.h>

using namespace tarvel::test;

namespace {

constexpr int kClickEveryMilliseconds = 20;
constexpr int kAfterSeconds = 20;

// A figure of /proc/PID/status, in kB.
long StatusKb(int pid, const char* field) {
    QFile status(pid == 0 ? QStringLiteral("/proc/self/status") : QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly)) {
        return -1;
    }
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(field)) {
            return line.mid(qstrlen(field)).trimmed().split(' ').value(0).toLong();
        }
    }
    return -1;
}

// User and system time of a process so far, in ms.
long ViewerCpuMs(int pid) {
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly)) {
        return -1;
    }
    const QByteArray line = stat.readAll();
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    return (fields.value(11).toLong() + fields.value(12).toLong()) * 1000 / ::sysconf(_SC_CLK_TCK);
}

double OwnCpuMs() {
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    return (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3 +
           (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
}

// Clicks posted to the board as a player's would arrive, each timed until
// the game has handled it: the event queue's wait and the click's work.
class TClicker : public QObject {
public:
    explicit TClicker(QWidget* board) : Board(board) {
        connect(&Timer, &QTimer::timeout, this, &TClicker::Post);
        Clock.start();
    }
    void Start() { Timer.start(kClickEveryMilliseconds); }
    void Stop() { Timer.stop(); }
    std::vector<double> Waits;

protected:
    void customEvent(QEvent*) override {
        Waits.push_back((Clock.nsecsElapsed() - Posted.front()) / 1e6);
        Posted.erase(Posted.begin());
    }

private:
    void Post() {
        const QPointF at = CellCentre(Cell++ % 52);
        Posted.push_back(Clock.nsecsElapsed());
        for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            QCoreApplication::postEvent(
                Board, new QMouseEvent(type, at, Board->mapToGlobal(at), Qt::LeftButton,
                                       type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                                       Qt::NoModifier));
        }
        QCoreApplication::postEvent(this, new QEvent(QEvent::User));
    }

    QWidget* Board;
    QTimer Timer;
    QElapsedTimer Clock;
    std::vector<qint64> Posted;
    int Cell = 0;
};

// The game's event loop run until `done`, asked every 10 ms, or for `milliseconds`.
void Spin(const std::function<bool()>& done, int milliseconds) {
    QEventLoop loop;
    QTimer poll;
    QElapsedTimer clock;
    clock.start();
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (done() || clock.elapsed() >= milliseconds) {
            loop.quit();
        }
    });
    poll.start(10);
    loop.exec();
}

void Measure(const char* name, const QByteArray& file, bool freeze) {
    const QString path = tarvel::platform::ExecutableFolder() + QStringLiteral("/help.chm");
    {
        QFile help(path);
        if (!help.open(QIODevice::WriteOnly) || help.write(file) != file.size()) {
            std::printf("%s: help.chm not written\n", name);
            return;
        }
    }
    auto game = std::make_unique<tarvel::TfrmMain>();
    game->show();
    if (!QTest::qWaitForWindowExposed(game.get())) {
        std::printf("%s: the game's window not shown\n", name);
        return;
    }
    // The game's box, closed as a player would, and counted; a closer
    // polling without pause would be measured as the game's work.
    int boxes = 0;
    const auto CloseBox = [&boxes] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            ++boxes;
            box->accept();
        }
    };
    TClicker clicker(BoardViewOf(*game));
    Spin([] { return false; }, 300);
    const long rssBefore = StatusKb(0, "VmRSS:");

    clicker.Start();
    QElapsedTimer clock;
    clock.start();
    QTest::keyClick(game.get(), Qt::Key_F1);
    const int pid = GameViewer().ProcessId;
    if (freeze) {
        Spin([] { return GameViewer().Paints > 0; }, 30000);
        ::kill(pid, SIGSTOP);
    }
    long viewerPeak = 0;
    long viewerCpu = 0;
    Spin(
        [&] {
            viewerPeak = std::max(viewerPeak, StatusKb(pid, "VmHWM:"));
            viewerCpu = std::max(viewerCpu, ViewerCpuMs(pid));
            CloseBox();
            return (!freeze && GameViewer().Paints > 0) || boxes > 0;
        },
        60000);
    const qint64 outcomeMs = clock.elapsed();
    Spin([] { return false; }, 500);
    clicker.Stop();
    const char* outcome = boxes > 0 ? "the game's box" : GameViewer().Paints > 0 ? "page painted" : "none";

    const double cpuStart = OwnCpuMs();
    Spin(
        [&] {
            CloseBox();
            return false;
        },
        kAfterSeconds * 1000);
    const double cpuAfter = OwnCpuMs() - cpuStart;
    const long rssAfter = StatusKb(0, "VmRSS:");

    std::vector<double> waits = clicker.Waits;
    std::sort(waits.begin(), waits.end());
    const double median = waits.empty() ? 0 : waits[waits.size() / 2];
    const double worst = waits.empty() ? 0 : waits.back();
    std::printf(
        "%-46s %-15s %6lld ms  boxes %d  %4zu clicks: median %6.2f ms, max %7.2f ms  RSS %6.1f -> %6.1f MB "
        "(%+6.1f)"
        "  CPU in %d s after: %5.0f ms  viewer: peak %6.1f MB, CPU %5ld ms\n",
        name, outcome, outcomeMs, boxes, waits.size(), median, worst, rssBefore / 1024.0, rssAfter / 1024.0,
        (rssAfter - rssBefore) / 1024.0, kAfterSeconds, cpuAfter, viewerPeak / 1024.0, viewerCpu);
    std::fflush(stdout);
    game.reset();
    Spin([] { return Viewers().isEmpty(); }, 30000);
    QFile::remove(path);
}

}  // namespace

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    std::printf("%-46s %-15s %9s  %s\n", "help.chm", "outcome", "F1 to it", "the game meanwhile and after");
    Measure("a sound page (yardstick)", SoundHelpFile(), false);
    for (const THostileHelp& hostile : HostileHelpFiles()) {
        Measure(hostile.Name, hostile.Make(), false);
    }
    Measure("a sound page, its viewer frozen", SoundHelpFile(), true);
    return 0;
}
