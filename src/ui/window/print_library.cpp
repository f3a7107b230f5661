#include "ui/window/print_library.h"

#include <dlfcn.h>

#include <QCoreApplication>
#include <QFile>
#include <array>

namespace ms {
namespace {

// Where the module is looked for, first to last, relative to the program's folder.
std::array<std::string, 2> Candidates(const std::string& programFolder)
{
    const std::string file = MARKSMITH_PRINT_MODULE_FILE;
    return {programFolder + "/" + file, programFolder + "/" MARKSMITH_PRINT_MODULE_INSTALLED_FOLDER "/" + file};
}

// Opens `path` and finds the entry; on failure adds why to `error`.
PrintTextEntry TryOpen(const std::string& path, std::string& error)
{
    void* handle = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* why = ::dlerror();
        error += "\n" + std::string(why ? why : path + ": could not be loaded");
        return nullptr;
    }
    auto entry = reinterpret_cast<PrintTextEntry>(::dlsym(handle, kPrintTextEntryName));
    if (!entry) {
        ::dlclose(handle);
        error += "\n" + path + ": has no function " + kPrintTextEntryName;
    }
    return entry;
}

}  // namespace

PrintLibrary OpenPrintLibrary(const std::string& programFolder)
{
    PrintLibrary library;
    std::string reasons;
    for (const std::string& path : Candidates(programFolder)) {
        // Kept open for the rest of the run: Qt's print support registers
        // itself with Qt on loading and must outlive every printer it made.
        library.printText = TryOpen(path, reasons);
        if (library.printText) return library;
    }
    library.error = "Printing is not available: the printing library of MarkerSmith could not be loaded." + reasons;
    return library;
}

const PrintLibrary& SharedPrintLibrary()
{
    static const PrintLibrary library = OpenPrintLibrary(QFile::encodeName(QCoreApplication::applicationDirPath()).toStdString());
    return library;
}

}  // namespace ms
