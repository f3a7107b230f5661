#pragma once
// The one entry point of the printing module (marksmith-print.so). The
// window opens the module when Print is first used: linking Qt's print
// support into the program itself would cost every start, printing or not.
// Both sides are built from one tree against one Qt, so the entry may take
// Qt types by pointer.

class QFont;
class QPrinter;
class QString;

namespace ms {

enum class PrintModuleResult : int { Printed = 0, NoDefaultPrinter = 1, PrinterRefused = 2 };

// Lays `text` out in `font` and prints it as the job `jobTitle`, on
// `printer`, or on the default printer without a dialog when it is null.
using PrintTextEntry = PrintModuleResult (*)(const QFont* font, const QString* text, const QString* jobTitle,
                                             QPrinter* printer);

inline constexpr const char* kPrintTextEntryName = "MarksmithPrintText";

}  // namespace ms
