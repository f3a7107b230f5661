/*
 * Builds the pair of arrow buttons and turns their clicks into the one signal stepped, with true
 * for up and false for down. Both buttons are children of the widget, so Qt deletes them with it,
 * and they are stacked without a gap.
 */
#include "ui/edit/step_buttons.h"

#include <QToolButton>
#include <QVBoxLayout>

namespace ms {
namespace {

QToolButton* NewArrow(Qt::ArrowType arrow, const QString& name, QWidget* parent)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setArrowType(arrow);
    // A held button emits clicked again and again, and each repeat goes out as another stepped
    // signal, so no timer is needed here.
    button->setAutoRepeat(true);
    button->setFixedSize(16, 11);
    // A click steps; the focus goes to the field the owner chooses.
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

}  // namespace

StepButtons::StepButtons(const QString& objectName, QWidget* parent)
    : QWidget(parent),
      up_(NewArrow(Qt::UpArrow, objectName + QStringLiteral("_Up"), this)),
      down_(NewArrow(Qt::DownArrow, objectName + QStringLiteral("_Down"), this))
{
    setObjectName(objectName);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(up_);
    column->addWidget(down_);
    connect(up_, &QToolButton::clicked, this, [this] { emit stepped(true); });
    connect(down_, &QToolButton::clicked, this, [this] { emit stepped(false); });
    // Right-clicks on either button reach the pair.
    for (QToolButton* button : {up_, down_}) button->setContextMenuPolicy(Qt::NoContextMenu);
}

}  // namespace ms
