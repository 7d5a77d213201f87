/*
 * PageTabBar has the style paint each tab's shape, then passes the same painter to the owner's
 * drawTab_ through canvas_, which is set only during that call. Without a drawTab_ the bar paints
 * as a plain QTabBar. PageControl installs this bar and the shortcuts that turn pages.
 */
#include "PageControl.h"
#include <QPaintEvent>
#include <QShortcut>
#include <QStylePainter>
#include <QStyleOptionTab>

PageTabBar::PageTabBar(QWidget *parent) : QTabBar(parent)
{
    // No base line, no stretched tabs and no scroll buttons, so the tabs keep their natural
    // widths.
    setDrawBase(false);
    setExpanding(false);
    setUsesScrollButtons(false);
}

void PageTabBar::paintEvent(QPaintEvent *event)
{
    if (!drawTab_) {
        QTabBar::paintEvent(event);
        return;
    }
    QStylePainter painter(this);
    auto drawOne = [&](int index) {
        QStyleOptionTab option;
        initStyleOption(&option, index);
        // Tabs outside the area being repainted are skipped.
        if (!option.rect.intersects(event->rect()))
            return;
        painter.drawControl(QStyle::CE_TabBarTabShape, option);
        canvas_ = &painter;
        drawTab_(this, index, option.rect, index == currentIndex());
        canvas_ = nullptr;
    };
    // The active tab last, so that its shape lies over its neighbours'.
    for (int index = 0; index < count(); ++index)
        if (index != currentIndex())
            drawOne(index);
    if (currentIndex() >= 0)
        drawOne(currentIndex());
}

PageControl::PageControl(QWidget *parent) : QTabWidget(parent), tabs_(new PageTabBar)
{
    setTabBar(tabs_);
    // The shortcuts belong to the control with the default window context, so they fire wherever
    // the focus is in the window.
    const std::pair<QKeyCombination, int> pageKeys[] = {
        {Qt::CTRL | Qt::Key_Tab, 1},
        {Qt::CTRL | Qt::Key_PageDown, 1},
        {Qt::CTRL | Qt::SHIFT | Qt::Key_Tab, -1}, // Ctrl+Shift+Backtab as well
        {Qt::CTRL | Qt::Key_PageUp, -1},
    };
    for (const auto &[keys, by] : pageKeys)
        new QShortcut(QKeySequence(keys), this, this, [this, by = by] { turnPage(by); });
}

void PageControl::turnPage(int by)
{
    // Adding count keeps the left side non-negative before %: with 4 pages at index 0 and by -1,
    // (0 - 1 + 4) % 4 = 3, the last page. With no pages nothing happens.
    if (count() > 0)
        setCurrentIndex((currentIndex() + by + count()) % count());
}
