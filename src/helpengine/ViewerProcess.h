// SPDX-License-Identifier: MIT
#pragma once

// The game's side of one help viewer: the process started with the help
// file's descriptor, the socket to it, and the watch on it. Everything here
// runs on the game's thread and never waits on the viewer: the socket is
// non-blocking, the process is reaped without waiting, and a viewer that
// stops answering is killed.

#include <QElapsedTimer>
#include <QObject>
#include <QString>

#include <functional>

#include <sys/types.h>

class QSocketNotifier;
class QTimer;

namespace tarvel::help {

// How often the game asks, and how long a viewer may be silent: past that
// it is taken as frozen (a page or picture the bounds let through that
// still takes seconds) and killed. Until its window first stands it is given
// longer: a loaded desktop may take seconds to start a program, and the
// sanitizers' build to read and lay out the first page.
inline constexpr int kBeatMilliseconds = 500;
inline constexpr int kSilenceMilliseconds = 2000;
inline constexpr int kStartMilliseconds = 15000;

class TViewerProcess : public QObject {
public:
    // What the engine hears of it: a fault (once, never again for this
    // viewer), or its end without one (the player closed its window).
    using TEnded = std::function<void(TViewerProcess*, bool fault)>;

    // Starts `viewer` on the open help file `fd` (not taken), named `name`
    // to the player; `key` is the file's one name, by which the engine finds
    // it again. IsRunning() says whether it started.
    TViewerProcess(const QString& viewer, int fd, const QString& name, const QString& key, TEnded ended);
    ~TViewerProcess() override;

    const QString& FilePath() const { return Key; }
    bool IsRunning() const { return Pid > 0 && !Ending; }
    pid_t ProcessId() const { return Pid; }
    // How often it has said its window was painted after a show.
    unsigned Paints() const { return PaintCount; }

    // Its window in front, on the contents. False when it is gone.
    bool Show();

private:
    void Read();
    void Beat();
    // Ends it: killed, and reaped if it is gone already; told to the
    // engine once.
    void End(bool fault);
    bool Reap(bool* fault);

    QString Key;
    TEnded Ended;
    pid_t Pid = -1;
    int Channel = -1;
    QSocketNotifier* Notifier = nullptr;
    QTimer* Timer = nullptr;
    QElapsedTimer SinceAnswer;
    QElapsedTimer LastLink;
    bool Ready = false;
    bool Ending = false;
    unsigned PaintCount = 0;
};

// Kills and reaps what is left of ended viewers, without waiting on them.
void ReapEndedViewers();

}  // namespace tarvel::help
