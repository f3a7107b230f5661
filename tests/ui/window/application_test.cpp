// Errors that escape a command end in an error box; the program goes on.
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <new>
#include <stdexcept>
#include <system_error>

#include "ui/window/application.h"

namespace ms {
namespace {

// Checks what becomes of an exception that no command catches: EscapedErrorText turns it into a
// sentence, and the running Application shows that sentence in a message box. The first test feeds
// stored exceptions straight to the text function. The other two throw from a button's click
// handler and from a timer callback, with an ErrorBoxCloser created beforehand to read and dismiss
// the box while it blocks. Both then check that later events are still delivered.
TEST(EscapedErrorText, SaysWhatStoppedTheCommand)
{
    struct Case {
        std::exception_ptr error;
        QString text;
    };
    // The text of a std::exception is set between a fixed opening and a full stop; for the
    // system_error, what() itself joins "thread" and the system's wording with a colon. The int 42
    // has no what(), so it gets the general sentence.
    const Case cases[] = {
        {std::make_exception_ptr(std::bad_alloc()), "There is not enough memory to complete the command."},
        {std::make_exception_ptr(std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again),
                                                   "thread")),
         "The command could not be completed: thread: Resource temporarily unavailable."},
        {std::make_exception_ptr(std::runtime_error("disk on fire")), "The command could not be completed: disk on fire."},
        {std::make_exception_ptr(42), "The command could not be completed because of an unexpected error."},
    };
    for (const Case& c : cases) EXPECT_EQ(EscapedErrorText(c.error), c.text);
}

// Closes every error box that opens and records what it said.
class ErrorBoxCloser {
public:
    ErrorBoxCloser()
    {
        // A modal box runs its own event loop, so this timer keeps firing while the code that
        // opened the box waits. Without close() that code would never get control back.
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                boxes_ << box->windowTitle() + ": " + box->text();
                box->close();
            }
        });
        timer_.start(10);
    }
    const QStringList& boxes() const { return boxes_; }

private:
    QTimer timer_;
    QStringList boxes_;
};

TEST(Application, ErrorEscapingAClickIsShownAndTheProgramGoesOn)
{
    ASSERT_NE(dynamic_cast<Application*>(QApplication::instance()), nullptr) << "the tests run on the program's own";
    QPushButton button(QStringLiteral("Generate"));
    int clicks = 0;
    QObject::connect(&button, &QPushButton::clicked, [&clicks] {
        // The count goes up before the throw, so the failed click is counted too and the second
        // one brings it to 2.
        if (++clicks == 1) throw std::bad_alloc();
    });
    button.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&button));

    ErrorBoxCloser closer;
    QTest::mouseClick(&button, Qt::LeftButton);
    EXPECT_EQ(closer.boxes(), QStringList{"Error: There is not enough memory to complete the command."});

    // The next click runs as usual: the event loop and the button survived.
    QTest::mouseClick(&button, Qt::LeftButton);
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(closer.boxes().size(), 1);
}

TEST(Application, ErrorEscapingAQueuedCallIsShownAndLaterCallsRun)
{
    ErrorBoxCloser closer;
    bool laterRan = false;
    QTimer::singleShot(0, [] { throw std::runtime_error("worker could not start"); });
    QTimer::singleShot(5, [&laterRan] { laterRan = true; });
    // The box's own event loop may run the later timer while the box is still open, so the wait is
    // for both results in either order.
    EXPECT_TRUE(QTest::qWaitFor([&] { return laterRan && !closer.boxes().isEmpty(); }));
    EXPECT_EQ(closer.boxes(), QStringList{"Error: The command could not be completed: worker could not start."});
}

}  // namespace
}  // namespace ms
