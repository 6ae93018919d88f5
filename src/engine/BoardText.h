// SPDX-License-Identifier: MIT
#pragma once

// A board written as text, as the deal printer prints it and the solver and
// the tests read it: six lines of nine cells separated by blanks, a card as
// Suit.Rank (suits 0..3, ranks 0..11), a gap as an em dash (or ".").

#include "engine/Board.h"

#include <optional>
#include <string>
#include <string_view>

namespace tarvel {

// Each line ends with a newline; gaps are written as em dashes (UTF-8).
std::string FormatBoard(const TBoard& board);

// One cell: "Suit.Rank" or a gap; nothing for any other token.
std::optional<TCard> ParseCell(std::string_view token);

struct TBoardText {
    TBoard Board{};
    // Empty when the text was a whole board: each card once and six gaps.
    // Otherwise one sentence naming the line and the token at fault.
    std::string Error;
};

// Blank lines at the end are ignored; a line may end in "\r\n".
TBoardText ParseBoard(std::string_view text);

}  // namespace tarvel
