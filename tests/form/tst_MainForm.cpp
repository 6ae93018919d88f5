// SPDX-License-Identifier: MIT
// The shared main form with a recording window: what each click and command
// asks of the window, in order. The engine has returned before the window is
// asked for anything.

#include "QtBoardFixtures.h"
#include "PlayCases.h"
#include "RecordingFormServices.h"

#include "layout/BoardGeometry.h"

#include <QRandomGenerator>
#include <QtTest>

using namespace tarvel;
using namespace tarvel::test;

namespace {

void Play(TMainForm& form, const QString& clicks) {
    PlayClicks(clicks, [&](TMouseButton button, int cell) { form.ClickCell(button, cell); });
}

// The ordered deck with the five of clubs moved out to cell 48: moving it
// back from 48 to 4 wins.
TBoard OneMoveFromWon() {
    TBoard layout{};
    LayOutOrderedDeck(layout);
    std::swap(layout[4], layout[48]);
    return layout;
}

}  // namespace

class TestMainForm : public QObject {
    Q_OBJECT

private slots:
    void startDealsGreysUndoAndRepaints() {
        TRecordedForm game;
        game.Form.Start(1);
        QCOMPARE(QString::fromStdString(FormatBoard(game.Form.Engine().Cards())),
                 QString::fromUtf8(kSeedOneFirstDeal));
        QCOMPARE(game.Services.Events, QStringList({"undo off", "repaint"}));
    }

    void selection_data() { AddSelectionRows(); }

    // Every release ends in exactly one repaint, whatever it did; only a move
    // touches Undo, and enables it before the repaint.
    void selection() {
        QFETCH(QString, clicks);
        QFETCH(bool, moved);

        TRecordedForm game(BoardFromText(kPlayBoard));
        Play(game.Form, clicks);

        QStringList expected;
        for (qsizetype i = 0; i < ReleaseCount(clicks); ++i) {
            expected << QStringLiteral("repaint");
        }
        if (moved) {
            expected.insert(expected.size() - 1, QStringLiteral("undo on"));
        }
        QCOMPARE(game.Services.Events, expected);
        QCOMPARE(game.Services.UndoEnabled, game.Form.Engine().CanUndo());
    }

    void undo_data() { AddUndoRows(); }

    // Undo greys the command and repaints, whether or not it took a move back.
    void undo() {
        QFETCH(QString, before);
        QFETCH(QString, after);
        QFETCH(bool, takesBack);

        const TBoard layout = BoardFromText(kPlayBoard);
        TRecordedForm game(layout);
        Play(game.Form, before);
        const TBoard played = game.Form.Engine().Cards();
        Play(game.Form, after);
        game.Services.Events.clear();

        game.Form.UndoCommand();
        QCOMPARE(game.Form.Engine().Cards(), takesBack ? layout : played);
        QCOMPARE(game.Services.Events, QStringList({"undo off", "repaint"}));
        QVERIFY(!game.Services.UndoEnabled);

        game.Form.UndoCommand();
        QCOMPARE(game.Services.Events, QStringList({"undo off", "repaint", "undo off", "repaint"}));
    }

    void newGameAfterAMoveGreysUndo() {
        TRecordedForm game(BoardFromText(kPlayBoard));
        Play(game.Form, QStringLiteral("L%1 L%2 L%3").arg(kSource).arg(kFitGap).arg(kOtherCard));
        QVERIFY(game.Services.UndoEnabled);
        game.Services.Events.clear();

        game.Form.NewGameCommand();
        QCOMPARE(game.Services.Events, QStringList({"undo off", "repaint"}));
        QCOMPARE(game.Form.Engine().SelFrom(), int(kNoCell));
    }

    // The player sees the won board, then the congratulation, then a new deal
    // with Undo greyed.
    void winSequence() {
        TRecordedForm game(OneMoveFromWon());
        game.Form.ClickCell(TMouseButton::Left, 48);
        game.Form.ClickCell(TMouseButton::Left, 4);

        QCOMPARE(
            game.Services.Events,
            QStringList({"repaint", "undo on", "repaint won",
                         TRecordingServices::Information(txtWinCaption, txtWinText), "undo off", "repaint"}));
        const TGameEngine& engine = game.Form.Engine();
        QVERIFY(!engine.IsSolved());
        QVERIFY(!engine.CanUndo());
        QVERIFY(engine.Cards()[kFixedGapTop].Empty && engine.Cards()[kFixedGapSecond].Empty);
        QCOMPARE(QString::fromStdString(BoardFault(engine.Cards())), QString());
    }

    // A release at a pixel reaches the cell under it, or no cell between cells
    // and outside the client area.
    void mouseUpFindsTheCell_data() {
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("y");
        QTest::addColumn<int>("selFrom");
        const TRect source = CardRect(kSource);
        QTest::newRow("inside the card") << source.Left + 5 << source.Top + 5 << kSource;
        QTest::newRow("its bottom-right edge") << source.Right << source.Bottom << kSource;
        QTest::newRow("in the gutter") << source.Right + 1 << source.Top + 5 << int(kNoCell);
        QTest::newRow("left of the client area") << -3 << source.Top + 5 << int(kNoCell);
    }

    void mouseUpFindsTheCell() {
        QFETCH(int, x);
        QFETCH(int, y);
        QFETCH(int, selFrom);
        TRecordedForm game(BoardFromText(kPlayBoard));
        game.Form.MouseUp(TMouseButton::Left, x, y);
        QCOMPARE(game.Form.Engine().SelFrom(), selFrom);
        QCOMPARE(game.Services.Events, QStringList({"repaint"}));
    }

    void commands_data() {
        QTest::addColumn<QString>("command");
        QTest::addColumn<bool>("helpFile");
        QTest::addColumn<QStringList>("events");
        QTest::newRow("Exit") << "exit" << true << QStringList({"close"});
        QTest::newRow("About") << "about" << true << QStringList({"about"});
        QTest::newRow("Rules with the help file") << "rules" << true << QStringList({"help file?", "help"});
        QTest::newRow("Rules without it")
            << "rules" << false
            << QStringList({"help file?", TRecordingServices::Error(txtErrorCaption, txtHelpMissing)});
    }

    // A command asks for its one effect, and the board is left alone.
    void commands() {
        QFETCH(QString, command);
        QFETCH(bool, helpFile);
        QFETCH(QStringList, events);
        TRecordedForm game(BoardFromText(kPlayBoard));
        Play(game.Form, QStringLiteral("L%1").arg(kSource));
        game.Services.Events.clear();
        game.Services.HelpFilePresent = helpFile;

        if (command == QStringLiteral("exit")) {
            game.Form.ExitCommand();
        } else if (command == QStringLiteral("about")) {
            game.Form.AboutCommand();
        } else {
            game.Form.RulesCommand();
        }
        QCOMPARE(game.Services.Events, events);
        QCOMPARE(game.Form.Engine().SelFrom(), kSource);
    }

    // The help file is looked for at every command: one put there after a
    // failed command is found by the next.
    void rulesLooksForTheFileEachTime() {
        TRecordedForm game;
        game.Form.RulesCommand();
        game.Services.HelpFilePresent = true;
        game.Form.RulesCommand();
        game.Services.HelpFilePresent = false;
        game.Form.RulesCommand();
        const QString missing = TRecordingServices::Error(txtErrorCaption, txtHelpMissing);
        QCOMPARE(game.Services.Events,
                 QStringList({"help file?", missing, "help file?", "help", "help file?", missing}));
    }

    // Random clicks, deals and undos: Undo's state on screen always follows the
    // game, and every call ends in exactly one repaint.
    void randomPlayKeepsUndoInStep() {
        TRecordedForm game;
        game.Form.Start(20261216);
        QRandomGenerator random(43);
        int moves = 0;
        for (int step = 0; step < 20000; ++step) {
            game.Services.Events.clear();
            const quint32 roll = random.bounded(1000);
            if (roll < 2) {
                game.Form.NewGameCommand();
            } else if (roll < 30) {
                game.Form.UndoCommand();
            } else {
                const TGameEngine& engine = game.Form.Engine();
                int cell = static_cast<int>(random.bounded(kCellCount + 1)) - 1;
                // Often a chosen source goes to a gap it fits, so moves happen.
                if (engine.SelFrom() != kNoCell && random.bounded(2) == 0) {
                    for (int gap = 0; gap < kCellCount; ++gap) {
                        if (engine.Cards()[gap].Empty && MoveAllowed(engine.Cards(), engine.SelFrom(), gap)) {
                            cell = gap;
                            break;
                        }
                    }
                }
                game.Form.ClickCell(roll < 970 ? TMouseButton::Left : TMouseButton::Right, cell);
                moves += game.Services.Events.contains(QStringLiteral("undo on")) ? 1 : 0;
            }
            QCOMPARE(game.Services.Events.count(QStringLiteral("repaint")), 1);
            QCOMPARE(game.Services.UndoEnabled, game.Form.Engine().CanUndo());
        }
        QVERIFY2(moves > 400, qPrintable(QStringLiteral("only %1 moves were made").arg(moves)));
    }
};

QTEST_APPLESS_MAIN(TestMainForm)
#include "tst_MainForm.moc"
