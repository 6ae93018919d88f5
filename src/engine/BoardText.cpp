// SPDX-License-Identifier: MIT
#include "engine/BoardText.h"

#include <array>
#include <charconv>
#include <optional>
#include <vector>

namespace tarvel {

namespace {

// Turns a board into text and text back into a board. ParseBoard cuts the text into lines and each
// line into tokens, has ParseCell read each token, and stores the result by row and column. It
// stops at the first fault, so when Error is set, Board holds just the cells read up to then. The
// pieces passed between the helpers are views into the caller's text, which has to stay alive
// during the call.
constexpr std::string_view kEmDash = "\u2014";
constexpr std::int32_t kGapCount = kCellCount - kDeckSize;

// Takes one or two digits with a value below `limit`; a leading zero is accepted, so "07" gives 7.
// Two digits reach 99 at most, which fits the type, so the result of from_chars needs no check.
std::optional<std::int16_t> SmallNumber(std::string_view text, std::int16_t limit) {
    // Digits only: from_chars alone would take a sign.
    if (text.empty() || text.size() > 2 || text.find_first_not_of("0123456789") != std::string_view::npos) {
        return std::nullopt;
    }
    std::int16_t value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    if (value >= limit) {
        return std::nullopt;
    }
    return value;
}

}  // namespace

std::optional<TCard> ParseCell(std::string_view token) {
    // The "." gap has to be recognised before the search for a dot, which would split it into two
    // empty numbers and refuse it.
    if (token == kEmDash || token == ".") {
        return TCard{};
    }
    const std::size_t dot = token.find('.');
    if (dot == std::string_view::npos) {
        return std::nullopt;
    }
    // "2.11" gives suit 2 and rank 11. In "1.2.3" the rank part is "2.3", which the digits check
    // refuses.
    const auto suit = SmallNumber(token.substr(0, dot), kSuitCount);
    const auto rank = SmallNumber(token.substr(dot + 1), kRankCount);
    if (!suit || !rank) {
        return std::nullopt;
    }
    TCard card;
    card.SetSuit(*suit).SetRank(*rank).SetEmpty(false);
    return card;
}

namespace {

// A run of separators counts as one, and separators at either end yield no empty part, so a blank
// line gives an empty list.
std::vector<std::string_view> Split(std::string_view text, std::string_view separators) {
    std::vector<std::string_view> parts;
    std::size_t start = text.find_first_not_of(separators);
    while (start != std::string_view::npos) {
        const std::size_t end = text.find_first_of(separators, start);
        parts.push_back(text.substr(start, end == std::string_view::npos ? end : end - start));
        start = end == std::string_view::npos ? end : text.find_first_not_of(separators, end);
    }
    return parts;
}

// Blank lines at the end are dropped, but one between rows is kept and counts as a row, so that
// line numbers in messages match the text.
std::vector<std::string_view> Lines(std::string_view text) {
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) {
            end = text.size();
        }
        std::string_view line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        lines.push_back(line);
        // After a last line without a newline this passes text.size() and ends the loop.
        start = end + 1;
    }
    while (!lines.empty() && Split(lines.back(), " \t").empty()) {
        lines.pop_back();
    }
    return lines;
}

std::string Name(const TCard& card) {
    return std::to_string(card.Suit) + '.' + std::to_string(card.Rank);
}

// `line` counts from 0, the message from 1.
std::string AtLine(std::size_t line, const std::string& what) {
    return "line " + std::to_string(line + 1) + ": " + what;
}

}  // namespace

std::string FormatBoard(const TBoard& board) {
    std::string out;
    for (std::int32_t cell = 0; cell < kCellCount; ++cell) {
        const TCard& card = board[static_cast<std::size_t>(cell)];
        out += card.Empty ? std::string(kEmDash) : Name(card);
        out += (cell % kColumnCount == kColumnCount - 1) ? '\n' : ' ';
    }
    return out;
}

TBoardText ParseBoard(std::string_view text) {
    TBoardText result;
    const std::vector<std::string_view> lines = Lines(text);
    // Checked before any cell is read: with exactly kRowCount lines, `row` cannot index past the
    // board.
    if (lines.size() != static_cast<std::size_t>(kRowCount)) {
        result.Error = std::to_string(lines.size()) + " lines; a board has " + std::to_string(kRowCount);
        return result;
    }
    // The line each card was first seen on, or -1.
    std::array<int, kDeckSize> seenOn{};
    seenOn.fill(-1);
    std::int32_t gaps = 0;
    for (std::size_t row = 0; row < lines.size(); ++row) {
        const std::vector<std::string_view> tokens = Split(lines[row], " \t");
        for (std::size_t column = 0; column < tokens.size(); ++column) {
            const std::string token(tokens[column]);
            // Tested before the token is parsed and stored, since a tenth cell would land in the
            // next row or, on the last line, beyond the array.
            if (column == static_cast<std::size_t>(kColumnCount)) {
                result.Error = AtLine(row, "more than " + std::to_string(kColumnCount) + " cells, \"" +
                                               token + "\" is cell " + std::to_string(column + 1));
                return result;
            }
            const auto cell = ParseCell(tokens[column]);
            if (!cell) {
                result.Error =
                    AtLine(row, "\"" + token + "\" is neither a card Suit.Rank (0..3.0..11) nor a gap");
                return result;
            }
            if (cell->Empty) {
                ++gaps;
            } else {
                // A reference, so the assignment below marks the card as seen. Card 1.3 has index
                // 1 * 12 + 3 = 15.
                int& first = seenOn[static_cast<std::size_t>(CardIndex(*cell))];
                if (first >= 0) {
                    result.Error =
                        AtLine(row, "card \"" + token + "\" is already on line " + std::to_string(first + 1));
                    return result;
                }
                first = static_cast<int>(row);
            }
            result.Board[row * kColumnCount + column] = *cell;
        }
        // Surplus cells were refused inside the loop, so only a short line is left to catch here.
        if (tokens.size() < static_cast<std::size_t>(kColumnCount)) {
            result.Error = AtLine(
                row, std::to_string(tokens.size()) + " cells; a line has " + std::to_string(kColumnCount));
            return result;
        }
    }
    // All 54 cells are filled and no card repeats, so finding all 48 cards also proves there are
    // exactly six gaps. Only the lowest missing card is named: index 30 gives suit 30 / 12 = 2 and
    // rank 30 % 12 = 6, so "2.6".
    for (std::int32_t index = 0; index < kDeckSize; ++index) {
        if (seenOn[static_cast<std::size_t>(index)] < 0) {
            TCard missing;
            missing.SetSuit(static_cast<std::int16_t>(index / kRankCount))
                .SetRank(static_cast<std::int16_t>(index % kRankCount))
                .SetEmpty(false);
            result.Error = "card \"" + Name(missing) + "\" is missing; " + std::to_string(gaps) +
                           " gaps, a board has " + std::to_string(kGapCount);
            return result;
        }
    }
    return result;
}

}  // namespace tarvel
