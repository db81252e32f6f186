// The map area on screens of more device pixels than design pixels: whatever the ratio,
// its cells are whole squares of k x k device pixels, each map lies under the cells as
// it does at 100 % and each mark is the cell font's letters at its cell's corner.
#include "model/cellgrid.h"
#include "ui/widgets/cellgridview.h"
#include "ui/widgets/mapscale.h"
#include "ui/widgets/timage.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <cmath>
#include <iostream>
#include <memory>
#include <vector>

namespace {

struct Ratio {
    const char* name;
    qreal value;
};
const Ratio ratios[] = {{"percent100", 1.0}, {"percent125", 1.25}, {"percent150", 1.5}, {"percent175", 1.75}, {"percent200", 2.0}};

// The map area as the window paints it, into an image of the given device-pixel ratio.
QImage renderArea(CellGridView& view, qreal ratio)
{
    QImage image((QSizeF(view.size()) * ratio).toSize(), QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::magenta);
    view.render(&image);
    return image;
}

class MapAreaAtRatio : public testing::TestWithParam<Ratio> {
protected:
    MapAreaAtRatio() { view.resize(CellGridView::AreaSize); }

    CellGrid grid;
    CellGridView view{grid, nullptr};
};

// A checkerboard of two colours: each cell's square is its colour, all k x k device pixels
// of it, and right of and below the grid no cell's colour shows.
TEST_P(MapAreaAtRatio, EveryCellIsAWholeSquareOfKDevicePixels)
{
    const TColor red = 0x0000FF;
    const TColor blue = 0xFF0000;
    for (int index = 0; index < cellIndex::Count; ++index)
        grid.PaintCell(index, (cellIndex::row(index) + cellIndex::column(index)) % 2 ? red : blue);
    const QImage image = renderArea(view, GetParam().value);
    const MapScale scale(GetParam().value);
    for (int index = 0; index < cellIndex::Count; ++index) {
        const QRgb expected = (cellIndex::row(index) + cellIndex::column(index)) % 2 ? qRgb(255, 0, 0) : qRgb(0, 0, 255);
        const QRect square = scale.cellRect(index);
        for (int y = square.top(); y <= square.bottom(); ++y)
            for (int x = square.left(); x <= square.right(); ++x)
                ASSERT_EQ(image.pixel(x, y), expected) << "cell " << index << " at " << x << "," << y;
    }
    const QRect last = scale.cellRect(cellIndex::Count - 1);
    for (const QPoint beyond : {QPoint(last.right() + 1, last.top()), QPoint(last.left(), last.bottom() + 1)}) {
        const QRgb colour = image.pixel(beyond);
        EXPECT_TRUE(colour != qRgb(255, 0, 0) && colour != qRgb(0, 0, 255)) << beyond.x() << "," << beyond.y();
    }
}

// A cell with its mark as drawing the letters into the cell's square draws it: white or
// the cell's colour, the letters in the bold cell font at the top left, scaled by k / 15.
QImage expectedCell(const QFont& cellFont, const MapScale& scale, QRgb fill, const char* mark)
{
    const int k = scale.cellPixels();
    QImage image(k, k, QImage::Format_RGB32);
    image.fill(fill);
    QPainter painter(&image);
    painter.setFont(cellFont);
    painter.scale(scale.factor(), scale.factor());
    painter.drawText(QRect(0, 0, cellIndex::Size, cellIndex::Size), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                     QString::fromLatin1(mark));
    return image;
}

// The marks are the same pixels as those letters at every ratio, also when the area was
// painted at another ratio before (their layout is kept between paints), and nothing of
// them reaches the white cells beside and below.
TEST_P(MapAreaAtRatio, EachMarkIsTheCellFontsLettersAtItsCellsCorner)
{
    const TColor green = 0x00FF00;
    const struct {
        int index;
        const char* mark;
        bool painted;
    } marks[] = {{0, "H", false}, {51, "T", false}, {1275, "H", true}, {2499, "T", true}};
    for (const auto& m : marks) {
        grid.MarkCell(m.index, m.mark);
        if (m.painted)
            grid.PaintCell(m.index, green);
    }
    QFont cellFont = view.font();
    cellFont.setBold(true);
    const MapScale scale(GetParam().value);
    for (const qreal before : {1.0, 2.0}) {
        SCOPED_TRACE(before);
        renderArea(view, before);
        const QImage image = renderArea(view, GetParam().value);
        for (const auto& m : marks) {
            const QRgb fill = m.painted ? qRgb(0, 255, 0) : qRgb(255, 255, 255);
            const QImage expected = expectedCell(cellFont, scale, fill, m.mark);
            ASSERT_NE(expected, expectedCell(cellFont, scale, fill, "")) << "no letters drawn";
            EXPECT_EQ(image.copy(scale.cellRect(m.index)).convertToFormat(QImage::Format_RGB32), expected)
                << "cell " << m.index << " (" << m.mark << ")";
        }
        const QImage white = expectedCell(cellFont, scale, qRgb(255, 255, 255), "");
        for (const int neighbour : {1, 50, 52, 101})
            EXPECT_EQ(image.copy(scale.cellRect(neighbour)).convertToFormat(QImage::Format_RGB32), white)
                << "cell " << neighbour;
    }
}

// The mean grey of the map under each cell, row by row.
std::vector<double> greyPerCell(const QImage& image, const MapScale& scale)
{
    std::vector<double> means;
    for (int index = 0; index < cellIndex::Count; ++index) {
        const QRect square = scale.cellRect(index);
        double sum = 0;
        for (int y = square.top(); y <= square.bottom(); ++y)
            for (int x = square.left(); x <= square.right(); ++x)
                sum += qGray(image.pixel(x, y));
        means.push_back(sum / (square.width() * square.height()));
    }
    return means;
}

// How far apart two maps of the cells are, on average, with the second moved by one
// column when `shifted`.
double difference(const std::vector<double>& a, const std::vector<double>& b, bool shifted)
{
    double sum = 0;
    int count = 0;
    for (int index = 0; index < cellIndex::Count; ++index) {
        if (shifted && cellIndex::column(index) == cellIndex::Columns - 1)
            continue;
        sum += std::abs(a[size_t(index)] - b[size_t(index + (shifted ? 1 : 0))]);
        ++count;
    }
    return sum / count;
}

// Each map, scaled for the ratio's cells, covers every cell with what that cell covers at
// 100 %: the grey under each cell stays close to its 100 % value, much closer than to its
// neighbour's. A map that slipped by a cell, or was scaled by the ratio instead of k / 15,
// lands under other cells.
TEST_P(MapAreaAtRatio, EachMapLiesUnderTheCellsAsAtOneHundredPercent)
{
    const qreal ratio = GetParam().value;
    const MapScale scale(ratio);
    auto images = makeMapImages();
    for (auto& image : images) {
        SCOPED_TRACE(image->name().toStdString());
        image->setVisible(true);
        view.setPictures({image.get()});
        image->prepare();
        const std::vector<double> atDesign = greyPerCell(renderArea(view, 1.0), MapScale(1.0));
        image->prepare(scale.cellPixels());
        const std::vector<double> scaled = greyPerCell(renderArea(view, ratio), scale);
        const double same = difference(atDesign, scaled, false);
        const double slipped = difference(atDesign, scaled, true);
        std::cout << image->name().toStdString() << " at " << ratio << ": " << same << " against " << slipped
                  << " for a cell's slip\n";
        EXPECT_LT(same, 1.5);
        EXPECT_GT(slipped, 3 * same);
        image->setVisible(false);
    }
}

INSTANTIATE_TEST_SUITE_P(Ratios, MapAreaAtRatio, testing::ValuesIn(ratios),
                         [](const testing::TestParamInfo<Ratio>& info) { return std::string(info.param.name); });

}  // namespace
