#pragma once

class QCoreApplication;

// The program speaks German whatever the desktop's language, so Qt's own texts (the file
// dialogs, the shortcut names "Strg+N") are German too.
void installGermanTranslations(QCoreApplication& app);
