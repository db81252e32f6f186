#include "desktop/programidentity.h"

#include <QGuiApplication>
#include <QIcon>

void setProgramIdentity(QGuiApplication& app)
{
    app.setDesktopFileName(QStringLiteral(ZELLORA_APP_ID));
    // Only the sizes a title bar or task bar asks for: each one is decoded when the
    // window is shown, and the menu entry's larger icons come from the icon theme.
    QIcon icon;
    for (int size : {16, 24, 32, 48, 64})
        icon.addFile(QStringLiteral(":/icon/zellora-%1.png").arg(size), QSize(size, size));
    app.setWindowIcon(icon);
}
