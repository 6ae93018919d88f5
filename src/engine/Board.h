// SPDX-License-Identifier: MIT
#pragma once

// The board of 6 x 9 cells read as a ring (cell 53 is followed by cell 0),
// and the pure rules on it: dealing's fixed gaps, the neighbour rules and the
// win test. No state beyond the board passed in.

#include "engine/Cardsunit.h"
#include "layout/BoardShape.h"

#include <array>
#include <cstdint>

namespace tarvel {

// Every deal leaves gaps at the ends of the first two rows.
inline constexpr std::int32_t kFixedGapTop = kColumnCount - 1;
inline constexpr std::int32_t kFixedGapSecond = 2 * kColumnCount - 1;

using TBoard = std::array<TCard, kCellCount>;

// 0 <= cell < kCellCount for both.
constexpr std::int32_t LeftNeighbour(std::int32_t cell) {
    return (cell + kCellCount - 1) % kCellCount;
}
constexpr std::int32_t RightNeighbour(std::int32_t cell) {
    return (cell + 1) % kCellCount;
}

// A card's place in the ordered deck, 0 <= index < kDeckSize: Suit * 12 + Rank.
// `card` is not a gap.
constexpr std::int32_t CardIndex(const TCard& card) {
    return card.Suit * kRankCount + card.Rank;
}

// Cells 0..47 get the ordered deck, suit by suit from ace to queen; cells
// 48..53 are left as they are (gaps on a fresh board).
void LayOutOrderedDeck(TBoard& board);

// Makes `cell` a gap by exchanging its card with the lowest-index gap other
// than `spared` (kNoCell to spare none). Nothing changes when it is a gap already.
void ForceGap(TBoard& board, std::int32_t cell, std::int32_t spared);

// Whether the card in `from` may move into the gap `gap`: it follows the card
// left of the gap in its suit, or is an ace after any queen, or precedes the
// card right of the gap in its suit. `from` holds a card and `gap` is a gap.
bool MoveAllowed(const TBoard& board, std::int32_t from, std::int32_t gap);

// True when the cards, read round the ring from the first ace with the gaps
// skipped, form four runs of one suit each from ace to queen.
bool IsWonLayout(const TBoard& board);

}  // namespace tarvel
