// SPDX-License-Identifier: MIT
#pragma once

// The page's side of the front-end, in page/page.js: each call here is one
// call on its `TarvelPage` object. Texts go over as UTF-8.

#include <cstdint>

namespace tarvel::web::page {

void SetTitle(const char* title);
// The canvas takes `width` x `height` board pixels.
void SetBoard(std::int32_t width, std::int32_t height);
// The grid gets `cells` cells in rows of `columns`, each cell's rectangle
// given by PlaceCell.
void AddGrid(std::int32_t columns, std::int32_t cells, const char* boardName);
void PlaceCell(std::int32_t cell, std::int32_t left, std::int32_t top, std::int32_t right,
               std::int32_t bottom);
// RGBA bytes of the whole canvas; on the canvas before the call returns.
void PutBoard(const std::uint8_t* rgba, std::int32_t width, std::int32_t height);
void ShowBoardAt(std::int32_t scale, double width, double height);

// `name` is the item's name in the menu table, the element's id on the page.
void AddMenu(std::int32_t menu, const char* name, const char* caption);
// In menu `menu`, or on the bar itself for -1; after a separator when asked.
void AddMenuItem(std::int32_t menu, std::int32_t action, const char* name, const char* caption,
                 const char* shortcut, bool separatorBefore);
void SetActionEnabled(std::int32_t action, bool enabled);

void NameCell(std::int32_t cell, const char* name, bool selected, bool disabled);
void FocusCell(std::int32_t cell);
void Say(const char* words);

// Modal: each returns once the player has closed the dialog.
void ShowMessage(const char* caption, const char* text, bool error);
void ShowAbout();
void AddAboutControl(const char* name, std::int32_t kind, const char* text, const char* link,
                     std::int32_t left, std::int32_t top, std::int32_t width, std::int32_t height,
                     const char* face, std::int32_t pixelHeight, std::int32_t weight, bool underline,
                     std::uint32_t colour, bool middle);
void SetAboutBox(const char* caption, std::int32_t width, std::int32_t height, std::int32_t panelLeft,
                 std::int32_t panelTop, std::int32_t panelWidth, std::int32_t panelHeight,
                 std::uint32_t frameColour, std::uint32_t panelColour, const char* okCaption);

void OpenHelp();

}  // namespace tarvel::web::page
