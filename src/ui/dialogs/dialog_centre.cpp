#include "ui/dialogs/dialog_centre.h"

#include <QWidget>

namespace ms {

void CentreOverParent(QWidget& dialog)
{
    const QWidget* owner = dialog.parentWidget();
    if (owner == nullptr) return;
    owner = owner->window();
    const QRect outer = owner->frameGeometry();
    const QSize own = dialog.frameGeometry().size();
    dialog.move(outer.left() + (outer.width() - own.width()) / 2, outer.top() + (outer.height() - own.height()) / 2);
}

}  // namespace ms
