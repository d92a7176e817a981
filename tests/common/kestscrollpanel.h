#pragma once

// A scroll area for wheel tests: one widget near the top of content that is
// taller than the viewport, so a wheel event the widget leaves scrolls the area.

#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QWidget>

namespace KestTest {

template<typename W>
class ScrollPanel
{
public:
    explicit ScrollPanel(W *w = new W)
        : widget(w)
    {
        auto *content = new QWidget;
        content->setFixedSize(300, 2000);
        widget->setParent(content);
        widget->setGeometry(10, 110, 200, 30);
        area.setWidget(content);
        area.resize(320, 200);
    }

    // Shows the area scrolled to 100 (so it can scroll both ways) and activates it.
    bool showActive()
    {
        area.show();
        area.activateWindow();
        if (!QTest::qWaitForWindowActive(&area))
            return false;
        area.verticalScrollBar()->setValue(100);
        return area.verticalScrollBar()->value() == 100;
    }

    bool scrolled() const { return area.verticalScrollBar()->value() != 100; }

    QScrollArea area;
    W *widget;
};

} // namespace KestTest
