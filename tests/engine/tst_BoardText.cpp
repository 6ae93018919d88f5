// SPDX-License-Identifier: MIT
// A board written as text and read back: the deal printer's format, and the
// one message a bad board gets.

#include "BoardFixtures.h"
#include "UnitTest.h"
#include "engine/BoardText.h"

using namespace tarvel;
using namespace tarvel::test;

namespace {

// `text` with `length` bytes at `at` replaced by `by`. (Not string::replace,
// on which GCC 12 at -O3 warns of an overlap that cannot happen.)
std::string Replaced(const std::string& text, std::size_t at, std::size_t length, const std::string& by) {
    return text.substr(0, at) + by + text.substr(at + length);
}

TEST(BoardText, RoundTrip) {
    const TBoardText seedOne = ParseBoard(kSeedOneFirstDeal);
    EXPECT_EQ(seedOne.Error, "");
    EXPECT_EQ(FormatBoard(seedOne.Board), std::string(kSeedOneFirstDeal));

    TBoard ordered{};
    LayOutOrderedDeck(ordered);
    const TBoardText read = ParseBoard(FormatBoard(ordered));
    EXPECT_EQ(read.Error, "");
    EXPECT_EQ(read.Board, ordered);
}

TEST(BoardText, AcceptedSpellings) {
    // Dots for gaps, tabs, runs of blanks, CRLF and trailing blank lines.
    std::string text = kSeedOneFirstDeal;
    for (std::size_t at = text.find("\u2014"); at != std::string::npos; at = text.find("\u2014")) {
        text = Replaced(text, at, std::string("\u2014").size(), ".");
    }
    std::string loose;
    for (const char c : text) {
        loose += c == '\n' ? std::string(" \r\n") : c == ' ' ? std::string(" \t ") : std::string(1, c);
    }
    const TBoardText read = ParseBoard(loose + "\n  \n");
    EXPECT_EQ(read.Error, "");
    EXPECT_EQ(read.Board, ParseBoard(kSeedOneFirstDeal).Board);
}

// Each row edits the seed-1 deal once: the first `From` becomes `To`.
struct TBadBoardCase {
    const char* Name;
    std::string From;
    std::string To;
    std::string Error;
    friend void PrintTo(const TBadBoardCase& row, std::ostream* os) { *os << row.Name; }
};

class BadBoardTest : public testing::TestWithParam<TBadBoardCase> {};

TEST_P(BadBoardTest, NamesTheFault) {
    const TBadBoardCase& row = GetParam();
    std::string text = kSeedOneFirstDeal;
    const std::size_t at = text.find(row.From);
    ASSERT_NE(at, std::string::npos);
    text = Replaced(text, at, row.From.size(), row.To);
    const TBoardText read = ParseBoard(text);
    EXPECT_EQ(read.Error.substr(0, row.Error.size()), row.Error) << read.Error;
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(BoardText, BadBoardTest, testing::Values(
    TBadBoardCase{"unknown token", "3.3 0.1", "3.3 x.1", "line 1: \"x.1\" is neither"},
    TBadBoardCase{"rank out of range", "2.6 3.3", "2.12 3.3", "line 1: \"2.12\" is neither"},
    TBadBoardCase{"suit out of range", "1.11 1.1", "4.11 1.1", "line 2: \"4.11\" is neither"},
    TBadBoardCase{"signed number", "3.0 3.9", "3.0 +3.9", "line 3: \"+3.9\" is neither"},
    TBadBoardCase{"doubled card", "0.5 3.7", "0.5 0.5", "line 5: card \"0.5\" is already on line 5"},
    TBadBoardCase{"short line", "2.2\n", "\n", "line 4: 8 cells; a line has 9"},
    TBadBoardCase{"long line", "3.9\n", "3.9 \u2014\n", "line 3: more than 9 cells, \"\u2014\" is cell 10"},
    TBadBoardCase{"card made a gap", "2.11 0.11", "2.11 \u2014", "card \"0.11\" is missing; 7 gaps, a board has 6"},
    TBadBoardCase{"gap made a card", "2.8 \u2014", "2.8 0.0", "line 5: card \"0.0\" is already on line 1"},
    TBadBoardCase{"a line too many", "0.11\n", "0.11\n\u2014\n", "7 lines; a board has 6"},
    TBadBoardCase{"empty text", kSeedOneFirstDeal, "", "0 lines; a board has 6"}),
    TByRowName());
// clang-format on

}  // namespace
