// SPDX-License-Identifier: MIT
// F1's work in the help engine: the viewer started, the game's help.chm read
// and its window shown up to its first painted page, then closed again. A benchmark, not a
// test: scripts/bench.sh runs it. TARVEL_BENCH_GAME_DIR names another folder
// holding an engine and a help.chm, to compare them.

#include "PaintCounter.h"
#include "platform/CHMHelp.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QMainWindow>
#include <QTest>
#include <QTextBrowser>

namespace {

using tarvel::bench::TPaintCounter;

QTextBrowser* HelpPage() {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* window = qobject_cast<QMainWindow*>(widget); window != nullptr && window->isVisible()) {
            if (auto* page = window->findChild<QTextBrowser*>()) {
                return page;
            }
        }
    }
    return nullptr;
}

}  // namespace

class BenchHelpWindow : public QObject {
    Q_OBJECT
private slots:
    void openOnF1();
    void bareTextBrowser();
};

// What F1 asks of the engine: HH_DISPLAY_TOC on help.chm, the page painted
// (in the viewer's process, which says so; or, for an engine of the former
// kind, in this one); then HH_CLOSE_ALL, so that the next round starts again.
void BenchHelpWindow::openOnF1() {
    const QString folder = qEnvironmentVariable("TARVEL_BENCH_GAME_DIR", QStringLiteral(TARVEL_GAME_DIR));
    const QString file = folder + QStringLiteral("/help.chm");
    QBENCHMARK {
        tarvel::platform::CHMHelp help(folder + QStringLiteral("/" TARVEL_HELP_ENGINE_FILE));
        QVERIFY(help.IsReady());
        QVERIFY(help.ShowHelp(file));
        const QDeadlineTimer deadline(10000);
        if (help.ViewerState().ProcessId != 0) {
            while (help.ViewerState().Paints == 0 && !deadline.hasExpired()) {
                QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
            }
            QVERIFY(help.ViewerState().Paints > 0);
        } else {
            QTextBrowser* page = HelpPage();
            QVERIFY(page != nullptr);
            TPaintCounter counter(page->viewport());
            while (counter.Paints == 0 && !deadline.hasExpired()) {
                QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
            }
            QVERIFY(counter.Paints > 0);
        }
        help.Close();
    }
}

// The yardstick: a bare window holding a text browser with a short page,
// built, shown and painted, then deleted.
void BenchHelpWindow::bareTextBrowser() {
    QBENCHMARK {
        auto* window = new QMainWindow;
        auto* page = new QTextBrowser(window);
        page->setHtml(QStringLiteral("<h1>Правила</h1><p>Текст страницы.</p>"));
        window->setCentralWidget(page);
        window->resize(900, 640);
        TPaintCounter counter(page->viewport());
        window->show();
        const QDeadlineTimer deadline(5000);
        while (counter.Paints == 0 && !deadline.hasExpired()) {
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        }
        QVERIFY(counter.Paints > 0);
        delete window;
    }
}

QTEST_MAIN(BenchHelpWindow)
#include "bench_HelpWindow.moc"
