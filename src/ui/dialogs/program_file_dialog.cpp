#include "ui/dialogs/program_file_dialog.h"

#include <QFileDialog>
#include <QFileSystemModel>
#include <QSortFilterProxyModel>

namespace ms {
namespace {

const QString kProgramsFilter = QStringLiteral("Programs (*)");
const QString kAllFilesFilter = QStringLiteral("All files (*)");

// Hides the files that cannot be run while "Programs" is the chosen filter;
// folders always show, so the person can move through them.
class ExecutableFilesOnly : public QSortFilterProxyModel {
public:
    using QSortFilterProxyModel::QSortFilterProxyModel;

    void SetActive(bool active)
    {
        active_ = active;
        invalidateFilter();
    }

protected:
    bool filterAcceptsRow(int row, const QModelIndex& parent) const override
    {
        if (!active_) return true;
        const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
        if (files == nullptr) return true;
        const QFileInfo info = files->fileInfo(files->index(row, 0, parent));
        return info.isDir() || info.isExecutable();
    }

private:
    bool active_ = true;
};

}  // namespace

std::optional<QString> ChooseProgramFile(QWidget* parent, const char* objectName, const QString& title,
                                         const QString& proposedFile)
{
    QFileDialog chooser(parent, title);
    chooser.setObjectName(QString::fromLatin1(objectName));
    // A filter by file mode needs Qt's own dialog: desktop dialogs know
    // only name patterns.
    chooser.setOption(QFileDialog::DontUseNativeDialog);
    chooser.setAcceptMode(QFileDialog::AcceptOpen);
    chooser.setFileMode(QFileDialog::ExistingFile);
    auto* programsOnly = new ExecutableFilesOnly(&chooser);
    chooser.setProxyModel(programsOnly);
    chooser.setNameFilters({kProgramsFilter, kAllFilesFilter});
    QObject::connect(&chooser, &QFileDialog::filterSelected, programsOnly,
                     [programsOnly](const QString& filter) { programsOnly->SetActive(filter == kProgramsFilter); });
    if (proposedFile.isEmpty())
        chooser.setDirectory(QString::fromLatin1(kInstalledProgramsFolder));
    else
        chooser.selectFile(proposedFile);
    if (chooser.exec() != QDialog::Accepted || chooser.selectedFiles().isEmpty()) return std::nullopt;
    return chooser.selectedFiles().first();
}

}  // namespace ms
