// Pictures loaded when first drawn must draw what the style itself draws.
#include <QApplication>
#include <QImage>
#include <QPixmap>
#include <QStyleFactory>
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "ui/common/lazy_style_icon.h"

namespace ms {
namespace {

QImage Drawn(const QIcon& icon)
{
    // One size and one pixel format for both sides, so that comparing two images compares their
    // pixels.
    return icon.pixmap(QSize(16, 16)).toImage().convertToFormat(QImage::Format_ARGB32);
}

const QStyle& BaseOfApplicationStyle()
{
    const auto* lazy = dynamic_cast<const LazyIconStyle*>(QApplication::style());
    // Fails with a clear message instead of a null dereference when the test program did not
    // install the lazy style.
    if (!lazy) throw std::logic_error("the application style is not a LazyIconStyle");
    return *lazy->baseStyle();
}

TEST(LazyIconStyle, TheProgramsStyleDrawsEveryPictureAsItsBaseStyle)
{
    // Stops the test here, before BaseOfApplicationStyle would throw.
    ASSERT_NE(dynamic_cast<const LazyIconStyle*>(QApplication::style()), nullptr);
    const QStyle& base = BaseOfApplicationStyle();
    for (const QStyle::StandardPixmap which :
         {QStyle::SP_ToolBarHorizontalExtensionButton, QStyle::SP_ToolBarVerticalExtensionButton, QStyle::SP_MediaPlay,
          QStyle::SP_MessageBoxWarning}) {
        const QImage expected = Drawn(base.standardIcon(which));
        // Two null images compare equal, so without this check pictures that draw nothing would
        // pass.
        ASSERT_FALSE(expected.isNull()) << which;
        EXPECT_EQ(Drawn(QApplication::style()->standardIcon(which)), expected) << which;
        EXPECT_EQ(Drawn(LazyStyleIcon(which)), expected) << which;
    }
}

TEST(LazyStyleIcon, DrawsWithTheApplicationStyleOnceItsOwnStyleIsGone)
{
    std::unique_ptr<QStyle> source(QStyleFactory::create(QStringLiteral("Fusion")));
    ASSERT_NE(source, nullptr);
    const QIcon icon = LazyStyleIcon(QStyle::SP_MediaStop, source.get());
    // The style goes before the icon is first drawn, so the icon has to manage without the pointer
    // it was given and draw the application style's picture.
    source.reset();
    EXPECT_EQ(Drawn(icon), Drawn(QApplication::style()->standardIcon(QStyle::SP_MediaStop)));
}

}  // namespace
}  // namespace ms
