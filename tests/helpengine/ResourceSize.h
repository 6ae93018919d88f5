// SPDX-License-Identifier: MIT
#pragma once

#include <QImage>
#include <QPixmap>
#include <QSize>
#include <QVariant>

namespace tarvel::help::test {

// The size of a picture as the page view answered it to Qt: a pixmap, an
// image, or bytes Qt would decode itself.
inline QSize ImageSize(const QVariant& resource) {
    if (resource.userType() == QMetaType::QPixmap) {
        return resource.value<QPixmap>().size();
    }
    if (resource.userType() == QMetaType::QImage) {
        return resource.value<QImage>().size();
    }
    return QImage::fromData(resource.toByteArray()).size();
}

}  // namespace tarvel::help::test
