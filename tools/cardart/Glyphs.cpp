// SPDX-License-Identifier: MIT
// The corner signs and the pips. '#' takes the suit's ink.
#include "CardArt.h"

#include <array>

namespace tarvel::cardart {

namespace {

// Two-pixel strokes so the rank reads at 100 % on any screen.
const std::array<TPixelArt, 12> kRankGlyphs = {
    TPixelArt(R"(
..##..
.####.
##..##
##..##
##..##
######
##..##
##..##
##..##)"),
    TPixelArt(R"(
.####.
##..##
....##
...##.
..##..
.##...
##....
##....
######)"),
    TPixelArt(R"(
.####.
##..##
....##
..###.
....##
....##
....##
##..##
.####.)"),
    TPixelArt(R"(
...##.
..###.
.####.
##.##.
##.##.
######
...##.
...##.
...##.)"),
    TPixelArt(R"(
######
##....
##....
#####.
....##
....##
....##
##..##
.####.)"),
    TPixelArt(R"(
.####.
##..##
##....
#####.
##..##
##..##
##..##
##..##
.####.)"),
    TPixelArt(R"(
######
....##
...##.
...##.
..##..
..##..
.##...
.##...
.##...)"),
    TPixelArt(R"(
.####.
##..##
##..##
.####.
##..##
##..##
##..##
##..##
.####.)"),
    TPixelArt(R"(
.####.
##..##
##..##
##..##
.#####
....##
....##
##..##
.####.)"),
    TPixelArt(R"(
.##..####.
###.##..##
.##.##..##
.##.##..##
.##.##..##
.##.##..##
.##.##..##
.##.##..##
####.####.)"),
    TPixelArt(R"(
..####
....##
....##
....##
....##
....##
##..##
##..##
.####.)"),
    TPixelArt(R"(
.####.
##..##
##..##
##..##
##..##
##..##
##.###
.####.
....##)"),
};

// The order follows TSuit, because SmallSuit indexes by the suit number; reordering either one
// swaps the signs without any error. Each sign is 7 pixels wide, but the heart has 7 rows and the
// others 8, so take the height from the art and not from a constant. A ragged row makes the
// TPixelArt constructor throw while this table is being initialised, outside main's try block.
const std::array<TPixelArt, 4> kSmallSuits = {
    TPixelArt(R"(
..###..
..###..
.#.#.#.
#######
#######
.#.#.#.
...#...
..###..)"),
    TPixelArt(R"(
...#...
..###..
.#####.
#######
#######
.#####.
..###..
...#...)"),
    TPixelArt(R"(
.##.##.
#######
#######
#######
.#####.
..###..
...#...)"),
    TPixelArt(R"(
...#...
..###..
.#####.
#######
#######
.#####.
...#...
..###..)"),
};

// Even heights, so a pip centred on the card's middle line sits on whole pixels.
const std::array<TPixelArt, 4> kPips = {
    TPixelArt(R"(
....###....
...#####...
...#####...
...#####...
.##.###.##.
####.#.####
###########
####.#.####
.##..#..##.
.....#.....
....###....
...#####...)"),
    TPixelArt(R"(
.....#.....
....###....
....###....
...#####...
..#######..
.#########.
.#########.
..#######..
...#####...
....###....
....###....
.....#.....)"),
    TPixelArt(R"(
..##...##..
.####.####.
###########
###########
###########
###########
.#########.
..#######..
...#####...
....###....
.....#.....
...........)"),
    TPixelArt(R"(
.....#.....
....###....
...#####...
..#######..
.#########.
###########
###########
###########
.###.#.###.
.....#.....
....###....
...#####...)"),
};

}  // namespace

// Rank 0 is the ace and rank 9 the ten, which puts kJack at 10 and kQueen at 11. The ten is 10
// pixels wide where the others are 6; all have 9 rows.
const TPixelArt& RankGlyph(int rank) {
    // The bound is checked: 12 throws std::out_of_range, and so does -1, since the cast turns it
    // into a huge unsigned index.
    return kRankGlyphs.at(static_cast<std::size_t>(rank));
}
const TPixelArt& SmallSuit(int suit) {
    return kSmallSuits.at(static_cast<std::size_t>(suit));
}
// All four are 11 by 12. The heart's blank last row counts towards that height, so trimming it
// would make the heart 11 rows high.
const TPixelArt& Pip(int suit) {
    return kPips.at(static_cast<std::size_t>(suit));
}

}  // namespace tarvel::cardart
