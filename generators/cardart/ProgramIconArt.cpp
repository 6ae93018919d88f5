// SPDX-License-Identifier: MIT
#include "ProgramIconArt.h"

#include <QList>
#include <QPoint>
#include <QRgb>

#include <array>

namespace tarvel::cardart {

namespace {

// The sixteen colours of the classic 4-bit palette; the spiral uses two.
const QList<QRgb>& Palette() {
    static const QList<QRgb> palette = {
        qRgb(0, 0, 0),       qRgb(128, 0, 0),   qRgb(0, 128, 0),   qRgb(128, 128, 0),
        qRgb(0, 0, 128),     qRgb(128, 0, 128), qRgb(0, 128, 128), qRgb(192, 192, 192),
        qRgb(128, 128, 128), qRgb(255, 0, 0),   qRgb(0, 255, 0),   qRgb(255, 255, 0),
        qRgb(0, 0, 255),     qRgb(255, 0, 255), qRgb(0, 255, 255), qRgb(255, 255, 255)};
    return palette;
}
constexpr uint kBlackEntry = 0;
constexpr uint kWhiteEntry = 15;

// The spiral walks a grid of 2 x 2 cells, one cell in from the edge, with
// one cell of black between its turns.
constexpr int kCell = 2;
constexpr int kSpan = kIconSize / kCell - 2;
// Right, down, left, up: the spiral turns clockwise.
constexpr std::array<QPoint, 4> kSteps = {QPoint(1, 0), QPoint(0, 1), QPoint(-1, 0), QPoint(0, -1)};

}  // namespace

QImage DrawProgramIcon() {
    QImage icon(kIconSize, kIconSize, QImage::Format_Indexed8);
    icon.setColorTable(Palette());
    icon.fill(kBlackEntry);
    const auto paintCell = [&](QPoint cell) {
        for (int dy = 0; dy < kCell; ++dy) {
            for (int dx = 0; dx < kCell; ++dx)
                icon.setPixel((cell.x() + 1) * kCell + dx, (cell.y() + 1) * kCell + dy, kWhiteEntry);
        }
    };
    QPoint at(0, 0);
    paintCell(at);
    int length = kSpan - 1;
    for (int arm = 0; length > 0; ++arm) {
        for (int step = 0; step < length; ++step) {
            at += kSteps[static_cast<std::size_t>(arm % 4)];
            paintCell(at);
        }
        // The first three arms run the full side; after that each pair of arms
        // is two cells shorter.
        if (arm >= 2 && arm % 2 == 0) length -= 2;
    }
    return icon;
}

}  // namespace tarvel::cardart
