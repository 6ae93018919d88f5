// SPDX-License-Identifier: MIT
// The module's entry points: main deals the first game; the page's script
// calls the rest (page/page.js, linked into the module's script), one input
// at a time.

#include "web/WebFront.h"

#include <emscripten.h>

#include <ctime>

namespace {

tarvel::web::TWebFront& Front() {
    static tarvel::web::TWebFront front;
    return front;
}

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE void web_mouse_up(int button, int x, int y) {
    Front().MouseUp(button, x, y);
}

EMSCRIPTEN_KEEPALIVE int web_key_action(const char* key, const char* code, int modifiers) {
    return Front().KeyAction(key, code, (modifiers & 1) != 0, (modifiers & 2) != 0, (modifiers & 4) != 0,
                             (modifiers & 8) != 0);
}

EMSCRIPTEN_KEEPALIVE void web_act(int action) {
    Front().Act(action);
}

EMSCRIPTEN_KEEPALIVE void web_layout(double devicePixelRatio, double roomWidth, double roomHeight) {
    Front().Layout(devicePixelRatio, roomWidth, roomHeight);
}

}  // extern "C"

int main() {
    Front().Start(static_cast<std::uint32_t>(std::time(nullptr)));
    return 0;
}
