// SPDX-License-Identifier: MIT
#pragma once

// An interface text as the forms show it: its Windows-1251 bytes converted
// to display text.

#include "platform/AnsiText.h"
#include "texts/InterfaceTexts.h"

#include <QString>

namespace tarvel {

inline QString Text(TextId id) {
    return platform::FromAnsi(InterfaceTexts[id]);
}

}  // namespace tarvel
