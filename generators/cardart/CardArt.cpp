// SPDX-License-Identifier: MIT
#include "CardArt.h"

#include <algorithm>
#include <array>
#include <stdexcept>

namespace tarvel::cardart {

namespace {

constexpr QRgb kYellow = 0xffffff00;

int CornerDistance(int x, int y) {
    return std::min(x, kRight - x) + std::min(y, kBottom - y);
}
bool IsCut(int x, int y) {
    // With a cut of 1 each corner loses three pixels: (0,0), (1,0) and (0,1) are at distance 0 or
    // 1, while (1,1) is at 2 and stays.
    return CornerDistance(x, y) <= kCornerCut;
}
// The edges, and the pixel diagonally inside each cut corner.
bool IsOutline(int x, int y) {
    // The cut comes first, since the cut pixels also lie on the edges and would pass the test
    // below.
    if (IsCut(x, y)) return false;
    return x == 0 || y == 0 || x == kRight || y == kBottom ||
           (std::min(x, kRight - x) == kCornerCut && std::min(y, kBottom - y) == kCornerCut);
}

// Double-ended cards: everything above the middle appears again turned.
void StampBoth(QImage& picture, const TPixelArt& art, QPoint at, QRgb ink) {
    Stamp(picture, art, at, ink);
    // A half turn sends column c to kRight - c, so the art's last column becomes the copy's first.
    // Art 6 wide at x = 4 covers 4 to 9, and its copy kRight - 9 to kRight - 4. Rows work the same
    // way.
    const QPoint turned(kRight - at.x() - art.Width() + 1, kBottom - at.y() - art.Height() + 1);
    Stamp(picture, art, turned, ink, true);
}

void DrawPips(QImage& picture, int suit, int rank) {
    const TPixelArt& pip = Pip(suit);
    // The layouts start at the two, so an ace (rank 0) must not come here: rank - 1 would wrap to
    // a huge index and at() would throw.
    for (const TPipPlace& place : kPipLayouts.at(static_cast<std::size_t>(rank - 1))) {
        // Centre2 counts half pixels, so the pip's height less one is taken off before halving. A
        // club 14 high with Centre2 35 starts at row (35 - 13) / 2 = 11 and covers rows 11 to 24,
        // centred on 17.5.
        const QPoint at(place.Column - (pip.Width() - 1) / 2, (place.Centre2 - (pip.Height() - 1)) / 2);
        if (place.Paired) {
            StampBoth(picture, pip, at, SuitInk(suit));
        } else {
            // Drawn once are the pips on the middle line, whose turned copies would land upside
            // down on that line's own pips, and the seven's centre pip, which would otherwise make
            // eight.
            Stamp(picture, pip, at, SuitInk(suit));
        }
    }
}

// Fills `box` with the suit's large sign.
void FillSuitShape(QImage& picture, int suit, QRect box, QRgb colour) {
    for (int y = box.top(); y <= box.bottom(); ++y) {
        for (int x = box.left(); x <= box.right(); ++x) {
            // Samples pixel centres: a box 5 wide gives u = -0.8, -0.4, 0, 0.4, 0.8, symmetric
            // about the middle. Pixels outside the shape keep what was there.
            const double u = (2.0 * (x - box.left()) + 1.0 - box.width()) / box.width();
            const double v = (2.0 * (y - box.top()) + 1.0 - box.height()) / box.height();
            if (InSuitShape(suit, u, v)) picture.setPixel(x, y, colour);
        }
    }
}

// A box of odd width centred on the card, on whole pixels.
QRect CentredBox(TBoxSize size) {
    return QRect((kCardWidth - size.Width) / 2, (kCardHeight - size.Height) / 2, size.Width, size.Height);
}

void DrawAce(QImage& picture, int suit) {
    const QRect box = CentredBox(kAceSigns.at(static_cast<std::size_t>(suit)));
    if (suit != kSpades) {
        FillSuitShape(picture, suit, box, SuitInk(suit));
        return;
    }
    // The spade is first drawn alone as a mask, so that depth is measured against its own outline
    // and not against the white face.
    QImage shape(box.size(), QImage::Format_ARGB32);
    shape.fill(Qt::transparent);
    FillSuitShape(shape, kSpades, shape.rect(), kBlack);
    // Anything beyond the mask counts as outside, which keeps the depth right where the spade
    // touches its box.
    const auto inside = [&](int x, int y) { return shape.valid(x, y) && qAlpha(shape.pixel(x, y)) != 0; };
    // Depth in whole pixels: how far the nearest pixel outside the spade is.
    const auto deeperThan = [&](int x, int y, int depth) {
        // Looks for an outside pixel in a disc of radius depth; finding none means the nearest one
        // is farther away.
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
            // White where the nearest outside pixel is more than 2 and at most 3 away: along a
            // straight edge the first two pixels stay black, the third is white and the rest are
            // black.
            const bool line = deeperThan(x, y, kInlayDepth) && !deeperThan(x, y, kInlayDepth + 1);
            picture.setPixel(box.left() + x, box.top() + y, line ? kWhite : kBlack);
        }
    }
    FillSuitShape(picture, kDiamonds, CentredBox(kOrnamentOuter).translated(0, -kOrnamentRise), kYellow);
    // The smaller red diamond must follow the yellow one, or it would be covered; the same rise
    // keeps the two concentric.
    FillSuitShape(picture, kDiamonds, CentredBox(kOrnamentInner).translated(0, -kOrnamentRise), kRed);
}

void DrawCourt(QImage& picture, int suit, int rank) {
    for (int x = kPanelLeft; x <= kPanelRight; ++x) {
        picture.setPixel(x, kPanelTop, kBlack);
        picture.setPixel(x, kPanelBottom, kBlack);
    }
    for (int y = kPanelTop; y <= kPanelBottom; ++y) {
        picture.setPixel(kPanelLeft, y, kBlack);
        picture.setPixel(kPanelRight, y, kBlack);
    }
    StampBoth(picture, PortraitHalf(rank), kPortraitPlace, SuitInk(suit));
    // The pip's last column and first row: inside the one-pixel frame, and clear of it.
    const TPixelArt& pip = Pip(suit);
    // One column in from the frame, then one left clear: the pip ends at kPanelRight - 2, and
    // likewise starts at row 8 + 1 + 1 = 10.
    const int pipRight = kPanelRight - 1 - kCourtPipClearance;
    const int pipTop = kPanelTop + 1 + kCourtPipClearance;
    StampBoth(picture, pip, QPoint(pipRight - pip.Width() + 1, pipTop), SuitInk(suit));
}

// The weave's tile repeated from the picture's top-left, inside the outline.
void DrawGap(QImage& picture) {
    const TPixelArt& weave = GapWeave();
    for (int y = 1; y < kBottom; ++y) {
        for (int x = 1; x < kRight; ++x) {
            QRgb colour = 0;
            // Where the tile has no ink the pixel is left transparent. Tiles count from (0,0),
            // under the outline, so the dot at column 1 of tile row 0 first shows at (1,8).
            if (ArtColour(weave.At(x % weave.Width(), y % weave.Height()), kBlack, colour)) {
                picture.setPixel(x, y, colour);
            }
        }
    }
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
    // A sign 6 wide starts at 7 - 3 = 4 and covers columns 4 to 9; the ten's, 10 wide, covers 2 to
    // 11.
    return QPoint(kIndexColumn - RankGlyph(rank).Width() / 2, kRankSignTop);
}
QPoint SmallSuitPlace(int suit) {
    return QPoint(kIndexColumn - SmallSuit(suit).Width() / 2, kSuitSignTop);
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
        DrawGap(picture);
        return picture;
    }
    const int suit = PictureSuit(index);
    const int rank = PictureRank(index);
    StampBoth(picture, RankGlyph(rank), RankGlyphPlace(rank), SuitInk(suit));
    StampBoth(picture, SmallSuit(suit), SmallSuitPlace(suit), SuitInk(suit));
    // The ace is picked out before the pips because its rank, 0, is also below kJack.
    if (rank == kAce) {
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
    // A new QImage holds undefined pixels, so slots that get no picture need this fill.
    sheet.fill(Qt::transparent);
    for (int index = 0; index < kPictureCount; ++index) {
        const QImage picture = DrawPicture(index);
        const TSlot slot = SlotOrigin(index);
        const int left = slot.X;
        const int top = slot.Y;
        for (int y = 0; y < kCardHeight; ++y) {
            // Copies the pixels outright, alpha included, so the cut corners and the gap's holes
            // stay transparent in the sheet.
            for (int x = 0; x < kCardWidth; ++x) sheet.setPixel(left + x, top + y, picture.pixel(x, y));
        }
    }
    return sheet;
}

}  // namespace tarvel::cardart
