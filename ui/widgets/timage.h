#pragma once

#include "model/cellindex.h"
#include "resources/mappicture.h"
#include "ui/widgets/picturerect.h"

#include <QImage>
#include <QRect>
#include <QString>

#include <memory>
#include <vector>

class QPainter;

// A picture box of the map area: a box in the map area's coordinates holding one map
// picture, drawn under the cells when visible. It is no widget; the map area paints it.
class TImage {
public:
    // With autoSize the box takes the picture's own size at its stored left and top. A
    // valid area is the part of the parent that can show anything; the rest of the
    // picture is never kept.
    TImage(QString name, QRect box, PictureFit fit, bool autoSize, MapPicture picture, QRect area = {});

    const QString& name() const { return name_; }
    QRect box() const { return box_; }
    QRect drawnRect() const { return PictureRect(picture_.size(), box_, fit_); }

    bool isVisible() const { return visible_; }
    // Only records the flag; the caller repaints the map area.
    void setVisible(bool visible) { visible_ = visible; }

    // Decodes the picture, once for each cell size, and keeps only its scaled copy of
    // what can be shown, in map pixels for cells of cellPixels (ui/widgets/mapscale.h);
    // later calls for the same size, also after the picture was hidden and shown again,
    // do nothing. At 15, the design's size, the picture is scaled by dropping or
    // repeating whole rows and columns; at any other size it is scaled with smoothing,
    // from the embedded picture of the same name at twice the size when there is one and
    // the cells are larger (looked up only then: at 100 % its bytes are never touched). Throws
    // MapPictureError when the picture's data is damaged, and then keeps what it had.
    void prepare(int cellPixels = cellIndex::Size);

    // Draws the part of the prepared copy that lies in the dirty rectangle, in map pixels
    // for cells of cellPixels, clipped to the box and the area. A copy prepared for other
    // cells (the window went to another screen) is stretched to these until it is
    // prepared again. Draws nothing when hidden or not prepared, and never throws, as it
    // runs inside the map area's paint.
    void paint(QPainter& painter, const QRect& dirty, int cellPixels = cellIndex::Size) const;

private:
    QString name_;
    QRect box_;
    PictureFit fit_;
    bool visible_ = false;
    MapPicture picture_;
    // The part of the box that can be shown, in the parent's design pixels.
    QRect shown_;
    // The kept copy, where it lies in map pixels, and the cell size it was made for.
    QImage copy_;
    QRect copyRect_;
    int copyCellPixels_ = 0;
};

// The five map pictures with their stored layout, in stored order: europa, welt, sachsen,
// deutschland, floeha; all hidden. Each reads the header of ":/maps/<name>.jpg", which
// must be embedded uncompressed; a missing or unreadable one throws MapPictureError.
std::vector<std::unique_ptr<TImage>> makeMapImages();
