// SPDX-License-Identifier: MIT
#include "form/MainMenu.h"

namespace tarvel {

// Builds a label from the modifier bits and the key: Modifiers 3 with the letter R takes the Ctrl
// and Shift branches and gives "Ctrl+Shift+R".
std::string ShortcutLabel(TShortcut shortcut) {
    std::string label;
    if (shortcut.Empty()) {
        return label;
    }
    // The order every desktop writes them in.
    if ((shortcut.Modifiers & modCtrl) != 0) {
        label += "Ctrl+";
    }
    if ((shortcut.Modifiers & modAlt) != 0) {
        label += "Alt+";
    }
    if ((shortcut.Modifiers & modShift) != 0) {
        label += "Shift+";
    }
    // A letter's Code is the character itself; a function key's is a number, written out in
    // digits.
    if (shortcut.Key.Kind == TMenuKey::TKind::Letter) {
        label += static_cast<char>(shortcut.Key.Code);
    } else {
        label += 'F';
        label += std::to_string(shortcut.Key.Code);
    }
    return label;
}

}  // namespace tarvel
