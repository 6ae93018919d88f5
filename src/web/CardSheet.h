// SPDX-License-Identifier: MIT
#pragma once

// The sixteen-colour card sheet the build drew, embedded in the module so
// that the first paint waits for no other file.

#include <span>

namespace tarvel::web {

std::span<const unsigned char> CardSheet();

}  // namespace tarvel::web
