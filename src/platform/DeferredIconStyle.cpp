// SPDX-License-Identifier: MIT
#include "platform/DeferredIconStyle.h"

#include <QIconEngine>
#include <QPointer>
#include <QStyle>
#include <QWidget>

namespace tarvel::platform {

namespace {

// Asks the style for the icon on first use and hands everything to it.
class TDeferredIconEngine : public QIconEngine {
public:
    // Neither the style nor the widget is changed; QPointer only forgets them
    // when they go.
    TDeferredIconEngine(QStyle* style, QStyle::StandardPixmap which, const QWidget* widget)
        : Style(style), Which(which), Widget(const_cast<QWidget*>(widget)) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
        Icon().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return Icon().pixmap(size, mode, state);
    }
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override {
        return Icon().pixmap(size, scale, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return Icon().actualSize(size, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
        return Icon().availableSizes(mode, state);
    }
    // Asked as the icon is set: answering would mean reading it.
    bool isNull() override { return false; }
    QString key() const override { return QStringLiteral("tarvel-deferred"); }
    QIconEngine* clone() const override { return new TDeferredIconEngine(*this); }

private:
    const QIcon& Icon() {
        if (!Read) {
            Read = true;
            if (QStyle* style = Style.data(); style != nullptr) {
                Real = style->standardIcon(Which, nullptr, Widget.data());
            }
        }
        return Real;
    }

    QPointer<QStyle> Style;
    QStyle::StandardPixmap Which;
    QPointer<QWidget> Widget;
    bool Read = false;
    QIcon Real;
};

}  // namespace

QIcon TDeferredIconStyle::standardIcon(StandardPixmap icon, const QStyleOption* option,
                                       const QWidget* widget) const {
    // An option carries what the icon is drawn for, at the time of asking.
    if (option != nullptr) {
        return QProxyStyle::standardIcon(icon, option, widget);
    }
    return QIcon(new TDeferredIconEngine(baseStyle(), icon, widget));
}

}  // namespace tarvel::platform
