/*
 * Sets up the program's window, runs its start and its close, and puts the program's questions to
 * the person as message boxes and file dialogs. The constructor makes the widgets; the first show
 * then queues the start, which loads the settings, installs the player and works through the
 * command line, in that order. Requests arrive in the program's own types, are turned into Qt's,
 * and the answers are turned back, a cancelled file dialog becoming an empty optional. Flags set
 * around the command line decide whether notes also go to standard error and whether a finished
 * batch run may skip its teardown.
 */
#include "ui/window/main_window.h"
#include "ui/player/player_installer.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFile>
#include <QCheckBox>
#include <QClipboard>
#include <QFileDialog>
#include <QGridLayout>
#include <QMessageBox>
#include <QMimeData>
#include <QTimer>

#include <cstdio>

#include "settings/settings_location.h"
#include "ui/window/dropped_files.h"
#include "ui/window/external_app_menus.h"
#include "ui/window/recent_files_menu.h"
#include "ui/dialogs/file_dialog_filter.h"
#include "ui/common/text_codec.h"
#include "ui/common/window_bounds.h"

namespace ms {
namespace {

QMessageBox::Icon ToQtIcon(MessageIcon icon)
{
    switch (icon) {
    case MessageIcon::Error: return QMessageBox::Critical;
    case MessageIcon::Warning: return QMessageBox::Warning;
    case MessageIcon::Information: return QMessageBox::Information;
    case MessageIcon::Question: return QMessageBox::Question;
    case MessageIcon::None: break;
    }
    return QMessageBox::NoIcon;
}

QMessageBox::StandardButtons ToQtButtons(MessageButtons buttons)
{
    switch (buttons) {
    case MessageButtons::YesNo: return QMessageBox::Yes | QMessageBox::No;
    case MessageButtons::YesNoCancel: return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    case MessageButtons::RetryCancel: return QMessageBox::Retry | QMessageBox::Cancel;
    case MessageButtons::Ok: break;
    }
    return QMessageBox::Ok;
}

// Takes an int because both exec() and the message box responder return one. Ok and every value
// not listed come out as Ok, so a responder has to return one of the buttons the box offers.
MessageAnswer FromQtAnswer(int button)
{
    switch (button) {
    case QMessageBox::Yes: return MessageAnswer::Yes;
    case QMessageBox::No: return MessageAnswer::No;
    case QMessageBox::Retry: return MessageAnswer::Retry;
    case QMessageBox::Cancel: return MessageAnswer::Cancel;
    default: return MessageAnswer::Ok;
    }
}

void PrepareDialog(QFileDialog& dialog, const FileDialogRequest& request)
{
    const std::vector<NameFilter> filters = ParseFileDialogFilter(request.filter);
    QStringList qtFilters;
    for (const NameFilter& filter : filters) qtFilters << ToQtNameFilter(filter);
    dialog.setNameFilters(qtFilters);
    // The extension arrives as a pattern and Qt wants the bare suffix: "*.rtf" becomes "rtf".
    const QString fallbackSuffix = ToQString(request.defaultExtension).remove(QStringLiteral("*."));
    // The dialog opens on the first filter, so the first suffix is that filter's; later choices
    // are followed by the handler below.
    dialog.setDefaultSuffix(filters.empty() ? fallbackSuffix : DefaultSuffixOf(filters.front(), fallbackSuffix));
    // A name typed without an extension takes the chosen type's, so that
    // "Plain text" with "notes" saves notes.txt, not notes.rtf.
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [&dialog, filters, fallbackSuffix, qtFilters](const QString& chosen) {
        // qtFilters was filled in the order of filters, so a position in one is valid in the
        // other. The handler keeps its own copies, since the locals are gone by the time the
        // dialog runs.
        const qsizetype index = qtFilters.indexOf(chosen);
        if (index >= 0) dialog.setDefaultSuffix(DefaultSuffixOf(filters[static_cast<size_t>(index)], fallbackSuffix));
    });
    if (!request.proposedName.empty()) dialog.selectFile(ToQString(request.proposedName));
    if (!request.confirmOverwrite) dialog.setOption(QFileDialog::DontConfirmOverwrite);
}

}  // namespace

MainWindow::MainWindow(std::vector<std::string> arguments, QWidget* parent)
    : QMainWindow(parent), program_(*this), arguments_(std::move(arguments))
{
    setWindowTitle(QString::fromLatin1(kBaseCaption));
    resize(DefaultWindowSize(*this));
    BuildViews();
    BuildStatusLine();
    BuildMenus();
    BuildViewMenu();
    // Needs the Edit menu and the "Start" button, so it has to come after the menus and views are
    // built.
    externalAppMenus_ = new ExternalAppMenus(*this);
    new RecentFilesMenu(*this);
    BuildHistory();
    // Reads the text view's selection, so it cannot run before BuildViews. No player is installed
    // yet; StartUp calls it again once there is one.
    UpdateCommands();
}

MainWindow::~MainWindow() = default;

MessageAnswer MainWindow::ShowMessage(const UserMessage& message, MessageButtons buttons)
{
    QMessageBox box(ToQtIcon(message.icon), ToQString(message.caption), ToQString(message.text),
                    ToQtButtons(buttons), this);
    return FromQtAnswer(messageBoxResponder_ ? messageBoxResponder_(box) : box.exec());
}

std::optional<std::string> MainWindow::AskOpenFileName(const FileDialogRequest& request)
{
    QFileDialog dialog(this, ToQString(request.title));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    PrepareDialog(dialog, request);
    // An accepted dialog without a file counts as cancelled, which also keeps first() off an empty
    // list.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return FromQString(dialog.selectedFiles().first());
}

std::optional<std::string> MainWindow::AskSaveFileName(const FileDialogRequest& request)
{
    QFileDialog dialog(this, ToQString(request.title));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    PrepareDialog(dialog, request);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return FromQString(dialog.selectedFiles().first());
}

std::optional<FileChoice> MainWindow::AskFileChoice(const FileDialogRequest& request, FileDialogMode mode)
{
    QFileDialog dialog(this, ToQString(request.title));
    dialog.setObjectName(QStringLiteral("FileChoiceDialog"));
    const bool save = mode == FileDialogMode::Save;
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // Saving keeps Qt's default mode, which allows a name that does not exist yet.
    if (!save) dialog.setFileMode(QFileDialog::ExistingFile);
    PrepareDialog(dialog, request);
    QCheckBox* checkBox = nullptr;
    if (!request.checkBox.empty()) {
        // The platform's own dialogs take no extra widgets.
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        checkBox = new QCheckBox(ToQString(request.checkBox), &dialog);
        checkBox->setObjectName(QStringLiteral("FileChoiceCheckBox"));
        // Qt's own dialog lays itself out in a grid: rowCount() is the first free row below it,
        // and the span of -1 stretches the check box from column 1 to the right edge.
        if (auto* grid = qobject_cast<QGridLayout*>(dialog.layout())) grid->addWidget(checkBox, grid->rowCount(), 0, 1, -1);
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    // The 0-based place of the chosen filter in the request's list: the second of three gives 1.
    // It is -1 if the selected name is not in the list, as when the request has no filters.
    const auto filterIndex = static_cast<int>(dialog.nameFilters().indexOf(dialog.selectedNameFilter()));
    return FileChoice{FromQString(dialog.selectedFiles().first()), filterIndex, checkBox && checkBox->isChecked()};
}

void MainWindow::SetTitle(const std::string& title)
{
    setWindowTitle(ToQString(title));
    // On some platforms Qt appends the display name to window titles; an empty one leaves the
    // title as given.
    QApplication::setApplicationDisplayName(QString());
}

// Qt keeps override cursors on a stack, so each call with true needs its own call with false;
// after nested calls the wait cursor stays until the last one is undone.
void MainWindow::SetBusy(bool busy)
{
    if (busy)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}

void MainWindow::ProcessPendingEvents()
{
    // Input is handled here too, so another command or a close can run in the middle of the
    // caller's job.
    QApplication::processEvents();
}

std::string MainWindow::ExecutableFolder() const
{
    // Bytes in the file system's encoding, ready for use in a path; StartUp derives the default
    // settings file from them.
    return QFile::encodeName(QCoreApplication::applicationDirPath()).toStdString();
}

void MainWindow::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    // Show events also come when the window is shown again later; the start must run once.
    if (started_) return;
    started_ = true;
    // Queued, so the window is on screen before any batch command asks
    // the person something.
    QTimer::singleShot(0, this, &MainWindow::StartUp);
}

void MainWindow::StartUp()
{
    // Comes first because the views take their state from the loaded settings.
    program_.Start(settingsPath_.empty() ? SettingsFilePath(ExecutableFolder()) : settingsPath_);
    ApplySettingsToViews();
    ConnectWaveformToPlayer(*InstallPlayer(*this));
    // The player is in place now, so its state can count in the rules.
    UpdateCommands();
    setAcceptDrops(true);
    runningCommandLine_ = true;
    const bool exitAfterwards = program_.dispatch.ProcessCommandLine(arguments_);
    runningCommandLine_ = false;
    // close() passes through closeEvent and returns false if that refuses; the window then stays
    // open and the run does not count as a closed batch run.
    if (exitAfterwards) batchRunClosed_ = close();
}

bool MainWindow::MayLeaveWithoutTeardown()
{
    // A close through the Exit command or the window's own button leaves the flag false, so such a
    // run is taken apart in the usual way.
    if (!batchRunClosed_ || !program_.player.SoundPathIdle()) return false;
    // The clipboard manager takes over what we own only when the application ends in order.
    return !QApplication::clipboard()->ownsClipboard();
}

bool MainWindow::ShowNote(const std::string& text)
{
    // A batch run leaves a record of what it noted, for whoever reads its log.
    if (runningCommandLine_) {
        std::fprintf(stderr, "marksmith: note: %s\n", text.c_str());
        std::fflush(stderr);
    }
    return false;
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    // The settings keep the window as the person leaves it; the save at exit
    // (if on) writes them, and a refused close changes nothing that matters.
    StoreViewSettings();
    // Ignoring the event keeps the window open and makes close() return false, which StartUp
    // relies on.
    if (program_.MayClose())
        event->accept();
    else
        event->ignore();
}

void MainWindow::dragEnterEvent(QDragEnterEvent* event)
{
    // Qt sends a drop only after an accepted enter, so a drag that yields no local files never
    // reaches dropEvent.
    if (event->mimeData() && !DroppedLocalFiles(*event->mimeData()).empty()) event->acceptProposedAction();
}

void MainWindow::dropEvent(QDropEvent* event)
{
    if (!event->mimeData()) return;
    // Read now and copied into the queued call, because the event and its data do not outlive this
    // handler.
    const std::vector<std::string> files = DroppedLocalFiles(*event->mimeData());
    if (files.empty()) return;
    event->acceptProposedAction();
    // After the drop has finished: the commands may ask questions, and the
    // file manager should not wait for the answers.
    QTimer::singleShot(0, this, [this, files] { program_.dispatch.OpenDroppedFiles(files); });
}

}  // namespace ms
