// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

namespace tarvel::platform {

// The calendar time in whole seconds since 1 January 1970.
std::int64_t SecondsSinceEpoch();

}  // namespace tarvel::platform
