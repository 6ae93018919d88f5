// SPDX-License-Identifier: MIT
#pragma once

// The main window's menu, written once for every front-end: its items in
// order, their texts, shortcuts and separators, and the command each runs.
// A front-end builds its menu bar and its keyboard shortcuts from this table
// and sends the commands to TMainForm::Run; it holds no list of its own.

#include "texts/InterfaceTexts.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace tarvel {

// What the menu can ask the form to do.
enum class TCommand : std::uint8_t { NewGame, Exit, Undo, Rules, About };
inline constexpr std::size_t kCommandCount = 5;

// A key as the player names it, not as a toolkit codes it: a letter A to Z
// or a function key F1 to F12.
struct TMenuKey {
    enum class TKind : std::uint8_t { None, Letter, Function };
    TKind Kind = TKind::None;
    // 'A'..'Z' for a letter, 1..12 for a function key.
    std::uint8_t Code = 0;

    friend constexpr bool operator==(const TMenuKey&, const TMenuKey&) = default;
};

constexpr TMenuKey LetterKey(char letter) {
    return {TMenuKey::TKind::Letter, static_cast<std::uint8_t>(letter)};
}
constexpr TMenuKey FunctionKey(int number) {
    return {TMenuKey::TKind::Function, static_cast<std::uint8_t>(number)};
}

enum TModifier : std::uint8_t { modNone = 0, modCtrl = 1, modShift = 2, modAlt = 4 };

struct TShortcut {
    TMenuKey Key;
    std::uint8_t Modifiers = modNone;

    constexpr bool Empty() const { return Key.Kind == TMenuKey::TKind::None; }
    friend constexpr bool operator==(const TShortcut&, const TShortcut&) = default;
};

// As menus show it beside a caption: "F2", "Ctrl+Z", "Ctrl+Shift+R"; empty
// for no shortcut.
std::string ShortcutLabel(TShortcut shortcut);

enum class TMenuEntry : std::uint8_t {
    Menu,       // a title on the bar that opens the items below it
    Command,    // runs Command: on the bar itself, or in the menu above it
    Separator,  // a line between a menu's items
};

struct TMenuItem {
    TMenuEntry Entry;
    // On the bar itself; otherwise in the nearest Menu above.
    bool OnBar;
    // The component's name, the same in every front-end and its tests.
    std::string_view Name;
    // The caption, its accelerator letter after '&' (not for a separator).
    TextId Caption;
    TCommand Command;
    TShortcut Shortcut;
    // Whether the command is ever greyed (TMainForm::CommandEnabled).
    bool MayGrey;
};

namespace menu_rows {
constexpr TMenuItem Menu(std::string_view name, TextId caption) {
    return {TMenuEntry::Menu, true, name, caption, TCommand::NewGame, {}, false};
}
constexpr TMenuItem Item(std::string_view name, TextId caption, TCommand command, TShortcut shortcut = {},
                         bool mayGrey = false) {
    return {TMenuEntry::Command, false, name, caption, command, shortcut, mayGrey};
}
constexpr TMenuItem BarItem(std::string_view name, TextId caption, TCommand command, TShortcut shortcut = {},
                            bool mayGrey = false) {
    return {TMenuEntry::Command, true, name, caption, command, shortcut, mayGrey};
}
constexpr TMenuItem Separator(std::string_view name) {
    return {TMenuEntry::Separator, false, name, txtTitle, TCommand::NewGame, {}, false};
}
}  // namespace menu_rows

// The bar reads Game, Undo, Help; Undo stands on the bar itself, so a click
// on it acts at once.
inline constexpr std::array kMainMenu{
    menu_rows::Menu("mnuGame", txtMenuGame),
    menu_rows::Item("mnuNewGame", txtMenuNewGame, TCommand::NewGame, {FunctionKey(2)}),
    menu_rows::Separator("N2"),
    menu_rows::Item("mnuExit", txtMenuExit, TCommand::Exit),
    menu_rows::BarItem("mnuUndo", txtMenuUndo, TCommand::Undo, {LetterKey('Z'), modCtrl}, true),
    menu_rows::Menu("mnuHelp", txtMenuHelp),
    menu_rows::Item("mnuRules", txtMenuRules, TCommand::Rules, {FunctionKey(1)}),
    menu_rows::Separator("N1"),
    menu_rows::Item("mnuAbout", txtMenuAbout, TCommand::About),
};

// The table's own consistency, checked by the build: each command once, no
// shortcut twice, a separator or an item only inside a menu.
constexpr bool MenuIsWellFormed() {
    std::array<int, kCommandCount> runs{};
    bool inMenu = false;
    for (const TMenuItem& item : kMainMenu) {
        if (item.Entry == TMenuEntry::Menu) {
            inMenu = true;
        } else if (item.OnBar) {
            inMenu = false;
        } else if (!inMenu) {
            return false;
        }
        if (item.Entry == TMenuEntry::Separator && item.OnBar) {
            return false;
        }
        if (item.Entry == TMenuEntry::Command) {
            ++runs[static_cast<std::size_t>(item.Command)];
        }
        for (const TMenuItem& other : kMainMenu) {
            if (&other != &item && !item.Shortcut.Empty() && other.Shortcut == item.Shortcut) {
                return false;
            }
        }
    }
    for (const int count : runs) {
        if (count != 1) {
            return false;
        }
    }
    return true;
}
static_assert(MenuIsWellFormed(), "each command once, no shortcut twice, separators and items inside a menu");

}  // namespace tarvel
