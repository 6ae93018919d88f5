// SPDX-License-Identifier: MIT
// tarvel-contact-sheet DIR: all 49 pictures on the green table, normal and
// selected, drawn through the game's own image set at 1x and 2x, for looking
// at the art the way a player sees it.
#include "images/CardImageSet.h"

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <cstdio>
#include <exception>

namespace {

constexpr int kColumns = 13;
constexpr int kGutter = 7;
constexpr QRgb kTable = 0xff008000;

QImage ContactSheet(const tarvel::TCardImageSet& set, int scale) {
    constexpr int kCardRows = 4;  // 49 pictures in rows of 13
    const int width = kColumns * (71 + kGutter) + kGutter;
    const int height = 2 * kCardRows * (96 + kGutter) + 3 * kGutter;
    QImage sheet(width * scale, height * scale, QImage::Format_ARGB32_Premultiplied);
    sheet.setDevicePixelRatio(scale);
    sheet.fill(kTable);
    QPainter painter(&sheet);
    for (int half = 0; half < 2; ++half) {
        const auto style = half == 0 ? tarvel::TDrawStyle::Normal : tarvel::TDrawStyle::Selected;
        const int top = kGutter + half * (kCardRows * (96 + kGutter) + kGutter);
        for (int index = 0; index < tarvel::TCardImageSet::kPictureCount; ++index) {
            const QPoint at(kGutter + (index % kColumns) * (71 + kGutter),
                            top + (index / kColumns) * (96 + kGutter));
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
        const tarvel::TCardImageSet set;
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
