/*
 * Every event Qt delivers passes through notify, which turns whatever a handler throws into a
 * sentence and shows it in a modal box. The process can also be ended here without any teardown.
 */
#include "ui/window/application.h"
#include "ui/common/lazy_style_icon.h"

#include <QMessageBox>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <system_error>

namespace ms {

Application::Application(int& argc, char** argv) : QApplication(argc, argv)
{
    UseLazyIconStyle();
}

bool Application::notify(QObject* receiver, QEvent* event)
{
    QString error;
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        error = EscapedErrorText(std::current_exception());
    }
    // Shown outside the handler: the box runs an event loop of its own.
    QMessageBox::critical(activeWindow(), QStringLiteral("Error"), error);
    // The handler was broken off midway, so the event counts as not handled.
    return false;
}

void LeaveWithoutTeardown(int status)
{
    // The window program writes its streams through stdio alone.
    std::fflush(nullptr);
    // _Exit runs no atexit handlers and need not flush stdio, so the flush has to come before it.
    std::_Exit(status);
}

QString EscapedErrorText(const std::exception_ptr& error)
{
    try {
        // Rethrowing gives the stored error its type back. bad_alloc must be caught before
        // std::exception, its base, or it would get the general text.
        std::rethrow_exception(error);
    } catch (const std::bad_alloc&) {
        return QStringLiteral("There is not enough memory to complete the command.");
    } catch (const std::system_error& e) {
        return QStringLiteral("The command could not be completed: %1.").arg(QString::fromLocal8Bit(e.what()));
    } catch (const std::exception& e) {
        return QStringLiteral("The command could not be completed: %1.").arg(QString::fromLocal8Bit(e.what()));
    } catch (...) {
        return QStringLiteral("The command could not be completed because of an unexpected error.");
    }
}

}  // namespace ms
