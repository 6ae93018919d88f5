// SPDX-License-Identifier: MIT
// tarvel-cardart SHEET ICON.png: draws the card sheet and the program icon.
// The build runs it and embeds both in the game: the sheet as raw pixels
// (layout/SheetLayout.h), so that start-up decodes nothing.
// tarvel-cardart --icon FACTOR ICON.png: the icon enlarged by a whole factor,
// each pixel a square block, for the desktop's larger icon sizes.
// tarvel-cardart --ico ICON.ico: the icon as a Windows icon file, drawn at
// 16, 20, 24, 32, 48, 64 and 256 pixels.
// tarvel-cardart --indexed SHEET: the card sheet in sixteen colours, as the
// Windows build embeds it.
#include "CardArt.h"
#include "IndexedSheet.h"
#include "ProgramIconArt.h"
#include "layout/SheetLayout.h"

#include <QFile>
#include <QImage>
#include <QString>

#include <cstdint>
#include <cstdio>
#include <exception>

namespace {

int WriteEnlargedIcon(const char* factorText, const char* path) {
    bool ok = false;
    const int factor = QString::fromLocal8Bit(factorText).toInt(&ok);
    if (!ok || factor < 1 || factor > 16) {
        std::fprintf(stderr, "icon factor must be a whole number from 1 to 16\n");
        return 2;
    }
    const QImage icon = tarvel::cardart::DrawProgramIcon().convertToFormat(QImage::Format_ARGB32);
    const QImage large = icon.scaled(icon.size() * factor, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    if (!large.save(QString::fromLocal8Bit(path), "PNG")) {
        std::fprintf(stderr, "cannot write %s\n", path);
        return 1;
    }
    return 0;
}

int WriteIconFile(const char* path) {
    const QByteArray out = tarvel::cardart::WindowsIconFile();
    QFile file(QString::fromLocal8Bit(path));
    if (!file.open(QIODevice::WriteOnly) || file.write(out) != out.size() || !file.flush()) {
        std::fprintf(stderr, "cannot write %s\n", path);
        return 1;
    }
    return 0;
}

int WriteIndexedSheet(const char* path) {
    try {
        const QByteArray sheet = tarvel::cardart::IndexedSheet(tarvel::cardart::DrawSheet());
        QFile file(QString::fromLocal8Bit(path));
        if (sheet.size() != tarvel::kIndexedSheetBytes || !file.open(QIODevice::WriteOnly) ||
            file.write(sheet) != sheet.size() || !file.flush()) {
            std::fprintf(stderr, "cannot write %s\n", path);
            return 1;
        }
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 4 && QString::fromLatin1(argv[1]) == QStringLiteral("--icon")) {
        return WriteEnlargedIcon(argv[2], argv[3]);
    }
    if (argc == 3 && QString::fromLatin1(argv[1]) == QStringLiteral("--ico")) {
        return WriteIconFile(argv[2]);
    }
    if (argc == 3 && QString::fromLatin1(argv[1]) == QStringLiteral("--indexed")) {
        return WriteIndexedSheet(argv[2]);
    }
    if (argc != 3) {
        std::fprintf(stderr,
                     "usage: %s SHEET ICON.png | --icon FACTOR ICON.png | --ico ICON.ico | --indexed SHEET\n",
                     argv[0]);
        return 2;
    }
    try {
        const QString sheetPath = QString::fromLocal8Bit(argv[1]);
        const QString iconPath = QString::fromLocal8Bit(argv[2]);
        const QImage drawn = tarvel::cardart::DrawSheet();
        // The game trusts the embedded mask to be one bit and does not check it again.
        for (int y = 0; y < drawn.height(); ++y) {
            for (int x = 0; x < drawn.width(); ++x) {
                const int alpha = qAlpha(drawn.pixel(x, y));
                if (alpha != 0 && alpha != 255) {
                    std::fprintf(stderr, "the sheet has alpha %d at (%d, %d); only 0 and 255 are allowed\n",
                                 alpha, x, y);
                    return 1;
                }
            }
        }
        const QImage sheet = drawn.convertToFormat(QImage::Format_ARGB32_Premultiplied);
        QFile sheetFile(sheetPath);
        if (sheet.sizeInBytes() != tarvel::kSheetBytes || !sheetFile.open(QIODevice::WriteOnly) ||
            sheetFile.write(reinterpret_cast<const char*>(sheet.constBits()), sheet.sizeInBytes()) !=
                sheet.sizeInBytes() ||
            !sheetFile.flush()) {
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
