#pragma once
// The program's help window: the manual's pages in a browser that follows
// their links. Links that leave the manual open in the desktop's browser.

#include <QWidget>

class QTextBrowser;

namespace ms {

class HelpWindow : public QWidget {
public:
    explicit HelpWindow(QWidget* owner);

    QTextBrowser* browser() const { return browser_; }

private:
    QTextBrowser* browser_ = nullptr;
};

}  // namespace ms
