// SPDX-License-Identifier: MIT
// tarvel-layout: the numbers of the board and the windows as the game lays
// them out (layout/, form/AboutLayout.h), printed as shell assignments for the
// checks and scripts that click on a real window or measure it, so that none
// writes a number of its own:
//
//   eval "$(tarvel-layout)"; echo "$client_width ${cell_left[10]}"
//
// Pixels at 96 pixels per inch; the cells' rectangles are the pictures'
// (right and bottom one past them).

#include "form/AboutLayout.h"
#include "layout/BoardGeometry.h"
#include "layout/BoardShape.h"

#include <cstdio>
#include <string>

namespace {

using namespace tarvel;

void Value(const char* name, std::int32_t value) {
    std::printf("%s=%d\n", name, static_cast<int>(value));
}

template <typename Field>
void CellArray(const char* name, Field field) {
    std::string line = std::string(name) + "=(";
    for (std::int32_t cell = 0; cell < kCellCount; ++cell) {
        line += (cell == 0 ? "" : " ") + std::to_string(field(CardRect(cell)));
    }
    std::printf("%s)\n", line.c_str());
}

}  // namespace

int main() {
    Value("columns", kColumnCount);
    Value("rows", kRowCount);
    Value("cells", kCellCount);
    Value("card_width", kCardWidth);
    Value("card_height", kCardHeight);
    Value("column_gap", kColumnGap);
    Value("row_gap", kRowGap);
    Value("board_margin", kBoardMargin);
    Value("column_pitch", kColumnPitch);
    Value("row_pitch", kRowPitch);
    Value("client_width", kClientWidth);
    Value("client_height", kClientHeight);
    CellArray("cell_left", [](const TRect& rect) { return rect.Left; });
    CellArray("cell_top", [](const TRect& rect) { return rect.Top; });
    // A point well inside each picture: where a check clicks a cell.
    CellArray("cell_x", [](const TRect& rect) { return rect.Left + kCardWidth / 2; });
    CellArray("cell_y", [](const TRect& rect) { return rect.Top + kCardHeight / 2; });
    Value("about_width", kAboutBox.Width);
    Value("about_height", kAboutBox.Height);
    Value("about_panel_left", kAboutPanel.Left);
    Value("about_panel_top", kAboutPanel.Top);
    for (const TAboutControl& control : kAboutControls) {
        std::printf("about_%s=(%d %d %d %d)\n", control.Name, static_cast<int>(control.Bounds.Left),
                    static_cast<int>(control.Bounds.Top), static_cast<int>(control.Bounds.Width),
                    static_cast<int>(control.Bounds.Height));
    }
    return 0;
}
