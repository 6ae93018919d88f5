// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

namespace tarvel {

// The deals depend on this exact linear congruential generator, not on the
// platform's library one, so a seed names the same deals everywhere.
class TRandomGenerator {
public:
    // The state becomes seed; one draw is made and discarded.
    void Seed(std::uint32_t seed);

    // A value in 0..32767: bits 16 to 30 of the next state.
    std::int32_t Draw();

private:
    std::uint32_t State = 0;
};

}  // namespace tarvel
