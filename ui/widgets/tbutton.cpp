#include "ui/widgets/tbutton.h"

#include <QKeyEvent>

// With Shift, Ctrl or Alt held the key is no click, just as Space is none then.
void TButton::keyPressEvent(QKeyEvent* event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        click();
        return;
    }
    QPushButton::keyPressEvent(event);
}
