#pragma once
#include "store/Boxes.h"

class QWidget;

// The program's modal boxes, titled with the application's title. Each box
// belongs to a window of the program, so that a window manager keeps it
// above that window and gives the activation back to it: to the dialog or
// window the user works in, else to the main window.
class MessageBoxes : public Boxes {
public:
    static const QString &title();

    // The main window, once there is one.
    void setMainWindow(QWidget *window);

    void message(const QString &text) override;
    bool confirmYesNo(const QString &text) override;
    bool confirmOkCancel(const QString &text) override;
    void error(const QString &text) override;

private:
    QWidget *mainWindow_ = nullptr;
};
