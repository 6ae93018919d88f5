// SPDX-License-Identifier: MIT
#pragma once

// tarvel-deal: prints the K-th deal of a run whose generator was seeded with
// SEED, so that deals can be checked and shared without a window.

#include "engine/Board.h"
#include "engine/BoardText.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace tarvel {

struct TDealRequest {
    std::uint32_t Seed;
    std::int64_t Deal;  // 1 = the first deal of the run
};

// SEED (decimal, 0..4294967295) and an optional K (decimal, >= 1); nothing else.
std::optional<TDealRequest> ParseDealArguments(std::span<const std::string_view> arguments);

// The layout of the requested deal, starting from the ordered deck.
TBoard DealFor(const TDealRequest& request);

inline constexpr std::string_view kDealUsage = "usage: tarvel-deal SEED [K]  (SEED 0..4294967295, K >= 1)\n";

}  // namespace tarvel
