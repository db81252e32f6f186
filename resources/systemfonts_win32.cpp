#include "resources/systemfonts.h"

// Qt on Windows takes the fonts from the system itself, without fontconfig.
void configureSystemFonts(const char*)
{
}
