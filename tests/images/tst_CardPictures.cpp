// SPDX-License-Identifier: MIT
// The 49 pictures as embedded in the executable: their shape, colours,
// corner signs and order, and that the embedded sheet is what the card art draws.
#include "CardArt.h"
#include "images/CardImageSet.h"

#include <QResource>
#include <QSet>
#include <QTest>

#include <array>
#include <memory>
#include <vector>

using namespace tarvel;
namespace art = tarvel::cardart;

namespace {

constexpr int kWidth = 71;  // every picture is 71 x 96
constexpr int kHeight = 96;
// These constants carry alpha 255, so comparing whole words also checks that a pixel is opaque.
constexpr QRgb kBlack = 0xff000000;
constexpr QRgb kWhite = 0xffffffff;
constexpr QRgb kRed = 0xffff0000;

const char* const kSuitNames[] = {"clubs", "diamonds", "hearts", "spades"};
// Twelve ranks to a suit, without a king. The position in these arrays is the number used in the
// index: suit * 12 + rank.
const char* const kRankNames[] = {"ace",   "two",   "three", "four", "five", "six",
                                  "seven", "eight", "nine",  "ten",  "jack", "queen"};

// The gap has to be handled first, since 48 / 12 is 4 and would read past the four suit names.
// Index 22 gives rank 10 and suit 1, "jack of diamonds".
QByteArray PictureName(int index) {
    if (index == 48) return "gap";
    return QByteArray(kRankNames[index % 12]) + " of " + kSuitNames[index / 12];
}

// The clipped corners, written out: the corner pixel and its two neighbours
// along the edges, at all four corners.
QSet<QPoint> ClippedCorners() {
    return {{0, 0},  {1, 0},  {0, 1},  {70, 0},  {69, 0},  {70, 1},
            {0, 95}, {1, 95}, {0, 94}, {70, 95}, {69, 95}, {70, 94}};
}

// The outline: the four edges without the clipped corners, plus the pixel one
// place in from each corner.
bool OnOutline(int x, int y) {
    // The clipped pixels lie on the edges too, so they must be ruled out before the edge test.
    // What remains is 330 edge pixels less 12 clipped plus 4 diagonal ones, 322 in total.
    if (ClippedCorners().contains(QPoint(x, y))) return false;
    const bool diagonal = (x == 1 || x == 69) && (y == 1 || y == 94);
    return x == 0 || y == 0 || x == 70 || y == 95 || diagonal;
}

QRgb Ink(int suit) {
    return suit == 1 || suit == 2 ? kRed : kBlack;
}

// Compares a rectangle of the picture with the art: '#' must be ink, every
// other place white. `turned` reads the half-turned copy at the bottom right.
QString CompareSign(const QImage& picture, const art::TPixelArt& sign, QPoint at, QRgb ink, bool turned) {
    // Stops at the first difference and describes it. An empty result means that the sign matches,
    // which is what callers test for.
    for (int y = 0; y < sign.Height(); ++y) {
        for (int x = 0; x < sign.Width(); ++x) {
            // A half turn sends (x, y) to (70 - x, 95 - y): a sign pixel at (2, 3) is looked up at
            // (68, 92).
            const int px = turned ? 70 - (at.x() + x) : at.x() + x;
            const int py = turned ? 95 - (at.y() + y) : at.y() + y;
            const QRgb expected = sign.At(x, y) == '#' ? ink : kWhite;
            if (picture.pixel(px, py) != expected) {
                return QStringLiteral("pixel (%1, %2) is %3, expected %4")
                    .arg(px)
                    .arg(py)
                    .arg(picture.pixel(px, py), 8, 16)
                    .arg(expected, 8, 16);
            }
        }
    }
    return {};
}

// Groups of 8-connected pixels of one colour, outside the given rectangles.
int CountBlobs(const QImage& picture, QRgb colour, const std::vector<QRect>& skip) {
    // One flag per pixel, row by row, shared by the scan and the fill.
    std::vector<bool> seen(static_cast<std::size_t>(kWidth * kHeight), false);
    const auto wanted = [&](int x, int y) {
        // The bounds are tested before the flag is read, so neighbours beyond the edge never index
        // the vector or the picture.
        if (x < 0 || y < 0 || x >= kWidth || y >= kHeight || seen[static_cast<std::size_t>(y * kWidth + x)]) {
            return false;
        }
        for (const QRect& r : skip) {
            if (r.contains(x, y)) return false;
        }
        return picture.pixel(x, y) == colour;
    };
    int blobs = 0;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            if (!wanted(x, y)) continue;
            // Pixels of groups already filled are marked, so the scan gets here once per group, at
            // its first pixel in reading order.
            ++blobs;
            std::vector<QPoint> stack{{x, y}};
            // Marked when pushed rather than when popped, so no pixel can be on the stack twice.
            // The same holds for the neighbours below.
            seen[static_cast<std::size_t>(y * kWidth + x)] = true;
            while (!stack.empty()) {
                const QPoint p = stack.back();
                stack.pop_back();
                // Diagonal neighbours count, so strokes that touch only at a corner stay one
                // group. The centre is visited too, but it is already marked and is turned away.
                for (int dy = -1; dy <= 1; ++dy) {
                    for (int dx = -1; dx <= 1; ++dx) {
                        if (wanted(p.x() + dx, p.y() + dy)) {
                            seen[static_cast<std::size_t>((p.y() + dy) * kWidth + p.x() + dx)] = true;
                            stack.emplace_back(p.x() + dx, p.y() + dy);
                        }
                    }
                }
            }
        }
    }
    return blobs;
}

}  // namespace

class TestCardPictures : public QObject {
    Q_OBJECT

    std::unique_ptr<TCardImageSet> set;

    // One row per card, shared by several tests. The gap is left out because it has no suit or
    // rank and is transparent over most of its area.
    static void AddCards() {
        QTest::addColumn<int>("index");
        for (int index = 0; index < 48; ++index) QTest::newRow(PictureName(index).constData()) << index;
    }

private slots:
    void initTestCase() {
        // Loading the embedded sheet is itself the check that the resource
        // reached this executable through the static library.
        set = std::make_unique<TCardImageSet>();
    }

    // The build ran the generator: one comparison of the whole sheet, as
    // raw pixels and stored uncompressed.
    void embeddedSheetIsWhatTheCardArtDraws() {
        const QResource resource(QString::fromLatin1(kEmbeddedSheetPath));
        QVERIFY(resource.isValid());
        // With compression, data() would return packed bytes instead of pixels, and the size and
        // image checks below would mean nothing.
        QCOMPARE(resource.compressionAlgorithm(), QResource::NoCompression);
        // Has to come before the image is made: QImage takes the pointer on trust and would read
        // beyond the end of a shorter resource. A failed QCOMPARE returns from the test.
        QCOMPARE(resource.size(), kSheetBytes);
        // Wraps the resource without copying. No row length is given, which suits 4-byte pixels
        // because their rows need no padding.
        const QImage embedded(resource.data(), kSheetWidth, kSheetHeight,
                              QImage::Format_ARGB32_Premultiplied);
        // The conversion brings both sides to one format and is exact as long as alpha is 0 or
        // 255.
        QCOMPARE(embedded.convertToFormat(QImage::Format_ARGB32), art::DrawSheet());
    }

    // The set wraps the embedded pixels where they lie: nothing is decoded or
    // copied, so each picture's first pixel is inside the resource.
    void embeddedPicturesAreNotCopied() {
        const QResource resource(QString::fromLatin1(kEmbeddedSheetPath));
        // Addresses are compared as integers, with the end exclusive.
        const auto begin = reinterpret_cast<quintptr>(resource.data());
        const auto end = begin + static_cast<quintptr>(resource.size());
        for (int index = 0; index < kPictureCount; ++index) {
            // constBits() matters here: bits() would detach the image and give the address of a
            // fresh copy.
            const auto first = reinterpret_cast<quintptr>(set->Picture(index).constBits());
            QVERIFY2(first >= begin && first < end, qPrintable(QStringLiteral("picture %1").arg(index)));
        }
    }

    void transparentOnlyAtTheClippedCorners_data() { AddCards(); }
    void transparentOnlyAtTheClippedCorners() {
        QFETCH(int, index);
        const QImage& picture = set->Picture(index);
        QSet<QPoint> transparent;
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                if (qAlpha(picture.pixel(x, y)) == 0) transparent.insert(QPoint(x, y));
            }
        }
        // Comparing whole sets catches both a corner left opaque and a hole anywhere else in the
        // card.
        QCOMPARE(transparent, ClippedCorners());
    }

    void onlySaturatedOpaqueColours_data() {
        AddCards();
        // The gap joins the cards here, since its dots and transparent places must keep to the
        // same colours.
        QTest::newRow("gap") << 48;
    }
    void onlySaturatedOpaqueColours() {
        QFETCH(int, index);
        const QImage& picture = set->Picture(index);
        QCOMPARE(picture.size(), QSize(kWidth, kHeight));
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                const QRgb p = picture.pixel(x, y);
                const int alpha = qAlpha(p);
                QVERIFY2(alpha == 0 || alpha == 255,
                         qPrintable(QStringLiteral("alpha %1 at (%2, %3)").arg(alpha).arg(x).arg(y)));
                // Transparent pixels go through this as well and read as zero in each channel.
                for (int channel : {qRed(p), qGreen(p), qBlue(p)}) {
                    QVERIFY2(channel == 0 || channel == 255,
                             qPrintable(QStringLiteral("colour %1 at (%2, %3)").arg(p, 8, 16).arg(x).arg(y)));
                }
            }
        }
    }

    void outlineColour_data() { AddCards(); }
    void outlineColour() {
        QFETCH(int, index);
        const int suit = index / 12;
        const int rank = index % 12;
        // Jacks and queens have a black outline in all four suits; the other ranks take the suit's
        // ink. The ten of diamonds is therefore red and the jack of diamonds black.
        const QRgb expected = rank >= 10 ? kBlack : Ink(suit);
        const QImage& picture = set->Picture(index);
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                if (!OnOutline(x, y)) continue;
                QVERIFY2(picture.pixel(x, y) == expected,
                         qPrintable(QStringLiteral("outline pixel (%1, %2) is %3")
                                        .arg(x)
                                        .arg(y)
                                        .arg(picture.pixel(x, y), 8, 16)));
            }
        }
    }

    // Rank over suit at the top left, the same turned at the bottom right.
    void cornerIndex_data() { AddCards(); }
    void cornerIndex() {
        QFETCH(int, index);
        const int suit = index / 12;
        const int rank = index % 12;
        const QImage& picture = set->Picture(index);
        // The same sign and place are used for both passes; CompareSign() does the turning.
        for (bool turned : {false, true}) {
            const QString rankFault =
                CompareSign(picture, art::RankGlyph(rank), art::RankGlyphPlace(rank), Ink(suit), turned);
            QVERIFY2(rankFault.isEmpty(), qPrintable(QStringLiteral("rank sign: ") + rankFault));
            const QString suitFault =
                CompareSign(picture, art::SmallSuit(suit), art::SmallSuitPlace(suit), Ink(suit), turned);
            QVERIFY2(suitFault.isEmpty(), qPrintable(QStringLiteral("suit sign: ") + suitFault));
        }
        // The rank sign stands above the suit sign, apart from it.
        QVERIFY(art::RankGlyphPlace(rank).y() + art::RankGlyph(rank).Height() <
                art::SmallSuitPlace(suit).y());
    }

    // Pip cards are white and the suit's ink, and show one pip per pip.
    void pipCards_data() {
        QTest::addColumn<int>("index");
        for (int suit = 0; suit < 4; ++suit) {
            // Ranks 1 to 9 are the cards from two to ten. Aces, jacks and queens are left out.
            for (int rank = 1; rank <= 9; ++rank) {
                QTest::newRow(PictureName(suit * 12 + rank).constData()) << suit * 12 + rank;
            }
        }
    }
    void pipCards() {
        QFETCH(int, index);
        const int suit = index / 12;
        const int rank = index % 12;
        const QImage& picture = set->Picture(index);
        QSet<QRgb> colours;
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                // Transparent pixels are skipped, as the clipped corners are no colour of the
                // card.
                if (qAlpha(picture.pixel(x, y)) != 0) colours.insert(picture.pixel(x, y));
            }
        }
        // The sets must be equal, so a third colour fails and so does a card that lacks the ink or
        // the white.
        QCOMPARE(colours, (QSet<QRgb>{kWhite, Ink(suit)}));
        // Everything in ink away from the outline and the two corner indices is a pip.
        const std::vector<QRect> skip = {QRect(0, 0, 71, 2),  QRect(0, 94, 71, 2), QRect(0, 0, 2, 96),
                                         QRect(69, 0, 2, 96), QRect(0, 0, 14, 25), QRect(57, 71, 14, 25)};
        // Ranks count from 0, so the ten, rank 9, must show 10 groups. This needs pips that do not
        // touch, not even diagonally, since touching ones would merge into one group.
        QCOMPARE(CountBlobs(picture, Ink(suit), skip), rank + 1);
    }

    // The cards the issue names, by index: outline colour and corner signs
    // tell which card a picture is.
    void indexMapping_data() {
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("suit");
        QTest::addColumn<int>("rank");
        QTest::addColumn<QRgb>("outline");
        // Suit and rank are written out here and not computed from the index, so the table tests
        // the mapping independently of the division by 12 used elsewhere.
        QTest::newRow("0 ace of clubs") << 0 << 0 << 0 << kBlack;
        QTest::newRow("11 queen of clubs") << 11 << 0 << 11 << kBlack;
        QTest::newRow("12 ace of diamonds") << 12 << 1 << 0 << kRed;
        QTest::newRow("21 ten of diamonds") << 21 << 1 << 9 << kRed;
        QTest::newRow("22 jack of diamonds") << 22 << 1 << 10 << kBlack;
        QTest::newRow("24 ace of hearts") << 24 << 2 << 0 << kRed;
        QTest::newRow("35 queen of hearts") << 35 << 2 << 11 << kBlack;
        QTest::newRow("36 ace of spades") << 36 << 3 << 0 << kBlack;
        QTest::newRow("47 queen of spades") << 47 << 3 << 11 << kBlack;
    }
    void indexMapping() {
        QFETCH(int, index);
        QFETCH(int, suit);
        QFETCH(int, rank);
        QFETCH(QRgb, outline);
        const QImage& picture = set->Picture(index);
        // One pixel in the middle of the top edge and one on the corner diagonal; both belong to
        // the outline.
        QCOMPARE(picture.pixel(35, 0), outline);
        QCOMPARE(picture.pixel(1, 1), outline);
        QCOMPARE(CompareSign(picture, art::RankGlyph(rank), art::RankGlyphPlace(rank), Ink(suit), false),
                 QString());
        QCOMPARE(CompareSign(picture, art::SmallSuit(suit), art::SmallSuitPlace(suit), Ink(suit), false),
                 QString());
    }

    // Jacks and queens show a black-framed panel; the two portraits differ.
    void courtCards_data() {
        QTest::addColumn<int>("suit");
        for (int suit = 0; suit < 4; ++suit) QTest::newRow(kSuitNames[suit]) << suit;
    }
    // Looks at a jack and a queen of the same suit, so a difference between the portraits cannot
    // come from the suit's colour or sign.
    void courtCards() {
        QFETCH(int, suit);
        const QImage& jack = set->Picture(suit * 12 + 10);
        const QImage& queen = set->Picture(suit * 12 + 11);
        for (const QImage* court : {&jack, &queen}) {
            // Frame corners, at the same places for both ranks.
            for (QPoint p : {QPoint(14, 8), QPoint(56, 8), QPoint(14, 87), QPoint(56, 87), QPoint(35, 8),
                             QPoint(14, 47)}) {
                // The corners mirror each other under the half turn, 14 + 56 = 70 and 8 + 87 = 95.
                // The last two points lie on the top and left sides of the frame.
                QCOMPARE(court->pixel(p), kBlack);
            }
        }
        // Counts differing pixels strictly inside the frame, x from 15 to 55 and y from 9 to 86,
        // which is 3198 places. The corner signs lie outside and do not add to it.
        int different = 0;
        for (int y = 9; y < 87; ++y) {
            for (int x = 15; x < 56; ++x) different += jack.pixel(x, y) != queen.pixel(x, y) ? 1 : 0;
        }
        QVERIFY2(different > 200,
                 qPrintable(QStringLiteral("the portraits differ in only %1 pixels").arg(different)));
    }

    void gapCounts_data() {
        QTest::addColumn<QRgb>("colour");
        QTest::addColumn<int>("alpha");
        QTest::addColumn<bool>("outline");
        QTest::addColumn<int>("count");
        // The three counts add up to 6816, which is 71 * 96, so the rows together account for the
        // whole picture.
        QTest::newRow("outline pixels") << kBlack << 255 << true << 322;
        QTest::newRow("dots") << kBlack << 255 << false << 615;
        QTest::newRow("transparent") << QRgb(0) << 0 << false << 5879;
    }
    void gapCounts() {
        QFETCH(QRgb, colour);
        QFETCH(int, alpha);
        QFETCH(bool, outline);
        QFETCH(int, count);
        const QImage& gap = set->Picture(48);
        int found = 0;
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                const QRgb p = gap.pixel(x, y);
                // For transparent pixels only the alpha has to match; their colour and place are
                // ignored, which makes the outline value of that row irrelevant.
                if (qAlpha(p) != alpha || (alpha != 0 && p != colour)) continue;
                if (alpha != 0 && OnOutline(x, y) != outline) continue;
                ++found;
            }
        }
        QCOMPARE(found, count);
    }

    void gapDotPositions() {
        const QImage& gap = set->Picture(48);
        for (int y = 1; y <= 94; ++y) {
            for (int x = 1; x <= 69; ++x) {
                if (OnOutline(x, y)) continue;
                // Three grids on separate rows, so no dot is counted twice: (3, 2), (5, 4) and (1,
                // 8) are examples. Inside the outline they give 408 + 108 + 99 = 615 dots, the
                // number gapCounts() expects.
                const bool dot =
                    (y % 4 == 2 && x % 4 == 3) || (y % 8 == 4 && x % 8 == 5) || (y % 8 == 0 && x % 8 == 1);
                // Between the dots any pixel with alpha 0 is accepted, whatever colour it reports.
                const QRgb expected = dot ? kBlack : QRgb(0);
                QVERIFY2(
                    gap.pixel(x, y) == expected || (!dot && qAlpha(gap.pixel(x, y)) == 0),
                    qPrintable(QStringLiteral("(%1, %2) is %3").arg(x).arg(y).arg(gap.pixel(x, y), 8, 16)));
            }
        }
    }
};

QTEST_GUILESS_MAIN(TestCardPictures)
#include "tst_CardPictures.moc"
