// SPDX-License-Identifier: MIT
#pragma once

// What the player is told when a help file gives no window: the program that
// asked gets only a null answer, so the engine itself says why.

#include "helpengine/ChmReader.h"

#include <QString>

namespace tarvel::help {

// One sentence naming the fault; empty for TChmFault::None.
QString OpeningFaultText(TChmFault fault);

// A modal warning box of its own, naming the file and the fault.
void ShowOpeningFault(const QString& path, TChmFault fault);

}  // namespace tarvel::help
