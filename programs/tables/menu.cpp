// SPDX-License-Identifier: MIT
// tarvel-menu: the main menu's table (form/MainMenu.h) as text, for the
// checks and scripts that drive a real window's menu: one item a line, in
// the menu's order, its fields separated by tabs, "-" for an empty one:
//
//   entry (menu, command, separator)  place (bar, menu)  name
//   caption as read (no '&')  accelerator letter  shortcut  greyable (yes, no)

#include "form/MainMenu.h"
#include "texts/InterfaceTexts.h"
#include "texts/TextCodec.h"

#include <cstdio>
#include <string>

namespace {

std::string OrDash(const std::string& field) {
    return field.empty() ? "-" : field;
}

}  // namespace

int main() {
    using namespace tarvel;
    for (const TMenuItem& item : kMainMenu) {
        std::string caption;
        std::string accelerator;
        if (item.Entry != TMenuEntry::Separator) {
            const std::u16string_view shown = Text(item.Caption);
            for (std::size_t i = 0; i < shown.size(); ++i) {
                if (shown[i] == u'&' && i + 1 < shown.size()) {
                    accelerator = Utf16ToUtf8(shown.substr(i + 1, 1));
                } else {
                    caption += Utf16ToUtf8(shown.substr(i, 1));
                }
            }
        }
        const char* entry = item.Entry == TMenuEntry::Menu      ? "menu"
                            : item.Entry == TMenuEntry::Command ? "command"
                                                                : "separator";
        std::printf("%s\t%s\t%.*s\t%s\t%s\t%s\t%s\n", entry, item.OnBar ? "bar" : "menu",
                    static_cast<int>(item.Name.size()), item.Name.data(), OrDash(caption).c_str(),
                    OrDash(accelerator).c_str(), OrDash(ShortcutLabel(item.Shortcut)).c_str(),
                    item.MayGrey ? "yes" : "no");
    }
    return 0;
}
