#pragma once

#include <QString>

// The one face of the program, Liberation Sans regular and bold, carried in the program
// itself: the layout is made for its advances, and a desktop with other fonts (or with
// none of its own, as Windows) still shows the same captions. Registers both styles with
// Qt's font database once and gives the family's name, empty when Qt refused the data.
// Being the first to ask Qt for fonts, it sets up the system's fonts first
// (resources/systemfonts.h).
QString registerBundledFont();
