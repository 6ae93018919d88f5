// SPDX-License-Identifier: MIT
#include "web/PageBridge.h"

#include <emscripten.h>

// clang-format off
EM_JS(void, tarvel_set_title, (const char* title), { TarvelPage.setTitle(UTF8ToString(title)); });
EM_JS(void, tarvel_set_board, (int width, int height), { TarvelPage.setBoard(width, height); });
EM_JS(void, tarvel_add_grid, (int columns, int cells, const char* name), {
  TarvelPage.addGrid(columns, cells, UTF8ToString(name));
});
EM_JS(void, tarvel_place_cell, (int cell, int left, int top, int right, int bottom), {
  TarvelPage.placeCell(cell, left, top, right, bottom);
});
EM_JS(void, tarvel_put_board, (const unsigned char* rgba, int width, int height), {
  TarvelPage.putBoard(new Uint8ClampedArray(HEAPU8.buffer, rgba, width * height * 4), width, height);
});
EM_JS(void, tarvel_show_board_at, (int scale, double width, double height), {
  TarvelPage.showBoardAt(scale, width, height);
});
EM_JS(void, tarvel_add_menu, (int menu, const char* name, const char* caption), {
  TarvelPage.addMenu(menu, UTF8ToString(name), UTF8ToString(caption));
});
EM_JS(void, tarvel_add_menu_item, (int menu, int action, const char* name, const char* caption, const char* shortcut,
                                   int separator), {
  TarvelPage.addMenuItem(menu, action, UTF8ToString(name), UTF8ToString(caption), UTF8ToString(shortcut),
                         separator !== 0);
});
EM_JS(void, tarvel_set_action_enabled, (int action, int enabled), { TarvelPage.setActionEnabled(action, enabled !== 0); });
EM_JS(void, tarvel_name_cell, (int cell, const char* name, int selected, int disabled), {
  TarvelPage.nameCell(cell, UTF8ToString(name), selected !== 0, disabled !== 0);
});
EM_JS(void, tarvel_focus_cell, (int cell), { TarvelPage.focusCell(cell); });
EM_JS(void, tarvel_say, (const char* words), { TarvelPage.say(UTF8ToString(words)); });
EM_ASYNC_JS(void, tarvel_show_message, (const char* caption, const char* text, int error), {
  await TarvelPage.showMessage(UTF8ToString(caption), UTF8ToString(text), error !== 0);
});
EM_ASYNC_JS(void, tarvel_show_about, (), { await TarvelPage.showAbout(); });
EM_JS(void, tarvel_add_about_control, (const char* name, int kind, const char* text, const char* link, int left,
                                       int top, int width, int height, const char* face, int pixelHeight,
                                       int weight, int underline, unsigned colour, int middle), {
  TarvelPage.addAboutControl({
    name: UTF8ToString(name), kind: kind, text: UTF8ToString(text), link: UTF8ToString(link),
    left: left, top: top, width: width, height: height, face: UTF8ToString(face),
    pixelHeight: pixelHeight, weight: weight, underline: underline !== 0, colour: colour >>> 0,
    middle: middle !== 0});
});
EM_JS(void, tarvel_set_about_box, (const char* caption, int width, int height, int panelLeft, int panelTop,
                                   int panelWidth, int panelHeight, unsigned frame, unsigned panel,
                                   const char* ok), {
  TarvelPage.setAboutBox(UTF8ToString(caption), width, height, panelLeft, panelTop, panelWidth, panelHeight,
                         frame >>> 0, panel >>> 0, UTF8ToString(ok));
});
EM_JS(void, tarvel_open_help, (), { TarvelPage.openHelp(); });
// clang-format on

namespace tarvel::web::page {

void SetTitle(const char* title) {
    tarvel_set_title(title);
}
void SetBoard(std::int32_t width, std::int32_t height) {
    tarvel_set_board(width, height);
}
void AddGrid(std::int32_t columns, std::int32_t cells, const char* boardName) {
    tarvel_add_grid(columns, cells, boardName);
}
void PlaceCell(std::int32_t cell, std::int32_t left, std::int32_t top, std::int32_t right,
               std::int32_t bottom) {
    tarvel_place_cell(cell, left, top, right, bottom);
}
void PutBoard(const std::uint8_t* rgba, std::int32_t width, std::int32_t height) {
    tarvel_put_board(rgba, width, height);
}
void ShowBoardAt(std::int32_t scale, double width, double height) {
    tarvel_show_board_at(scale, width, height);
}
void AddMenu(std::int32_t menu, const char* name, const char* caption) {
    tarvel_add_menu(menu, name, caption);
}
void AddMenuItem(std::int32_t menu, std::int32_t action, const char* name, const char* caption,
                 const char* shortcut, bool separatorBefore) {
    tarvel_add_menu_item(menu, action, name, caption, shortcut, separatorBefore ? 1 : 0);
}
void SetActionEnabled(std::int32_t action, bool enabled) {
    tarvel_set_action_enabled(action, enabled ? 1 : 0);
}
void NameCell(std::int32_t cell, const char* name, bool selected, bool disabled) {
    tarvel_name_cell(cell, name, selected ? 1 : 0, disabled ? 1 : 0);
}
void FocusCell(std::int32_t cell) {
    tarvel_focus_cell(cell);
}
void Say(const char* words) {
    tarvel_say(words);
}
void ShowMessage(const char* caption, const char* text, bool error) {
    tarvel_show_message(caption, text, error ? 1 : 0);
}
void ShowAbout() {
    tarvel_show_about();
}
void AddAboutControl(const char* name, std::int32_t kind, const char* text, const char* link,
                     std::int32_t left, std::int32_t top, std::int32_t width, std::int32_t height,
                     const char* face, std::int32_t pixelHeight, std::int32_t weight, bool underline,
                     std::uint32_t colour, bool middle) {
    tarvel_add_about_control(name, kind, text, link, left, top, width, height, face, pixelHeight, weight,
                             underline ? 1 : 0, colour, middle ? 1 : 0);
}
void SetAboutBox(const char* caption, std::int32_t width, std::int32_t height, std::int32_t panelLeft,
                 std::int32_t panelTop, std::int32_t panelWidth, std::int32_t panelHeight,
                 std::uint32_t frameColour, std::uint32_t panelColour, const char* okCaption) {
    tarvel_set_about_box(caption, width, height, panelLeft, panelTop, panelWidth, panelHeight, frameColour,
                         panelColour, okCaption);
}
void OpenHelp() {
    tarvel_open_help();
}

}  // namespace tarvel::web::page
