#include "ui/main_window.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QStatusBar>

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
    return QMessageBox::NoIcon;
}

QMessageBox::StandardButtons ToQtButtons(MessageButtons buttons)
{
    switch (buttons) {
    case MessageButtons::YesNo: return QMessageBox::Yes | QMessageBox::No;
    case MessageButtons::RetryCancel: return QMessageBox::Retry | QMessageBox::Cancel;
    case MessageButtons::Ok: break;
    }
    return QMessageBox::Ok;
}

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
    dialog.setDefaultSuffix(ToQString(request.defaultExtension).remove(QStringLiteral("*.")));
    if (!request.proposedName.empty()) dialog.selectFile(ToQString(request.proposedName));
    if (!request.confirmOverwrite) dialog.setOption(QFileDialog::DontConfirmOverwrite);
}

}  // namespace

MainWindow::MainWindow(QWidget* parent) : QMainWindow(parent), workspace_(*this)
{
    setWindowTitle(QString::fromLatin1(kBaseCaption));
    resize(760, 520);
    cueCountPanel_ = new QLabel(this);
    cueCountPanel_->setObjectName(QStringLiteral("StatusBarCueCount"));
    messagePanel_ = new QLabel(this);
    messagePanel_->setObjectName(QStringLiteral("StatusBarMessage"));
    statusBar()->addWidget(cueCountPanel_);
    statusBar()->addWidget(messagePanel_, 1);
    RefreshViews();
}

MessageAnswer MainWindow::ShowMessage(const UserMessage& message, MessageButtons buttons)
{
    QMessageBox box(ToQtIcon(message.icon), ToQString(message.caption), ToQString(message.text),
                    ToQtButtons(buttons), this);
    return FromQtAnswer(box.exec());
}

std::optional<std::string> MainWindow::AskOpenFileName(const FileDialogRequest& request)
{
    QFileDialog dialog(this, ToQString(request.title));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    PrepareDialog(dialog, request);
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

void MainWindow::ShowStatus(const std::string& text)
{
    messagePanel_->setText(ToQString(text));
}

void MainWindow::SetTitle(const std::string& title)
{
    setWindowTitle(ToQString(title));
    QApplication::setApplicationDisplayName(QString());
}

void MainWindow::SetBusy(bool busy)
{
    if (busy)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}

void MainWindow::ProcessPendingEvents()
{
    QApplication::processEvents();
}

void MainWindow::RefreshViews()
{
    cueCountPanel_->setText(QStringLiteral("%1 Cues loaded").arg(workspace_.state().CueCount()));
}

}  // namespace ms
