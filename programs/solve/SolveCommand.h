// SPDX-License-Identifier: MIT
#pragma once

// tarvel-solve's command line: which board to solve and within what limits.

#include "Solver.h"

#include "DealPrinter.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>

namespace tarvel {

struct TSolveRequest {
    // A deal as tarvel-deal prints it, or a board file ("-": standard input).
    std::variant<TDealRequest, std::string> Board;
    TSolveLimits Limits;
};

// [--limit POSITIONS] [--memory MEGABYTES] then SEED [K], "-" or FILE. A file
// whose name is all digits is written with a path, as ./12.
std::optional<TSolveRequest> ParseSolveArguments(std::span<const std::string_view> arguments);

inline constexpr std::string_view kSolveUsage =
    "usage: tarvel-solve [--limit POSITIONS] [--memory MEGABYTES] (SEED [K] | - | FILE)\n";

// The verdict as printed on standard output: the moves of a win, one
// "FROM TO" a line, then a closing line naming the verdict.
std::string FormatVerdict(const TSolveResult& result);

// 0 won, 1 proved lost, 3 undecided.
int ExitCodeOf(TDealOutcome outcome);

}  // namespace tarvel
