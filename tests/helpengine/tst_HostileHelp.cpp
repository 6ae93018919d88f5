// SPDX-License-Identifier: MIT
// The game with a hostile help.chm beside it, as a player would meet one: F1
// opens it in the viewer's process while the board goes on taking clicks;
// the viewer shows the page (or its refusal of it), or, frozen or ended by
// the system's limit on its processor time, is ended and said once in the
// game's own box; and F1 works again after.

#include "HostileHelp.h"
#include "ModalBoxCloser.h"
#include "ViewerProbe.h"
#include "WindowProbe.h"
#include "platform/ExecutableFile.h"
#include "texts/InterfaceTexts.h"
#include "ui/BoardView.h"
#include "ui/DisplayText.h"
#include "ui/MainUnit.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QTest>

#include <csignal>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace tarvel::test;

namespace {

// Generous: a loaded machine, or the sanitizers' build, starts a program slowly.
constexpr int kWait = 30000;
// Three times the silence the engine allows a viewer: long enough for a
// second notice, were one to come.
constexpr int kThreeSilences = 6000;

// What becomes of the viewer once it has painted.
enum class TEnding {
    None,
    Frozen,          // stopped, as a freeze in layout
    ProcessorLimit,  // ended by the system, its processor time spent
};

// Where the game looks for its help: beside the program.
QString HelpFile() {
    return tarvel::platform::ExecutableFolder() + QStringLiteral("/help.chm");
}

// Clicks cards until one is selected: false if none could be.
bool SelectACard(tarvel::TfrmMain& game) {
    for (std::int32_t cell = 0; cell < 54 && game.Engine().SelFrom() == tarvel::kNoCell; ++cell) {
        Click(BoardViewOf(game), Qt::LeftButton, CellCentre(cell));
    }
    return game.Engine().SelFrom() != tarvel::kNoCell;
}

}  // namespace

class TestHostileHelp : public QObject {
    Q_OBJECT
private slots:
    void cleanup();
    void inTheGame_data();
    void inTheGame();
};

void TestHostileHelp::cleanup() {
    QTRY_VERIFY_WITH_TIMEOUT(Viewers().isEmpty(), kWait);
    QFile::remove(HelpFile());
}

void TestHostileHelp::inTheGame_data() {
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<TEnding>("ending");
    for (const THostileHelp& hostile : HostileHelpFiles()) {
        QTest::newRow(hostile.Name) << hostile.Make() << TEnding::None;
    }
    QTest::newRow("a sound page, its viewer frozen") << SoundHelpFile() << TEnding::Frozen;
    QTest::newRow("a sound page, its viewer out of processor time")
        << SoundHelpFile() << TEnding::ProcessorLimit;
}

void TestHostileHelp::inTheGame() {
    QFETCH(QByteArray, file);
    QFETCH(TEnding, ending);
    const bool freeze = ending != TEnding::None;
    {
        QFile help(HelpFile());
        QVERIFY(help.open(QIODevice::WriteOnly) && help.write(file) == file.size());
    }
    auto game = std::make_unique<tarvel::TfrmMain>();
    game->show();
    QVERIFY(QTest::qWaitForWindowActive(game.get()));
    TModalBoxCloser closer;
    {
        // The viewer kept busy by F1 below would warn thousands of times that
        // this platform cannot raise its window: that viewer is started with
        // such warnings off.
        const QByteArray rules = qgetenv("QT_LOGGING_RULES");
        if (ending == TEnding::ProcessorLimit) {
            qputenv("QT_LOGGING_RULES", "default.warning=false");
        }
        QTest::keyClick(game.get(), Qt::Key_F1);
        if (rules.isNull()) {
            qunsetenv("QT_LOGGING_RULES");
        } else {
            qputenv("QT_LOGGING_RULES", rules);
        }
    }
    const int pid = GameViewer().ProcessId;
    QVERIFY(pid > 0);
    if (freeze) {
        QTRY_VERIFY_WITH_TIMEOUT(GameViewer().Paints == 1, kWait);
    }
    if (ending == TEnding::Frozen) {
        QCOMPARE(::kill(pid, SIGSTOP), 0);
    }
    if (ending == TEnding::ProcessorLimit) {
        // The live viewer's processor time limited from outside to the least
        // the system takes, a second (no core dumped), and the viewer kept
        // repainting by F1 until the system ends it, as it would a thread
        // spinning in it. Events wait meanwhile, so the engine has not
        // reaped it yet and its end can be read here.
        const rlimit noCore{0, 0};
        const rlimit second{1, 2};
        QCOMPARE(::prlimit(pid, RLIMIT_CORE, &noCore, nullptr), 0);
        QCOMPARE(::prlimit(pid, RLIMIT_CPU, &second, nullptr), 0);
        siginfo_t ended{};
        // A niced viewer on a loaded machine may take a minute or more for its second.
        const QDeadlineTimer deadline(6 * kWait);
        while (ended.si_pid == 0 && !deadline.hasExpired()) {
            QTest::keyClick(game.get(), Qt::Key_F1);
            ::usleep(1000);
            QCOMPARE(::waitid(P_PID, static_cast<id_t>(pid), &ended, WEXITED | WNOHANG | WNOWAIT), 0);
        }
        QCOMPARE(ended.si_pid, pid);
        QCOMPARE(ended.si_code, CLD_KILLED);
        QCOMPARE(ended.si_status, SIGXCPU);
    }

    // The board takes clicks while the viewer reads the file, or is frozen.
    QVERIFY(SelectACard(*game));

    // The page, or the viewer's refusal of it, painted in its window; or the
    // viewer ended, frozen, and said once in the game's box. (On a loaded
    // machine a viewer that pages slowly may be ended as frozen: the player
    // is told so, once, and the game goes on.)
    QTRY_VERIFY_WITH_TIMEOUT((!freeze && GameViewer().Paints >= 1) || !closer.Boxes.isEmpty(), kWait);
    if (freeze) {
        QCOMPARE(closer.Boxes.size(), 1);
    }
    if (!closer.Boxes.isEmpty()) {
        QCOMPARE(closer.Boxes.first().Caption, tarvel::ToQString(tarvel::Text(tarvel::txtErrorCaption)));
        QCOMPARE(closer.Boxes.first().Text, tarvel::ToQString(tarvel::Text(tarvel::txtHelpNotShown)));
        QCOMPARE(closer.Boxes.first().Owner, game.get());
        QTRY_VERIFY_WITH_TIMEOUT(Gone(pid), kWait);
        QTest::qWait(kThreeSilences);
        QCOMPARE(closer.Boxes.size(), 1);
    }
    qInfo("%s", closer.Boxes.isEmpty() ? "shown by the viewer" : "the viewer ended, the game's box");

    // F1 again: the same viewer raised, still answering after the page; or,
    // after one that was ended, a fresh one, which paints, or is ended in
    // turn and said once more, for itself.
    const qsizetype said = closer.Boxes.size();
    const tarvel::help::THelpViewerState before = GameViewer();
    game->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(game.get()));
    QTest::keyClick(game.get(), Qt::Key_F1);
    const int again = GameViewer().ProcessId;
    QVERIFY(again > 0);
    QCOMPARE(again == pid, said == 0);
    const unsigned painted = again == before.ProcessId ? before.Paints : 0;
    QTRY_VERIFY_WITH_TIMEOUT(GameViewer().Paints > painted || closer.Boxes.size() > said, kWait);
    if (closer.Boxes.size() > said) {
        QTRY_VERIFY_WITH_TIMEOUT(Gone(again), kWait);
        QTest::qWait(kThreeSilences);
        QCOMPARE(closer.Boxes.size(), said + 1);
        qInfo("F1 again: the fresh viewer ended too, said once");
    }
    game.reset();
    QTRY_VERIFY_WITH_TIMEOUT(Viewers().isEmpty(), kWait);
}

QTEST_MAIN(TestHostileHelp)
#include "tst_HostileHelp.moc"
