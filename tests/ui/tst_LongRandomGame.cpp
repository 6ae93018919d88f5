// SPDX-License-Identifier: MIT
// A long random game through the real window: 100,000 mouse releases of every
// button anywhere in and around the board, F2 and Ctrl+Z, the congratulation
// closed whenever it appears. After every event the board, the selection,
// Undo and the pixels on screen agree; memory does not grow.

#include "QtBoardFixtures.h"
#include "WindowProbe.h"
#include "images/CardImageSet.h"
#include "layout/BoardGeometry.h"
#include "layout/SheetLayout.h"
#include "scene/BoardScene.h"
#include "ui/BoardView.h"
#include "ui/MainUnit.h"

#include <QAction>
#include <QFile>
#include <QPainter>
#include <QRandomGenerator>
#include <QScreen>
#include <QTest>

#include <array>
#include <memory>

using namespace tarvel;
using namespace tarvel::test;

namespace {

constexpr int kEvents = 100000;

// Resident memory of this process in KiB, from the kernel's own count.
qint64 ResidentKiB() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) {
        return -1;
    }
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:")) {
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
        }
    }
    return -1;
}

// A point anywhere the player might release a button: inside a cell, on a
// cell's edge, in a gutter or margin, or outside the window.
QPoint RandomPoint(QRandomGenerator& random) {
    const int cell = static_cast<int>(random.bounded(kCellCount));
    const TRect rect = CardRect(cell);
    switch (random.bounded(6)) {
        case 0:
        case 1:
        case 2:
            return {rect.Left + static_cast<int>(random.bounded(kCardWidth + 1)),
                    rect.Top + static_cast<int>(random.bounded(kCardHeight + 1))};
        case 3:  // an edge or a corner of the hit rectangle, or one past it
            return {random.bounded(2) ? rect.Left - static_cast<int>(random.bounded(2))
                                      : rect.Right + static_cast<int>(random.bounded(2)),
                    random.bounded(2) ? rect.Top - static_cast<int>(random.bounded(2))
                                      : rect.Bottom + static_cast<int>(random.bounded(2))};
        case 4:  // gutters and margins
            return {rect.Right + 1 + static_cast<int>(random.bounded(kColumnGap)),
                    static_cast<int>(random.bounded(kClientHeight))};
        default:  // around and far outside the client area
            return {static_cast<int>(random.bounded(-2000, 2000)),
                    static_cast<int>(random.bounded(-2000, 2000))};
    }
}

}  // namespace

class TestLongRandomGame : public QObject {
    Q_OBJECT
private slots:
    void randomEventsKeepEverythingInStep();
};

void TestLongRandomGame::randomEventsKeepEverythingInStep() {
    auto window = std::make_unique<TfrmMain>();
    window->show();
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    TBoardView* view = BoardViewOf(*window);
    QAction* undo = window->findChild<QAction*>(QStringLiteral("mnuUndo"));
    TModalBoxCloser closer;
    const TGameEngine& engine = window->Engine();

    // What each cell must look like on screen: its picture on the table,
    // tinted when it is the source.
    const TCardImageSet pictures;
    auto expected = [&](int picture, bool selected) {
        QImage image(kCardWidth, kCardHeight, QImage::Format_RGB32);
        image.fill(qRgb(0, 128, 0));
        QPainter painter(&image);
        pictures.Draw(painter, picture, {0, 0}, selected ? TDrawStyle::Selected : TDrawStyle::Normal);
        return image;
    };
    std::array<std::array<QImage, 2>, kPictureCount> looks;
    for (int picture = 0; picture < kPictureCount; ++picture) {
        looks[static_cast<std::size_t>(picture)] = {expected(picture, false), expected(picture, true)};
    }
    const QPoint viewOrigin = view->mapTo(window.get(), QPoint(0, 0));

    QRandomGenerator random(20261216);
    constexpr std::array kButtons = {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton, Qt::BackButton};
    qint64 residentBefore = 0;
    int moves = 0;
    int wins = 0;
    for (int event = 0; event < kEvents; ++event) {
        if (event == 2000) {
            residentBefore = ResidentKiB();  // after caches and pools have settled
        }
        const quint32 roll = random.bounded(1000);
        const qsizetype boxes = closer.Boxes.size();
        if (roll == 999 && random.bounded(10) == 0) {
            // Now and then a position one move from the win, won by two releases.
            window->LoadLayout(BoardFromText(QString::fromLatin1(kNearlyWon)));
            Click(view, Qt::LeftButton, CellCentre(50));
            Click(view, Qt::LeftButton, CellCentre(4));
        } else if (roll < 3) {
            QTest::keyClick(window.get(), Qt::Key_F2);
        } else if (roll < 40) {
            QTest::keyClick(window.get(), Qt::Key_Z, Qt::ControlModifier);
        } else {
            // Mostly left releases; half of those aimed at a gap the source fits, so that moves happen.
            Qt::MouseButton button = roll < 900 ? Qt::LeftButton : kButtons[random.bounded(1, 4)];
            QPoint at = RandomPoint(random);
            if (button == Qt::LeftButton && engine.SelFrom() != kNoCell && random.bounded(2) == 0) {
                for (int gap = 0; gap < kCellCount; ++gap) {
                    if (engine.Cards()[static_cast<std::size_t>(gap)].Empty &&
                        MoveAllowed(engine.Cards(), engine.SelFrom(), gap)) {
                        at = CellCentre(gap);
                        break;
                    }
                }
            }
            const std::int32_t undoBefore = engine.UndoTo();
            Click(view, button, at);
            moves += engine.UndoTo() != undoBefore && engine.UndoTo() != kNoCell ? 1 : 0;
        }
        wins += static_cast<int>(closer.Boxes.size() - boxes);

        const TBoard& board = engine.Cards();
        const QString fault = QString::fromStdString(BoardFault(board));
        if (!fault.isEmpty()) {
            QFAIL(qPrintable(QStringLiteral("event %1: %2").arg(event).arg(fault)));
        }
        QVERIFY(engine.SelTo() == kNoCell || engine.SelFrom() != kNoCell);
        QCOMPARE(undo->isEnabled(), engine.UndoFrom() != kNoCell);
        // Three cells on screen, the source always among them when there is one.
        for (int sample = 0; sample < 3; ++sample) {
            const int cell = sample == 0 && engine.SelFrom() != kNoCell
                                 ? engine.SelFrom()
                                 : static_cast<int>(random.bounded(kCellCount));
            const TRect rect = CardRect(cell);
            const QImage seen = window->screen()
                                    ->grabWindow(window->winId(), viewOrigin.x() + rect.Left,
                                                 viewOrigin.y() + rect.Top, kCardWidth, kCardHeight)
                                    .toImage()
                                    .convertToFormat(QImage::Format_RGB32);
            const QImage& look =
                looks[static_cast<std::size_t>(PictureOf(board[static_cast<std::size_t>(cell)]))]
                     [cell == engine.SelFrom() ? 1 : 0];
            if (seen != look) {
                QFAIL(qPrintable(
                    QStringLiteral("event %1: cell %2 on screen is not what it holds").arg(event).arg(cell)));
            }
        }
    }
    const qint64 residentAfter = ResidentKiB();
    qInfo(
        "%d events: %d moves, %d congratulations; resident %lld KiB after 2,000 events, %lld KiB at the end",
        kEvents, moves, wins, residentBefore, residentAfter);
    QVERIFY(moves > 1000);
    QVERIFY(wins > 0);
    QVERIFY(residentBefore > 0);
#ifndef __SANITIZE_ADDRESS__
    // AddressSanitizer holds freed memory back on purpose; the bound holds
    // for the game as it ships.
    QVERIFY2(residentAfter - residentBefore < 8 * 1024, "resident memory grew by 8 MiB or more");
#endif
}

QTEST_MAIN(TestLongRandomGame)
#include "tst_LongRandomGame.moc"
