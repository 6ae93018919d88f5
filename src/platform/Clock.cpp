// SPDX-License-Identifier: MIT
#include "platform/Clock.h"

#include <chrono>

namespace tarvel::platform {

// Reads the system clock and drops the fraction, so 12.9 seconds after the epoch gives 12.
std::int64_t SecondsSinceEpoch() {
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    return std::chrono::duration_cast<std::chrono::seconds>(now).count();
}

}  // namespace tarvel::platform
