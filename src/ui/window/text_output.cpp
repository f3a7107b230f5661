/*
 * Takes the text of a view out of the program: to the clipboard, to the printing module or into a
 * file. Copying builds a temporary QTextDocument for the plain and HTML forms, while the RTF for
 * the clipboard and for files comes from TextViewDocument, so both carry the view's font and
 * colours. Saving goes from the dialog through the extension of the chosen name to a whole-file
 * write. Save failures are shown through the UiPort; print failures are returned for the caller to
 * show.
 */
#include "ui/window/text_output.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <cstring>
#include <memory>

#include "app/file_messages.h"
#include "core/text_util.h"
#include "fileio/whole_file.h"
#include "files/path_text.h"
#include "ui/common/text_codec.h"
#include "ui/text_view/text_lines_view.h"
#include "ui/window/print_library.h"

namespace ms {
namespace {

// QColor gives each part as 0 to 255, so the casts lose nothing; the alpha value is dropped.
RtfColour ToRtfColour(const QColor& colour)
{
    return {static_cast<uint8_t>(colour.red()), static_cast<uint8_t>(colour.green()),
            static_cast<uint8_t>(colour.blue())};
}

// The points of the view's font; a font sized in pixels has none, and the
// RTF reader then keeps its default size.
int FontPoints(const QFont& font)
{
    // Qt reports -1 here for a font sized in pixels.
    if (font.pointSizeF() <= 0) return 0;
    // Adding a half before the cast rounds to the nearest point: 10.5 gives 11 and 9.4 gives 9.
    return static_cast<int>(font.pointSizeF() + 0.5);
}

// The text as the view lays it out: its font, its tab stops.
std::unique_ptr<QTextDocument> DocumentOf(const QWidget* view, const QString& text)
{
    auto document = std::make_unique<QTextDocument>();
    document->setDefaultFont(view->font());
    document->setPlainText(text);
    return document;
}

void PutOnClipboard(const QWidget* view, const QTextDocumentFragment& fragment)
{
    // The RTF is made from this same string, so the forms on the clipboard agree on the text.
    const QString plain = fragment.toPlainText();
    const std::string rtf = RenderRtf(TextViewDocument(view, FromQString(plain)));
    const QByteArray rtfBytes(rtf.data(), static_cast<qsizetype>(rtf.size()));

    auto* data = new QMimeData;
    data->setText(plain);
    data->setHtml(fragment.toHtml());
    // Word processors on this platform look for either name.
    data->setData(QStringLiteral("text/rtf"), rtfBytes);
    data->setData(QStringLiteral("application/rtf"), rtfBytes);
    // The clipboard takes ownership of the data, so it is not deleted here.
    QApplication::clipboard()->setMimeData(data);
}

// Changes ASCII letters only, whatever the locale, so the bytes of multi-byte UTF-8 characters
// stay as they are.
std::string LowerCase(std::string text)
{
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return text;
}

}  // namespace

void CopyAllText(TextLinesView* view, const std::string& text)
{
    // Needed only until this returns: by then the clipboard holds its own text and bytes.
    const auto document = DocumentOf(view, ToQString(text));
    PutOnClipboard(view, QTextDocumentFragment(document.get()));
    // The copy is made from the text passed in and not from the selection; selecting comes
    // afterwards.
    view->SelectAll();
}

void CopySelectedText(const TextLinesView* view)
{
    const auto document = DocumentOf(view, view->SelectedText());
    PutOnClipboard(view, QTextDocumentFragment(document.get()));
}

std::optional<UserMessage> PrintText(const PrintLibrary& library, const QWidget* view, const std::string& text,
                                     const QString& jobTitle, QPrinter* printer)
{
    if (!library.printText) return ErrorMessage(library.error);
    // The module takes addresses, so the font and the text are held in locals that last until the
    // call returns.
    const QFont font = view->font();
    const QString shown = ToQString(text);
    if (library.printText(&font, &shown, &jobTitle, printer) == PrintModuleResult::Printed) return std::nullopt;
    return ErrorMessage(
        "The text window could not be printed: no default printer is set up, or the printer did not accept "
        "the job.");
}

// The audio file's name comes first; the cue list's is used only when there is none.
std::string ProposedTextFileName(const std::string& audioFileName, const std::string& cueListFileName)
{
    return BaseNameOf(audioFileName.empty() ? cueListFileName : audioFileName);
}

FileDialogRequest TextFileSaveDialog(const std::string& proposedName)
{
    return {"Save Text file...", kTextFileFilter, "rtf", proposedName, true};
}

// Case does not matter: "list.TXT" counts as plain text. Any other extension, or none, makes
// SaveTextFile write RTF.
bool IsPlainTextFileName(const std::string& path)
{
    return LowerCase(ExtensionOf(path)) == ".txt";
}

RtfDocument TextViewDocument(const QWidget* view, const std::string& text)
{
    RtfDocument document;
    document.fontName = FromQString(view->font().family());
    document.fontSizePoints = FontPoints(view->font());
    // Taken from the view's palette as it is now, so a view with light text on a dark ground keeps
    // that look in the RTF.
    document.textColour = ToRtfColour(view->palette().color(QPalette::Text));
    document.backgroundColour = ToRtfColour(view->palette().color(QPalette::Base));
    document.text = text;
    return document;
}

void SaveTextAs(const QWidget* view, const std::string& text, const WorkingState& state, UiPort& ui)
{
    const std::string proposed = ProposedTextFileName(state.AudioFileName, state.CueListDialogFileName);
    const std::optional<std::string> path = ui.AskSaveFileName(TextFileSaveDialog(proposed));
    // No path means that nothing is written and the status line stays as it was.
    if (!path) return;
    // SaveTextFile has already shown the reason, so there is nothing more to report here.
    if (!SaveTextFile(view, text, *path, ui)) return;
    const std::string name = path->substr(FolderOf(*path).size());
    ui.ShowStatus("Text window has been saved to '" + name + "'");
}

// Returns true only when the write succeeded; otherwise the message has been shown before it
// returns false.
bool SaveTextFile(const QWidget* view, const std::string& text, const std::string& path, UiPort& ui)
{
    const RtfDocument document = TextViewDocument(view, text);
    const std::string bytes = IsPlainTextFileName(path) ? RenderPlainText(document.text) : RenderRtf(document);
    const FileWriteResult written = WriteFileWhole(path, bytes);
    if (written.ok()) return true;
    ui.ShowMessage(CannotCreateMessage(path, written.error),
                   MessageButtons::Ok);
    return false;
}

}  // namespace ms
