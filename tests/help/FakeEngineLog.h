// SPDX-License-Identifier: MIT
#pragma once

// The record the fake help engines keep: a file of one line per event,
// "loaded", "unloaded", or a call such as
// HH_DISPLAY_TOC caller=null file="/path/help.chm" data=0

#include <QFile>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace tarvel::test {

class TFakeEngineLog {
public:
    // Each log replaces the one before; a log that is gone is written to nowhere.
    TFakeEngineLog() { qputenv("TARVEL_FAKE_HELP_LOG", Path().toLocal8Bit()); }
    ~TFakeEngineLog() = default;
    TFakeEngineLog(const TFakeEngineLog&) = delete;
    TFakeEngineLog& operator=(const TFakeEngineLog&) = delete;

    QStringList Lines() const {
        QFile file(Path());
        if (!file.open(QIODevice::ReadOnly)) {
            return {};
        }
        return QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
    }

    // The lines that name a command, without "loaded" and "unloaded".
    QStringList Calls() const { return Lines().filter(QStringLiteral("HH_")); }

private:
    QString Path() const { return Dir.filePath(QStringLiteral("engine.log")); }
    QTemporaryDir Dir;
};

inline QString Call(const char* command, const QString& file = QString(),
                    const QString& data = QStringLiteral("0")) {
    return QStringLiteral("%1 caller=null file=%2 data=%3")
        .arg(QLatin1String(command), file.isNull() ? QStringLiteral("null") : u'"' + file + u'"', data);
}

}  // namespace tarvel::test
