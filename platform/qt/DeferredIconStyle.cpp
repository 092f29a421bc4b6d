#include "platform/qt/DeferredIconStyle.h"

#include <QIconEngine>
#include <QPainter>
#include <QPointer>
#include <QStyleFactory>
#include <QStyleOption>
#include <functional>

namespace {

// An icon made on its first use. Until then it is not null (the icon it
// stands for never is).
class DeferredIconEngine final : public QIconEngine
{
public:
    explicit DeferredIconEngine(std::function<QIcon()> make) : m_make(std::move(make)) { }

    QIconEngine *clone() const override { return new DeferredIconEngine(*this); }
    QString key() const override { return QStringLiteral("ScrivletDeferred"); }
    bool isNull() override { return m_made && m_icon.isNull(); }

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override
    {
        icon().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QSize actualSize(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return icon().actualSize(size, mode, state);
    }
    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return icon().pixmap(size, mode, state);
    }
    QPixmap scaledPixmap(const QSize &size, QIcon::Mode mode, QIcon::State state, qreal scale) override
    {
        return icon().pixmap(size, scale, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        return icon().availableSizes(mode, state);
    }

private:
    const QIcon &icon()
    {
        if (!m_made) {
            m_made = true;
            m_icon = m_make();
        }
        return m_icon;
    }

    std::function<QIcon()> m_make;
    QIcon m_icon;
    bool m_made = false;
};

} // namespace

DeferredIconStyle::DeferredIconStyle(const QString &styleName) : QProxyStyle(QStyleFactory::create(styleName))
{ }

QIcon DeferredIconStyle::standardIcon(StandardPixmap standardIcon, const QStyleOption *option,
                                      const QWidget *widget) const
{
    if (standardIcon != SP_ToolBarHorizontalExtensionButton
        && standardIcon != SP_ToolBarVerticalExtensionButton)
        return QProxyStyle::standardIcon(standardIcon, option, widget);
    // The common styles draw these icons from the option's layout direction
    // alone. The bar's own option and the bar itself may be gone by the
    // first paint: the icon keeps a plain copy of the option, without the
    // widget.
    QStyleOption plain;
    if (option) {
        plain = *option;
        plain.styleObject = nullptr;
    }
    const bool hasOption = option != nullptr;
    QPointer<QStyle> base = baseStyle();
    return QIcon(new DeferredIconEngine([base, standardIcon, plain, hasOption] {
        return base ? base->standardIcon(standardIcon, hasOption ? &plain : nullptr, nullptr) : QIcon();
    }));
}
