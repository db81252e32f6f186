#pragma once

#include "model/tcolor.h"

#include <QRect>
#include <QWidget>

class QPainter;

// The colour picker: the 16 palette entries as 4 × 4 swatches with one foreground
// choice, marked "VG". Only a left press or a left drag chooses; it never takes focus.
class TColorGrid : public QWidget {
    Q_OBJECT
public:
    explicit TColorGrid(QWidget* parent = nullptr);

    int ForegroundIndex() const { return foregroundIndex; }
    // index must lie from 0 to 15. Writing the current value does nothing at all.
    void setForegroundIndex(int index);
    // The palette colour of the current choice.
    TColor drawingColor() const;

    // The swatch under a point in widget coordinates; points outside the picker give
    // the nearest edge swatch, so the result always lies from 0 to 15.
    int indexAt(QPoint pos) const;
    QRect swatchRect(int index) const;

    // The colour in which "VG" stands on a swatch of the given colour: each channel
    // of 128 or more becomes 0, each one below becomes 255.
    static TColor markerColor(TColor swatch);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    void drawSwatch(QPainter& painter, int index) const;

    int foregroundIndex = 0;
};
