// SPDX-License-Identifier: MIT
#include "engine/RandomGenerator.h"

namespace tarvel {

void TRandomGenerator::Seed(std::uint32_t seed) {
    State = seed;
    Draw();
}

std::int32_t TRandomGenerator::Draw() {
    State = State * 22695477U + 1U;  // unsigned: wraps mod 2^32
    return static_cast<std::int32_t>((State >> 16) & 0x7FFFU);
}

}  // namespace tarvel
