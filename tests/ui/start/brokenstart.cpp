// Linked into a copy of the real program: takes the embedded map pictures out as soon as
// the application object exists, so that building the window fails as it would in a
// broken build. The macro works only outside any namespace.
#include <QCoreApplication>

static void removeMapPictures()
{
    Q_CLEANUP_RESOURCE(zellora_maps_jpegs);
}
Q_COREAPP_STARTUP_FUNCTION(removeMapPictures)
