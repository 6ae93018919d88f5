// SPDX-License-Identifier: MIT
#pragma once

// Boards written as text for tests: 54 cells in reading order separated by
// white space, a card as Suit.Rank, a gap as "." or an em dash.

#include "Board.h"
#include "EngineServices.h"
#include "GameEngine.h"
#include "InterfaceTexts.h"

#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <stdexcept>

namespace tarvel::test {

inline constexpr const char* kSeedOneFirstDeal =
    "2.6 3.3 0.1 3.10 2.1 1.0 1.7 2.8 \u2014\n"
    "1.11 1.1 2.7 2.4 1.8 2.9 3.11 2.3 \u2014\n"
    "1.2 1.10 3.8 0.6 3.4 0.7 1.3 3.0 3.9\n"
    "3.6 0.10 2.10 3.5 3.2 \u2014 2.5 1.5 2.2\n"
    "1.4 0.5 3.7 0.0 \u2014 \u2014 1.6 0.8 0.9\n"
    "0.2 0.4 1.9 \u2014 3.1 2.0 0.3 2.11 0.11\n";

inline TCard Card(int suit, int rank) {
    TCard card;
    card.SetSuit(static_cast<std::int16_t>(suit)).SetRank(static_cast<std::int16_t>(rank)).SetEmpty(false);
    return card;
}

inline TBoard ParseBoard(const QString& text) {
    const QStringList tokens = text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
    if (tokens.size() != kCellCount) {
        throw std::invalid_argument("a board needs 54 cells");
    }
    TBoard board{};
    for (int i = 0; i < kCellCount; ++i) {
        const QString& token = tokens[i];
        if (token == QStringLiteral(".") || token == QStringLiteral("\u2014")) {
            continue;
        }
        const QStringList parts = token.split(QLatin1Char('.'));
        bool suitOk = false;
        bool rankOk = false;
        const int suit = parts.value(0).toInt(&suitOk);
        const int rank = parts.value(1).toInt(&rankOk);
        if (parts.size() != 2 || !suitOk || !rankOk) {
            throw std::invalid_argument("bad cell: " + token.toStdString());
        }
        board[static_cast<std::size_t>(i)] = Card(suit, rank);
    }
    return board;
}

// A won layout turned on the ring: the four runs in suit order from cell
// `start`, with a gap after each listed position of the 48-card sequence.
inline TBoard WonLayout(int start, const QList<int>& gapsAfter) {
    TBoard board{};
    int cell = start;
    for (int i = 0; i < kDeckSize; ++i) {
        board[static_cast<std::size_t>(cell)] = Card(i / kRankCount, i % kRankCount);
        cell = RightNeighbour(cell);
        if (gapsAfter.contains(i)) {
            cell = RightNeighbour(cell);
        }
    }
    return board;
}

// Records what the engine asks of the window, in order.
class TRecordingServices final : public TEngineServices {
public:
    void Repaint() override {
        Events << (Engine != nullptr && Engine->IsSolved() ? QStringLiteral("repaint won")
                                                           : QStringLiteral("repaint"));
    }
    void SetUndoEnabled(bool enabled) override {
        UndoEnabled = enabled;
        Events << (enabled ? QStringLiteral("undo on") : QStringLiteral("undo off"));
    }
    void ShowInformation(const char* caption, const char* text) override {
        Events << QStringLiteral("info %1|%2").arg(Label(caption), Label(text));
    }

    // Names the interface text behind a pointer, so tests compare entries, not bytes.
    static QString Label(const char* text) {
        for (int i = 0; i < kInterfaceTextCount; ++i) {
            if (InterfaceTexts[static_cast<std::size_t>(i)] == text) {
                return QStringLiteral("text%1").arg(i);
            }
        }
        return QStringLiteral("unknown");
    }

    const TGameEngine* Engine = nullptr;
    bool UndoEnabled = true;  // the first deal must grey it
    QStringList Events;
};

}  // namespace tarvel::test
