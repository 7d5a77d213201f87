#pragma once
#include <QObject>
#include <functional>

// Watches the whole program for its modal boxes and dialogs closing (any of
// them: the message boxes, the progress dialog, the toolkit's own), and
// says so, for as long as its owner lives.
class BoxWatch : public QObject {
public:
    BoxWatch(QObject *owner, std::function<void()> closed);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    std::function<void()> closed_;
};
