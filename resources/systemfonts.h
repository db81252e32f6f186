#pragma once

// Qt's font database on Linux is fontconfig's. The program draws all its text in its own
// face, so of the system's font configuration it needs only where the fonts are (for
// characters the face lacks, as in file names) and how glyphs are rendered: the system's
// rendering defaults and the user's and the machine's own files. The system's copies of
// the program's own face (ownFamily) are left out: Qt 6.8 would open such a file beside
// the program's, a quarter of a megabyte more at every start. Reading all of it, its
// many rules for choosing families above all, costs about a third of a bare Qt window's
// start-up. Gives fontconfig just that part, before Qt first asks it; does nothing where
// Qt does not use fontconfig, or where the environment names fontconfig a configuration
// of its own (FONTCONFIG_FILE, FONTCONFIG_PATH). One implementation per system: systemfonts_posix.cpp,
// systemfonts_win32.cpp.
void configureSystemFonts(const char* ownFamily);
