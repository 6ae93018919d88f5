// SPDX-License-Identifier: MIT
// A board written as text and read back: the deal printer's format, and the
// one message a bad board gets.

#include "BoardFixtures.h"
#include "engine/BoardText.h"

#include <QtTest>

using namespace tarvel;
using namespace tarvel::test;

class TestBoardText : public QObject {
    Q_OBJECT

private slots:
    void roundTrip() {
        const TBoardText seedOne = ParseBoard(kSeedOneFirstDeal);
        QCOMPARE(QString::fromStdString(seedOne.Error), QString());
        QCOMPARE(FormatBoard(seedOne.Board), std::string(kSeedOneFirstDeal));

        TBoard ordered{};
        LayOutOrderedDeck(ordered);
        const TBoardText read = ParseBoard(FormatBoard(ordered));
        QCOMPARE(QString::fromStdString(read.Error), QString());
        QCOMPARE(read.Board, ordered);
    }

    void acceptedSpellings() {
        // Dots for gaps, tabs, runs of blanks, CRLF and trailing blank lines.
        std::string text = kSeedOneFirstDeal;
        for (std::size_t at = text.find("\u2014"); at != std::string::npos; at = text.find("\u2014")) {
            text.replace(at, std::string("\u2014").size(), ".");
        }
        std::string loose;
        for (const char c : text) {
            loose += c == '\n' ? std::string(" \r\n") : c == ' ' ? std::string(" \t ") : std::string(1, c);
        }
        const TBoardText read = ParseBoard(loose + "\n  \n");
        QCOMPARE(QString::fromStdString(read.Error), QString());
        QCOMPARE(read.Board, ParseBoard(kSeedOneFirstDeal).Board);
    }

    void badBoards_data() {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QString>("error");
        // Each row edits the seed-1 deal once.
        QTest::newRow("unknown token") << "3.3 0.1"
                                       << "3.3 x.1"
                                       << "line 1: \"x.1\" is neither";
        QTest::newRow("rank out of range") << "2.6 3.3"
                                           << "2.12 3.3"
                                           << "line 1: \"2.12\" is neither";
        QTest::newRow("suit out of range") << "1.11 1.1"
                                           << "4.11 1.1"
                                           << "line 2: \"4.11\" is neither";
        QTest::newRow("signed number") << "3.0 3.9"
                                       << "3.0 +3.9"
                                       << "line 3: \"+3.9\" is neither";
        QTest::newRow("doubled card") << "0.5 3.7"
                                      << "0.5 0.5"
                                      << "line 5: card \"0.5\" is already on line 5";
        QTest::newRow("short line") << "2.2\n"
                                    << "\n"
                                    << "line 4: 8 cells; a line has 9";
        QTest::newRow("long line") << "3.9\n"
                                   << "3.9 \u2014\n"
                                   << "line 3: more than 9 cells, \"\u2014\" is cell 10";
        QTest::newRow("card made a gap") << "2.11 0.11"
                                         << "2.11 \u2014"
                                         << "card \"0.11\" is missing; 7 gaps, a board has 6";
        QTest::newRow("gap made a card") << "2.8 \u2014"
                                         << "2.8 0.0"
                                         << "line 5: card \"0.0\" is already on line 1";
        QTest::newRow("a line too many") << "0.11\n"
                                         << "0.11\n\u2014\n"
                                         << "7 lines; a board has 6";
        QTest::newRow("empty text") << QString::fromUtf8(kSeedOneFirstDeal) << ""
                                    << "0 lines; a board has 6";
    }

    void badBoards() {
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(QString, error);
        QString text = QString::fromUtf8(kSeedOneFirstDeal);
        QVERIFY(text.contains(from));
        text.replace(text.indexOf(from), from.size(), to);
        const TBoardText read = ParseBoard(text.toStdString());
        QVERIFY2(QString::fromStdString(read.Error).startsWith(error), read.Error.c_str());
    }
};

QTEST_APPLESS_MAIN(TestBoardText)
#include "tst_BoardText.moc"
