#pragma once

class QApplication;

// What every window of the program shares: German texts, one font, and the name and icon
// by which the desktop knows the program.
//
// The program speaks German whatever the desktop's language, so Qt's own texts (the file
// dialogs, the shortcut names "Strg+N") are German too. The font is a sans face 11 pixels
// high, the size the layout was made for: on Windows the window's own "MS Sans Serif"
// where the system has it, elsewhere Liberation Sans, which is installed with the program
// so that the look does not depend on the machine. Screen readers get German names for
// the program's own controls.
void setUpApplication(QApplication& app);
