// SPDX-License-Identifier: MIT
#include "platform/ApplicationTitle.h"

#include <QGuiApplication>

namespace tarvel::platform {

namespace {
QString& StoredTitle() {
    static QString title;
    return title;
}
}  // namespace

void SetApplicationTitle(const QString& title) {
    StoredTitle() = title;
    // An empty (not null) display name makes Qt append nothing to captions.
    QGuiApplication::setApplicationDisplayName(QStringLiteral(""));
}

QString ApplicationTitle() {
    return StoredTitle();
}

}  // namespace tarvel::platform
