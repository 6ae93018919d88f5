// SPDX-License-Identifier: MIT
// The corner signs, the pips and the gap's weave. '#' takes the suit's ink.
#include "Glyphs.h"

#include <array>

namespace tarvel::cardart {

namespace {

// Two-pixel strokes so the rank reads at 100 % on any screen.
constexpr std::array<TArtSource, kRankCount> kRankGlyphs = {{
    {"rank sign A", R"(
..##..
.####.
##..##
##..##
##..##
######
##..##
##..##
##..##)"},
    {"rank sign 2", R"(
.####.
##..##
....##
...##.
..##..
.##...
##....
##....
######)"},
    {"rank sign 3", R"(
.####.
##..##
....##
..###.
....##
....##
....##
##..##
.####.)"},
    {"rank sign 4", R"(
...##.
..###.
.####.
##.##.
##.##.
######
...##.
...##.
...##.)"},
    {"rank sign 5", R"(
######
##....
##....
#####.
....##
....##
....##
##..##
.####.)"},
    {"rank sign 6", R"(
.####.
##..##
##....
#####.
##..##
##..##
##..##
##..##
.####.)"},
    {"rank sign 7", R"(
######
....##
...##.
...##.
..##..
..##..
.##...
.##...
.##...)"},
    {"rank sign 8", R"(
.####.
##..##
##..##
.####.
##..##
##..##
##..##
##..##
.####.)"},
    {"rank sign 9", R"(
.####.
##..##
##..##
##..##
.#####
....##
....##
##..##
.####.)"},
    {"rank sign 10", R"(
.##..####.
###.##..##
.##.##..##
.##.##..##
.##.##..##
.##.##..##
.##.##..##
.##.##..##
####.####.)"},
    {"rank sign J", R"(
..####
....##
....##
....##
....##
....##
##..##
##..##
.####.)"},
    {"rank sign Q", R"(
.####.
##..##
##..##
##..##
##..##
##..##
##.###
.####.
....##)"},
}};

constexpr std::array<TArtSource, kSuitCount> kSmallSuits = {{
    {"small clubs", R"(
..###..
..###..
.#.#.#.
#######
#######
.#.#.#.
...#...
..###..)"},
    {"small diamonds", R"(
...#...
..###..
.#####.
#######
#######
.#####.
..###..
...#...)"},
    {"small hearts", R"(
.##.##.
#######
#######
#######
.#####.
..###..
...#...)"},
    {"small spades", R"(
...#...
..###..
.#####.
#######
#######
.#####.
...#...
..###..)"},
}};

// Even heights, so a pip centred on the card's middle line sits on whole pixels.
constexpr std::array<TArtSource, kSuitCount> kPips = {{
    {"pip clubs", R"(
.....###.....
....#####....
...#######...
...#######...
...#######...
.##.#####.##.
#####.#.#####
#############
#############
#####.#.#####
.###..#..###.
......#......
.....###.....
...#######...)"},
    {"pip diamonds", R"(
.....#.....
....###....
....###....
...#####...
..#######..
.#########.
###########
###########
.#########.
..#######..
...#####...
....###....
....###....
.....#.....)"},
    {"pip hearts", R"(
..###...###..
.#####.#####.
#############
#############
#############
#############
.###########.
..#########..
...#######...
....#####....
.....###.....
......#......)"},
    {"pip spades", R"(
......#......
.....###.....
....#####....
...#######...
..#########..
.###########.
#############
#############
#############
.####.#.####.
..##..#..##..
......#......
.....###.....
...#######...)"},
}};

// One 8 x 8 tile of dots, open enough to let the table show through.
constexpr TArtSource kGapWeave = {"gap weave", R"(
.#......
........
...#...#
........
.....#..
........
...#...#
........)"};

}  // namespace

// Each table is parsed when first asked for, so a typo surfaces in the
// generator's run with its place, not in a constructor before main.
const TPixelArt& RankGlyph(int rank) {
    static const std::vector<TPixelArt> glyphs = ParseAll(kRankGlyphs);
    return glyphs.at(static_cast<std::size_t>(rank));
}
const TPixelArt& SmallSuit(int suit) {
    static const std::vector<TPixelArt> signs = ParseAll(kSmallSuits);
    return signs.at(static_cast<std::size_t>(suit));
}
const TPixelArt& Pip(int suit) {
    static const std::vector<TPixelArt> pips = ParseAll(kPips);
    return pips.at(static_cast<std::size_t>(suit));
}
const TPixelArt& GapWeave() {
    static const TPixelArt weave(kGapWeave);
    return weave;
}

}  // namespace tarvel::cardart
