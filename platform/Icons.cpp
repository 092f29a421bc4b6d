#include "platform/Icons.h"

#include <QFile>
#include <QHash>
#include <QIconEngine>
#include <QImageReader>
#include <QPainter>

// The resources are compiled into the library, which must register them
// before the first look (the program's icon is set before anything else).
static void registerResources()
{
    Q_INIT_RESOURCE(scrivlet);
}

namespace {

// A PNG of the resources, read by Qt's own PNG reader. A reader left to
// detect the format asks every image format plugin first, which loads them
// all (and the libraries they need) at the first picture of the start.
QImage decodePng(const QString &path)
{
    QImageReader reader(path, "png");
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}

// The pictures of one icon at their sizes, each decoded the first time a
// window asks for that size. Qt's own engine for files decodes every size as
// it is added, so a toolbar of 16-pixel buttons would decode the 32-pixel
// pictures too, and the program's icon all four of its sizes twice, before
// the first window shows. The picture for a size is the one Qt's engine
// would pick (the smallest that is at least as large, else the largest);
// everything else, the disabled and selected looks and the scaling, is
// Qt's own engine with the pictures decoded so far.
class LazyPngIconEngine final : public QIconEngine
{
public:
    explicit LazyPngIconEngine(QList<std::pair<int, QString>> files) : m_files(std::move(files)) { }

    QIconEngine *clone() const override { return new LazyPngIconEngine(*this); }
    QString key() const override { return QStringLiteral("ScrivletLazyPng"); }
    bool isNull() override { return m_files.isEmpty(); }

    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        if (mode != QIcon::Normal || state != QIcon::Off)
            return {};
        QList<QSize> sizes;
        for (const auto &f : m_files)
            sizes.append(QSize(f.first, f.first));
        return sizes;
    }

    QSize actualSize(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return loadedFor(size).actualSize(size, mode, state);
    }

    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return loadedFor(size).pixmap(size, mode, state);
    }

    QPixmap scaledPixmap(const QSize &size, QIcon::Mode mode, QIcon::State state, qreal scale) override
    {
        return loadedFor(size * scale).pixmap(size, scale, mode, state);
    }

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override
    {
        const qreal dpr = painter->device() ? painter->device()->devicePixelRatio() : 1.0;
        loadedFor(rect.size() * dpr).paint(painter, rect, Qt::AlignCenter, mode, state);
    }

private:
    // The decoded pictures, with the one that suits `size` among them.
    const QIcon &loadedFor(const QSize &size)
    {
        const int wanted = qMax(size.width(), size.height());
        int best = -1;
        for (int i = 0; i < m_files.size(); ++i) {
            const int s = m_files[i].first;
            if (best < 0) {
                best = i;
                continue;
            }
            const int b = m_files[best].first;
            if (b >= wanted ? (s >= wanted && s < b) : s > b)
                best = i;
        }
        if (best >= 0 && !(m_decoded & (1u << best))) {
            m_decoded |= 1u << best;
            m_loaded.addPixmap(QPixmap::fromImage(decodePng(m_files[best].second)));
        }
        return m_loaded;
    }

    QList<std::pair<int, QString>> m_files;
    QIcon m_loaded;
    unsigned m_decoded = 0;
};

} // namespace

QIcon resourceIcon(const QString &name)
{
    static const bool registered = (registerResources(), true);
    Q_UNUSED(registered);
    // Shared: the program's icon serves the application and its windows, and
    // a picture decoded for one of them serves the others.
    static QHash<QString, QIcon> icons;
    if (const auto it = icons.constFind(name); it != icons.cend())
        return *it;
    QList<std::pair<int, QString>> files;
    for (const int size : {16, 32, 64, 128}) {
        const QString png = QStringLiteral(":/icons/%1/%2.png").arg(size).arg(name);
        if (QFile::exists(png))
            files.append({size, png});
    }
    QIcon icon = files.isEmpty() ? QIcon(QStringLiteral(":/icons/%1.svg").arg(name))
                                 : QIcon(new LazyPngIconEngine(std::move(files)));
    icons.insert(name, icon);
    return icon;
}
