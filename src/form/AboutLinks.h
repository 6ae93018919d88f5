// SPDX-License-Identifier: MIT
#pragma once

// The About box's two links as the desktop's opener receives them: plain
// ASCII, every value percent-encoded (UTF-8).

#include <string>
#include <string_view>

namespace tarvel {

// mailto:ADDRESS?x-priority=normal&subject=TITLE&body=BODY VERSION with the
// author's address, the title and the body's words from the interface texts,
// and `version` (UTF-8) as the About box shows it. Encoded, a blank, a quote, a
// Cyrillic letter or the backslash of "N\A" reaches the mail program as it
// is, and no '&', '=' or '#' in a value cuts the link short.
std::string MailLink(std::string_view version);

// http://HOST with the web site's host from the interface texts.
std::string SiteLink();

// UTF-8 with every byte but A-Z a-z 0-9 - . _ ~ written as %XX.
std::string PercentEncoded(std::string_view utf8);

}  // namespace tarvel
