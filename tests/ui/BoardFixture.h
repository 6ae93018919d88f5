// SPDX-License-Identifier: MIT
#pragma once

#include "QtBoardFixtures.h"

namespace tarvel::test {

// One move from won: the five of clubs (cell 50) belongs in the gap at cell 4.
// Four of diamonds (16) may also go into 17 (it precedes 1.4 in 18); 0.4 fits
// neither gap 8 (0.7 | 0.8) nor 51 (only gaps and itself around it).
inline constexpr const char* kNearlyWon =
    "0.0 0.1 0.2 0.3 .   0.5 0.6 0.7 .\n"
    "0.8 0.9 0.10 0.11 1.0 1.1 1.2 1.3 .\n"
    "1.4 1.5 1.6 1.7 1.8 1.9 1.10 1.11 2.0\n"
    "2.1 2.2 2.3 2.4 2.5 2.6 2.7 2.8 2.9\n"
    "2.10 2.11 3.0 3.1 3.2 3.3 3.4 3.5 3.6\n"
    "3.7 3.8 3.9 3.10 3.11 0.4 .   .   .\n";

}  // namespace tarvel::test
