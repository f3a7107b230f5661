// The strip's keys: Left and Right select the cue before or after the
// selected one in time, Home and End the first and the last, Del deletes
// the selected cue, "+" and "-" zoom, Ins adds a cue where the mouse
// points, Escape cancels a drag. They act while the strip has the focus and
// while the mouse is over it, unless the focus is in a field that takes
// typed text: a "-" typed into a label stays in the label.

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <algorithm>

#include "ui/waveform/waveform_strip.h"

namespace ms {
namespace {

bool TakesTypedText(const QWidget* widget)
{
    if (qobject_cast<const QLineEdit*>(widget) || qobject_cast<const QAbstractSpinBox*>(widget)) return true;
    if (const auto* text = qobject_cast<const QTextEdit*>(widget)) return !text->isReadOnly();
    if (const auto* text = qobject_cast<const QPlainTextEdit*>(widget)) return !text->isReadOnly();
    if (const auto* box = qobject_cast<const QComboBox*>(widget)) return box->isEditable();
    return false;
}

}  // namespace

bool WaveformStrip::IsStripKey(const QKeyEvent& key) const
{
    if (key.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return false;
    switch (key.key()) {
    case Qt::Key_Escape: return grab_.has_value();
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_Delete:
    case Qt::Key_Plus:
    case Qt::Key_Equal:
    case Qt::Key_Minus:
    case Qt::Key_Insert: return true;
    default: return false;
    }
}

bool WaveformStrip::TakesKeysFrom(QObject* watched) const
{
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || !isVisible()) return false;
    if (widget == this) return true;
    return mouseAt_ && widget->window() == window() && !TakesTypedText(widget);
}

bool WaveformStrip::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::ShortcutOverride && event->type() != QEvent::KeyPress) return false;
    const auto& key = *static_cast<QKeyEvent*>(event);
    if (!IsStripKey(key) || !TakesKeysFrom(watched)) return false;
    // Taking the override keeps the window's own shortcuts for these keys
    // (Del and Ins of the table) from running; the key press follows.
    event->accept();
    if (event->type() == QEvent::KeyPress) HandleKey(key);
    return true;
}

void WaveformStrip::HandleKey(const QKeyEvent& key)
{
    switch (key.key()) {
    case Qt::Key_Escape: CancelDrag(); break;
    case Qt::Key_Plus:
    case Qt::Key_Equal: ZoomIn(); break;
    case Qt::Key_Minus: ZoomOut(); break;
    case Qt::Key_Insert: AddCueAtMouse(); break;
    case Qt::Key_Delete:
        if (scene_.SelectedCue >= 0 && scene_.SelectedCue < static_cast<int32_t>(state_.CueArray().size()))
            emit deleteCueRequested(scene_.SelectedCue);
        break;
    default: SelectNeighbour(key.key()); break;
    }
}

void WaveformStrip::keyPressEvent(QKeyEvent* event)
{
    if (!IsStripKey(*event)) return QWidget::keyPressEvent(event);
    HandleKey(*event);
    event->accept();
}

void WaveformStrip::SelectNeighbour(int key)
{
    const auto& cues = state_.CueArray();
    if (cues.empty()) return;
    const size_t last = cues.size() - 1;
    const bool selected = scene_.SelectedCue >= 0 && static_cast<size_t>(scene_.SelectedCue) <= last;
    const size_t place = selected ? positions_.PlaceOf(cues, static_cast<size_t>(scene_.SelectedCue)) : 0;
    size_t target = 0;
    switch (key) {
    case Qt::Key_Left: target = !selected ? last : place > 0 ? place - 1 : 0; break;
    case Qt::Key_Right: target = !selected ? 0 : std::min(place + 1, last); break;
    case Qt::Key_End: target = last; break;
    default: target = 0; break;
    }
    const auto index = static_cast<int32_t>(positions_.CueAtPlace(cues, target));
    emit cueClicked(index);
    SetSelectedCue(index);
    ShowCue(index);
}

}  // namespace ms
