#pragma once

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

    // Decodes the picture, once, and keeps only its scaled copy of what can be shown;
    // later calls, also after the picture was hidden and shown again, do nothing. Throws
    // MapPictureError when the picture's data is damaged, and then keeps nothing.
    void prepare();

    // Draws the part of the prepared copy that lies in the dirty rectangle, the picture
    // scaled by dropping or repeating whole rows and columns, clipped to the box and the
    // area. Draws nothing when hidden or not prepared, and never throws, as it runs inside
    // the map area's paint.
    void paint(QPainter& painter, const QRect& dirty) const;

private:
    QString name_;
    QRect box_;
    PictureFit fit_;
    bool visible_ = false;
    MapPicture picture_;
    // Where the kept copy lies in the parent, and the copy, in the picture's own format.
    QRect shown_;
    QImage copy_;
};

// The five map pictures with their stored layout, in stored order: europa, welt, sachsen,
// deutschland, floeha; all hidden. Each reads the header of ":/maps/<name>.jpg", which
// must be embedded uncompressed; a missing or unreadable one throws MapPictureError.
std::vector<std::unique_ptr<TImage>> makeMapImages();
