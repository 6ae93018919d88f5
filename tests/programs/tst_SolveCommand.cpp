// SPDX-License-Identifier: MIT
// tarvel-solve as a program: its arguments, the boards it reads, what it
// prints for each verdict and its exit codes.

#include "BoardFixtures.h"
#include "DealPrinter.h"
#include "Solver.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryFile>
#include <QtTest>

using namespace tarvel;

namespace {

// Runs the solver executable as a child process and checks what a caller sees: exit code, stdout
// and stderr. The tests go through `Run`, which can also feed a board to standard input. Exit code
// 0 goes with a win, 3 with a search stopped by its limit, and 2 with a bad board or bad
// arguments, where stdout stays empty. For a full deal the printed moves are parsed back and
// replayed with `ReplayWins`, so the test does not depend on which winning line is found.
struct TRun {
    int ExitCode;
    QByteArray Out;
    QByteArray Err;
};

TRun Run(const QStringList& arguments, const QByteArray& input = {}) {
    QProcess process;
    process.start(QStringLiteral(TARVEL_SOLVE_EXE), arguments);
    process.write(input);
    // Closing the channel gives the child end of file once the input is written. Without it, a run
    // with "-" could wait for more lines until the 60 second timeout.
    process.closeWriteChannel();
    // Failure to start, a timeout and a crash all become -1, a code that no test here expects.
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit) {
        return {-1, {}, {}};
    }
    return {process.exitCode(), process.readAllStandardOutput(), process.readAllStandardError()};
}

// The first deal of seed 1 with one line's token replaced.
QByteArray SeedOneWith(int line, const QString& from, const QString& to) {
    // `line` counts from 1, as the program's messages do. `replace` changes every occurrence of
    // `from` in that line, and a token the line lacks leaves the board as it was.
    QStringList lines = QString::fromUtf8(test::kSeedOneFirstDeal).split(u'\n');
    lines[line - 1].replace(from, to);
    return lines.join(u'\n').toUtf8();
}

// A won layout but for 2.8, which sits in cell 50 and belongs in cell 35.
constexpr const char* kOneMoveFromWon =
    "0.0 0.1 0.2 0.3 0.4 0.5 .   0.6 0.7\n"
    "0.8 0.9 0.10 0.11 . 1.0 1.1 1.2 1.3\n"
    "1.4 1.5 1.6 1.7 1.8 . 1.9 1.10 1.11\n"
    "2.0 2.1 2.2 2.3 2.4 2.5 2.6 2.7 .\n"
    "2.9 2.10 2.11 3.0 3.1 3.2 3.3 3.4 3.5\n"
    "3.6 3.7 3.8 3.9 3.10 2.8 3.11 . .\n";

}  // namespace

class TestSolveCommand : public QObject {
    Q_OBJECT

private slots:
    // The line printed for the first deal of seed 1 wins that deal, and the
    // count closes it; progress goes only to a terminal.
    void winsTheFirstDealOfSeedOne() {
        const TRun run = Run({"1"});
        QCOMPARE(run.ExitCode, 0);
        QVERIFY(run.Err.isEmpty());
        QStringList lines = QString::fromUtf8(run.Out).split(u'\n');
        // The output ends in a newline, so the split leaves an empty string at the end. Taking it
        // off checks that newline and makes the verdict the last entry.
        QCOMPARE(lines.takeLast(), QString());
        const auto verdict =
            QRegularExpression(QStringLiteral("^won in (\\d+) moves, \\d+ positions searched$"))
                .match(lines.takeLast());
        QVERIFY(verdict.hasMatch());
        // With the verdict taken off too, only move lines remain, so their number must equal the
        // count the verdict states.
        QCOMPARE(lines.size(), verdict.captured(1).toInt());
        std::vector<TMove> line;
        // A move is two cell numbers, from and to, each of one or two digits.
        static const QRegularExpression move(QStringLiteral("^(\\d{1,2}) (\\d{1,2})$"));
        for (const QString& text : lines) {
            const auto match = move.match(text);
            QVERIFY2(match.hasMatch(), qPrintable(text));
            line.push_back({match.captured(1).toInt(), match.captured(2).toInt()});
        }
        QVERIFY(ReplayWins(DealFor({1, 1}), line));
    }

    void readsABoardFromAFileOrStandardInput() {
        QTemporaryFile file;
        QVERIFY(file.open());
        file.write(kOneMoveFromWon);
        // Closing flushes the board to disk before the child reads it; the file itself stays until
        // `file` is destroyed at the end of the test.
        file.close();
        // Both ways of reading must give the same result. Counting nine cells to a line from 0,
        // 2.8 is at 5 * 9 + 5 = 50 and the gap after 2.7 at 3 * 9 + 8 = 35, hence "50 35". A
        // single move is worded "1 move", not "1 moves".
        for (const TRun& run : {Run({file.fileName()}), Run({"-"}, kOneMoveFromWon)}) {
            QCOMPARE(run.ExitCode, 0);
            QVERIFY2(run.Out.startsWith("50 35\nwon in 1 move, "), run.Out.constData());
            QCOMPARE(run.Out.count('\n'), 2);
        }
    }

    void reportsUndecidedAtItsLimit() {
        // The position limit is small enough to be reached before the memory limit, so the message
        // must name the position limit. No move lines come before it.
        const TRun run = Run({"--limit", "50", "--memory", "64", "37"});
        QCOMPARE(run.ExitCode, 3);
        QCOMPARE(run.Out, QByteArray("undecided: 50 positions searched, position limit reached\n"));
    }

    void badBoardsAreNamed_data() {
        QTest::addColumn<QByteArray>("board");
        QTest::addColumn<QByteArray>("message");
        // Turning a card into a gap breaks two rules at once, six gaps plus one making seven, and
        // one message reports both.
        QTest::newRow("missing card, a seventh gap")
            << SeedOneWith(1, "3.3", "\u2014")
            << QByteArray("card \"3.3\" is missing; 7 gaps, a board has 6");
        // The second 0.0 also fills a gap, leaving five, yet the message must name the doubled
        // card and its line.
        QTest::newRow("doubled card, five gaps") << SeedOneWith(5, "0.0 \u2014", "0.0 0.0")
                                                 << QByteArray("line 5: card \"0.0\" is already on line 5");
        // Ranks run from 0 to 11, so 3.12 is the first one past the end.
        QTest::newRow("unknown token")
            << SeedOneWith(3, "3.8", "3.12")
            << QByteArray("line 3: \"3.12\" is neither a card Suit.Rank (0..3.0..11) nor a gap");
        QTest::newRow("short line") << SeedOneWith(2, "2.3 ", "")
                                    << QByteArray("line 2: 8 cells; a line has 9");
        QTest::newRow("long line") << SeedOneWith(4, "2.2", "2.2 x")
                                   << QByteArray("line 4: more than 9 cells, \"x\" is cell 10");
        QTest::newRow("five lines") << SeedOneWith(6, "0.2 0.4 1.9 \u2014 3.1 2.0 0.3 2.11 0.11", "")
                                    << QByteArray("5 lines; a board has 6");
    }

    // One line on stderr naming the fault, nothing on stdout, exit code 2.
    void badBoardsAreNamed() {
        QFETCH(QByteArray, board);
        QFETCH(QByteArray, message);
        const TRun run = Run({"-"}, board);
        QCOMPARE(run.ExitCode, 2);
        QVERIFY(run.Out.isEmpty());
        // The source is named between the program's name and the fault; for "-" it is "standard
        // input".
        QCOMPARE(run.Err, "tarvel-solve: standard input: " + message + "\n");
    }

    void badArgumentsGiveUsage_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("nothing") << QStringList{};
        QTest::newRow("deal 0") << QStringList{"1", "0"};
        QTest::newRow("three numbers") << QStringList{"1", "2", "3"};
        QTest::newRow("two files") << QStringList{"a", "b"};
        QTest::newRow("limit without a value") << QStringList{"1", "--limit"};
        QTest::newRow("limit 0") << QStringList{"--limit", "0", "1"};
        QTest::newRow("memory not a number") << QStringList{"--memory", "lots", "1"};
        QTest::newRow("unknown option") << QStringList{"--hint", "1"};
    }

    void badArgumentsGiveUsage() {
        QFETCH(QStringList, arguments);
        const TRun run = Run(arguments);
        QCOMPARE(run.ExitCode, 2);
        QVERIFY(run.Out.isEmpty());
        // Bad arguments share exit code 2 with bad boards; the usage text on stderr tells them
        // apart.
        QVERIFY(run.Err.startsWith("usage: tarvel-solve"));
    }

    void unreadableFileIsABadBoard() {
        const TRun run = Run({"/nonexistent/board.txt"});
        QCOMPARE(run.ExitCode, 2);
        QVERIFY(run.Out.isEmpty());
        QCOMPARE(run.Err, QByteArray("tarvel-solve: cannot read /nonexistent/board.txt\n"));
    }
};

QTEST_GUILESS_MAIN(TestSolveCommand)
#include "tst_SolveCommand.moc"
