#pragma once
// The about box. Its OK button dodges the mouse: every press moves it to a
// random place and the smiley at the bottom left grows; the box closes from
// the keyboard or the close box.

#include <QDialog>
#include <random>

class QLabel;
class QPushButton;

namespace ms {

class TFormAbout : public QDialog {
    Q_OBJECT
public:
    explicit TFormAbout(QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Button1MouseDown();

    QPushButton* Button1 = nullptr;
    QLabel* LabelSmiley = nullptr;
    std::minstd_rand random_;
};

// Shows the about box modally over `parent`.
void ShowAboutBox(QWidget* parent);

}  // namespace ms
