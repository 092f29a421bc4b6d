#pragma once

#include <QProxyStyle>

// The application's own style, but the icons of the overflow buttons that
// every tool bar and menu bar creates (and that stay hidden while the bar
// has room) are decoded when one is first shown, not when the bar is built:
// Qt's common style decodes every size of them at once, a few million
// instructions before the first window can show.
class DeferredIconStyle : public QProxyStyle
{
public:
    // The style of that name (the one the application would use).
    explicit DeferredIconStyle(const QString &styleName);

    QIcon standardIcon(StandardPixmap standardIcon, const QStyleOption *option,
                       const QWidget *widget) const override;
};
