#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>

// Qt workaround (checked on Qt 6.4.2 and 6.8.2): Qt has no setting for which buttons capture the
// pointer, so an application-wide event filter routes the presses itself.
//
// Gives the pointer input of one window to its widgets as the window's users know it:
// only the left button captures. Qt hands every event after a press of any button to the
// pressed widget until all buttons are up; here, while the left button is up, each press
// and move goes to the widget under the pointer instead, and while it is down, to the
// widget that took the left press, releases and presses of other buttons included. The
// widget under the pointer is the one whose pixel holds the point, where Qt 6.4 takes the
// nearest pixel and Qt 6.8 lets a widget's area end where its last pixel column and row
// begin, giving a point inside those to the widget behind; otherwise the routing is Qt's
// own.
class PointerRouting : public QObject {
public:
    // Watches the application's events for the widgets of window; lives as its child.
    explicit PointerRouting(QWidget* window);

    bool eventFilter(QObject* receiver, QEvent* event) override;

private:
    QWidget* widgetUnder(QPoint globalPixel) const;

    QWidget* window_;
    bool leftHeld_ = false;
    // The widget that took the left press; null while the left button is held after a
    // press outside the window or after the widget has gone.
    QPointer<QWidget> leftHolder_;
};
