// SPDX-License-Identifier: MIT
#pragma once

// Text as the Qt widgets show it: the decoded interface texts
// (texts/InterfaceTexts.h) carried over into a QString.

#include "texts/InterfaceTexts.h"

#include <QString>
#include <QStringView>

#include <string_view>

namespace tarvel {

inline QString ToQString(std::u16string_view text) {
    return QStringView(text).toString();
}

}  // namespace tarvel
