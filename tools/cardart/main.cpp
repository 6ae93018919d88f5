// SPDX-License-Identifier: MIT
// tarvel-cardart SHEET.png ICON.png: draws the card sheet and the program
// icon. The build runs it and embeds both in the game.
#include "CardArt.h"
#include "ProgramIconArt.h"

#include <QImage>
#include <QString>

#include <cstdio>
#include <exception>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s SHEET.png ICON.png\n", argv[0]);
        return 2;
    }
    try {
        const QString sheetPath = QString::fromLocal8Bit(argv[1]);
        const QString iconPath = QString::fromLocal8Bit(argv[2]);
        if (!tarvel::cardart::DrawSheet().save(sheetPath, "PNG")) {
            std::fprintf(stderr, "cannot write %s\n", argv[1]);
            return 1;
        }
        if (!tarvel::cardart::DrawProgramIcon().save(iconPath, "PNG")) {
            std::fprintf(stderr, "cannot write %s\n", argv[2]);
            return 1;
        }
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    return 0;
}
