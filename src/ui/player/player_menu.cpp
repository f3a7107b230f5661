// The player's context menu, built on first use, and the window-wide
// player keys.

#include <QAction>
#include <QActionGroup>
#include <QLabel>
#include <QMenu>
#include <QSlider>
#include <QSpinBox>
#include <QToolButton>

#include "ui/player/player_controls.h"

namespace ms {
namespace {

// The name given here is the key by which SyncMenuChecks later finds the action, so a name changed
// at a call must be changed there too. The menu owns the action.
QAction* AddItem(QMenu* menu, const char* name, const char* caption, bool checkable = false)
{
    QAction* action = menu->addAction(QString::fromLatin1(caption));
    action->setObjectName(QString::fromLatin1(name));
    action->setCheckable(checkable);
    return action;
}

}  // namespace

// Runs once, from contextMenu(); a second run would leave the first menu alive as another child of
// this widget. Some items write their setting directly, others hand the choice to commands_.
void PlayerControls::BuildMenu()
{
    menu_ = new QMenu(this);
    menu_->setObjectName(QStringLiteral("PopupMenuCuePlayer"));
    // The toggled handlers below keep this reference after the function returns, so the settings
    // object must stay in place while the menu lives; new values have to be assigned into it.
    Settings& s = commands_.settings();
    connect(AddItem(menu_, "PopupMenuCuePlayer_PlayCueUnderCursor", "&Play cue under cursor"), &QAction::triggered,
            this, [this] { commands_.PlayCueAtCursor(true, CueUnderCursor()); });
    menu_->addSeparator();
    // toggled fires on any change of the tick, by a click or by setChecked(), which is why
    // SyncMenuChecks blocks signals.
    connect(AddItem(menu_, "PopupMenuCuePlayer_AutoContinue", "&Continuous playback of cues", true),
            &QAction::toggled, this, [&s](bool on) { s.CuePlayerAutoContinue = on; });
    connect(AddItem(menu_, "PopupMenuCuePlayer_PrePostAudition", "&Extend cue playing time", true),
            &QAction::toggled, this, [&s](bool on) { s.CuePlayerPrePostAudition = on; });
    connect(AddItem(menu_, "PopupMenuCuePlayer_RollBackOnReleasePause", "Roll &back when releasing Pause", true),
            &QAction::toggled, this, [&s](bool on) { s.CuePlayerRollBackOnReleasePause = on; });
    AddItem(menu_, "PopupMenuCuePlayer_SkipCuePoints", "&Skip cue points")->setVisible(false);
    QMenu* modes = menu_->addMenu(QStringLiteral("&Play cue points..."));
    auto* group = new QActionGroup(modes);
    const struct {
        const char* name;
        const char* caption;
        CuePointPlayMode mode;
    } items[] = {{"PopupMenuCuePlayer_PlayCuePointsToNextCue", "...until begin of next &cue", CuePointPlayMode::ToNextCue},
                 {"PopupMenuCuePlayer_PlayCuePointsToEndOfFile", "...until end of &file", CuePointPlayMode::ToEndOfFile},
                 {"PopupMenuCuePlayer_PlayCuePointsNotAtAll", "...&not at all", CuePointPlayMode::NotAtAll}};
    for (const auto& item : items) {
        QAction* action = AddItem(modes, item.name, item.caption, true);
        group->addAction(action);
        // triggered rather than toggled: moving the tick within the group toggles two actions, but
        // only the picked one is triggered. The mode is captured by value because `items` is gone
        // by the time the handler runs.
        connect(action, &QAction::triggered, this, [this, mode = item.mode] { commands_.SetPlayMode(mode); });
    }
    menu_->addSeparator();
    connect(AddItem(menu_, "PopupMenuCuePlayer_DisplayTotalTime", "Display &total time", true), &QAction::triggered,
            this, [this](bool on) { commands_.SetDisplayTotalTime(on); });
    connect(AddItem(menu_, "PopupMenuCuePlayer_DisplayRemainingTime", "Display &remaining time", true),
            &QAction::triggered, this, [this](bool on) { commands_.SetDisplayRemainingTime(on); });
    menu_->addSeparator();
    connect(AddItem(menu_, "PopupMenuCuePlayer_Settings", "Cue Player se&ttings..."), &QAction::triggered, this,
            [this] {
                // With no callback set, the item does nothing.
                if (openSettings_) openSettings_();
            });
    menu_->addSeparator();
    // Needs no handler: a menu closes when an item is chosen.
    AddItem(menu_, "PopupMenuCuePlayer_Close", "&Close this menu");
    // New checkable actions start unticked, whatever the settings say.
    SyncMenuChecks();
}

QMenu* PlayerControls::contextMenu()
{
    if (!menu_) BuildMenu();
    return menu_;
}

void PlayerControls::OfferContextMenu()
{
    // All five widgets share one menu. The requested position is relative to the widget clicked,
    // so each handler keeps its own `owner` to map it to the screen.
    for (QWidget* owner : std::initializer_list<QWidget*>{play_, stop_, skip_, panel_, bar_}) {
        owner->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(owner, &QWidget::customContextMenuRequested, this,
                [this, owner](const QPoint& at) { contextMenu()->exec(owner->mapToGlobal(at)); });
    }
}

// The ticks follow the settings, which a settings load may have changed.
void PlayerControls::SyncMenuChecks()
{
    // Before the first use there is nothing to tick; BuildMenu calls this again at its end.
    if (!menu_) return;
    const Settings& s = commands_.settings();
    const auto tick = [this](const char* name, bool on) {
        // The search goes down into child menus, so it also finds the play modes, which belong to
        // the submenu. A name that is not found is skipped silently.
        if (auto* action = menu_->findChild<QAction*>(QString::fromLatin1(name))) {
            // Without the block, setChecked() would emit toggled and the handlers would write to
            // the settings while they are only being read.
            const QSignalBlocker block(action);
            action->setChecked(on);
        }
    };
    tick("PopupMenuCuePlayer_AutoContinue", s.CuePlayerAutoContinue);
    tick("PopupMenuCuePlayer_PrePostAudition", s.CuePlayerPrePostAudition);
    tick("PopupMenuCuePlayer_RollBackOnReleasePause", s.CuePlayerRollBackOnReleasePause);
    // Each mode is set outright, ticked or not: a setting of 2 ticks the end-of-file item and
    // clears the other two, and a value outside 1 to 3 leaves none ticked.
    tick("PopupMenuCuePlayer_PlayCuePointsToNextCue", s.CuePlayerPlayCuePoints == 1);
    tick("PopupMenuCuePlayer_PlayCuePointsToEndOfFile", s.CuePlayerPlayCuePoints == 2);
    tick("PopupMenuCuePlayer_PlayCuePointsNotAtAll", s.CuePlayerPlayCuePoints == 3);
    tick("PopupMenuCuePlayer_DisplayTotalTime", s.CuePlayerDisplayTotalTime);
    tick("PopupMenuCuePlayer_DisplayRemainingTime", s.CuePlayerDisplayRemainingTime);
}

// Call it once per window: a second set of actions with the same keys would make them ambiguous,
// and Qt then triggers neither. The handlers look up the cue under the cursor at each key press.
void PlayerControls::InstallShortcuts(QWidget* window)
{
    const auto add = [this, window](const char* name, const char* caption, QKeySequence key, auto handler) {
        auto* action = new QAction(QString::fromLatin1(caption), window);
        action->setObjectName(QString::fromLatin1(name));
        action->setShortcut(key);
        action->setShortcutContext(Qt::WindowShortcut);
        connect(action, &QAction::triggered, this, handler);
        // A shortcut works only once its action has been added to a widget; being a child of the
        // window is not enough.
        window->addAction(action);
    };
    add("MenuStartStopPlaying", "Start / Stop playing", QKeySequence(Qt::Key_Space),
        [this] { commands_.StartStopPlaying(CueUnderCursor()); });
    add("Playcuenormal1", "Play cue &normal", QKeySequence(Qt::Key_F6),
        [this] { commands_.PlayCueNormal(CueUnderCursor()); });
    add("Playcueextended1", "Play cue e&xtended", QKeySequence(Qt::Key_F7),
        [this] { commands_.PlayCueExtended(CueUnderCursor()); });
}

}  // namespace ms
