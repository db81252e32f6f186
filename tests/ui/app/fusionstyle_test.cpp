// The group-box frames of the program's Fusion style: at every ratio, on both formats of a
// window's backing store, a box around an opaque child (as the map area is) and a box of
// controls look pixel for pixel as Fusion's own.
#include "ui/app/fusionstyle.h"

#include <QGroupBox>
#include <QImage>
#include <QPainter>
#include <QStyleFactory>

#include <gtest/gtest.h>

#include <memory>
#include <tuple>

namespace {

struct Box {
    const char* name;
    const char* title;
    QSize size;
    QRect opaqueChild; // empty: none
};
const Box boxes[] = {
    {"MapFrame", "Karte", {793, 809}, {32, 30, 750, 750}},
    {"ControlsFrame", "Programmsteuerung", {225, 377}, {}},
};

struct Ratio {
    const char* name;
    qreal value;
};
const Ratio ratios[] = {{"percent100", 1.0}, {"percent125", 1.25}, {"percent150", 1.5}, {"percent175", 1.75}, {"percent200", 2.0}};

struct Format {
    const char* name;
    QImage::Format value;
};
const Format formats[] = {{"RGB32", QImage::Format_RGB32}, {"ARGB32", QImage::Format_ARGB32_Premultiplied}};

const QRgb childColour = qRgb(255, 0, 255);

// Opaque, so that the box paints only around it.
class OpaqueChild : public QWidget {
public:
    explicit OpaqueChild(QWidget* parent)
        : QWidget(parent)
    {
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), childColour); }
};

// The box and its child as a window paints them, in the given style.
QImage renderBox(const Box& box, QStyle* style, qreal ratio, QImage::Format format)
{
    QGroupBox groupBox(QString::fromUtf8(box.title));
    groupBox.setStyle(style);
    groupBox.resize(box.size);
    std::unique_ptr<OpaqueChild> child;
    if (!box.opaqueChild.isEmpty()) {
        child = std::make_unique<OpaqueChild>(&groupBox);
        child->setGeometry(box.opaqueChild);
    }
    QImage image((QSizeF(box.size) * ratio).toSize(), format);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::black);
    groupBox.render(&image);
    return image;
}

class GroupFrameAtRatio : public testing::TestWithParam<std::tuple<Box, Ratio, Format>> {};

TEST_P(GroupFrameAtRatio, IsFusionsFramePixelForPixel)
{
    const auto& [box, ratio, format] = GetParam();
    const std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("fusion")));
    ASSERT_TRUE(fusion);
    FusionStyle ours;
    const QImage expected = renderBox(box, fusion.get(), ratio.value, format.value);
    const QImage drawn = renderBox(box, &ours, ratio.value, format.value);
    ASSERT_EQ(drawn.size(), expected.size());

    const QRgb background = fusion->standardPalette().color(QPalette::Window).rgb();
    int framePixels = 0;
    for (int y = 0; y < expected.height(); ++y)
        for (int x = 0; x < expected.width(); ++x) {
            const QRgb want = expected.pixel(x, y);
            ASSERT_EQ(drawn.pixel(x, y), want) << "at " << x << "," << y;
            framePixels += want != background && want != childColour;
        }
    // Fusion drew a frame (and the title) for the comparison to mean anything.
    EXPECT_GT(framePixels, 2 * (box.size.width() + box.size.height() - 100));
}

INSTANTIATE_TEST_SUITE_P(, GroupFrameAtRatio, testing::Combine(testing::ValuesIn(boxes), testing::ValuesIn(ratios), testing::ValuesIn(formats)),
                         [](const testing::TestParamInfo<GroupFrameAtRatio::ParamType>& info) {
                             return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name + "_"
                                 + std::get<2>(info.param).name;
                         });

} // namespace
