/*
 * Provides icons whose engine holds just the picture's number and its style until something paints
 * or measures them. The first such call goes through Loaded, which fetches the real icon and keeps
 * it for the later ones. LazyIconStyle hands these icons out for the two toolbar extension arrows.
 */
#include "ui/common/lazy_style_icon.h"

#include <QApplication>
#include <QIconEngine>
#include <QPainter>
#include <QPointer>
#include <QStyleFactory>

namespace ms {
namespace {

class LazyStyleIconEngine : public QIconEngine {
public:
    LazyStyleIconEngine(QStyle::StandardPixmap which, const QStyle* source) : which_(which), source_(source) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        Loaded().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return Loaded().pixmap(size, mode, state);
    }
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override
    {
        return Loaded().pixmap(size, scale, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return Loaded().actualSize(size, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        return Loaded().availableSizes(mode, state);
    }
    // Every standard picture exists; asking must not load it.
    bool isNull() override { return false; }
    QString key() const override { return QStringLiteral("ms-lazy-style"); }
    // The copy takes icon_ along, so a clone of a loaded engine need not load again.
    QIconEngine* clone() const override { return new LazyStyleIconEngine(*this); }

private:
    const QIcon& Loaded()
    {
        // The QPointer turns null if the source style is destroyed; the application's style then
        // steps in.
        if (icon_.isNull()) icon_ = (source_ ? source_.data() : QApplication::style())->standardIcon(which_);
        return icon_;
    }

    QStyle::StandardPixmap which_;
    QPointer<const QStyle> source_;
    QIcon icon_;
};

}  // namespace

QIcon LazyStyleIcon(QStyle::StandardPixmap which, const QStyle* source)
{
    return QIcon(new LazyStyleIconEngine(which, source));
}

QIcon LazyIconStyle::standardIcon(StandardPixmap which, const QStyleOption* option, const QWidget* widget) const
{
    const bool seldomShown = which == SP_ToolBarHorizontalExtensionButton || which == SP_ToolBarVerticalExtensionButton;
    // The base style is passed on purpose. Loaded asks without an option, so going through the
    // application's style would come back to this line and yield another lazy icon instead of a
    // picture.
    if (seldomShown && !option) return LazyStyleIcon(which, baseStyle());
    return QProxyStyle::standardIcon(which, option, widget);
}

void UseLazyIconStyle()
{
    // A new instance is made because setStyle deletes the style it replaces, which therefore
    // cannot serve as the base. A name the factory does not know gives null, and the present style
    // stays.
    QStyle* base = QStyleFactory::create(QApplication::style()->name());
    if (base) QApplication::setStyle(new LazyIconStyle(base));
}

}  // namespace ms
