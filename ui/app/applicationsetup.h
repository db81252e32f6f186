#pragma once

class QApplication;

// What every window of the program shares: German texts, one font, and the name and icon
// by which the desktop knows the program.
//
// The program speaks German whatever the desktop's language, so Qt's own texts (the file
// dialogs, the shortcut names "Strg+N") are German too. The font is the program's own
// Liberation Sans (resources/bundledfont.h), 11 pixels high, the size the layout was made
// for, on every platform, so that the look does not depend on the machine. Screen
// readers get German names for the program's own controls.
void setUpApplication(QApplication& app);
