#pragma once

#include "mappicture.h"
#include "picturerect.h"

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
    // With autoSize the box takes the picture's own size at its stored left and top.
    TImage(QString name, QRect box, PictureFit fit, bool autoSize, MapPicture picture);

    const QString& name() const { return name_; }
    QRect box() const { return box_; }
    QRect drawnRect() const { return PictureRect(picture_.size(), box_, fit_); }

    bool isVisible() const { return visible_; }
    // Only records the flag; the caller repaints the map area.
    void setVisible(bool visible) { visible_ = visible; }

    MapPicture& picture() { return picture_; }

    // Draws the part of the picture that lies in the dirty rectangle, scaled by dropping
    // or repeating whole rows and columns, clipped to the box. Does nothing when hidden.
    // The first call decodes the picture and scales it once; later calls only copy.
    void paint(QPainter& painter, const QRect& dirty);

private:
    const QImage& scaled();

    QString name_;
    QRect box_;
    PictureFit fit_;
    bool visible_ = false;
    MapPicture picture_;
    QImage scaled_;
};

// The five map pictures with their stored layout, in stored order: europa, welt, sachsen,
// deutschland, floeha; all hidden. Each reads the header of ":/maps/<name>.jpg", which
// must be embedded uncompressed; a missing or unreadable one throws MapPictureError.
std::vector<std::unique_ptr<TImage>> makeMapImages();
