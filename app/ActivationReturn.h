#pragma once
#include <QtGlobal>
#include <limits>

// Tells the main window's activations apart: the user coming back from
// another program (the start runs again then), or the window getting the
// activation back around one of the program's own boxes (it must not, or a
// failing start would show its box for ever).
//
// Window managers report very different things around a box: the whole
// program inactive and active again, the box's own window, the main window
// activated twice, or nothing at all. So the order of those reports decides
// nothing; what the user did does: the program lost the activation while no
// box of its own was open and not just after one closed, and the main window
// has it again.
//
// Times are milliseconds of a steady clock.
class ActivationReturn {
public:
    // How long after a box closes a loss of the activation is still taken as
    // the window manager's doing. It spans the delay with which the toolkit
    // reports the program inactive on X11.
    static constexpr qint64 kQuietMs = 1500;

    // One of the program's modal boxes closed.
    void boxClosed(qint64 now);
    // The program lost the activation, or another window than the main
    // window and the program's boxes took it.
    void activationLeft(qint64 now, bool boxOpen);
    // On the main window's activation: whether it is a return of the user.
    // The first activation is one.
    bool isReturnOfTheUser(bool boxOpen);

private:
    bool away_ = true;
    qint64 quietUntil_ = std::numeric_limits<qint64>::min();
};
