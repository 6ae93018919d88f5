// SPDX-License-Identifier: MIT
#include "platform/AnsiText.h"

#include <QStringDecoder>

#include <stdexcept>

namespace tarvel::platform {

QString FromAnsi(const char* text) {
    QStringDecoder decoder("windows-1251");
    if (!decoder.isValid()) {
        throw std::runtime_error("This Qt build cannot decode the Windows-1251 code page");
    }
    // Naming the type QString matters: decode returns a lazy object that converts only when made
    // into a string, and hasError below reports on that conversion.
    QString result = decoder.decode(QByteArrayView(text));
    if (decoder.hasError()) {
        throw std::runtime_error("An interface text is not valid Windows-1251");
    }
    return result;
}

}  // namespace tarvel::platform
