// SPDX-License-Identifier: MIT
#include "engine/Cardsunit.h"

#include "engine/RandomGenerator.h"

#include <utility>

namespace tarvel {

void ShuffleCards(TCard* cells, std::int32_t n, std::int32_t count, TRandomGenerator& random) {
    if (n <= 0) {
        return;  // nothing to exchange, and draw mod 0 is undefined
    }
    for (std::int32_t i = 0; i < count; ++i) {
        const std::int32_t a = random.Draw() % n;
        const std::int32_t b = random.Draw() % n;
        std::swap(cells[a], cells[b]);
    }
}

}  // namespace tarvel
