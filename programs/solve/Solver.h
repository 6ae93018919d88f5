// SPDX-License-Identifier: MIT
#pragma once

// The search behind tarvel-solve: from a board, find a line of moves that
// wins, or search every reachable position to show that none does.
//
// A position is the board alone: the selection and the undo record do not
// change which moves are possible, and all gaps are alike, so two boards with
// every card in the same cell are one position whatever happened before.

#include "engine/Board.h"

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

namespace tarvel {

// One move as the player makes it: the card in From goes into the gap To.
struct TMove {
    std::int32_t From;
    std::int32_t To;
    friend bool operator==(const TMove&, const TMove&) = default;
};

// What the search makes of a deal.
enum class TDealOutcome {
    Won,        // Line wins
    Lost,       // every position reachable from the board was searched; none is won
    Undecided,  // a limit was reached first
};

struct TSolveLimits {
    std::uint64_t Positions = 4'000'000;
    std::uint64_t MemoryBytes = std::uint64_t{1} << 30;
};

struct TSolveProgress {
    std::uint64_t Positions;  // stored so far
    std::int32_t BestLinks;   // most cards yet seen right after their predecessor
};

struct TSolveResult {
    TDealOutcome Outcome = TDealOutcome::Undecided;
    std::vector<TMove> Line;          // Won only: from the board to a won layout
    std::uint64_t Positions = 0;      // distinct positions stored, the start included
    std::uint64_t MemoryBytes = 0;    // the most the search's tables held
    std::uint64_t HeldPositions = 0;  // the most positions held at once
    bool MemoryLimitReached = false;
};

// Cards that follow their predecessor of the same suit in the ring, gaps
// skipped: kWonLinks on a won board and only there.
std::int32_t SuitLinks(const TBoard& board);

// Every card but the four aces follows its predecessor.
inline constexpr std::int32_t kWonLinks = kDeckSize - kSuitCount;

// Every move the engine's rule allows on `board`, gap by gap in ascending
// order: the moves the search tries.
std::vector<TMove> LegalMoves(const TBoard& board);

// Called now and then during a long search.
using TProgressHandler = std::function<void(const TSolveProgress&)>;

// `board` holds each card once and six gaps. An already won board is Won
// with an empty line.
TSolveResult Solve(const TBoard& board, const TSolveLimits& limits, const TProgressHandler& progress = {});

// Plays `line` from `board` through the game engine, each move as two left
// clicks (the card, then the gap). True when every move is made and the last
// one, and only it, wins the game.
bool ReplayWins(const TBoard& board, std::span<const TMove> line);

// What one stored position costs, for the memory limit and the benchmark.
std::uint64_t BytesPerPosition();

}  // namespace tarvel
