#include "ui/app/pointerrouting.h"

#include "ui/widgets/pixelat.h"

#include <QApplication>
#include <QMouseEvent>

PointerRouting::PointerRouting(QWidget* window)
    : QObject(window), window_(window)
{
    qApp->installEventFilter(this);
}

bool PointerRouting::eventFilter(QObject* receiver, QEvent* event)
{
    const QEvent::Type type = event->type();
    const bool press = type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick;
    const bool release = type == QEvent::MouseButtonRelease;
    if (!press && !release && type != QEvent::MouseMove)
        return false;
    // Only what the window system delivers: Qt's passing of an ignored event on to the
    // parent, and the copies sent from here, take their own way.
    if (!event->spontaneous() || !receiver->isWidgetType())
        return false;
    auto* widget = static_cast<QWidget*>(receiver);
    if (widget->window() != window_ || QWidget::mouseGrabber() || QApplication::activePopupWidget())
        return false;

    auto* mouse = static_cast<QMouseEvent*>(event);
    Qt::MouseButtons heldBefore = mouse->buttons();
    if (press)
        heldBefore &= ~mouse->button();
    if (release)
        heldBefore |= mouse->button();
    // The button state of every event tells whether the left button is still down, so a
    // release that never arrived cannot keep a capture alive.
    if (!(heldBefore & Qt::LeftButton)) {
        leftHeld_ = false;
        leftHolder_ = nullptr;
    }
    // A release of another button while the left one is up ends no capture: it may stay
    // with the widget that Qt chose, which is the one that saw its press.
    if (release && !leftHeld_)
        return false;
    QWidget* target = leftHeld_ ? leftHolder_.data() : widgetUnder(pixelAt(mouse->globalPosition(), mouse));
    if (mouse->button() == Qt::LeftButton) {
        leftHeld_ = press;
        leftHolder_ = press ? target : nullptr;
    }
    if (target == widget)
        return false;
    if (target) {
        QMouseEvent copy(type, target->mapFromGlobal(mouse->globalPosition()), mouse->scenePosition(),
                         mouse->globalPosition(), mouse->button(), mouse->buttons(), mouse->modifiers(),
                         mouse->pointingDevice());
        copy.setTimestamp(mouse->timestamp());
        QApplication::sendEvent(target, &copy);
    }
    return true;
}

// Null outside the window's client area: there the pointer belongs to other windows.
QWidget* PointerRouting::widgetUnder(QPoint globalPixel) const
{
    const QPoint pos = window_->mapFromGlobal(globalPixel);
    if (!window_->rect().contains(pos))
        return nullptr;
    QWidget* child = window_->childAt(pos);
    return child ? child : window_;
}
