// SPDX-License-Identifier: MIT
#pragma once

#include "Board.h"

namespace tarvel::test {

// A board written as 54 tokens in reading order, separated by blanks: suit
// letter (C, D, H, S) and rank (A 2..9 T J Q), or "--" for a gap. Throws
// std::invalid_argument on a malformed text.
TBoard BoardFromText(const char* text);

// One move from won: the five of clubs (cell 50) belongs in the gap at cell 4.
// Four of diamonds (16) may also go into 17 (it precedes D5 in 18); C5 fits
// neither gap 8 (C8 | C9) nor 51 (only gaps and itself around it).
inline constexpr const char* kNearlyWon =
    "CA C2 C3 C4 -- C6 C7 C8 --\n"
    "C9 CT CJ CQ DA D2 D3 D4 --\n"
    "D5 D6 D7 D8 D9 DT DJ DQ HA\n"
    "H2 H3 H4 H5 H6 H7 H8 H9 HT\n"
    "HJ HQ SA S2 S3 S4 S5 S6 S7\n"
    "S8 S9 ST SJ SQ C5 -- -- --\n";

}  // namespace tarvel::test
