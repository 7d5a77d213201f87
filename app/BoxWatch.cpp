/*
 * Installs an application-wide event filter that runs the callback on each Hide event of a widget
 * that is a modal window.
 */
#include "BoxWatch.h"
#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

BoxWatch::BoxWatch(QObject *owner, std::function<void()> closed) : QObject(owner), closed_(std::move(closed))
{
    QCoreApplication::instance()->installEventFilter(this);
}

bool BoxWatch::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Hide && watched->isWidgetType()) {
        const auto *widget = static_cast<QWidget *>(watched);
        if (widget->isWindow() && widget->isModal())
            closed_();
    }
    // Returning false lets every event go on to its target unchanged.
    return false;
}
