// SPDX-License-Identifier: MIT
// tarvel-solve: is this deal winnable? Prints a winning line, a proof that
// none exists, or that the limits were reached first.

#include "SolveCommand.h"

#include "engine/BoardText.h"

#include <unistd.h>

#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <vector>

namespace {

std::optional<std::string> ReadAll(const std::string& name) {
    std::ostringstream text;
    if (name == "-") {
        text << std::cin.rdbuf();
        return text.str();
    }
    std::ifstream file(name, std::ios::binary);
    if (!file) {
        return std::nullopt;
    }
    text << file.rdbuf();
    return file.bad() ? std::nullopt : std::optional<std::string>(text.str());
}

}  // namespace

int main(int argc, char** argv) {
    using namespace tarvel;
    const std::vector<std::string_view> arguments(argv + 1, argv + argc);
    const auto request = ParseSolveArguments(arguments);
    if (!request) {
        std::cerr << kSolveUsage;
        return 2;
    }
    TBoard board;
    if (const auto* deal = std::get_if<TDealRequest>(&request->Board)) {
        board = DealFor(*deal);
    } else {
        const std::string& name = std::get<std::string>(request->Board);
        const std::string shown = name == "-" ? "standard input" : name;
        const auto text = ReadAll(name);
        if (!text) {
            std::cerr << "tarvel-solve: cannot read " << shown << '\n';
            return 2;
        }
        const TBoardText parsed = ParseBoard(*text);
        if (!parsed.Error.empty()) {
            std::cerr << "tarvel-solve: " << shown << ": " << parsed.Error << '\n';
            return 2;
        }
        board = parsed.Board;
    }

    // Progress only for a person watching: a pipe or a file gets the verdict alone.
    const bool watched = isatty(STDERR_FILENO) == 1;
    TProgressHandler progress;
    if (watched) {
        progress = [](const TSolveProgress& now) {
            std::cerr << "\r" << now.Positions << " positions, at best " << now.BestLinks << " of "
                      << kWonLinks << " in suit" << std::flush;
        };
    }
    TSolveResult result = Solve(board, request->Limits, progress);
    if (watched) {
        std::cerr << "\r\033[K" << std::flush;
    }
    if (result.Outcome == TDealOutcome::Won && !ReplayWins(board, result.Line)) {
        // Never claim a win the game would not play.
        std::cerr << "tarvel-solve: the line found does not replay in the game; no verdict\n";
        result.Outcome = TDealOutcome::Undecided;
        result.Line.clear();
    }
    std::cout << FormatVerdict(result);
    return std::cout.flush() ? ExitCodeOf(result.Outcome) : 2;
}
