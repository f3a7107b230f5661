// The window's widgets: the two views of the list in their tabs, the button
// column, the status line and the menu bar.

#include <QItemSelectionModel>
#include <QLabel>
#include <QMenuBar>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <optional>

#include "ui/edit/cue_table_model.h"
#include "ui/common/font_scale.h"
#include "ui/common/lazy_style_icon.h"
#include "ui/window/main_window.h"
#include "ui/window/pending_menu_entries.h"
#include "ui/common/text_codec.h"
#include "ui/text_view/text_lines_view.h"
#include "ui/window/welcome_text.h"

namespace ms {
namespace {

// Base widths, put through ScaledWidth with the widget's own font before use.
constexpr int kCueCountPanelWidth = 150;
constexpr int kToolButtonWidth = 76;

TextLinesView* NewTextView(QWidget* parent)
{
    auto* view = new TextLinesView(parent);
    view->setObjectName(QStringLiteral("RichEditCueList"));
    // Files dropped here go to the window, which opens them.
    view->setAcceptDrops(false);
    // The viewport is a widget with a drop flag of its own, so clearing the view's flag alone is
    // not enough.
    view->viewport()->setAcceptDrops(false);
    // The welcome text wraps; a rendered list does not.
    view->SetSource(std::make_shared<FixedTextLines>(WelcomeText()), true);
    return view;
}

}  // namespace

// The order matters: the tabs, the table model and its selection must exist before BuildWaveform,
// which moves pages_ into its splitter and connects to cueSelection_.
void MainWindow::BuildViews()
{
    auto* central = new QWidget(this);
    auto* layout = new QHBoxLayout(central);
    layout->setContentsMargins(4, 4, 4, 4);

    pages_ = new QTabWidget(central);
    pages_->setObjectName(QStringLiteral("PageControlCueList"));
    textView_ = NewTextView(pages_);
    // Made here but not yet shown: the view starts on the welcome text, and RefreshViews switches
    // it to this source the first time it runs.
    cueText_ = std::make_shared<CueListTextLines>(program_.workspace.textLines());
    cueTableModel_ = new CueTableModel(program_.workspace.state().CueArray(), this);
    // Model and selection belong to the window, not to a table, so a row can be followed while
    // cueTable_ is still null.
    cueSelection_ = new QItemSelectionModel(cueTableModel_, this);
    editPage_ = BuildEditPage(pages_);
    pages_->addTab(textView_, QStringLiteral("View"));
    pages_->addTab(editPage_, QStringLiteral("Edit"));
    BuildCueMenus();
    connect(textView_, &TextLinesView::selectionChanged, this, &MainWindow::UpdateCommands);

    // The stretch of 1 gives extra window width to the views; the button column has none and keeps
    // its own width.
    layout->addWidget(BuildWaveform(central), 1);
    layout->addWidget(BuildButtonColumn());
    setCentralWidget(central);
}

QWidget* MainWindow::BuildButtonColumn()
{
    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("Panel1"));
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    // Worked out from the first button's font and reused for the rest.
    std::optional<int> scaledButtonWidth;  // the buttons share one font
    for (const ButtonSpec& entry : ToolButtonSpec()) {
        auto* button = new QToolButton(panel);
        button->setObjectName(QString::fromLatin1(entry.objectName));
        button->setText(QString::fromLatin1(entry.caption));
        button->setToolTip(QString::fromLatin1(entry.hint));
        button->setIcon(LazyStyleIcon(entry.icon));
        button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        if (!scaledButtonWidth) scaledButtonWidth = ScaledWidth(kToolButtonWidth, button->font());
        // The size hint depends on the text, icon and style, so those are set first. With a scaled
        // width of 76, a button that needs 90 gets 90 and one that needs 60 gets 76.
        button->setFixedWidth(std::max(*scaledButtonWidth, button->sizeHint().width()));
        button->setVisible(entry.visible);
        // Copied so that the handler holds the value and not a reference to the loop's entry.
        const Command command = entry.command;
        connect(button, &QToolButton::clicked, this, [this, command] { RunCommand(command); });
        column->addWidget(button);
        // Hidden buttons are registered and connected too, so one can be shown later without
        // further wiring.
        buttons_[command] = button;
    }
    column->addSpacing(8);
    // Left empty here, as the place for the player controls between the buttons and the stretch
    // that keeps everything at the top.
    playerControlsHost_ = new QVBoxLayout;
    playerControlsHost_->setObjectName(QStringLiteral("PlayerControlsHost"));
    column->addLayout(playerControlsHost_);
    column->addStretch(1);
    return panel;
}

void MainWindow::BuildStatusLine()
{
    cueCountPanel_ = new QLabel(QStringLiteral("0 Cues loaded"), this);
    cueCountPanel_->setObjectName(QStringLiteral("StatusBarCueCount"));
    // A fixed width keeps the message beside it from shifting as the count gains or loses digits.
    cueCountPanel_->setFixedWidth(ScaledWidth(kCueCountPanelWidth, cueCountPanel_->font()));
    messagePanel_ = new QLabel(this);
    messagePanel_->setObjectName(QStringLiteral("StatusBarMessage"));
    statusBar()->setObjectName(QStringLiteral("StatusBar"));
    statusBar()->addWidget(cueCountPanel_);
    statusBar()->addWidget(messagePanel_, 1);
}

// The entries go into their menus when each is first shown; those with a
// key are on the window from the start, so that the key works before.
void MainWindow::BuildMenus()
{
    for (const MenuSpec& menuSpec : MenuBarSpec()) {
        QMenu* menu = menuBar()->addMenu(QString::fromLatin1(menuSpec.caption));
        menu->setObjectName(QString::fromLatin1(menuSpec.objectName));
        PendingMenuEntries& entries = PendingMenuEntries::Of(menu);
        for (const MenuItemSpec& item : menuSpec.items) {
            // Queued before the entry itself, since both go to the end of the list.
            if (item.separatorBefore) entries.InsertSeparator();
            auto* action = new QAction(QString::fromLatin1(item.caption), menu);
            entries.Insert(action);
            // Tests the first character: an empty string means no key, and the entry then stays
            // off the window.
            if (*item.shortcut) addAction(action);
            action->setObjectName(QString::fromLatin1(item.objectName));
            // PortableText reads the key names in their fixed English form, whatever language the
            // program runs in.
            action->setShortcut(QKeySequence(QString::fromLatin1(item.shortcut), QKeySequence::PortableText));
            const Command command = item.command;
            connect(action, &QAction::triggered, this, [this, command] { RunCommand(command); });
            // Holds one action for a command; if two entries share a command, the later one is
            // kept here, though both still run it.
            actions_[command] = action;
        }
    }
}

}  // namespace ms
