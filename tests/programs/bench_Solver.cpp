// SPDX-License-Identifier: MIT
// A benchmark, not a test: how fast the solver stores positions and what each
// costs, on deals that keep it busy to the limit (none of the three is won
// within 4,000,000 positions).

#include "DealPrinter.h"
#include "Solver.h"

#include <chrono>
#include <cstdio>

int main() {
    using namespace tarvel;
    TSolveLimits limits;
    limits.Positions = 1'000'000;
    std::printf("%-6s %-10s %10s %12s %14s\n", "seed", "verdict", "positions", "positions/s",
                "bytes/position");
    for (const std::uint32_t seed : {388U, 593U, 837U}) {
        const auto start = std::chrono::steady_clock::now();
        const TSolveResult result = Solve(DealFor({seed, 1}), limits);
        const std::chrono::duration<double> seconds = std::chrono::steady_clock::now() - start;
        const char* verdict = result.Outcome == TDealOutcome::Won    ? "won"
                              : result.Outcome == TDealOutcome::Lost ? "lost"
                                                                     : "undecided";
        std::printf("%-6u %-10s %10llu %12.0f %14.1f\n", seed, verdict,
                    static_cast<unsigned long long>(result.Positions),
                    double(result.Positions) / seconds.count(),
                    double(result.MemoryBytes) / double(result.HeldPositions));
    }
    std::printf(
        "by layout: %llu bytes a position (node, two hash slots, open-list entry), plus growth slack\n",
        static_cast<unsigned long long>(BytesPerPosition()));
}
