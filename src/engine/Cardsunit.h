// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

namespace tarvel {

class TRandomGenerator;

// One cell of the board: a card (Suit 0..3 clubs, diamonds, hearts, spades;
// Rank 0..11 ace to queen, no king) or a gap, whose Suit and Rank are 0.
struct TCard {
    std::int16_t Suit;
    std::int16_t Rank;
    bool Empty;

    TCard() { SetSuit(0).SetRank(0).SetEmpty(true); }

    TCard& SetSuit(std::int16_t value) {
        Suit = value;
        return *this;
    }
    TCard& SetRank(std::int16_t value) {
        Rank = value;
        return *this;
    }
    void SetEmpty(bool value) { Empty = value; }

    friend bool operator==(const TCard&, const TCard&) = default;
};

// Exchanges whole records of cells[a] and cells[b] count times, drawing a,
// then b, from the generator. Draws nothing when count <= 0 or n <= 0.
void ShuffleCards(TCard* cells, std::int32_t n, std::int32_t count, TRandomGenerator& random);

}  // namespace tarvel
