#pragma once
// The program's application object. An error that escapes a command (out
// of memory, a thread that cannot start) is shown in an error box and the
// event loop goes on, instead of ending the program and losing the list.

#include <QApplication>
#include <QString>
#include <exception>

namespace ms {

class Application : public QApplication {
public:
    Application(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;
};

// What the error box says about an error that stopped a command.
QString EscapedErrorText(const std::exception_ptr& error);

// Ends the process with `status` at once, after handing on what the standard
// streams still hold; no destructor runs. Only for a program that has nothing
// left to write or to give back but memory (MainWindow::MayLeaveWithoutTeardown).
[[noreturn]] void LeaveWithoutTeardown(int status);

}  // namespace ms
