#pragma once
// The program's window. It owns the program (working state and commands)
// and is its door to the person (UiPort): the two views of the list, the
// menus and the button column that run the commands, and the status line.

#include <QMainWindow>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/command_states.h"
#include "app/program.h"
#include "app/table_position.h"
#include "app/ui_port.h"
#include "ui/window/command_table.h"

class QAction;
class QItemSelectionModel;
class QModelIndex;
class QLabel;
class QMenu;
class QMessageBox;
class QTabWidget;
class QTableView;
class QToolButton;
class QVBoxLayout;

namespace ms {

class CueEditPanel;
class CueTableModel;
class ExternalAppMenus;
class TextLinesView;
class TextLineSource;
class WaveformStrip;
class WaveformSplitter;
class PlayerControls;

class MainWindow : public QMainWindow, public UiPort {
    Q_OBJECT
public:
    // `arguments` are the command line's files and switches (without the
    // program name), handled once the window is first shown.
    explicit MainWindow(std::vector<std::string> arguments = {}, QWidget* parent = nullptr);
    ~MainWindow() override;

    Program& program() { return program_; }
    Workspace& workspace() { return program_.workspace; }

    // The settings file the start loads and the exit saves; by default the
    // one beside the executable. Set it before the window is first shown.
    void SetSettingsPath(std::string path) { settingsPath_ = std::move(path); }

    // Answers the window's message boxes in place of the person: gets each
    // box as it would be shown and returns the button pressed. For tests of
    // the questions the window asks; without it the box is shown modally.
    using MessageBoxResponder = std::function<int(QMessageBox&)>;
    void SetMessageBoxResponder(MessageBoxResponder responder) { messageBoxResponder_ = std::move(responder); }

    // Runs one of the window's commands, as its menu item does.
    void RunCommand(Command command);
    // Recomputes which commands are enabled and tells the player controls.
    void UpdateCommands();
    // The player fills in whether it is playing and paused; without one the
    // rules see an idle player.
    using PlayerStateQuery = std::function<void(CommandInputs&)>;
    void SetPlayerStateQuery(PlayerStateQuery query) { playerState_ = std::move(query); }
    // The player controls' spot in the button column.
    QVBoxLayout* playerControlsHost() const { return playerControlsHost_; }
    TextLinesView* textView() const { return textView_; }
    // What the text view shows, whole: the rendered list, or the welcome
    // text before the first list. Copy all, Save text and Print take it.
    std::string ShownText() const;
    // The Edit tab: the table with the edit panel below it. Its contents are
    // built when the tab is first shown or when one of them is asked for.
    QWidget* editPage() const { return editPage_; }
    QTableView* cueTable();
    CueEditPanel* editPanel();
    QMenu* tableMenu();
    QMenu* textMenu();
    // The table's selected row (0-based, -1 for none), kept while the
    // table is not yet built as well.
    int SelectedTableRow() const;
    QTabWidget* pages() const { return pages_; }
    WaveformStrip* waveform() const { return waveform_; }

    MessageAnswer ShowMessage(const UserMessage& message, MessageButtons buttons) override;
    std::optional<std::string> AskOpenFileName(const FileDialogRequest& request) override;
    std::optional<std::string> AskSaveFileName(const FileDialogRequest& request) override;
    std::optional<FileChoice> AskFileChoice(const FileDialogRequest& request, FileDialogMode mode) override;
    std::optional<std::string> AskPrefix(const std::string& proposed) override;
    std::optional<CueSheetDialogValues> AskCueSheetOptions(const CueSheetDialogValues& values) override;
    bool AskGenerateCues(GenerateCuesValues& values, const PreviewSilenceCues& preview) override;
    bool AskOffset(OffsetValues& values) override;
    std::optional<BurnValues> AskBurner(const BurnValues& values) override;
    DisplayFormatDialogValues AskDisplayFormat(const DisplayFormatDialogValues& values) override;
    std::optional<SettingsDialogValues> AskSettings(const SettingsDialogValues& values,
                                                    const SaveSettingsNow& saveNow) override;
    std::optional<std::string> StartProgram(const std::string& program, const std::string& argumentTemplate,
                                            const std::string& file) override;
    void ShowStatus(const std::string& text) override;
    // Left to the status line; while the command line runs, also printed on standard error.
    bool ShowNote(const std::string& text) override;

    // After the event loop: true when this was a batch run (-x) whose close
    // went through, so the settings are saved (whole file, synced), every
    // WAV write was synced before it was reported, and nothing of the sound
    // path or the clipboard is held. Taking the window apart would then only
    // give memory back, which leaving does as well.
    bool MayLeaveWithoutTeardown();
    void SetTitle(const std::string& title) override;
    void SetBusy(bool busy) override;
    void ProcessPendingEvents() override;
    void RefreshViews() override;
    void CueListChanged(const CueChange& change) override;
    void SelectCue(int32_t index) override;
    void HistoryChanged() override;
    int32_t SelectedCue() const override;
    void StorePendingEdits() override { CommitPendingEdits(); }
    std::shared_ptr<const PeakSummary> WaveformSummary() const override;

signals:
    // Emitted by every UpdateCommands, for the controls that follow the
    // rules (the player's buttons).
    void commandsUpdated(const ms::CommandStates& states);
    // A row of the table was double-clicked.
    void cueTableDoubleClicked(const QModelIndex& index);

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void BuildViews();
    QWidget* BuildWaveform(QWidget* parent);
    void BuildViewMenu();
    void ConnectWaveformToPlayer(PlayerControls& controls);
    void ShowWaveform(bool shown);
    // A long job's progress in the status line ("" when it is done, which
    // gives the line back to the last message).
    void ShowProgress(const QString& text);
    QWidget* BuildEditPage(QWidget* parent);
    void EnsureEditPage();
    void ApplySettingsToTable();
    void SelectTableRow(int row);
    void CommitPendingEdits();
    void BuildCueMenus();
    void BuildTableMenu();
    void BuildEditKeys();
    void BuildHistory();
    void OpenTableMenu(const QPoint& at);
    void SyncEditPanel();
    void UpdateCueMenus();
    void SetSpaceKey(bool on);
    QWidget* BuildButtonColumn();
    void BuildStatusLine();
    void BuildMenus();
    void SetCommandEnabled(Command command, bool enabled);
    void PrintTextView();
    void StartUp();
    void ApplySettingsToViews();
    TablePosition TablePlace() const;
    void ShowTableAt(TablePosition place);
    void StoreViewSettings();
    std::string ExecutableFolder() const;

    Program program_;
    std::vector<std::string> arguments_;
    std::string settingsPath_;
    bool started_ = false;
    // The command line's files and switches are being worked through.
    bool runningCommandLine_ = false;
    bool batchRunClosed_ = false;  // the command line ended the program and the close went through
    MessageBoxResponder messageBoxResponder_;
    PlayerStateQuery playerState_;

    QTabWidget* pages_ = nullptr;
    TextLinesView* textView_ = nullptr;
    std::shared_ptr<const TextLineSource> cueText_;
    QTableView* cueTable_ = nullptr;
    CueTableModel* cueTableModel_ = nullptr;
    // The table's row selection, which exists before the table does.
    QItemSelectionModel* cueSelection_ = nullptr;
    // The table's first visible row while it is not yet built.
    int pendingTableScroll_ = 0;
    QWidget* editPage_ = nullptr;
    CueEditPanel* editPanel_ = nullptr;
    QMenu* textMenu_ = nullptr;
    QMenu* tableMenu_ = nullptr;
    bool playEnabled_ = false;
    QAction* undoAction_ = nullptr;
    QAction* redoAction_ = nullptr;
    QVBoxLayout* playerControlsHost_ = nullptr;
    QLabel* cueCountPanel_ = nullptr;
    QLabel* messagePanel_ = nullptr;
    QString statusMessage_;
    QString progress_;
    WaveformStrip* waveform_ = nullptr;
    WaveformSplitter* splitter_ = nullptr;
    std::map<Command, QAction*> actions_;
    std::map<Command, QToolButton*> buttons_;
    ExternalAppMenus* externalAppMenus_ = nullptr;
};

}  // namespace ms
