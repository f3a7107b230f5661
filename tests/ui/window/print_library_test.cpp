// The printing module is opened when Print is first used: from the build
// folder, from where the install rules put it, and with a clear message
// when it is not there.
#include <QFile>
#include <QPrinter>
#include <QProcess>
#include <gtest/gtest.h>

#include <string>

#include "temp_folder.h"
#include "ui/common/text_codec.h"
#include "ui/text_view/text_lines_view.h"
#include "ui/window/print_library.h"
#include "ui/window/text_output.h"

namespace ms {
namespace {

using test::TempFolder;
using test::WriteFileBytes;

// The name that both tests build their paths from. It has to match the file OpenPrintLibrary looks
// for, because the error text is checked for the full path made from it.
constexpr const char* kModuleFile = "marksmith-print.so";

std::unique_ptr<TextLinesView> MakeView(const QString& text)
{
    auto view = std::make_unique<TextLinesView>();
    view->SetSource(std::make_shared<FixedTextLines>(text));
    return view;
}

// Prints through `library` into a PDF file; what PrintText answered.
std::optional<UserMessage> PrintToPdf(const PrintLibrary& library, const QString& text, const std::string& pdf)
{
    // The text goes in twice, as the lines of the view and as encoded bytes. The view is handed
    // over as a plain pointer, so it has to stay alive in this function until PrintText returns.
    const auto view = MakeView(text);
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(ToQString(pdf));
    return PrintText(library, view.get(), FromQString(text), QStringLiteral("title"), &printer);
}

QString PdfText(const std::string& pdf)
{
    QProcess reader;
    // The "-" makes pdftotext write to standard output instead of a file beside the PDF.
    reader.start(QStringLiteral("pdftotext"), {ToQString(pdf), QStringLiteral("-")});
    // waitForFinished is also false when the tool could not be started, so a machine without
    // pdftotext gets a failed test. The failure does not stop the caller, which still gets
    // whatever output there was.
    if (!reader.waitForFinished(30000) || reader.exitCode() != 0) ADD_FAILURE() << "pdftotext could not read " << pdf;
    return QString::fromUtf8(reader.readAllStandardOutput());
}

TEST(PrintLibrary, MissingOrBrokenModuleIsSaidAndNothingIsPrinted)
{
    struct Case {
        const char* what;
        bool brokenFileBeside;
    };
    // An empty folder and a file of the right name that cannot be loaded must end the same way: no
    // function to call, and an error that names the full path tried.
    for (const Case& c : {Case{"no module", false}, Case{"a module that is no library", true}}) {
        TempFolder program;
        if (c.brokenFileBeside) WriteFileBytes(program.File(kModuleFile), "not a shared object");
        const PrintLibrary library = OpenPrintLibrary(program.path());
        EXPECT_EQ(library.printText, nullptr) << c.what;
        EXPECT_NE(library.error.find(program.File(kModuleFile)), std::string::npos) << library.error;

        TempFolder output;
        // Printing is attempted although printText is null, so PrintText has to answer with a
        // message instead of calling through it.
        const auto failure = PrintToPdf(library, QStringLiteral("Intro"), output.File("printout.pdf"));
        ASSERT_TRUE(failure) << c.what;
        EXPECT_EQ(failure->caption, "Error");
        EXPECT_EQ(failure->icon, MessageIcon::Error);
        // rfind with position 0 can match only at the start, so a result of 0 means the message
        // begins with this sentence. What follows it is left open.
        EXPECT_EQ(failure->text.rfind("Printing is not available: the printing library of MarkerSmith could not be "
                                      "loaded.",
                                      0),
                  0u)
            << failure->text;
        EXPECT_FALSE(QFile::exists(ToQString(output.File("printout.pdf")))) << c.what;
    }
}

// The install rules and the window's search agree: a program installed under
// any prefix finds its module and prints with it.
TEST(PrintLibrary, InstalledProgramFindsItsModule)
{
    TempFolder prefix;
    QProcess install;
    // Runs the real install step of the build folder into an empty prefix, so the build must be
    // complete before this test starts.
    install.start(QStringLiteral(MARKSMITH_CMAKE_COMMAND),
                  {QStringLiteral("--install"), QStringLiteral(MARKSMITH_BINARY_DIR), QStringLiteral("--prefix"),
                   ToQString(prefix.path())});
    ASSERT_TRUE(install.waitForFinished(120000) && install.exitCode() == 0)
        << install.readAllStandardError().toStdString();
    ASSERT_TRUE(QFile::exists(ToQString(prefix.File("bin/marksmith"))));
    EXPECT_FALSE(QFile::exists(ToQString(prefix.File(std::string("bin/") + kModuleFile))))
        << "the module has its own folder, not the programs' one";

    // Passes the folder of the installed program, not that of the module. As the module is not in
    // bin, the search has to reach it from there.
    const PrintLibrary library = OpenPrintLibrary(prefix.File("bin"));
    ASSERT_NE(library.printText, nullptr) << library.error;
    TempFolder output;
    ASSERT_EQ(PrintToPdf(library, QStringLiteral("Chorus at 1:02"), output.File("printout.pdf")), std::nullopt);
    EXPECT_TRUE(PdfText(output.File("printout.pdf")).contains(QStringLiteral("Chorus at 1:02")));
}

}  // namespace
}  // namespace ms
