// SPDX-License-Identifier: MIT
#pragma once

// The About box as both front-ends lay it out, once: the box and its panel,
// the fonts, and one row per control with what it shows, where, in which
// font and colour. Pixels at 96 pixels per inch; a front-end on a denser
// screen multiplies them by its whole scale. Here beside the form, not in
// `layout`, because a row names the interface text it shows.
//
// The Qt front-end keeps its form description (TfrmAbout.ui) and a test holds
// the built box to this table; the Win32 front-end builds the box from it.

#include "layout/Bounds.h"
#include "layout/Colours.h"
#include "texts/InterfaceTexts.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace tarvel {

struct TFontSpec {
    // As Windows names it; Linux maps it to a free font of close measures.
    const char* Face;
    // The character height in pixels (Tahoma 12 px is about 9 pt).
    std::int32_t PixelHeight;
    // 400 normal, 700 bold, on the scale both desktops use.
    std::int32_t Weight;
    bool Underline;
    // Asks for the Cyrillic character set where the desktop has such a
    // choice (Windows); otherwise the default one.
    bool Cyrillic;

    friend constexpr bool operator==(const TFontSpec& a, const TFontSpec& b) {
        return std::string_view(a.Face) == std::string_view(b.Face) && a.PixelHeight == b.PixelHeight &&
               a.Weight == b.Weight && a.Underline == b.Underline && a.Cyrillic == b.Cyrillic;
    }
};

inline constexpr std::int32_t kNormalWeight = 400;
inline constexpr std::int32_t kBoldWeight = 700;

// The box's own font, which OK takes; the title's; every other label's.
inline constexpr TFontSpec kAboutFormFont{"Tahoma", 11, kNormalWeight, false, false};
inline constexpr TFontSpec kAboutTitleFont{"Arial", 19, kBoldWeight, false, true};
inline constexpr TFontSpec kAboutLabelFont{"Tahoma", 12, kNormalWeight, false, false};

// The box, borderless; its stored top left is replaced by the centring at
// every showing. The panel lies on it; the controls lie on the panel.
inline constexpr TBounds kAboutBox{0, 0, 303, 217};
inline constexpr TBounds kAboutPanel{8, 8, 287, 201};

// OK's caption, the same in every language; '&' marks its accelerator.
inline constexpr std::string_view kAboutOkCaption = "&OK";

// The controls, in the order of their declaration in the form.
enum class TAboutControlId : std::int32_t {
    imgAppIcon,
    lblAppName,
    lblVersion,
    lblReleaseDate,
    lblAutor,
    lblEmail,
    lblUrl,
    btnOk,
    lblEmailLink,
    lblUrlLink,
    lblVersionValue,
    lblReleaseDateValue,
    lblAutorName,
};

enum class TAboutKind {
    Icon,     // the program icon, at its own size
    Label,    // shows its interface text
    Version,  // shows the version read from the executable
    Link,     // shows its interface text; pointer enter, leave and click
    Button,   // OK: closes the box
};

struct TAboutControl {
    TAboutControlId Id;
    // The component's name, as the form description and the tests know it.
    const char* Name;
    TAboutKind Kind;
    // For a Label and a Link.
    std::optional<TextId> Text;
    // Within the panel.
    TBounds Bounds;
    // None for the icon. Held by value: an address compared with null is no
    // constant expression where null pointer checks are on (the sanitizers').
    std::optional<TFontSpec> Font;
    std::uint32_t Colour;
    // The width and height follow the text when the box is shown; the
    // rectangle's are the form description's.
    bool FitsText;
    // One line centred top to bottom in its rectangle; else at its top.
    bool MiddleAligned;
};

// clang-format off
inline constexpr std::array<TAboutControl, 13> kAboutControls{{
    // id, name, kind, text;
    //     rectangle on the panel, font, colour, fits its text, middle-aligned
    {TAboutControlId::imgAppIcon, "imgAppIcon", TAboutKind::Icon, std::nullopt,
     {8, 8, 32, 32},    std::nullopt,      kSystemTextColour, false, false},
    {TAboutControlId::lblAppName, "lblAppName", TAboutKind::Label, txtTitle,
     {64, 8, 209, 32},  kAboutTitleFont,   kCaptionColour,    false, true},
    {TAboutControlId::lblVersion, "lblVersion", TAboutKind::Label, txtVersionLabel,
     {64, 48, 65, 14},  kAboutLabelFont,   kCaptionColour,    false, false},
    {TAboutControlId::lblReleaseDate, "lblReleaseDate", TAboutKind::Label, txtDateLabel,
     {64, 68, 65, 14},  kAboutLabelFont,   kCaptionColour,    false, false},
    {TAboutControlId::lblAutor, "lblAutor", TAboutKind::Label, txtAuthorLabel,
     {64, 88, 65, 14},  kAboutLabelFont,   kCaptionColour,    false, false},
    {TAboutControlId::lblEmail, "lblEmail", TAboutKind::Label, txtEmailLabel,
     {64, 108, 65, 14}, kAboutLabelFont,   kCaptionColour,    false, false},
    {TAboutControlId::lblUrl, "lblUrl", TAboutKind::Label, txtSiteLabel,
     {64, 128, 65, 14}, kAboutLabelFont,   kCaptionColour,    false, false},
    {TAboutControlId::btnOk, "btnOk", TAboutKind::Button, std::nullopt,
     {95, 160, 97, 25}, kAboutFormFont,    kSystemTextColour, false, false},
    {TAboutControlId::lblEmailLink, "lblEmailLink", TAboutKind::Link, txtEmailAddress,
     {120, 108, 59, 14}, kAboutLabelFont,   kLinkColour,       true,  false},
    {TAboutControlId::lblUrlLink, "lblUrlLink", TAboutKind::Link, txtWebHost,
     {120, 128, 46, 14}, kAboutLabelFont,   kLinkColour,       true,  false},
    {TAboutControlId::lblVersionValue, "lblVersionValue", TAboutKind::Version, std::nullopt,
     {120, 48, 51, 14}, kAboutLabelFont,   kValueColour,      true,  false},
    {TAboutControlId::lblReleaseDateValue, "lblReleaseDateValue", TAboutKind::Label, txtReleaseDate,
     {120, 68, 78, 14}, kAboutLabelFont,   kValueColour,      true,  false},
    {TAboutControlId::lblAutorName, "lblAutorName", TAboutKind::Label, txtAuthorName,
     {120, 88, 42, 14}, kAboutLabelFont,   kValueColour,      true,  false},
}};
// clang-format on

constexpr const TAboutControl& AboutControl(TAboutControlId id) {
    return kAboutControls[static_cast<std::size_t>(id)];
}

// The caption a value or a link is read with by a screen reader ("Версия:"
// for the version): the caption label on its left in the same row. None for
// the other controls.
constexpr std::optional<TAboutControlId> CaptionOf(TAboutControlId id) {
    const TAboutControl& value = AboutControl(id);
    if (value.Kind != TAboutKind::Link && value.Kind != TAboutKind::Version && value.Colour != kValueColour) {
        return std::nullopt;
    }
    for (const TAboutControl& caption : kAboutControls) {
        if (caption.Kind == TAboutKind::Label && caption.Colour == kCaptionColour &&
            caption.Bounds.Top == value.Bounds.Top && caption.Bounds.Left < value.Bounds.Left) {
            return caption.Id;
        }
    }
    return std::nullopt;
}

// The controls as the eye reads the box, and as a screen reader should:
// top to bottom, left to right, so that each caption comes just before its
// value and OK last.
inline constexpr std::array<TAboutControlId, kAboutControls.size()> kAboutReadingOrder = [] {
    // By hand: the browser build's standard library has no constexpr ranges.
    const auto before = [](TAboutControlId a, TAboutControlId b) {
        const TBounds& first = AboutControl(a).Bounds;
        const TBounds& second = AboutControl(b).Bounds;
        return first.Top != second.Top ? first.Top < second.Top : first.Left < second.Left;
    };
    std::array<TAboutControlId, kAboutControls.size()> order{};
    for (std::size_t i = 0; i < order.size(); ++i) {
        std::size_t at = i;
        for (; at > 0 && before(kAboutControls[i].Id, order[at - 1]); --at) {
            order[at] = order[at - 1];
        }
        order[at] = kAboutControls[i].Id;
    }
    return order;
}();

namespace about_layout_checks {

consteval bool RowsInIdOrder() {
    for (std::size_t i = 0; i < kAboutControls.size(); ++i) {
        if (static_cast<std::size_t>(kAboutControls[i].Id) != i) {
            return false;
        }
    }
    return true;
}

consteval bool Inside(const TBounds& inner, std::int32_t width, std::int32_t height) {
    return inner.Left >= 0 && inner.Top >= 0 && inner.Left + inner.Width <= width &&
           inner.Top + inner.Height <= height;
}

consteval bool EveryControlOnThePanel() {
    for (const TAboutControl& control : kAboutControls) {
        if (!Inside(control.Bounds, kAboutPanel.Width, kAboutPanel.Height)) {
            return false;
        }
    }
    return true;
}

// What a row shows goes with its kind: a text for a label or a link, a font
// for everything but the icon.
consteval bool KindsComplete() {
    for (const TAboutControl& control : kAboutControls) {
        const bool showsText = control.Kind == TAboutKind::Label || control.Kind == TAboutKind::Link;
        if (control.Text.has_value() != showsText ||
            control.Font.has_value() == (control.Kind == TAboutKind::Icon)) {
            return false;
        }
    }
    return true;
}

consteval bool EachCaptionJustBeforeItsValue() {
    for (std::size_t i = 0; i < kAboutReadingOrder.size(); ++i) {
        if (const auto caption = CaptionOf(kAboutReadingOrder[i]);
            caption && (i == 0 || kAboutReadingOrder[i - 1] != *caption)) {
            return false;
        }
    }
    return kAboutReadingOrder.back() == TAboutControlId::btnOk;
}

static_assert(RowsInIdOrder(), "one row for every control, in the ids' order");
static_assert(EachCaptionJustBeforeItsValue(),
              "read in order, each value follows its caption and OK comes last");
static_assert(Inside(kAboutPanel, kAboutBox.Width, kAboutBox.Height), "the panel lies on the box");
static_assert(EveryControlOnThePanel(), "nothing sticks out of the panel");
static_assert(KindsComplete(), "each row has what its kind shows");
static_assert(CaptionOf(TAboutControlId::lblVersionValue) == TAboutControlId::lblVersion &&
                  CaptionOf(TAboutControlId::lblReleaseDateValue) == TAboutControlId::lblReleaseDate &&
                  CaptionOf(TAboutControlId::lblAutorName) == TAboutControlId::lblAutor &&
                  CaptionOf(TAboutControlId::lblEmailLink) == TAboutControlId::lblEmail &&
                  CaptionOf(TAboutControlId::lblUrlLink) == TAboutControlId::lblUrl &&
                  !CaptionOf(TAboutControlId::lblAppName) && !CaptionOf(TAboutControlId::btnOk),
              "each value and link is read with the caption on its left");

}  // namespace about_layout_checks

}  // namespace tarvel
