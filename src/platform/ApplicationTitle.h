// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

namespace tarvel::platform {

// The application title: the caption of the standard exception box. Qt would
// append its application display name to every window caption ("Caption —
// Name"), so that name is kept empty and the title is held here instead; the
// game's windows and boxes then show exactly the captions they are given.
void SetApplicationTitle(const QString& title);
QString ApplicationTitle();

}  // namespace tarvel::platform
