// SPDX-License-Identifier: MIT
#pragma once

// What a help page may ask of the window that shows it: which object of the
// help file a name stands for, which pictures are decoded, how large and how
// intricate a page may be, and where its links may go. Plain functions, no
// widgets: a help file is untrusted, so these are tested and fuzzed alone.

#include "helpengine/InsideNames.h"
#include "helpengine/LinkTarget.h"
#include "helpengine/PageScan.h"
#include "helpengine/Pictures.h"
