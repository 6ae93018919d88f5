// SPDX-License-Identifier: MIT
// A whole game from a real deal: the solver's line for the first deal of
// seed 1, played on the real main window by mouse releases, ends in the
// congratulation and a new deal.

#include "DealPrinter.h"
#include "Solver.h"
#include "WindowProbe.h"
#include "ui/BoardView.h"
#include "ui/MainUnit.h"

#include <QAction>
#include <QTest>

using namespace tarvel;
using namespace tarvel::test;

class TestSolvedDeal : public QObject {
    Q_OBJECT
private slots:
    void winsTheFirstDealOfSeedOneByMouse() {
        const TBoard deal = DealFor({1, 1});
        TSolveLimits limits;
        limits.Positions = 50'000;
        const TSolveResult result = Solve(deal, limits);
        QCOMPARE(result.Outcome, TDealOutcome::Won);
        QVERIFY(result.Line.size() > 1);

        TfrmMain window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        window.LoadLayout(deal);
        TBoardView* view = BoardViewOf(window);
        QVERIFY(view != nullptr);
        TWindowProbe probe(window);

        TBoard expected = deal;
        for (std::size_t i = 0; i < result.Line.size(); ++i) {
            const TMove& move = result.Line[i];
            QVERIFY(probe.Boxes.isEmpty());
            QVERIFY(!IsWonLayout(expected));
            std::swap(expected[static_cast<std::size_t>(move.From)],
                      expected[static_cast<std::size_t>(move.To)]);
            Click(view, Qt::LeftButton, CellCentre(move.From));
            QCOMPARE(window.Engine().SelFrom(), move.From);
            Click(view, Qt::LeftButton, CellCentre(move.To));
            if (i + 1 < result.Line.size()) {
                QCOMPARE(window.Engine().Cards(), expected);
            }
        }

        // The won layout was painted, then congratulated, then a new deal painted.
        QVERIFY(IsWonLayout(expected));
        QCOMPARE(probe.Boxes.size(), 1);
        const TBoxRecord& box = probe.Boxes.first();
        QCOMPARE(box.Caption, QStringLiteral("Поздравление!"));
        QCOMPARE(box.Text, QStringLiteral("Пасьянс успешно разложен!"));
        QVERIFY(box.Mark >= 1);
        QCOMPARE(probe.Paints.at(box.Mark - 1).Cards, expected);
        const TBoard& dealt = window.Engine().Cards();
        QVERIFY(dealt != expected);
        QVERIFY(dealt[kFixedGapTop].Empty && dealt[kFixedGapSecond].Empty);
        QCOMPARE(probe.Paints.last().Cards, dealt);
        QVERIFY(!window.findChild<QAction*>(QStringLiteral("mnuUndo"))->isEnabled());
    }
};

QTEST_MAIN(TestSolvedDeal)
#include "tst_SolvedDeal.moc"
