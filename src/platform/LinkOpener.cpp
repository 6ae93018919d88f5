// SPDX-License-Identifier: MIT
#include "platform/LinkOpener.h"

#include <QDesktopServices>
#include <QUrl>

namespace tarvel::platform {

// Passes the link to QDesktopServices and discards the success flag it returns.
void OpenLink(const QUrl& link) {
    static_cast<void>(QDesktopServices::openUrl(link));
}

}  // namespace tarvel::platform
