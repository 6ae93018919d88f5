// SPDX-License-Identifier: MIT
// tarvel-deal: its arguments and its output, byte for byte.

#include "BoardFixtures.h"
#include "DealPrinter.h"

#include <QProcess>
#include <QtTest>

using namespace tarvel;

// Checks the deal-printing program from two sides: `ParseDealArguments` is called in-process on a
// table of argument lists, and the built executable is started through `Run`, which returns its
// exit code and both output streams. The process tests expect exit code 0 with the board on
// stdout, or exit code 2 with nothing but a usage line on stderr. The expected board is a stored
// text for the first deal of seed 1 and `FormatBoard`'s own output for the second.
class TestDealPrinter : public QObject {
    Q_OBJECT

private:
    struct TRun {
        int ExitCode;
        QByteArray Out;
        QByteArray Err;
    };

    static TRun Run(const QStringList& arguments) {
        QProcess process;
        process.start(QStringLiteral(TARVEL_DEAL_EXE), arguments);
        // A program that fails to start, runs past 30 seconds or crashes comes back as -1, which
        // matches neither 0 nor 2, so the caller's exit code check fails.
        if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit) {
            return {-1, {}, {}};
        }
        return {process.exitCode(), process.readAllStandardOutput(), process.readAllStandardError()};
    }

private slots:
    void parsesArguments_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<uint>("seed");
        QTest::addColumn<qint64>("deal");
        // With the second argument left out, the deal number is 1.
        QTest::newRow("seed only") << QStringList{"1"} << true << 1U << qint64(1);
        QTest::newRow("seed 0") << QStringList{"0"} << true << 0U << qint64(1);
        // 4294967295 is 2^32 - 1, the last seed that fits; the row "beyond 32 bits" is one more
        // and must be refused, not wrapped to 0.
        QTest::newRow("largest seed") << QStringList{"4294967295"} << true << 4294967295U << qint64(1);
        QTest::newRow("seed and deal") << QStringList{"7", "3"} << true << 7U << qint64(3);
        QTest::newRow("missing") << QStringList{} << false << 0U << qint64(0);
        QTest::newRow("not a number") << QStringList{"abc"} << false << 0U << qint64(0);
        QTest::newRow("empty") << QStringList{""} << false << 0U << qint64(0);
        QTest::newRow("negative seed") << QStringList{"-1"} << false << 0U << qint64(0);
        QTest::newRow("plus sign") << QStringList{"+1"} << false << 0U << qint64(0);
        QTest::newRow("beyond 32 bits") << QStringList{"4294967296"} << false << 0U << qint64(0);
        QTest::newRow("trailing letters") << QStringList{"12x"} << false << 0U << qint64(0);
        QTest::newRow("deal 0") << QStringList{"1", "0"} << false << 0U << qint64(0);
        QTest::newRow("negative deal") << QStringList{"1", "-2"} << false << 0U << qint64(0);
        QTest::newRow("extra argument") << QStringList{"1", "2", "3"} << false << 0U << qint64(0);
    }

    void parsesArguments() {
        QFETCH(QStringList, arguments);
        QFETCH(bool, valid);
        QFETCH(uint, seed);
        QFETCH(qint64, deal);
        std::vector<std::string> owned;
        for (const QString& argument : arguments) {
            owned.push_back(argument.toStdString());
        }
        // The views point into the strings of `owned`, so they are made only after the last
        // push_back: growth of the vector could move the strings and leave earlier views dangling.
        const std::vector<std::string_view> views(owned.begin(), owned.end());
        const auto request = ParseDealArguments(views);
        QCOMPARE(request.has_value(), valid);
        // QCOMPARE returns from the test on a mismatch, so here a valid row is known to hold a
        // value.
        if (valid) {
            QCOMPARE(request->Seed, seed);
            QCOMPARE(request->Deal, deal);
        }
    }

    void printsTheFirstDealOfSeedOne() {
        const TRun run = Run({"1"});
        QCOMPARE(run.ExitCode, 0);
        QCOMPARE(run.Out, QByteArray(test::kSeedOneFirstDeal));
        QVERIFY(run.Err.isEmpty());
    }

    void laterDealsFollowFromTheSeed() {
        const TRun run = Run({"1", "2"});
        QCOMPARE(run.ExitCode, 0);
        QCOMPARE(run.Out, QByteArray::fromStdString(FormatBoard(DealFor({1, 2}))));
        // Guards against a program that ignores its second argument and prints deal 1 again.
        QVERIFY(run.Out != QByteArray(test::kSeedOneFirstDeal));
    }

    void badArgumentsGiveUsage_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("missing") << QStringList{};
        QTest::newRow("not a number") << QStringList{"one"};
        QTest::newRow("beyond 32 bits") << QStringList{"99999999999"};
        QTest::newRow("deal 0") << QStringList{"1", "0"};
        QTest::newRow("extra argument") << QStringList{"1", "1", "1"};
    }

    void badArgumentsGiveUsage() {
        QFETCH(QStringList, arguments);
        const TRun run = Run(arguments);
        QCOMPARE(run.ExitCode, 2);
        QVERIFY(run.Out.isEmpty());
        QVERIFY(run.Err.startsWith("usage: tarvel-deal"));
        // One newline, and that at the end, means the message is exactly one line.
        QCOMPARE(run.Err.count('\n'), 1);
        QVERIFY(run.Err.endsWith('\n'));
    }
};

QTEST_GUILESS_MAIN(TestDealPrinter)
#include "tst_DealPrinter.moc"
