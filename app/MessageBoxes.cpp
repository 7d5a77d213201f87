/*
 * Every box goes through ask, which runs a QMessageBox with the shared title, the given buttons
 * and default button, and returns the button pressed. The owner is chosen afresh each time a box
 * is shown.
 */
#include "MessageBoxes.h"
#include <QApplication>
#include <QMessageBox>

const QString &MessageBoxes::title()
{
    static const QString text = QStringLiteral("経済指標記録");
    return text;
}

void MessageBoxes::setMainWindow(QWidget *window) { mainWindow_ = window; }

namespace {
// The window a box belongs to: the open modal dialog, the window the user
// works in, else the main window.
QWidget *ownerOfABox(QWidget *mainWindow)
{
    // The modal dialog comes first, so a box raised from inside a dialog stays above that dialog
    // rather than above the window behind it.
    if (QWidget *modal = QApplication::activeModalWidget())
        return modal;
    if (QWidget *active = QApplication::activeWindow())
        return active;
    // This is null until setMainWindow is called; the box then has no owner.
    return mainWindow;
}

int ask(QWidget *owner, QMessageBox::Icon icon, const QString &text, QMessageBox::StandardButtons buttons,
        QMessageBox::StandardButton defaultButton)
{
    QMessageBox box(icon, MessageBoxes::title(), text, buttons, owner);
    box.setDefaultButton(defaultButton);
    return box.exec();
}
} // namespace

void MessageBoxes::message(const QString &text)
{
    ask(ownerOfABox(mainWindow_), QMessageBox::NoIcon, text, QMessageBox::Ok, QMessageBox::Ok);
}

bool MessageBoxes::confirmYesNo(const QString &text)
{
    // Only No gives false, so any other result counts as yes. confirmOkCancel below does the
    // reverse: only Ok gives true.
    return ask(ownerOfABox(mainWindow_), QMessageBox::Question, text, QMessageBox::Yes | QMessageBox::No,
               QMessageBox::Yes)
           != QMessageBox::No;
}

bool MessageBoxes::confirmOkCancel(const QString &text)
{
    return ask(ownerOfABox(mainWindow_), QMessageBox::Question, text, QMessageBox::Ok | QMessageBox::Cancel,
               QMessageBox::Ok)
           == QMessageBox::Ok;
}

void MessageBoxes::error(const QString &text)
{
    ask(ownerOfABox(mainWindow_), QMessageBox::Critical, text, QMessageBox::Ok, QMessageBox::Ok);
}
