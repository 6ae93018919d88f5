// SPDX-License-Identifier: MIT
#pragma once

// How large and how intricate a help page may be before the window lays it
// out, and the short page shown in place of one that is not. The game lays
// out help pages on its own thread and a help file is untrusted: each bound
// keeps a page's layout time and memory small (docs/help-engine.md gives the
// worst page within each, measured by bench/bench_HelpPage.cpp).

#include <QByteArray>
#include <QString>
#include <QStringView>

namespace tarvel::help {

// Layout time grows with the elements of a page more than with its bytes,
// with table cells most, and doubles with each table a cell is inside.
inline constexpr qsizetype kMaxPageBytes = 128 * 1024;
// Every tag opened.
inline constexpr int kMaxElements = 3000;
// Lines of text between tags: preformatted, each is a block of its own.
inline constexpr int kMaxLines = 8192;
// List items: each one's number is counted from its list's start.
inline constexpr int kMaxListItems = 1000;
// Every style rule is tried on every element: a page's own style text, and
// the stylesheets it links, each in all.
inline constexpr qsizetype kMaxStyleSheetBytes = 4 * 1024;
// Cells, each counting twice for each table around its own.
inline constexpr int kMaxCellWeight = 1000;
// Elements open inside one another, and tables inside tables.
inline constexpr int kMaxNesting = 32;
inline constexpr int kMaxTableNesting = 4;
// One attribute's value: a title becomes a tooltip, a style is parsed per element.
inline constexpr qsizetype kMaxAttributeCharacters = 2048;
// Characters without a space between them, across inline tags: a line
// breaks only at a space. An entity counts one.
inline constexpr qsizetype kMaxWordCharacters = 2048;
// A table row's cells side by side, each as wide as its longest word (or
// the table inside it): laying out a table costs with its width in
// characters, most of all with many cells to a row.
inline constexpr qsizetype kMaxRowCharacters = 1024;

// A style rule is tried on every element, and a selector with a combinator
// climbs each element's ancestors: its cost grows with the page's elements
// times its depth. Counted as elements × (selectors + climbing ones × depth).
inline constexpr qint64 kMaxStyleCost = 4'000'000;

// Why a page is not shown, if it is not.
enum class TPageFault { None, TooLarge, TooDeep, PicturesTooLarge };

// A page's bytes against its size bound, its text against the other bounds:
// a scan of its tags, no parse. Over-counts rather than under.
// A stylesheet's selectors, and those of them that climb to ancestors.
struct TStyleSelectors {
    qsizetype All = 0;
    qsizetype Climbing = 0;
    TStyleSelectors& operator+=(const TStyleSelectors& other) {
        All += other.All;
        Climbing += other.Climbing;
        return *this;
    }
};

// What its stylesheets cost on a page: its elements, its deepest nesting,
// and the selectors of its own style text.
struct TPageShape {
    int Elements = 0;
    int Depth = 0;
    TStyleSelectors Selectors;
};

TPageFault CheckPage(const QByteArray& bytes);
// `shape`, when given, receives the page's shape as far as the scan went.
TPageFault CheckPageText(QStringView html, TPageShape* shape = nullptr);

// The selectors of a stylesheet, each selector of a list one, counted more
// rather than less; and whether trying a page's selectors on it is within
// kMaxStyleCost.
TStyleSelectors StyleSelectors(QStringView css);
bool WithinStyleCost(const TPageShape& shape);

// The short page shown in place of one that is not.
QString NoticePage(TPageFault fault);

}  // namespace tarvel::help
