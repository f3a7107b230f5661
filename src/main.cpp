#include <string>
#include <vector>

#include "ui/window/application.h"
#include "ui/window/main_window.h"

int main(int argc, char* argv[])
{
    ms::Application app(argc, argv);
    // QApplication has taken its own options out of argv; the rest are ours,
    // kept as the bytes the shell passed so that any file name survives.
    std::vector<std::string> arguments(argv + 1, argv + argc);
    ms::MainWindow window(std::move(arguments));
    window.show();
    const int status = app.exec();
    // A finished batch run has saved all it had to; taking the window and
    // the application apart would only free memory, a good part of its time.
    if (window.MayLeaveWithoutTeardown()) ms::LeaveWithoutTeardown(status);
    return status;
}
