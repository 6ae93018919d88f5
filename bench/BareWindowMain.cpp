// SPDX-License-Identifier: MIT
// bench_bare_window: the bare window as a program, for start-up time and
// memory measured from outside beside the game's.
#include "BareWindow.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    tarvel::bench::TBareWindow window;
    window.show();
    return QApplication::exec();
}
