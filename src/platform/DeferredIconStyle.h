// SPDX-License-Identifier: MIT
#pragma once

// The application's style, with one difference: the standard icons it hands
// out are read when first drawn, not when asked for. Qt's menu bar asks for
// its overflow button's icon as it is built, and reading an icon file lets Qt
// load every image format plugin installed (JPEG, GIF, ICO...) to ask each
// whether it knows the format: work and memory before the first paint for a
// button that shows only when the menu does not fit.

#include <QProxyStyle>

namespace tarvel::platform {

class TDeferredIconStyle : public QProxyStyle {
public:
    QIcon standardIcon(StandardPixmap icon, const QStyleOption* option = nullptr,
                       const QWidget* widget = nullptr) const override;
};

}  // namespace tarvel::platform
