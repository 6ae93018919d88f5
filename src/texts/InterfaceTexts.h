// SPDX-License-Identifier: MIT
#pragma once

// Every Russian text the program shows, as NUL-terminated Windows-1251 bytes.
// Menu captions mark their accelerator letter with a preceding '&'.

#include <array>

namespace tarvel {

// The entries, numbered from 0 in this order; InterfaceTexts.cpp pairs each
// with its text, and the build checks that the two orders agree.
enum TextId : int {
    txtTitle,
    txtMenuGame,
    txtMenuNewGame,
    txtMenuExit,
    txtMenuUndo,
    txtMenuHelp,
    txtMenuRules,
    txtMenuAbout,
    txtWinCaption,
    txtWinText,
    txtErrorCaption,
    txtHelpMissing,
    txtVersionLabel,
    txtDateLabel,
    txtReleaseDate,
    txtAuthorLabel,
    txtAuthorName,
    txtEmailLabel,
    txtEmailAddress,
    txtSiteLabel,
    txtWebHost,
};

inline constexpr int kInterfaceTextCount = txtWebHost + 1;

extern const std::array<const char*, kInterfaceTextCount> InterfaceTexts;

}  // namespace tarvel
