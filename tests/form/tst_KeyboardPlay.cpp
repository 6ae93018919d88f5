// SPDX-License-Identifier: MIT
// The board played from the keyboard through the shared form, no window: the
// focus and its wraps, the frame that the keys show and the mouse hides, the
// keys as clicks in every case of the click table, what a screen reader is
// told, and a whole deal won by keys alone.

#include "QtBoardFixtures.h"
#include "DealPrinter.h"
#include "RecordingFormServices.h"
#include "Solver.h"
#include "form/BoardListener.h"
#include "layout/Colours.h"

#include <QtTest>

using namespace tarvel;
using namespace tarvel::test;

namespace {

// One move from won: 0.4 (cell 50) belongs in the gap at cell 4. 1.3 (16)
// fits the gap at 17 (it precedes 1.4 in 18); 0.4 and 1.3 both fail the gap
// at 8 (between 0.7 and 0.8), and 52 lies between two gaps.
constexpr const char* kNearlyWon =
    "0.0 0.1 0.2 0.3 .   0.5 0.6 0.7 .\n"
    "0.8 0.9 0.10 0.11 1.0 1.1 1.2 1.3 .\n"
    "1.4 1.5 1.6 1.7 1.8 1.9 1.10 1.11 2.0\n"
    "2.1 2.2 2.3 2.4 2.5 2.6 2.7 2.8 2.9\n"
    "2.10 2.11 3.0 3.1 3.2 3.3 3.4 3.5 3.6\n"
    "3.7 3.8 3.9 3.10 3.11 0.4 .   .   .\n";

// What a screen reader would be told, in order.
class TRecordingListener final : public TBoardListener {
public:
    void CellRenamed(std::int32_t cell) override { Events << QStringLiteral("name %1").arg(cell); }
    void CellStateChanged(std::int32_t cell) override { Events << QStringLiteral("state %1").arg(cell); }
    void SelectionChanged(std::int32_t previous, std::int32_t selected) override {
        Events << QStringLiteral("selection %1>%2").arg(previous).arg(selected);
    }
    void FocusMoved(std::int32_t cell) override { Events << QStringLiteral("focus %1").arg(cell); }
    QStringList Events;
};

TBoardKey KeyNamed(const QString& name) {
    static const QHash<QString, TBoardKey> keys = {
        {QStringLiteral("Left"), TBoardKey::Left},      {QStringLiteral("Right"), TBoardKey::Right},
        {QStringLiteral("Up"), TBoardKey::Up},          {QStringLiteral("Down"), TBoardKey::Down},
        {QStringLiteral("Home"), TBoardKey::Home},      {QStringLiteral("End"), TBoardKey::End},
        {QStringLiteral("Space"), TBoardKey::Activate}, {QStringLiteral("Esc"), TBoardKey::Cancel},
    };
    if (!keys.contains(name)) {
        throw std::invalid_argument("no such key: " + name.toStdString());
    }
    return keys.value(name);
}

// "Right*9 Down" presses Right nine times, then Down.
void Press(TMainForm& form, const QString& keys) {
    for (const QString& word : keys.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QStringList parts = word.split(QLatin1Char('*'));
        const int times = parts.size() > 1 ? parts[1].toInt() : 1;
        for (int i = 0; i < times; ++i) {
            form.KeyDown(KeyNamed(parts[0]));
        }
    }
}

// Brings the focus to `cell` by keys alone, the way a player counts rows and places.
void FocusOn(TMainForm& form, std::int32_t cell) {
    Press(form, QStringLiteral("Home Down*%1 Right*%2").arg(cell / kColumnCount).arg(cell % kColumnCount));
}

void ActivateByKeys(TMainForm& form, std::int32_t cell) {
    FocusOn(form, cell);
    form.KeyDown(TBoardKey::Activate);
}

void ClickOn(TMainForm& form, TMouseButton button, std::int32_t cell) {
    const TRect rect = CardRect(cell);
    form.MouseUp(button, rect.Left + kCardWidth / 2, rect.Top + kCardHeight / 2);
}

}  // namespace

class TestKeyboardPlay : public QObject {
    Q_OBJECT

private slots:
    void focusFollowsTheKeys_data() {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<int>("cell");
        QTest::newRow("starts on the first cell") << "" << 0;
        QTest::newRow("right along a row") << "Right*3" << 3;
        QTest::newRow("right from a row's end to the next row") << "Right*9" << 9;
        QTest::newRow("right from the last cell to the first") << "End Right" << 0;
        QTest::newRow("left from the first cell to the last") << "Left" << 53;
        QTest::newRow("left from a row's start to the row above") << "Down Left" << 8;
        QTest::newRow("down keeps the column") << "Right*4 Down*2" << 22;
        QTest::newRow("down from the bottom row to the top") << "Right*4 Down*6" << 4;
        QTest::newRow("up from the top row to the bottom") << "Right*4 Up" << 49;
        QTest::newRow("up keeps the column") << "End Up*2" << 35;
        QTest::newRow("home from anywhere") << "Down*3 Right*5 Home" << 0;
        QTest::newRow("end from anywhere") << "Right*7 End" << 53;
        QTest::newRow("round the ring both ways") << "Right*54 Left*54" << 0;
        QTest::newRow("space and esc leave it") << "Right*2 Space Esc" << 2;
    }

    void focusFollowsTheKeys() {
        QFETCH(QString, keys);
        QFETCH(int, cell);
        TRecordedForm played(BoardFromText(QString::fromUtf8(kSeedOneFirstDeal)));
        Press(played.Form, keys);
        QCOMPARE(played.Form.Focus().Cell(), cell);
        const TBoardScene scene = played.Form.Scene();
        QCOMPARE(scene.Frame.Shown, !keys.isEmpty());
    }

    // Hidden until a key, hidden again by any mouse release (which takes the
    // focus to its cell), shown again by the next key; the mouse-only board
    // is the scene it always was.
    void frameShowsWithKeysAndHidesWithTheMouse() {
        const TBoard deal = BoardFromText(QString::fromUtf8(kSeedOneFirstDeal));
        TRecordedForm played(deal);
        TMainForm& form = played.Form;
        QVERIFY(!form.Scene().Frame.Shown);

        Press(form, QStringLiteral("Down"));
        TBoardScene scene = form.Scene();
        QVERIFY(scene.Frame.Shown);
        QCOMPARE(scene.Frame.Colour, kFocusFrameColour);
        const TRect outer = FocusFrameRect(9);
        QCOMPARE(scene.Frame.Bars[0].Left, outer.Left);
        QCOMPARE(scene.Frame.Bars[0].Top, outer.Top);
        QCOMPARE(scene.Frame.Bars[1].Right, outer.Right);
        QCOMPARE(scene.Frame.Bars[1].Bottom, outer.Bottom);
        QCOMPARE(played.Services.Events, QStringList{QStringLiteral("repaint")});

        ClickOn(form, TMouseButton::Left, 30);
        QVERIFY(!form.Scene().Frame.Shown);
        QCOMPARE(form.Focus().Cell(), 30);
        form.MouseUp(TMouseButton::Right, -5, -5);
        QCOMPARE(form.Focus().Cell(), 30);
        Press(form, QStringLiteral("Right"));
        QVERIFY(form.Scene().Frame.Shown);
        QCOMPARE(form.Focus().Cell(), 31);

        // Keyboard cues from the desktop show and hide it, repainting once each time.
        played.Services.Events.clear();
        form.SetFocusCues(false);
        form.SetFocusCues(false);
        QVERIFY(!form.Scene().Frame.Shown);
        form.SetFocusCues(true);
        QVERIFY(form.Scene().Frame.Shown);
        QCOMPARE(played.Services.Events, QStringList({QStringLiteral("repaint"), QStringLiteral("repaint")}));

        // A mouse-only game describes exactly the scene it did before keys existed.
        TRecordedForm mouse(deal);
        ClickOn(mouse.Form, TMouseButton::Left, 0);
        const TBoardScene plain = mouse.Form.Scene();
        QVERIFY(!plain.Frame.Shown);
        const TBoardScene expected = DescribeBoard(mouse.Form.Engine().Cards(), 0);
        for (int cell = 0; cell < kCellCount; ++cell) {
            const auto at = static_cast<std::size_t>(cell);
            QCOMPARE(plain.Cells[at].Picture, expected.Cells[at].Picture);
            QCOMPARE(plain.Cells[at].Selected, expected.Cells[at].Selected);
        }
    }

    // Each case of the click table, once by keys and once by the mouse: the
    // engine ends in the same state, and the keys' result is the one expected.
    void keysActAsClicks_data() {
        QTest::addColumn<QList<int>>("before");
        QTest::addColumn<int>("cell");
        QTest::addColumn<bool>("cancel");
        QTest::addColumn<int>("selFrom");
        QTest::addColumn<int>("selTo");
        QTest::addColumn<bool>("moved");
        QTest::newRow("nothing selected, a card: selected")
            << QList<int>{} << 50 << false << 50 << -1 << false;
        QTest::newRow("nothing selected, a gap: nothing") << QList<int>{} << 4 << false << -1 << -1 << false;
        QTest::newRow("a source, itself: cleared") << QList<int>{50} << 50 << false << -1 << -1 << false;
        QTest::newRow("a source, another card: cleared") << QList<int>{50} << 0 << false << -1 << -1 << false;
        QTest::newRow("a source, a gap that fits: moved")
            << QList<int>{16} << 17 << false << -1 << -1 << true;
        QTest::newRow("a source, a gap that refuses: kept")
            << QList<int>{50} << 8 << false << 50 << 8 << false;
        QTest::newRow("a source, a gap between gaps: kept")
            << QList<int>{50} << 52 << false << 50 << 52 << false;
        QTest::newRow("refused, a gap that fits: moved")
            << QList<int>{16, 8} << 17 << false << -1 << -1 << true;
        QTest::newRow("refused, another refusing gap")
            << QList<int>{50, 8} << 52 << false << 50 << 52 << false;
        QTest::newRow("refused, the source: cleared")
            << QList<int>{50, 8} << 50 << false << -1 << -1 << false;
        QTest::newRow("refused, another card: cleared")
            << QList<int>{50, 8} << 0 << false << -1 << -1 << false;
        QTest::newRow("esc on a source: cleared") << QList<int>{50} << 50 << true << -1 << -1 << false;
        QTest::newRow("esc elsewhere: cleared") << QList<int>{50} << 3 << true << -1 << -1 << false;
        QTest::newRow("esc on refused: cleared") << QList<int>{50, 8} << 8 << true << -1 << -1 << false;
        QTest::newRow("esc with nothing selected") << QList<int>{} << 8 << true << -1 << -1 << false;
    }

    void keysActAsClicks() {
        QFETCH(QList<int>, before);
        QFETCH(int, cell);
        QFETCH(bool, cancel);
        QFETCH(int, selFrom);
        QFETCH(int, selTo);
        QFETCH(bool, moved);
        const TBoard layout = BoardFromText(QString::fromLatin1(kNearlyWon));
        TRecordedForm keys(layout);
        TRecordedForm mouse(layout);
        for (const int earlier : before) {
            ActivateByKeys(keys.Form, earlier);
            ClickOn(mouse.Form, TMouseButton::Left, earlier);
        }
        FocusOn(keys.Form, cell);
        keys.Form.KeyDown(cancel ? TBoardKey::Cancel : TBoardKey::Activate);
        ClickOn(mouse.Form, cancel ? TMouseButton::Right : TMouseButton::Left, cell);

        const TGameEngine& game = keys.Form.Engine();
        QCOMPARE(game.SelFrom(), selFrom);
        QCOMPARE(game.SelTo(), selTo);
        QCOMPARE(game.Cards() != layout, moved);
        QCOMPARE(keys.Services.UndoEnabled, moved);
        QCOMPARE(game.Cards(), mouse.Form.Engine().Cards());
        QCOMPARE(game.SelFrom(), mouse.Form.Engine().SelFrom());
        QCOMPARE(game.SelTo(), mouse.Form.Engine().SelTo());
        QCOMPARE(game.UndoFrom(), mouse.Form.Engine().UndoFrom());
        QCOMPARE(keys.Form.Focus().Cell(), cell);
        QVERIFY(keys.Form.Scene().Frame.Shown);
        QCOMPARE(keys.Form.Scene().Cells[static_cast<std::size_t>(qMax(selFrom, 0))].Selected, selFrom >= 0);
    }

    void cellNames_data() {
        QTest::addColumn<QString>("layout");
        QTest::addColumn<int>("cell");
        QTest::addColumn<QString>("name");
        const QString deal = QString::fromUtf8(kSeedOneFirstDeal);
        QTest::newRow("queen of spades") << deal << 15 << "Дама пик, ряд 2, место 7";
        QTest::newRow("ten of hearts") << deal << 14 << "Десятка червей, ряд 2, место 6";
        QTest::newRow("ace of diamonds") << deal << 5 << "Туз бубен, ряд 1, место 6";
        QTest::newRow("two of clubs") << deal << 2 << "Двойка треф, ряд 1, место 3";
        QTest::newRow("row 2, place 5") << deal << 13 << "Девятка бубен, ряд 2, место 5";
        QTest::newRow("a gap, end of the first row") << deal << 8 << "Пустое место, ряд 1, место 9";
        QTest::newRow("the last cell") << deal << 53 << "Дама треф, ряд 6, место 9";
        QTest::newRow("jack of clubs") << deal << 28 << "Валет треф, ряд 4, место 2";
        QTest::newRow("three of clubs, first of the last row") << deal << 45 << "Тройка треф, ряд 6, место 1";
        const QString won = QString::fromLatin1(kNearlyWon);
        QTest::newRow("four, with its yo") << won << 16 << "Четвёрка бубен, ряд 2, место 8";
        QTest::newRow("five, with its yo") << won << 50 << "Пятёрка треф, ряд 6, место 6";
    }

    void cellNames() {
        QFETCH(QString, layout);
        QFETCH(int, cell);
        QFETCH(QString, name);
        TRecordedForm played(BoardFromText(layout));
        QCOMPARE(QString::fromStdU16String(played.Form.CellName(cell)), name);
    }

    // Gap, selected, focused and "takes no card" are states, apart from the name.
    void cellStates() {
        TRecordedForm played(BoardFromText(QString::fromLatin1(kNearlyWon)));
        TMainForm& form = played.Form;
        ActivateByKeys(form, 50);
        Press(form, QStringLiteral("Right*2"));
        const TCellStates gapBetweenGaps = form.CellStates(52);
        QVERIFY(gapBetweenGaps.Gap && gapBetweenGaps.Focused && gapBetweenGaps.TakesNoCard);
        QVERIFY(!gapBetweenGaps.Selected);
        const TCellStates source = form.CellStates(50);
        QVERIFY(source.Selected && !source.Gap && !source.Focused && !source.TakesNoCard);
        // A gap with a card on one side takes what fits it.
        QVERIFY(!form.CellStates(51).TakesNoCard && !form.CellStates(53).TakesNoCard);
        QVERIFY(!form.CellStates(4).TakesNoCard && form.CellStates(4).Gap);
        QCOMPARE(QString::fromStdU16String(form.CellName(52)),
                 QStringLiteral("Пустое место, ряд 6, место 8"));
    }

    // What the listener hears as keys move the focus and a card moves.
    void listenerHearsEachChange_data() {
        QTest::addColumn<QString>("setup");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QStringList>("events");
        QTest::newRow("focus moves") << ""
                                     << "Right" << QStringList{"state 0", "state 1", "focus 1"};
        QTest::newRow("focus wraps") << ""
                                     << "Left" << QStringList{"state 0", "state 53", "focus 53"};
        QTest::newRow("esc as the first key only shows the frame") << ""
                                                                   << "Esc" << QStringList{};
        QTest::newRow("a card selected") << "Right*5 Down*5"
                                         << "Space" << QStringList{"state 50", "selection -1>50"};
        QTest::newRow("selection dropped") << "Right*5 Down*5 Space"
                                           << "Esc" << QStringList{"state 50", "selection 50>-1"};
        // 1.3 leaves 16 for 17: two names; 16 loses the selection and 17
        // the focus-free gap state; the gap at 8 is untouched.
        QTest::newRow("a card moved")
            << "Right*7 Down Space Right"
            << "Space" << QStringList{"name 16", "name 17", "state 16", "state 17", "selection 16>-1"};
        QTest::newRow("a refused gap changes nothing heard") << "End Left*3 Space Home Right*8"
                                                             << "Space" << QStringList{};
    }

    void listenerHearsEachChange() {
        QFETCH(QString, setup);
        QFETCH(QString, keys);
        QFETCH(QStringList, events);
        TRecordedForm played(BoardFromText(QString::fromLatin1(kNearlyWon)));
        TRecordingListener listener;
        played.Form.AttachListener(listener);
        Press(played.Form, setup);
        listener.Events.clear();
        Press(played.Form, keys);
        QCOMPARE(listener.Events, events);
    }

    void undoAndNewDealRenameTheCells() {
        TRecordedForm played(BoardFromText(QString::fromLatin1(kNearlyWon)));
        TRecordingListener listener;
        played.Form.AttachListener(listener);
        Press(played.Form, QStringLiteral("Right*7 Down Space Right Space"));
        listener.Events.clear();
        played.Form.UndoCommand();
        QCOMPARE(listener.Events, QStringList({"name 16", "name 17", "state 16", "state 17"}));
        listener.Events.clear();
        played.Form.NewGameCommand();
        QVERIFY(listener.Events.filter(QRegularExpression(QStringLiteral("^name "))).size() > 40);
        QVERIFY(listener.Events.filter(QRegularExpression(QStringLiteral("^focus"))).isEmpty());
    }

    // The solver's line for the first deal of seed 1, by the arrow keys and
    // Space alone, to the congratulation and a new deal.
    void winsADealByKeysAlone() {
        const TBoard deal = DealFor({1, 1});
        TSolveLimits limits;
        limits.Positions = 50'000;
        const TSolveResult result = Solve(deal, limits);
        QCOMPARE(result.Outcome, TDealOutcome::Won);

        TRecordedForm played(deal);
        TMainForm& form = played.Form;
        TBoard expected = deal;
        for (const TMove& move : result.Line) {
            QVERIFY(!played.Services.Events.join(' ').contains(QStringLiteral("info")));
            QVERIFY(!IsWonLayout(expected));
            std::swap(expected[static_cast<std::size_t>(move.From)],
                      expected[static_cast<std::size_t>(move.To)]);
            ActivateByKeys(form, move.From);
            QCOMPARE(form.Engine().SelFrom(), move.From);
            ActivateByKeys(form, move.To);
        }
        QVERIFY(IsWonLayout(expected));
        const QStringList& events = played.Services.Events;
        const auto congratulation =
            events.indexOf(TRecordingServices::Information(txtWinCaption, txtWinText));
        QVERIFY(congratulation > 0);
        QCOMPARE(events.filter(QRegularExpression(QStringLiteral("^info"))).size(), qsizetype{1});
        QCOMPARE(events.mid(congratulation + 1), QStringList({"undo off", "repaint"}));
        QVERIFY(form.Engine().Cards() != expected);
        QCOMPARE(QString::fromStdString(BoardFault(form.Engine().Cards())), QString());
        QVERIFY(!played.Services.UndoEnabled);
        QVERIFY(form.Scene().Frame.Shown);
    }
};

QTEST_APPLESS_MAIN(TestKeyboardPlay)
#include "tst_KeyboardPlay.moc"
