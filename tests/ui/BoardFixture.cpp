// SPDX-License-Identifier: MIT
#include "BoardFixture.h"

#include <sstream>
#include <stdexcept>
#include <string>

namespace tarvel::test {

namespace {
// A letter's index is the number stored on the card, so the order of both strings matters: "H9"
// gives suit 2 and rank 8.
constexpr std::string_view kSuits = "CDHS";
constexpr std::string_view kRanks = "A23456789TJQ";
}  // namespace

TBoard BoardFromText(const char* text) {
    TBoard board{};
    std::istringstream in(text);
    std::string token;
    std::size_t cell = 0;
    while (in >> token) {
        // Tested before the cell is touched, so one token too many throws instead of indexing past
        // the end.
        if (cell >= board.size()) {
            throw std::invalid_argument("more than 54 cells");
        }
        // "--" leaves the cell as board{} made it, yet still counts towards the total.
        if (token != "--") {
            // The length test comes first, so token[1] is read only from two-character tokens.
            const auto suit = token.size() == 2 ? kSuits.find(token[0]) : std::string_view::npos;
            const auto rank = token.size() == 2 ? kRanks.find(token[1]) : std::string_view::npos;
            if (suit == std::string_view::npos || rank == std::string_view::npos) {
                throw std::invalid_argument("bad card token: " + token);
            }
            board[cell].SetSuit(static_cast<std::int16_t>(suit)).SetRank(static_cast<std::int16_t>(rank));
            board[cell].SetEmpty(false);
        }
        ++cell;
    }
    if (cell != board.size()) {
        throw std::invalid_argument("fewer than 54 cells");
    }
    return board;
}

}  // namespace tarvel::test
