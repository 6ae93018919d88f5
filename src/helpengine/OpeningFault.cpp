// SPDX-License-Identifier: MIT
#include "helpengine/OpeningFault.h"

#include <QDir>
#include <QMessageBox>

namespace tarvel::help {

QString OpeningFaultText(TChmFault fault) {
    // There is no default case, so a compiler that warns about unhandled enumerators can point
    // here when a fault is added. The return after the switch covers a value that no case names.
    switch (fault) {
        case TChmFault::None:
            return {};
        case TChmFault::NotReadable:
            return QString::fromUtf8("Файл не удаётся прочитать: его нет или на его чтение нет прав.");
        case TChmFault::NotAChm:
            return QString::fromUtf8("Это не файл справки в формате CHM.");
        case TChmFault::TooLarge:
            return QString::fromUtf8("Файл слишком велик для файла справки.");
        case TChmFault::Damaged:
            return QString::fromUtf8("Файл справки повреждён.");
        case TChmFault::NoContents:
            return QString::fromUtf8("В файле справки нет оглавления.");
        case TChmFault::ContentsTooLarge:
            return QString::fromUtf8("Оглавление файла справки слишком велико, чтобы его показать.");
        case TChmFault::IndexTooLarge:
            return QString::fromUtf8("Указатель файла справки слишком велик, чтобы его показать.");
        case TChmFault::OutOfMemory:
            return QString::fromUtf8("Не хватило памяти, чтобы открыть справку.");
    }
    return {};
}

void ShowOpeningFault(const QString& path, TChmFault fault) {
    // Both arguments go into one arg() call, which replaces the markers in a single pass; with
    // chained calls a "%2" inside the path would be taken for a marker.
    QMessageBox box(QMessageBox::Warning, QString::fromUtf8("Справка"),
                    QString::fromUtf8("Не удалось открыть справку из файла\n%1\n\n%2")
                        .arg(QDir::toNativeSeparators(path), OpeningFaultText(fault)),
                    QMessageBox::Ok);
    // The object name is not shown; it lets code find this box among the widgets.
    box.setObjectName(QStringLiteral("HelpOpeningFault"));
    // exec() returns only once the box is closed, so it can live on the stack.
    box.exec();
}

}  // namespace tarvel::help
