#pragma once
// The text view's content leaving the program: the clipboard (plain and rich
// text), the printer and text files (RTF or plain text). The commands take
// the whole text as the caller made it (`text`): the view itself only ever
// renders the lines it shows.
//
// The view shows its text in one font (its widget font) and one colour pair:
// its palette's Text colour on its Base colour. That is what rich text output
// carries.

#include <QString>
#include <optional>
#include <string>

#include "app/ui_port.h"
#include "app/working_state.h"
#include "files/rtf_writer.h"

class QPrinter;
class QWidget;

namespace ms {

class TextLinesView;
struct PrintLibrary;

inline constexpr const char* kAllTextCopiedStatus = "Contents of text window have been copied to clipboard";
inline constexpr const char* kSelectionCopiedStatus = "Selected text has been copied to clipboard";
inline constexpr const char* kTextFileFilter =
    "Rich Text (*.rtf)|*.rtf|Rich Text (*.doc)|*.doc|Plain text (*.txt)|*.txt|All files (*.*)|*.*";
inline constexpr const char* kTextPrintedStatus = "Contents of text window have been sent to default printer";

// Puts the whole text on the clipboard and selects the whole view; the
// text stays selected.
void CopyAllText(TextLinesView* view, const std::string& text);
// Puts the view's selection on the clipboard as plain text, HTML and RTF.
void CopySelectedText(const TextLinesView* view);

// Prints the text in the view's font as the job `jobTitle` through the
// printing module `library`: on `printer` (a PDF file, for instance), or on
// the default printer without a dialog when it is null. Nothing when it was
// printed; else what to tell the person: no default printer, a printer that
// refused the job, or a printing module that could not be opened.
std::optional<UserMessage> PrintText(const PrintLibrary& library, const QWidget* view, const std::string& text,
                                     const QString& jobTitle, QPrinter* printer = nullptr);

// The name the save dialog proposes: the audio file's name, or else the cue
// list file name last used, without folder and extension.
std::string ProposedTextFileName(const std::string& audioFileName, const std::string& cueListFileName);
FileDialogRequest TextFileSaveDialog(const std::string& proposedName);
// Plain text for a ".txt" extension in any letter case, rich text otherwise.
bool IsPlainTextFileName(const std::string& path);

// The text as an RTF document in the view's font and colours.
RtfDocument TextViewDocument(const QWidget* view, const std::string& text);

// Asks for a file name and saves the view there; reports the saved file in
// the status line, a failed write in an error box. Cancelling does nothing.
void SaveTextAs(const QWidget* view, const std::string& text, const WorkingState& state, UiPort& ui);
// Writes the text to `path` (the whole file replaced at once), as plain or
// rich text by its extension. False after an error box.
bool SaveTextFile(const QWidget* view, const std::string& text, const std::string& path, UiPort& ui);

}  // namespace ms
