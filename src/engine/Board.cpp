// SPDX-License-Identifier: MIT
#include "engine/Board.h"

#include <utility>

namespace tarvel {

// Lays out cards and decides gaps, legal moves and wins, as functions on a board the caller owns.
// The win check reads the board as a ring, so the first cell follows the last. LayOutOrderedDeck
// fills the first cells suit by suit and leaves the rest as they were.
void LayOutOrderedDeck(TBoard& board) {
    std::size_t cell = 0;
    for (std::int16_t suit = 0; suit < kSuitCount; ++suit) {
        for (std::int16_t rank = 0; rank < kRankCount; ++rank) {
            board[cell++].SetSuit(suit).SetRank(rank).SetEmpty(false);
        }
    }
}

// Swaps the card in `cell` with the lowest-numbered gap other than `spared`, so no card is lost.
// Nothing changes if there is no such gap.
void ForceGap(TBoard& board, std::int32_t cell, std::int32_t spared) {
    auto& target = board[static_cast<std::size_t>(cell)];
    if (target.Empty) {
        return;
    }
    for (std::int32_t i = 0; i < kCellCount; ++i) {
        auto& candidate = board[static_cast<std::size_t>(i)];
        if (i != spared && candidate.Empty) {
            std::swap(target, candidate);
            return;
        }
    }
}

bool MoveAllowed(const TBoard& board, std::int32_t from, std::int32_t gap) {
    const TCard& moved = board[static_cast<std::size_t>(from)];
    const TCard& left = board[static_cast<std::size_t>(LeftNeighbour(gap))];
    if (!left.Empty) {
        const int step = moved.Rank - left.Rank;
        // Ranks run from 0 to 11, so only an ace after a queen gives 0 - 11 = -11, and there the
        // suit is free.
        if ((moved.Suit == left.Suit && step == 1) || step == -(kRankCount - 1)) {
            return true;
        }
    }
    const TCard& right = board[static_cast<std::size_t>(RightNeighbour(gap))];
    return !right.Empty && moved.Suit == right.Suit && moved.Rank - right.Rank == -1;
}

bool IsWonLayout(const TBoard& board) {
    std::int32_t start = kNoCell;
    for (std::int32_t i = 0; i < kCellCount; ++i) {
        const TCard& card = board[static_cast<std::size_t>(i)];
        if (!card.Empty && card.Rank == 0) {
            start = i;
            break;
        }
    }
    if (start == kNoCell) {
        return false;  // a board without an ace (never dealt) is not won
    }
    std::int16_t suit = board[static_cast<std::size_t>(start)].Suit;
    std::int16_t rank = 0;
    for (std::int32_t k = 1; k < kCellCount; ++k) {
        const TCard& card = board[static_cast<std::size_t>((start + k) % kCellCount)];
        if (card.Empty) {
            continue;
        }
        if (card.Rank == 0) {
            if (card.Suit == suit || rank != kRankCount - 1) {
                return false;
            }
            suit = card.Suit;
        } else if (card.Suit != suit || card.Rank != rank + 1) {
            return false;
        }
        rank = card.Rank;
    }
    // The last run needs no check for its queen: with each card present once, three full suits
    // leave exactly twelve cards for it.
    return true;
}

}  // namespace tarvel
