#include "ui/widgets/picturerect.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>

namespace {

struct Case {
    const char* name;
    QSize picture;
    QRect box;
    PictureFit fit;
    QRect drawn;
};

constexpr PictureFit storedFit{.stretch = true, .proportional = true, .center = false};
constexpr PictureFit storedFitCentered{.stretch = true, .proportional = true, .center = true};

// The five map pictures in their stored boxes (the AutoSize boxes already at picture
// size), then the branches those five do not reach.
const Case cases[] = {
    {"europa", {753, 808}, {0, 0, 753, 808}, storedFit, {0, 0, 753, 808}},
    // The double-precision quotient 848 / (848 / 465.0) is exactly 465: drawn unscaled.
    {"welt", {848, 465}, {-56, 136, 848, 465}, storedFitCentered, {-56, 136, 848, 465}},
    {"sachsen", {929, 775}, {1, 0, 752, 761}, storedFitCentered, {1, 67, 752, 627}},
    {"deutschland", {1012, 1246}, {0, -155, 785, 948}, storedFit, {0, -155, 769, 948}},
    {"floeha", {1265, 861}, {-23, -44, 780, 861}, storedFitCentered, {-23, 121, 780, 530}},

    // Wide picture whose box is wider still: the height limits, the width follows.
    {"wide, height limits", {400, 100}, {0, 0, 900, 150}, storedFit, {0, 0, 600, 150}},
    // Tall picture whose box is taller still: the width limits, the height follows.
    {"tall, width limits", {100, 400}, {0, 0, 150, 900}, storedFit, {0, 0, 150, 600}},
    // Square counts as tall; 333 / 1.0 stays whole.
    {"square", {50, 50}, {10, 20, 333, 200}, storedFitCentered, {76, 20, 200, 200}},
    // Odd leftovers are halved toward zero.
    {"centre halves down", {10, 10}, {0, 0, 15, 7}, storedFitCentered, {4, 0, 7, 7}},
    {"centre of a larger drawing halves toward zero", {31, 10}, {0, 0, 20, 20},
     {.stretch = false, .proportional = false, .center = true}, {-5, 5, 31, 10}},
    // Proportional alone shrinks a picture too large for its box but never enlarges one.
    {"proportional shrinks", {200, 100}, {0, 0, 100, 100}, {.proportional = true}, {0, 0, 100, 50}},
    {"proportional keeps a small picture", {20, 10}, {5, 5, 100, 100}, {.proportional = true}, {5, 5, 20, 10}},
    {"proportional centres a small picture", {20, 10}, {5, 5, 100, 100},
     {.proportional = true, .center = true}, {45, 50, 20, 10}},
    {"stretch alone fills the box", {20, 10}, {3, 4, 100, 100}, {.stretch = true}, {3, 4, 100, 100}},
    {"neither: own size even when larger", {300, 200}, {7, 8, 100, 100}, {}, {7, 8, 300, 200}},
};

class PictureRectTable : public testing::TestWithParam<Case> {};

TEST_P(PictureRectTable, DrawnRectangle)
{
    const Case& c = GetParam();
    EXPECT_EQ(PictureRect(c.picture, c.box, c.fit), c.drawn);
}

INSTANTIATE_TEST_SUITE_P(All, PictureRectTable, testing::ValuesIn(cases),
                         [](const testing::TestParamInfo<Case>& info) {
                             std::string name;
                             for (const char* p = info.param.name; *p; ++p)
                                 name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                             return name;
                         });

}  // namespace
