// The least a Qt program that shows a window does: a main window with one
// label, shown and then closed from the event loop, as `marksmith -x` closes.
#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QTimer>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.setCentralWidget(new QLabel(QStringLiteral("Hello")));
    window.show();
    QTimer::singleShot(0, &window, &QWidget::close);
    return app.exec();
}
