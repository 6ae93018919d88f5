// SPDX-License-Identifier: MIT
#include "DealPrinter.h"

#include "engine/GameEngine.h"

#include <charconv>
#include <limits>

namespace tarvel {

namespace {

// Only digits: from_chars alone would accept a leading minus.
template <typename T>
std::optional<T> ParseDecimal(std::string_view text) {
    // An empty text needs its own test, since the search finds no wrong character in it.
    if (text.empty() || text.find_first_not_of("0123456789") != std::string_view::npos) {
        return std::nullopt;
    }
    T value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Digits alone can still be too large for T: 4294967296 fails here for a 32-bit seed.
    if (error != std::errc{} || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

}  // namespace

std::optional<TDealRequest> ParseDealArguments(std::span<const std::string_view> arguments) {
    if (arguments.empty() || arguments.size() > 2) {
        return std::nullopt;
    }
    const auto seed = ParseDecimal<std::uint32_t>(arguments[0]);
    if (!seed) {
        return std::nullopt;
    }
    std::int64_t deal = 1;
    if (arguments.size() == 2) {
        const auto k = ParseDecimal<std::int64_t>(arguments[1]);
        // Deals count from 1, so 0 is refused.
        if (!k || *k < 1) {
            return std::nullopt;
        }
        deal = *k;
    }
    return TDealRequest{*seed, deal};
}

// One engine goes through the whole run, seeded before the deck is set up. For K = 1 the loop does
// not run and the cards are as InitDeck left them; K = 3 calls NewGame twice.
TBoard DealFor(const TDealRequest& request) {
    TGameEngine engine;
    engine.Seed(request.Seed);
    engine.InitDeck();
    for (std::int64_t k = 1; k < request.Deal; ++k) {
        engine.NewGame();
    }
    return engine.Cards();
}

}  // namespace tarvel
