// SPDX-License-Identifier: MIT
// The About box's two links as the desktop's opener receives them: plain
// ASCII, each value ending where the link says it does. Read back by Qt's
// URL parser, value for value: tst_AboutLinksReadBack.cpp.

#include "AboutLinkCases.h"
#include "UnitTest.h"
#include "form/AboutLinks.h"
#include "texts/InterfaceTexts.h"
#include "texts/TextCodec.h"

#include <algorithm>
#include <string>

using namespace tarvel;
using namespace tarvel::test;

namespace {

bool PlainAscii(const std::string& link) {
    return std::all_of(link.begin(), link.end(), [](char c) { return c > ' ' && c < 0x7F; });
}

bool EndsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

class MailLinkTest : public testing::TestWithParam<TMailLinkCase> {};

// Each value ends where the link says it does.
TEST_P(MailLinkTest, PlainAsciiEndingInTheBody) {
    const std::string link = MailLink(GetParam().Version);
    EXPECT_TRUE(PlainAscii(link)) << link;
    EXPECT_TRUE(EndsWith(link, std::string("&body=") + kBodyPrefix + GetParam().Body)) << link;
    EXPECT_EQ(std::count(link.begin(), link.end(), '&'), 2);
    EXPECT_EQ(std::count(link.begin(), link.end(), '?'), 1);
    EXPECT_EQ(link.find('#'), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(AboutLinks, MailLinkTest, testing::ValuesIn(MailLinkCases()), TByRowName());

TEST(AboutLinks, SiteLink) {
    const std::string link = SiteLink();
    EXPECT_TRUE(PlainAscii(link)) << link;
    std::string host = Utf16ToUtf8(Text(txtWebHost));
    std::transform(host.begin(), host.end(), host.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
    EXPECT_EQ(link, "http://" + host);
}

}  // namespace
