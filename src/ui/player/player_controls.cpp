/*
 * Shows the player's state in a column of Qt widgets and passes the person's input on to
 * PlayerCommands. Clicks and value changes leave through the connections BuildControls makes;
 * state comes back through ShowPlayerControls, which blocks the signals of the skip box and the
 * slider so that an update is not taken for input. The constructor also watches the output's
 * descriptor, so completions are delivered from the event loop. ApplyPanelFont sets colours at
 * once but may leave the font pending until showEvent.
 */
#include "ui/player/player_controls.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QSlider>
#include <QSocketNotifier>
#include <QSpinBox>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include "ui/common/lazy_style_icon.h"
#include "ui/common/text_codec.h"

namespace ms {
namespace {

// Colours as the settings store them: red in the low byte; bit 31 marks a
// system colour, which the panel leaves to the palette.
std::optional<QColor> SettingColor(int32_t value)
{
    // Bit 31 is the sign bit, so a system colour is negative. Otherwise 0x00FF8000 gives red 0,
    // green 128 and blue 255.
    if (value < 0) return std::nullopt;
    return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
}

}  // namespace

PlayerControls::PlayerControls(PlayerCommands& commands, AudioOutput& output, QWidget* parent)
    : QWidget(parent), commands_(commands), output_(output)
{
    setObjectName(QStringLiteral("PlayerControls"));
    BuildControls();
    // A negative descriptor means there is nothing to watch; notifier_ then stays null.
    if (output_.CompletionFd() >= 0) {
        notifier_ = new QSocketNotifier(output_.CompletionFd(), QSocketNotifier::Read, this);
        connect(notifier_, &QSocketNotifier::activated, this, [this] { output_.DeliverCompletions(); });
    }
    commands_.SetView(this);
}

// The window's program, and with it the commands, is gone before the
// window's children are destroyed, so the commands are not touched here.
// The notifier goes before the device whose descriptor it watches.
PlayerControls::~PlayerControls()
{
    // Left to its parent, the notifier would go only in QWidget's destructor, after the member
    // ownedOutput_ has already destroyed the device.
    delete notifier_;
    notifier_ = nullptr;
}

void PlayerControls::BuildControls()
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    panel_ = new QLabel(QStringLiteral("00   00:00.0"), this);
    panel_->setObjectName(QStringLiteral("PanelPlay"));
    panel_->setToolTip(QStringLiteral("Cue Player (right-click for settings)"));
    panel_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    panel_->setAutoFillBackground(true);
    column->addWidget(panel_);

    auto* row = new QHBoxLayout;
    play_ = new QToolButton(this);
    play_->setObjectName(QStringLiteral("ButtonPlay"));
    play_->setCheckable(true);
    stop_ = new QToolButton(this);
    stop_->setObjectName(QStringLiteral("ButtonStop"));
    stop_->setToolTip(QStringLiteral("Stop playing"));
    stop_->setIcon(LazyStyleIcon(QStyle::SP_MediaStop));
    playIcon_ = LazyStyleIcon(QStyle::SP_MediaPlay);
    pauseIcon_ = LazyStyleIcon(QStyle::SP_MediaPause);
    skip_ = new QSpinBox(this);
    skip_->setObjectName(QStringLiteral("UpDownPlay"));
    skip_->setToolTip(QStringLiteral("Skip to previous/next cue"));
    skip_->setWrapping(true);
    // As wide as a list of millions of cues needs from the start: a box that
    // grew with the list would widen the button column and shrink the views.
    skip_->setRange(0, 9999999);
    skip_->setFixedWidth(skip_->sizeHint().width());
    // The fixed width stays when the range shrinks to the empty list's.
    skip_->setRange(0, 0);
    row->addWidget(play_);
    row->addWidget(stop_);
    row->addWidget(skip_);
    column->addLayout(row);

    bar_ = new QSlider(Qt::Horizontal, this);
    bar_->setObjectName(QStringLiteral("TrackBarPlay"));
    bar_->setToolTip(QStringLiteral("Move to set playback position"));
    bar_->setRange(0, kPositionBarMax);
    bar_->setPageStep(4);
    column->addWidget(bar_);

    // The signal is clicked, not toggled: setChecked in ShowPlayerControls does not emit it, so
    // the play button needs no blocker there.
    connect(play_, &QToolButton::clicked, this, [this] { commands_.ButtonPlayClick(); });
    connect(stop_, &QToolButton::clicked, this, [this] { commands_.ButtonStopClick(); });
    connect(skip_, &QSpinBox::valueChanged, this, [this](int value) {
        if (value != commands_.controls().SkipPosition) commands_.UpDownPlayClick(value);
    });
    connect(bar_, &QSlider::valueChanged, this, [this](int value) { commands_.TrackBarPlayChange(value); });
    OfferContextMenu();
}

void PlayerControls::ApplyPanelFont(const FontSetting& setting)
{
    QFont font(ToQString(setting.Name), setting.Size > 0 ? setting.Size : 8);
    font.setBold(setting.Bold);
    font.setItalic(setting.Italic);
    font.setUnderline(setting.Underline);
    font.setStrikeOut(setting.StrikeOut);
    pendingPanelFont_ = font;
    // While the panel is hidden the font waits for showEvent; a later call before then replaces
    // it.
    if (panel_->isVisible()) SetPendingPanelFont();
    QPalette palette = panel_->palette();
    if (const auto text = SettingColor(setting.Color)) palette.setColor(QPalette::WindowText, *text);
    if (const auto back = SettingColor(setting.BackgroundColor)) palette.setColor(QPalette::Window, *back);
    panel_->setPalette(palette);
}

void PlayerControls::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    SetPendingPanelFont();
}

void PlayerControls::SetPendingPanelFont()
{
    if (!pendingPanelFont_) return;
    panel_->setFont(*pendingPanelFont_);
    pendingPanelFont_.reset();
}

void PlayerControls::ShowPlayerControls(const PlayerControlsState& state)
{
    // Without the blockers, setValue, or a shrinking range that clamps the old value, would report
    // back to the commands as a skip or a seek.
    const QSignalBlocker blockSkip(skip_);
    const QSignalBlocker blockBar(bar_);
    panel_->setText(ToQString(state.PanelText));
    bar_->setValue(state.BarPosition);
    bar_->setEnabled(state.BarEnabled);
    // The range comes before the value, which is clamped to it: with the maximum still 0, position
    // 12 would become 0.
    skip_->setRange(0, state.SkipMaximum);
    skip_->setValue(state.SkipPosition);
    skip_->setEnabled(state.SkipEnabled);
    play_->setEnabled(state.PlayEnabled);
    // The button looks pressed only while paused; the pause icon shows in every state but Idle.
    play_->setChecked(state.PlayButton == PlayButtonState::Paused);
    play_->setToolTip(ToQString(PlayButtonHint(state.PlayButton)));
    play_->setIcon(state.PlayButton == PlayButtonState::Idle ? playIcon_ : pauseIcon_);
    stop_->setEnabled(state.StopEnabled);
    emit shown();
    SyncMenuChecks();
}

}  // namespace ms
