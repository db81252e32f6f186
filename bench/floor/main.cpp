// The floor for the start-up benchmark: the least a Qt 6 program with a window like
// Zellora's must do to show it: a main window of the same outer size and place, with a
// menu bar of the same two menus, and nothing in it.
#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Zellora floor"));
    QMenu* file = window.menuBar()->addMenu(QStringLiteral("&Datei"));
    file->addAction(QStringLiteral("&Neu"), QKeySequence(Qt::CTRL | Qt::Key_N));
    file->addAction(QStringLiteral("Ö&ffnen..."), QKeySequence(Qt::CTRL | Qt::Key_F));
    file->addAction(QStringLiteral("Speichern &unter..."), QKeySequence(Qt::CTRL | Qt::Key_S));
    file->addSeparator();
    file->addAction(QStringLiteral("&Beenden"), &window, &QWidget::close);
    window.menuBar()->addMenu(QStringLiteral("Vorlagen"));
    // Without a window manager there is no frame, so the outer size is the window's own.
    window.setGeometry(356, 110, 1108, 903);
    window.show();
    return app.exec();
}
