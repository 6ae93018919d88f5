// SPDX-License-Identifier: MIT
// tarvel-contact-sheet DIR: all 49 pictures on the green table, normal and
// selected, drawn through the game's own image set at 1x and 2x, for looking
// at the art the way a player sees it.
#include "images/CardImageSet.h"
#include "layout/BoardGeometry.h"
#include "layout/Colours.h"
#include "layout/SheetLayout.h"

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <cstdio>
#include <exception>

namespace {

using namespace tarvel;

// The pictures laid out as on the table, in rows of 13 (the sheet turned on
// its side), normal above selected.
constexpr int kColumns = kSheetRows;
constexpr int kCardRows = (kPictureCount + kColumns - 1) / kColumns;

QImage ContactSheet(const TCardImageSet& set, int scale) {
    // Two boards of the game's layout, one above the other.
    const int width = BoardWidth(kColumns);
    const int height = 2 * BoardHeight(kCardRows);
    QImage sheet(width * scale, height * scale, QImage::Format_ARGB32_Premultiplied);
    sheet.setDevicePixelRatio(scale);
    sheet.fill(kTableColour);
    QPainter painter(&sheet);
    for (int half = 0; half < 2; ++half) {
        const auto style = half == 0 ? TDrawStyle::Normal : TDrawStyle::Selected;
        const int top = half * BoardHeight(kCardRows);
        for (int index = 0; index < kPictureCount; ++index) {
            const TRect place = CardRectAt(index % kColumns, index / kColumns);
            const QPoint at(place.Left, top + place.Top);
            set.Draw(painter, index, at, style);
        }
    }
    return sheet;
}

}  // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s DIR\n", argv[0]);
        return 2;
    }
    try {
        const TCardImageSet set;
        const QDir dir(QString::fromLocal8Bit(argv[1]));
        for (int scale : {1, 2}) {
            const QString path = dir.filePath(QStringLiteral("contact-sheet-%1x.png").arg(scale));
            if (!ContactSheet(set, scale).save(path, "PNG")) {
                std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
                return 1;
            }
        }
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    return 0;
}
