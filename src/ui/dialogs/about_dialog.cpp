/*
 * Builds a small fixed-size box with hand-placed children, then turns mouse presses on its OK
 * button into a game. The dialog filters the button's events: a press is swallowed, the button
 * jumps to a random spot and the smiley gains a bracket. Keyboard activation still reaches the
 * button and accepts the dialog. Every show puts the button back and clears the smiley.
 */
#include "ui/dialogs/about_dialog.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <QStyle>

#include "ui/dialogs/dialog_centre.h"

namespace ms {
namespace {

// Used by the constructor and by showEvent, so the button starts from the same place at each show.
constexpr QPoint kButtonHome(96, 120);

QLabel* AddLabel(QWidget* parent, const char* name, const QString& text, const QRect& bounds)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setGeometry(bounds);
    return label;
}

void AddTitle(QWidget* parent)
{
    QLabel* title = AddLabel(parent, "Label1", QStringLiteral("MarkerSmith"), QRect(56, 8, 200, 24));
    QFont font = title->font();
    font.setBold(true);
    font.setPointSizeF(font.pointSizeF() * 1.5);
    title->setFont(font);
    AddLabel(parent, "Label2", QStringLiteral("Version 1.7"), QRect(56, 32, 200, 16));
}

void AddNotice(QWidget* parent)
{
    const char* const lines[] = {
        "Reads, edits and writes the cue markers",
        "kept inside WAV files.",
        "Free software: use, copy and share it;",
        "it comes without any warranty.",
    };
    for (int i = 0; i < 4; ++i) {
        // Numbering goes on from Label1 and Label2 in AddTitle: i = 0 gives Label3 at y = 54, i =
        // 3 gives Label6 at y = 99, which ends at 114, just above the button's home at 120.
        const QByteArray name = "Label" + QByteArray::number(i + 3);
        AddLabel(parent, name.constData(), QString::fromLatin1(lines[i]), QRect(8, 54 + 15 * i, 251, 15));
    }
}

// `base` plus a draw from `random` within `range`; no offset when the
// range is empty.
int DodgeOffset(int base, std::minstd_rand& random, int range)
{
    // The mask keeps 31 bits, so the cast to int cannot turn negative and the remainder below
    // stays in 0 to range - 1.
    const auto drawn = static_cast<int>(random() & 0x7fffffff);
    return base + (range > 0 ? drawn % range : 0);
}

}  // namespace

TFormAbout::TFormAbout(QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      random_(std::random_device{}())
{
    setObjectName(QStringLiteral("FormAbout"));
    setWindowTitle(QStringLiteral("About MarkerSmith"));
    setFixedSize(267, 159);

    QLabel* image = AddLabel(this, "Image1", QString(), QRect(8, 8, 32, 32));
    const QIcon icon = QApplication::windowIcon().isNull() ? style()->standardIcon(QStyle::SP_MediaVolume)
                                                           : QApplication::windowIcon();
    image->setPixmap(icon.pixmap(32, 32));
    AddTitle(this);
    AddNotice(this);
    LabelSmiley = AddLabel(this, "LabelSmiley", QString(), QRect(8, 136, 80, 15));

    Button1 = new QPushButton(QStringLiteral("OK"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setGeometry(QRect(kButtonHome, QSize(75, 25)));
    Button1->setDefault(true);
    Button1->installEventFilter(this);
    connect(Button1, &QPushButton::clicked, this, &QDialog::accept);
}

void TFormAbout::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    Button1->move(kButtonHome);
    LabelSmiley->clear();
    CentreOverParent(*this);
    Button1->setFocus();
}

bool TFormAbout::eventFilter(QObject* watched, QEvent* event)
{
    // The second press of a double click arrives as its own event type; without it a quick second
    // press would reach the button.
    const bool pressed = event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick;
    if (watched == Button1 && pressed) {
        Button1MouseDown();
        // The press never reaches the button, so a mouse click cannot
        // complete on it.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TFormAbout::Button1MouseDown()
{
    // The outer size includes the frame. For 273 x 188 the button's left lies in 8 to 189 and its
    // top in 8 to 132.
    const QSize outer = frameGeometry().size();
    const int left = DodgeOffset(8, random_, outer.width() - Button1->width() - 16);
    const int top = DodgeOffset(8, random_, outer.height() - Button1->height() - 38);
    Button1->move(left, top);
    // The first press gives ":-)", the second ":-))", and so on until the next show.
    const QString smiley = LabelSmiley->text().isEmpty() ? QStringLiteral(":-") : LabelSmiley->text();
    LabelSmiley->setText(smiley + QLatin1Char(')'));
}

void ShowAboutBox(QWidget* parent)
{
    TFormAbout about(parent);
    about.exec();
}

}  // namespace ms
