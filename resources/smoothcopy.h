#pragma once

#include "resources/mappicture.h"

#include <QImage>
#include <QRect>
#include <QSize>

// The picture scaled with smoothing to `drawn`, and of that only the part `part` (in
// drawn coordinates, inside the drawn size), in the picture's own format (or grey, see
// keptPicture) and in picture memory of its own. Each target pixel is the mean of the source pixels under it, each
// weighted by how much of it the target pixel covers: reduced, thin lines stay whole
// instead of breaking up; enlarged, pixels grow evenly with blended edges.
//
// The picture is decoded line by line, and only the few lines that one target line needs
// are held at a time: whatever the sizes, nothing but the copy is left, and decoding
// stops after the last line the part needs. An empty part gives a null image and decodes
// nothing. Throws MapPictureError when the data is damaged.
QImage smoothCopy(const MapPicture& picture, QSize drawn, QRect part);
