// The build machine has the program's face installed as well (the build copies it from
// there), so a test of the face sees only the faces the program registers itself: an
// empty font configuration, set before the application reads the system's.
#pragma once

#include <QByteArray>
#include <QString>

// Points fontconfig at a configuration without font folders, on a desktop that hints fully
// (which moves advances to whole pixels unless the program says otherwise). Call before
// the application object is made. Windows' font database is not fontconfig's: there the
// system's faces stay.
void hideTheSystemsFaces();

// The font file of the program's face in that style ("Regular", "Bold"), as the program
// carries it.
QByteArray programFaceFile(const QString& style);
