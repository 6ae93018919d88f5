// SPDX-License-Identifier: MIT
#pragma once

// Every Russian text the program shows, as NUL-terminated Windows-1251 bytes.
// Menu captions mark their accelerator letter with a preceding '&'.

#include <array>

namespace tarvel {

inline constexpr int kInterfaceTextCount = 21;

extern const std::array<const char*, kInterfaceTextCount> InterfaceTexts;

// Indices with a meaning of their own, for readers that are not tables.
enum TextId : int {
    txtTitle = 0,
    txtMenuGame = 1,
    txtMenuNewGame = 2,
    txtMenuExit = 3,
    txtMenuUndo = 4,
    txtMenuHelp = 5,
    txtMenuRules = 6,
    txtMenuAbout = 7,
    txtWinCaption = 8,
    txtWinText = 9,
    txtErrorCaption = 10,
    txtHelpMissing = 11,
    txtVersionLabel = 12,
    txtDateLabel = 13,
    txtReleaseDate = 14,
    txtAuthorLabel = 15,
    txtAuthorName = 16,
    txtEmailLabel = 17,
    txtEmailAddress = 18,
    txtSiteLabel = 19,
    txtWebHost = 20,
};

}  // namespace tarvel
