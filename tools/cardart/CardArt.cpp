// SPDX-License-Identifier: MIT
#include "CardArt.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>

namespace tarvel::cardart {

namespace {

constexpr int kRight = kCardWidth - 1;
constexpr int kBottom = kCardHeight - 1;
constexpr QRgb kYellow = 0xffffff00;

// Pip columns and the pip centres' heights in half pixels (odd values put
// even-height pips on whole pixels; 95 is the card's middle line).
constexpr int kLeftColumn = 20;
constexpr int kCentreColumn = 35;
constexpr int kRightColumn = 50;
constexpr int kMiddleLine2 = kBottom;

// The court panel, symmetric under a half turn.
constexpr int kPanelLeft = 14;
constexpr int kPanelTop = 8;

int CornerDistance(int x, int y) {
    return std::min(x, kRight - x) + std::min(y, kBottom - y);
}
bool IsCut(int x, int y) {
    return CornerDistance(x, y) <= 1;
}
bool IsOutline(int x, int y) {
    if (IsCut(x, y)) return false;
    return x == 0 || y == 0 || x == kRight || y == kBottom ||
           (std::min(x, kRight - x) == 1 && std::min(y, kBottom - y) == 1);
}

// Double-ended cards: everything above the middle appears again turned.
void StampBoth(QImage& picture, const TPixelArt& art, QPoint at, QRgb ink) {
    Stamp(picture, art, at, ink);
    const QPoint turned(kRight - at.x() - art.Width() + 1, kBottom - at.y() - art.Height() + 1);
    Stamp(picture, art, turned, ink, true);
}

struct TPipPlace {
    int Column;
    int Centre2;  // centre height in half pixels
    bool Paired;  // drawn again turned through a half turn about the card's centre
};

const std::array<std::vector<TPipPlace>, 9>& PipLayouts() {
    static const std::array<std::vector<TPipPlace>, 9> layouts = {{
        {{kCentreColumn, 35, true}},
        {{kCentreColumn, 35, true}, {kCentreColumn, kMiddleLine2, false}},
        {{kLeftColumn, 35, true}, {kRightColumn, 35, true}},
        {{kLeftColumn, 35, true}, {kRightColumn, 35, true}, {kCentreColumn, kMiddleLine2, false}},
        {{kLeftColumn, 35, true},
         {kRightColumn, 35, true},
         {kLeftColumn, kMiddleLine2, false},
         {kRightColumn, kMiddleLine2, false}},
        {{kLeftColumn, 35, true},
         {kRightColumn, 35, true},
         {kLeftColumn, kMiddleLine2, false},
         {kRightColumn, kMiddleLine2, false},
         {kCentreColumn, 65, false}},
        {{kLeftColumn, 35, true},
         {kRightColumn, 35, true},
         {kLeftColumn, kMiddleLine2, false},
         {kRightColumn, kMiddleLine2, false},
         {kCentreColumn, 65, true}},
        {{kLeftColumn, 35, true},
         {kRightColumn, 35, true},
         {kLeftColumn, 75, true},
         {kRightColumn, 75, true},
         {kCentreColumn, kMiddleLine2, false}},
        {{kLeftColumn, 35, true},
         {kRightColumn, 35, true},
         {kLeftColumn, 75, true},
         {kRightColumn, 75, true},
         {kCentreColumn, 55, true}},
    }};
    return layouts;
}

void DrawPips(QImage& picture, int suit, int rank) {
    const TPixelArt& pip = Pip(suit);
    for (const TPipPlace& place : PipLayouts().at(static_cast<std::size_t>(rank - 1))) {
        const QPoint at(place.Column - (pip.Width() - 1) / 2, (place.Centre2 - (pip.Height() - 1)) / 2);
        if (place.Paired) {
            StampBoth(picture, pip, at, SuitInk(suit));
        } else {
            Stamp(picture, pip, at, SuitInk(suit));
        }
    }
}

// Suit outlines as regions of the plane: u runs -1..1 across the box, v -1..1
// down it. Sampling them at pixel centres gives hard-edged large signs.
bool InHeartCurve(double x, double y) {
    const double a = x * x + y * y - 1.0;
    return a * a * a - x * x * y * y * y <= 0.0;
}

bool InSuitShape(int suit, double u, double v) {
    switch (suit) {
        case kDiamonds:
            return std::abs(u) + std::abs(v) <= 1.0;
        case kHearts:
            return InHeartCurve(1.14 * u, 0.118 - 1.118 * v);
        case kSpades: {
            if (v <= 0.5 && InHeartCurve(1.14 * u, -1.0 + (v + 1.0) / 1.5 * 2.236)) return true;
            const double t = (v - 0.3) / 0.7;
            return v >= 0.3 && std::abs(u) <= 0.07 + 0.33 * t * t;
        }
        default: {
            const auto inCircle = [&](double cu, double cv, double r) {
                return (u - cu) * (u - cu) + (v - cv) * (v - cv) <= r * r;
            };
            if (inCircle(0.0, -0.52, 0.46) || inCircle(-0.52, 0.1, 0.46) || inCircle(0.52, 0.1, 0.46)) {
                return true;
            }
            if (std::abs(u) <= 0.22 && v >= -0.3 && v <= 0.3) return true;
            const double t = (v - 0.25) / 0.75;
            return v >= 0.25 && std::abs(u) <= 0.07 + 0.33 * t * t;
        }
    }
}

// Fills `box` with the suit's shape; `inset` shrinks the shape about the
// box centre (1 = full size).
void FillSuitShape(QImage& picture, int suit, QRect box, double inset, QRgb colour) {
    for (int y = box.top(); y <= box.bottom(); ++y) {
        for (int x = box.left(); x <= box.right(); ++x) {
            const double u = (2.0 * (x - box.left()) + 1.0 - box.width()) / box.width() / inset;
            const double v = (2.0 * (y - box.top()) + 1.0 - box.height()) / box.height() / inset;
            if (InSuitShape(suit, u, v)) picture.setPixel(x, y, colour);
        }
    }
}

// A box of odd width centred on the card, on whole pixels.
QRect CentredBox(int width, int height) {
    return QRect((kCardWidth - width) / 2, (kCardHeight - height) / 2, width, height);
}

void DrawAce(QImage& picture, int suit) {
    if (suit != kSpades) {
        const int width = suit == kDiamonds ? 23 : 29;
        FillSuitShape(picture, suit, CentredBox(width, 32), 1.0, SuitInk(suit));
        return;
    }
    // The ace of spades carries the pack's ornament: a large spade with an
    // inlaid white line at an even depth and a yellow and red centre.
    const QRect box = CentredBox(41, 48);
    QImage shape(box.size(), QImage::Format_ARGB32);
    shape.fill(Qt::transparent);
    FillSuitShape(shape, kSpades, shape.rect(), 1.0, kBlack);
    const auto inside = [&](int x, int y) { return shape.valid(x, y) && qAlpha(shape.pixel(x, y)) != 0; };
    // Depth in whole pixels: how far the nearest pixel outside the spade is.
    const auto deeperThan = [&](int x, int y, int depth) {
        for (int dy = -depth; dy <= depth; ++dy) {
            for (int dx = -depth; dx <= depth; ++dx) {
                if (dx * dx + dy * dy <= depth * depth && !inside(x + dx, y + dy)) return false;
            }
        }
        return true;
    };
    for (int y = 0; y < box.height(); ++y) {
        for (int x = 0; x < box.width(); ++x) {
            if (!inside(x, y)) continue;
            const bool line = deeperThan(x, y, 2) && !deeperThan(x, y, 3);
            picture.setPixel(box.left() + x, box.top() + y, line ? kWhite : kBlack);
        }
    }
    FillSuitShape(picture, kDiamonds, CentredBox(11, 16).translated(0, -4), 1.0, kYellow);
    FillSuitShape(picture, kDiamonds, CentredBox(5, 8).translated(0, -4), 1.0, kRed);
}

void DrawCourt(QImage& picture, int suit, int rank) {
    const int right = kRight - kPanelLeft;
    const int bottom = kBottom - kPanelTop;
    for (int x = kPanelLeft; x <= right; ++x) {
        picture.setPixel(x, kPanelTop, kBlack);
        picture.setPixel(x, bottom, kBlack);
    }
    for (int y = kPanelTop; y <= bottom; ++y) {
        picture.setPixel(kPanelLeft, y, kBlack);
        picture.setPixel(right, y, kBlack);
    }
    const TPixelArt& half = PortraitHalf(rank);
    StampBoth(picture, half, QPoint(kPanelLeft + 1, kPanelTop + 1), SuitInk(suit));
    const TPixelArt& pip = Pip(suit);
    StampBoth(picture, pip, QPoint(right - 1 - pip.Width(), kPanelTop + 2), SuitInk(suit));
}

}  // namespace

QRgb SuitInk(int suit) {
    return suit == kDiamonds || suit == kHearts ? kRed : kBlack;
}

QRgb OutlineColour(int index) {
    if (index == kGapPicture) return kBlack;
    return PictureRank(index) < kJack ? SuitInk(PictureSuit(index)) : kBlack;
}

QPoint RankGlyphPlace(int rank) {
    return QPoint(7 - RankGlyph(rank).Width() / 2, 4);
}
QPoint SmallSuitPlace(int suit) {
    return QPoint(7 - SmallSuit(suit).Width() / 2, 15);
}

QImage DrawPicture(int index) {
    if (index < 0 || index >= kPictureCount) throw std::out_of_range("card picture index");
    QImage picture(kCardWidth, kCardHeight, QImage::Format_ARGB32);
    picture.fill(Qt::transparent);
    const bool gap = index == kGapPicture;
    for (int y = 0; y < kCardHeight; ++y) {
        for (int x = 0; x < kCardWidth; ++x) {
            if (IsOutline(x, y)) {
                picture.setPixel(x, y, OutlineColour(index));
            } else if (!IsCut(x, y) && !gap) {
                picture.setPixel(x, y, kWhite);
            }
        }
    }
    if (gap) {
        // A fine woven texture that lets the table show through.
        for (int y = 1; y < kBottom; ++y) {
            for (int x = 1; x < kRight; ++x) {
                const bool dot =
                    (y % 4 == 2 && x % 4 == 3) || (y % 8 == 4 && x % 8 == 5) || (y % 8 == 0 && x % 8 == 1);
                if (dot) picture.setPixel(x, y, kBlack);
            }
        }
        return picture;
    }
    const int suit = PictureSuit(index);
    const int rank = PictureRank(index);
    StampBoth(picture, RankGlyph(rank), RankGlyphPlace(rank), SuitInk(suit));
    StampBoth(picture, SmallSuit(suit), SmallSuitPlace(suit), SuitInk(suit));
    if (rank == 0) {
        DrawAce(picture, suit);
    } else if (rank < kJack) {
        DrawPips(picture, suit, rank);
    } else {
        DrawCourt(picture, suit, rank);
    }
    return picture;
}

QImage DrawSheet() {
    QImage sheet(kSheetWidth, kSheetHeight, QImage::Format_ARGB32);
    sheet.fill(Qt::transparent);
    for (int index = 0; index < kPictureCount; ++index) {
        const QImage picture = DrawPicture(index);
        const TSlot slot = SlotOrigin(index);
        const int left = slot.X;
        const int top = slot.Y;
        for (int y = 0; y < kCardHeight; ++y) {
            for (int x = 0; x < kCardWidth; ++x) sheet.setPixel(left + x, top + y, picture.pixel(x, y));
        }
    }
    return sheet;
}

QImage DrawProgramIcon() {
    // The sixteen colours of the classic 4-bit palette; the spiral uses two.
    static const QList<QRgb> palette = {
        qRgb(0, 0, 0),       qRgb(128, 0, 0),   qRgb(0, 128, 0),   qRgb(128, 128, 0),
        qRgb(0, 0, 128),     qRgb(128, 0, 128), qRgb(0, 128, 128), qRgb(192, 192, 192),
        qRgb(128, 128, 128), qRgb(255, 0, 0),   qRgb(0, 255, 0),   qRgb(255, 255, 0),
        qRgb(0, 0, 255),     qRgb(255, 0, 255), qRgb(0, 255, 255), qRgb(255, 255, 255)};
    constexpr uint kBlackEntry = 0;
    constexpr uint kWhiteEntry = 15;
    QImage icon(kIconSize, kIconSize, QImage::Format_Indexed8);
    icon.setColorTable(palette);
    icon.fill(kBlackEntry);
    // The spiral walks a grid of 2 x 2 cells, one cell in from the edge, with
    // one cell of black between its turns.
    constexpr int kCell = 2;
    constexpr int kSpan = kIconSize / kCell - 2;
    const auto paintCell = [&](int cx, int cy) {
        for (int dy = 0; dy < kCell; ++dy) {
            for (int dx = 0; dx < kCell; ++dx)
                icon.setPixel((cx + 1) * kCell + dx, (cy + 1) * kCell + dy, kWhiteEntry);
        }
    };
    constexpr std::array<QPoint, 4> kSteps = {QPoint(1, 0), QPoint(0, 1), QPoint(-1, 0), QPoint(0, -1)};
    QPoint at(0, 0);
    paintCell(at.x(), at.y());
    int length = kSpan - 1;
    for (int arm = 0; length > 0; ++arm) {
        for (int step = 0; step < length; ++step) {
            at += kSteps[static_cast<std::size_t>(arm % 4)];
            paintCell(at.x(), at.y());
        }
        // The first three arms run the full side; after that each pair of arms
        // is two cells shorter.
        if (arm >= 2 && arm % 2 == 0) length -= 2;
    }
    return icon;
}

}  // namespace tarvel::cardart
