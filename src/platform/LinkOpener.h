// SPDX-License-Identifier: MIT
#pragma once

class QUrl;

namespace tarvel::platform {

// Hands a link to the desktop's opener (the mail program, the browser). The
// result is not looked at: no opener, or a refusal, simply does nothing.
void OpenLink(const QUrl& link);

}  // namespace tarvel::platform
