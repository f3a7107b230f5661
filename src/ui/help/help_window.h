#pragma once
// The program's help window: the manual's pages in a browser that follows
// their links, with a find field (Ctrl+F) that searches every page of the
// manual. Links that leave the manual open in the desktop's browser; Escape
// closes the window.

#include <QWidget>

class QLabel;
class QLineEdit;
class QTextBrowser;

namespace ms {

class HelpWindow : public QWidget {
public:
    explicit HelpWindow(QWidget* owner);

    QTextBrowser* browser() const { return browser_; }

    // Selects the next place of `text` in the manual: further down the page
    // shown, then in the pages after it, then from the first page on. False,
    // with a word under the field, when no page holds it.
    bool FindInManual(const QString& text);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QLayout* BuildFindRow();
    bool FindOnPage(const QUrl& page, const QString& text);

    QTextBrowser* browser_ = nullptr;
    QLineEdit* findField_ = nullptr;
    QLabel* findResult_ = nullptr;
};

}  // namespace ms
