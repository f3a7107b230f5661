/*
 * Runs the main window and carries out the program's requests to the person: messages, file names,
 * a prefix, status text, title and busy cursor. Qt types are converted here, so callers see only
 * the program's own types and standard strings, and an empty optional means the person cancelled.
 * The first showing queues StartUp, which starts the program, draws the list and then runs the
 * command line. Closing, whether by the person or by StartUp, passes through closeEvent, where the
 * program may refuse.
 */
#include "ui/main_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QTimer>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QStatusBar>

#include "settings/settings_location.h"
#include "ui/file_dialog_filter.h"
#include "ui/text_codec.h"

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
    // Reached by None; with no default label above, a compiler can warn when a new icon kind is
    // left out.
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

// Dismissing a box with Escape also reports a button: Cancel where there is one, and No in a
// Yes/No box. The default therefore serves the box that has only Ok.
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
    dialog.setNameFilter(ToQtNameFilters(request.filter));
    // The extension may arrive as a pattern: "*.cue" becomes "cue", the bare form that Qt appends
    // to a name typed without one.
    dialog.setDefaultSuffix(ToQString(request.defaultExtension).remove(QStringLiteral("*.")));
    if (!request.proposedName.empty()) dialog.selectFile(ToQString(request.proposedName));
    // Qt asks before overwriting unless told otherwise, so only a request that does not want the
    // question needs an option.
    if (!request.confirmOverwrite) dialog.setOption(QFileDialog::DontConfirmOverwrite);
}

}  // namespace

MainWindow::MainWindow(std::vector<std::string> arguments, QWidget* parent)
    : QMainWindow(parent), program_(*this), arguments_(std::move(arguments))
{
    setWindowTitle(QString::fromLatin1(kBaseCaption));
    resize(760, 520);
    cueCountPanel_ = new QLabel(this);
    cueCountPanel_->setObjectName(QStringLiteral("StatusBarCueCount"));
    messagePanel_ = new QLabel(this);
    messagePanel_->setObjectName(QStringLiteral("StatusBarMessage"));
    statusBar()->addWidget(cueCountPanel_);
    // The stretch of 1 gives the message all the width that the cue count leaves.
    statusBar()->addWidget(messagePanel_, 1);
    // Comes last because it writes to cueCountPanel_, which must exist by then. It shows a count
    // even before StartUp has run.
    RefreshViews();
}

MessageAnswer MainWindow::ShowMessage(const UserMessage& message, MessageButtons buttons)
{
    QMessageBox box(ToQtIcon(message.icon), ToQString(message.caption), ToQString(message.text),
                    ToQtButtons(buttons), this);
    // exec blocks until the person answers, while events go on being handled.
    return FromQtAnswer(box.exec());
}

std::optional<std::string> MainWindow::AskOpenFileName(const FileDialogRequest& request)
{
    QFileDialog dialog(this, ToQString(request.title));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    PrepareDialog(dialog, request);
    // An accepted dialog without a selected file counts as cancelled, so first() is never called
    // on an empty list.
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

std::optional<std::string> MainWindow::AskPrefix(const std::string& proposed)
{
    // A plain input box stands in for the owner prefix form until that form
    // is built; caption, prompt and pre-filled text are the form's.
    bool confirmed = false;
    const QString text = QInputDialog::getText(this, QStringLiteral("MarkerSmith"),
                                               QStringLiteral("Please enter a prefix\n(e.g. the initials of your name):"),
                                               QLineEdit::Normal, ToQString(proposed), &confirmed);
    // Confirming an empty field is still an answer and returns an empty string; only cancelling
    // returns nullopt.
    if (!confirmed) return std::nullopt;
    return FromQString(text);
}

std::optional<CueSheetDialogValues> MainWindow::AskCueSheetOptions(const CueSheetDialogValues&)
{
    // The save-cue-sheet dialog is not built yet: until it is, the dialog
    // path behaves as if the person cancelled it.
    return std::nullopt;
}

void MainWindow::ShowStatus(const std::string& text)
{
    messagePanel_->setText(ToQString(text));
}

void MainWindow::SetTitle(const std::string& title)
{
    setWindowTitle(ToQString(title));
    // Qt can add the application's display name to a window title; an empty name leaves the title
    // as it was given.
    QApplication::setApplicationDisplayName(QString());
}

void MainWindow::SetBusy(bool busy)
{
    // Qt stacks override cursors, so each call with true needs its own call with false. After two
    // calls with true, the first false still leaves the wait cursor showing.
    if (busy)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}

void MainWindow::ProcessPendingEvents()
{
    // Waiting input is handled as well as repaints, so other handlers of this window may run
    // before this call returns.
    QApplication::processEvents();
}

void MainWindow::RefreshViews()
{
    // The count is read from the workspace on each call; nothing here follows the list by itself,
    // so this must be called after the number of cues changes.
    cueCountPanel_->setText(QStringLiteral("%1 Cues loaded").arg(program_.workspace.state().CueCount()));
}

void MainWindow::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    // A window gets a show event each time it is shown again after being hidden, but start-up must
    // run only once.
    if (started_) return;
    started_ = true;
    // Queued, so the window is on screen before any batch command asks
    // the person something.
    QTimer::singleShot(0, this, &MainWindow::StartUp);
}

void MainWindow::StartUp()
{
    program_.Start(SettingsFilePath(FromQString(QCoreApplication::applicationDirPath())));
    program_.workspace.RenderCueList();
    // A true result ends the program by way of close, so closeEvent still asks MayClose and the
    // window can stay open.
    if (program_.dispatch.ProcessCommandLine(arguments_)) close();
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    // An ignored close event keeps the window open, with its state untouched.
    if (program_.MayClose())
        event->accept();
    else
        event->ignore();
}

}  // namespace ms
