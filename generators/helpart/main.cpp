// SPDX-License-Identifier: MIT
// tarvel-help-picture OUT.png ROW...: a piece of the table drawn with the
// game's own card pictures, for the rules in the help file. Each ROW lists
// cells left to right: a card as Suit.Rank (suits 0 clubs, 1 diamonds,
// 2 hearts, 3 spades; ranks 0 ace to 11 queen), "*" after it when it is
// selected, "-" for a gap, "_" for bare table; any cell of the board's six
// rows of nine may end in "!": the keyboard's focus frame round it.
// tarvel-help-picture OUT.png --deal SEED: the whole board of the game's first
// deal for SEED, as tarvel-deal prints it.
#include "DealPrinter.h"
#include "images/CardImageSet.h"
#include "layout/BoardGeometry.h"
#include "layout/Colours.h"
#include "layout/SheetLayout.h"
#include "scene/BoardScene.h"

#include <QImage>
#include <QPainter>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <cstdio>
#include <exception>
#include <optional>
#include <string_view>

namespace {

struct TCell {
    std::optional<int> Picture;  // none: bare table
    bool Selected = false;
    bool Framed = false;
};

std::optional<TCell> ParseUnframed(const QString& token) {
    if (token == QLatin1String("_")) {
        return TCell{};
    }
    if (token == QLatin1String("-")) {
        return TCell{tarvel::kGapPicture, false};
    }
    static const QRegularExpression card(QStringLiteral(R"(^([0-3])\.([0-9]|1[01])(\*?)$)"));
    const QRegularExpressionMatch match = card.match(token);
    if (!match.hasMatch()) {
        return std::nullopt;
    }
    const int picture = match.captured(1).toInt() * tarvel::kRankCount + match.captured(2).toInt();
    return TCell{picture, !match.captured(3).isEmpty()};
}

std::optional<TCell> ParseCell(QString token) {
    const bool framed = token.endsWith(QLatin1Char('!'));
    if (framed) {
        token.chop(1);
    }
    std::optional<TCell> cell = ParseUnframed(token);
    if (cell) {
        cell->Framed = framed;
    }
    return cell;
}

// The rows of the first deal for the seed in `argument`, or nothing.
std::optional<QList<QList<TCell>>> DealRows(const char* argument) {
    const std::string_view arguments[] = {argument};
    const std::optional<tarvel::TDealRequest> request = tarvel::ParseDealArguments(arguments);
    if (!request) {
        return std::nullopt;
    }
    const tarvel::TBoard board = tarvel::DealFor(*request);
    QList<QList<TCell>> rows(tarvel::kRowCount);
    for (std::int32_t cell = 0; cell < tarvel::kCellCount; ++cell) {
        rows[cell / tarvel::kColumnCount].append(
            TCell{tarvel::PictureOf(board[static_cast<std::size_t>(cell)])});
    }
    return rows;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s OUT.png ROW... | %s OUT.png --deal SEED\n", argv[0], argv[0]);
        return 2;
    }
    QList<QList<TCell>> rows;
    if (std::string_view(argv[2]) == "--deal") {
        const auto deal = argc == 4 ? DealRows(argv[3]) : std::nullopt;
        if (!deal) {
            std::fprintf(stderr, "--deal takes one seed, 0..4294967295\n");
            return 2;
        }
        rows = *deal;
    } else {
        for (int arg = 2; arg < argc; ++arg) {
            QList<TCell> row;
            for (const QString& token : QString::fromUtf8(argv[arg]).split(
                     QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts)) {
                const std::optional<TCell> cell = ParseCell(token);
                if (!cell) {
                    std::fprintf(stderr, "bad cell: %s\n", qPrintable(token));
                    return 2;
                }
                row.append(*cell);
            }
            rows.append(row);
        }
    }
    qsizetype columns = 0;
    for (const QList<TCell>& row : rows) {
        columns = std::max(columns, row.size());
    }
    try {
        // Laid out as on the board: the same pitch and margins.
        const tarvel::TCardImageSet pictures;
        QImage image(tarvel::BoardWidth(static_cast<std::int32_t>(columns)),
                     tarvel::BoardHeight(static_cast<std::int32_t>(rows.size())),
                     QImage::Format_ARGB32_Premultiplied);
        image.fill(QColor::fromRgb(tarvel::kTableColour));
        QPainter painter(&image);
        for (qsizetype y = 0; y < rows.size(); ++y) {
            for (qsizetype x = 0; x < rows[y].size(); ++x) {
                const TCell& cell = rows[y][x];
                if (cell.Picture) {
                    const tarvel::TRect place =
                        tarvel::CardRectAt(static_cast<std::int32_t>(x), static_cast<std::int32_t>(y));
                    const QPoint at(place.Left, place.Top);
                    pictures.Draw(painter, *cell.Picture, at,
                                  cell.Selected ? tarvel::TDrawStyle::Selected : tarvel::TDrawStyle::Normal);
                }
            }
        }
        // The frame as the game's scene describes it, over the cells.
        for (qsizetype y = 0; y < std::min<qsizetype>(rows.size(), tarvel::kRowCount); ++y) {
            for (qsizetype x = 0; x < std::min<qsizetype>(rows[y].size(), tarvel::kColumnCount); ++x) {
                if (!rows[y][x].Framed) {
                    continue;
                }
                const auto cell = static_cast<std::int32_t>(y * tarvel::kColumnCount + x);
                const tarvel::TFocusFrame frame =
                    tarvel::DescribeBoard(tarvel::TBoard{}, tarvel::kNoCell, cell).Frame;
                for (const tarvel::TRect& bar : frame.Bars) {
                    painter.fillRect(QRect(bar.Left, bar.Top, bar.Right - bar.Left, bar.Bottom - bar.Top),
                                     QColor::fromRgba(frame.Colour));
                }
            }
        }
        painter.end();
        if (!image.convertToFormat(QImage::Format_RGB32).save(QString::fromLocal8Bit(argv[1]), "PNG")) {
            std::fprintf(stderr, "cannot write %s\n", argv[1]);
            return 1;
        }
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    return 0;
}
