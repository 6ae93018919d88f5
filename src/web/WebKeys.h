// SPDX-License-Identifier: MIT
#pragma once

// The keys of the page as the desktops take them: the board's keys with no
// modifier, and the menu's shortcuts. A browser's KeyboardEvent names a key
// twice: `key` as the layout writes it ("ArrowLeft", "Home", " ") and `code`
// as the key's place ("KeyZ"); shortcuts with a letter go by the place, so
// that Ctrl+Z is the same key under a Russian layout.

#include "form/BoardFocus.h"
#include "form/MainMenu.h"

#include <optional>
#include <string_view>

namespace tarvel::web {

struct TKeyModifiers {
    bool Ctrl;
    bool Alt;
    bool Shift;
    bool Meta;
};

// The board key `key` stands for, pressed with `modifiers`; none when the
// board does not answer it.
std::optional<TBoardKey> BoardKeyFor(std::string_view key, TKeyModifiers modifiers);

// The command of the menu table (kMainMenu) whose shortcut this is; none for
// Exit, which a page does not offer (the browser closes it).
std::optional<TCommand> MenuCommandFor(std::string_view key, std::string_view code, TKeyModifiers modifiers);

}  // namespace tarvel::web
