// SPDX-License-Identifier: MIT
#include "SolveCommand.h"

#include <charconv>
#include <vector>

namespace tarvel {

namespace {

// Turns the command line into a solve request, and a solve result into the printed verdict and
// exit code. ParseSolveArguments takes the options out wherever they stand, then reads what is
// left as a board name or a deal. A bad argument comes back as nullopt without a reason, and main
// answers it with the usage text. FormatVerdict and ExitCodeOf work only from what they are
// passed, so main can still change the outcome after solving.
std::optional<std::uint64_t> Positive(std::string_view text) {
    if (text.empty() || text.find_first_not_of("0123456789") != std::string_view::npos) {
        return std::nullopt;
    }
    std::uint64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars reports a number too big for 64 bits as an error, and zero is refused here, so a
    // parsed limit is at least 1.
    if (error != std::errc{} || end != text.data() + text.size() || value == 0) {
        return std::nullopt;
    }
    return value;
}

}  // namespace

std::optional<TSolveRequest> ParseSolveArguments(std::span<const std::string_view> arguments) {
    TSolveRequest request{TDealRequest{0, 1}, {}};
    std::vector<std::string_view> rest;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string_view argument = arguments[i];
        if (argument == "--limit" || argument == "--memory") {
            // The ++i consumes the value, so it never reaches `rest`; an option with nothing after
            // it fails.
            const auto value = i + 1 < arguments.size() ? Positive(arguments[++i]) : std::nullopt;
            constexpr std::uint64_t kMegabyte = std::uint64_t{1} << 20;
            // 2^44 / 2^20 allows up to 16777216 megabytes, which keeps the multiplication below
            // from overflowing.
            if (!value || (argument == "--memory" && *value > (std::uint64_t{1} << 44) / kMegabyte)) {
                return std::nullopt;
            }
            if (argument == "--limit") {
                request.Limits.Positions = *value;
            } else {
                request.Limits.MemoryBytes = *value * kMegabyte;
            }
        } else if (argument.size() > 1 && argument.starts_with('-')) {
            return std::nullopt;
        } else {
            rest.push_back(argument);
        }
    }
    // An all-digit or empty argument has no non-digit to find, so it goes on to
    // ParseDealArguments.
    if (rest.size() == 1 &&
        (rest[0] == "-" || rest[0].find_first_not_of("0123456789") != std::string_view::npos)) {
        request.Board = std::string(rest[0]);
        return request;
    }
    const auto deal = ParseDealArguments(rest);
    if (!deal) {
        return std::nullopt;
    }
    request.Board = *deal;
    return request;
}

std::string FormatVerdict(const TSolveResult& result) {
    std::string out;
    switch (result.Outcome) {
        case TDealOutcome::Won:
            for (const TMove& move : result.Line) {
                out += std::to_string(move.From) + ' ' + std::to_string(move.To) + '\n';
            }
            out += "won in " + std::to_string(result.Line.size()) +
                   (result.Line.size() == 1 ? " move, " : " moves, ") + std::to_string(result.Positions) +
                   " positions searched\n";
            break;
        case TDealOutcome::Lost:
            out += "lost: none of the " + std::to_string(result.Positions) + " reachable positions is won\n";
            break;
        case TDealOutcome::Undecided:
            out += "undecided: " + std::to_string(result.Positions) + " positions searched, " +
                   (result.MemoryLimitReached ? "memory" : "position") + " limit reached\n";
            break;
    }
    return out;
}

int ExitCodeOf(TDealOutcome outcome) {
    switch (outcome) {
        case TDealOutcome::Won:
            return 0;
        case TDealOutcome::Lost:
            return 1;
        case TDealOutcome::Undecided:
            // Leaves the switch for the 3 below; 2 is not used here because main returns it for
            // its own failures.
            break;
    }
    return 3;
}

}  // namespace tarvel
