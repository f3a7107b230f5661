#pragma once
// Driving modal dialogs from a test: act on the next one of a kind as soon as
// it is up, and type into and press its controls by object name.

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <vector>

#include "ui/window/message_asker.h"

namespace ms::test {

// Runs `act` on the next modal `Dialog` as soon as it is up. The polling
// timer belongs to `owner`, so it ends with the test even when no such
// dialog ever comes.
template <class Dialog>
void WhenModal(QObject& owner, std::function<void(Dialog&)> act)
{
    auto* poll = new QTimer(&owner);
    QObject::connect(poll, &QTimer::timeout, [poll, act] {
        auto* modal = qobject_cast<Dialog*>(QApplication::activeModalWidget());
        if (modal == nullptr) return;
        poll->stop();
        act(*modal);
    });
    poll->start(10);
}

template <class Widget>
Widget* Child(const QWidget& dialog, const char* name)
{
    auto* widget = dialog.findChild<Widget*>(QString::fromLatin1(name));
    if (widget == nullptr) ADD_FAILURE() << "no widget named " << name;
    return widget;
}

inline void Type(QWidget& dialog, const char* field, const QString& text)
{
    auto* edit = Child<QLineEdit>(dialog, field);
    if (edit == nullptr) return;
    edit->selectAll();
    QTest::keyClicks(edit, text);
}

inline void Press(QWidget& dialog, const char* button)
{
    auto* widget = Child<QAbstractButton>(dialog, button);
    if (widget != nullptr) QTest::mouseClick(widget, Qt::LeftButton);
}

// Answers a dialog's own questions from a script (Ok when it runs out) and
// records them.
struct ScriptedAsker {
    std::deque<MessageAnswer> answers;
    std::vector<UserMessage> asked;

    MessageAsker Asker()
    {
        return [this](const UserMessage& message, MessageButtons) {
            asked.push_back(message);
            if (answers.empty()) return MessageAnswer::Ok;
            const MessageAnswer answer = answers.front();
            answers.pop_front();
            return answer;
        };
    }
};

// Picks `file` in a file dialog as the person would and confirms it.
// Qt's own dialog prefers what its views have selected over the typed name,
// and its views fill in the background, so the selection is cleared first.
inline void ChooseFile(QFileDialog& chooser, const QString& file)
{
    chooser.selectFile(file);
    for (auto* view : chooser.findChildren<QAbstractItemView*>()) view->clearSelection();
    // The name alone: the dialog reads quotes in its name field as a list.
    if (auto* name = chooser.findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
        name->setText(QFileInfo(file).fileName());
    static_cast<QDialog&>(chooser).accept();
}

}  // namespace ms::test
