/*
 * Declares a main-window class whose Q_OBJECT macro needs moc run on this header.
 */
#pragma once

#include <QMainWindow>

class TForm1 : public QMainWindow {
    Q_OBJECT
public:
    explicit TForm1(QWidget* parent = nullptr);
};
