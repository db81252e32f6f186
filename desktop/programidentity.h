#pragma once

class QGuiApplication;

// Tells the desktop which program the window belongs to: the name of the installed
// desktop entry (so a Wayland compositor or a task bar shows its name and icon) and the
// icon the window itself carries.
void setProgramIdentity(QGuiApplication& app);
