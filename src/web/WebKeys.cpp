// SPDX-License-Identifier: MIT
#include "web/WebKeys.h"

#include <array>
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

}  // namespace tarvel::web
