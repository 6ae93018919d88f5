// SPDX-License-Identifier: MIT
// tarvel-web-names: the program's names as the browser build's page and web
// app manifest give them, from the texts table: its title, then its short
// name, a line each, in UTF-8.

#include "texts/InterfaceTexts.h"
#include "texts/TextCodec.h"

#include <cstdio>

int main() {
    using namespace tarvel;
    std::printf("%s\n%s\n", Utf16ToUtf8(Text(txtTitle)).c_str(), Utf16ToUtf8(Text(txtShortTitle)).c_str());
    return 0;
}
