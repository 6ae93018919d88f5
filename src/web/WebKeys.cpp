// SPDX-License-Identifier: MIT
#include "web/WebKeys.h"

#include <array>
#include <string>
#include <utility>

namespace tarvel::web {

std::optional<TBoardKey> BoardKeyFor(std::string_view key, TKeyModifiers modifiers) {
    // As on the desktops, a modifier makes it another key: Shift+arrow is not
    // an arrow for the board.
    if (modifiers.Ctrl || modifiers.Alt || modifiers.Shift || modifiers.Meta) {
        return std::nullopt;
    }
    static constexpr std::array<std::pair<std::string_view, TBoardKey>, 9> kKeys{{
        {"ArrowLeft", TBoardKey::Left},
        {"ArrowRight", TBoardKey::Right},
        {"ArrowUp", TBoardKey::Up},
        {"ArrowDown", TBoardKey::Down},
        {"Home", TBoardKey::Home},
        {"End", TBoardKey::End},
        {" ", TBoardKey::Activate},
        {"Enter", TBoardKey::Activate},
        {"Escape", TBoardKey::Cancel},
    }};
    for (const auto& [name, boardKey] : kKeys) {
        if (key == name) {
            return boardKey;
        }
    }
    return std::nullopt;
}

std::optional<TCommand> MenuCommandFor(std::string_view key, std::string_view code, TKeyModifiers modifiers) {
    if (modifiers.Meta) {
        return std::nullopt;
    }
    const std::uint8_t held = (modifiers.Ctrl ? modCtrl : modNone) | (modifiers.Shift ? modShift : modNone) |
                              (modifiers.Alt ? modAlt : modNone);
    for (const TMenuItem& item : kMainMenu) {
        if (item.Entry != TMenuEntry::Command || item.Command == TCommand::Exit || item.Shortcut.Empty() ||
            item.Shortcut.Modifiers != held) {
            continue;
        }
        const TMenuKey wanted = item.Shortcut.Key;
        // A letter by its place on the keyboard ("KeyZ"), whatever the layout
        // writes there; a function key by its name ("F2").
        const std::string name = wanted.Kind == TMenuKey::TKind::Letter
                                     ? "Key" + std::string(1, static_cast<char>(wanted.Code))
                                     : "F" + std::to_string(wanted.Code);
        if ((wanted.Kind == TMenuKey::TKind::Letter ? code : key) == name) {
            return item.Command;
        }
    }
    return std::nullopt;
}

}  // namespace tarvel::web
