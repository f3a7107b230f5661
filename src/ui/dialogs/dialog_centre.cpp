#include "ui/dialogs/dialog_centre.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QLayout>
#include <QScreen>
#include <QSpacerItem>
#include <QWidget>

#include <algorithm>

namespace ms {
namespace {

// Room beside the title for the window's icon and its close, minimise and
// maximise boxes, in heights of the title font: the window manager draws
// them, so only an allowance can be made.
constexpr int kCaptionButtonAllowance = 5;

int WidthForTitle(const QWidget& window)
{
    const QFontMetrics title(QFontDatabase::systemFont(QFontDatabase::TitleFont));
    return title.horizontalAdvance(window.windowTitle()) + kCaptionButtonAllowance * title.height();
}

// A layout that fixes the window's size to its contents would undo a
// minimum width, so the width goes into the layout as an empty item.
void WidenForTitle(QWidget& window)
{
    const int needed = WidthForTitle(window);
    const int frame = window.frameGeometry().width() - window.width();
    if (window.width() + frame >= needed) return;
    QLayout* layout = window.layout();
    if (layout != nullptr && layout->sizeConstraint() == QLayout::SetFixedSize) {
        const QMargins margins = layout->contentsMargins();
        layout->addItem(new QSpacerItem(needed - frame - margins.left() - margins.right(), 0, QSizePolicy::Fixed,
                                        QSizePolicy::Minimum));
        layout->activate();
    } else {
        window.setMinimumWidth(needed - frame);
    }
    window.resize(std::max(window.width(), needed - frame), window.height());
}

// The least move that brings `frame` inside `area`; its top left corner wins
// when it is larger.
QPoint InsideArea(const QRect& frame, const QRect& area)
{
    const int left = std::max(area.left(), std::min(frame.left(), area.right() + 1 - frame.width()));
    const int top = std::max(area.top(), std::min(frame.top(), area.bottom() + 1 - frame.height()));
    return {left, top};
}

}  // namespace

void CentreOverParent(QWidget& dialog)
{
    WidenForTitle(dialog);
    QRect frame = dialog.frameGeometry();
    const QWidget* owner = dialog.parentWidget();
    if (owner != nullptr) {
        owner = owner->window();
        const QRect outer = owner->frameGeometry();
        frame.moveTo(outer.left() + (outer.width() - frame.width()) / 2,
                     outer.top() + (outer.height() - frame.height()) / 2);
    }
    const QScreen* screen = owner != nullptr ? owner->screen() : dialog.screen();
    if (screen != nullptr) frame.moveTo(InsideArea(frame, screen->availableGeometry()));
    dialog.move(frame.topLeft());
}

}  // namespace ms
