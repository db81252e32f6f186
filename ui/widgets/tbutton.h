#pragma once

#include <QPushButton>

// A push button that Return and the keypad's Enter click while it has the focus, as Space
// does. Qt's own push buttons take Enter only inside dialogs.
class TButton : public QPushButton {
    Q_OBJECT
public:
    using QPushButton::QPushButton;

protected:
    void keyPressEvent(QKeyEvent* event) override;
};
