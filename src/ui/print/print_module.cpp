// The printing module: everything that needs Qt's print support, loaded by
// the window on the first Print.
#include <QPrinter>
#include <QPrinterInfo>
#include <QTextDocument>
#include <type_traits>

#include "ui/print/print_entry.h"

namespace {

ms::PrintModuleResult PrintOn(QPrinter& printer, const QFont& font, const QString& text, const QString& jobTitle)
{
    printer.setDocName(jobTitle);
    // The text as the view lays it out: its font, its tab stops.
    QTextDocument document;
    document.setDefaultFont(font);
    document.setPlainText(text);
    document.print(&printer);
    return printer.printerState() == QPrinter::Error ? ms::PrintModuleResult::PrinterRefused
                                                     : ms::PrintModuleResult::Printed;
}

}  // namespace

extern "C" __attribute__((visibility("default"))) ms::PrintModuleResult MarksmithPrintText(
    const QFont* font, const QString* text, const QString* jobTitle, QPrinter* printer)
{
    if (printer) return PrintOn(*printer, *font, *text, *jobTitle);
    const QPrinterInfo defaultPrinter = QPrinterInfo::defaultPrinter();
    if (defaultPrinter.isNull()) return ms::PrintModuleResult::NoDefaultPrinter;
    QPrinter onDefault(defaultPrinter, QPrinter::HighResolution);
    return PrintOn(onDefault, *font, *text, *jobTitle);
}

// The entry's type is the loader's contract: a change of either is a build error here.
static_assert(std::is_same_v<decltype(&MarksmithPrintText), ms::PrintTextEntry>);
