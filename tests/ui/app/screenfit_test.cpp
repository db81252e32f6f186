/*
 * Checks with tables how a window of a given outer size is adapted to a screen. fittedScale()
 * picks a scale from the system's scale and the free size, and placedOnScreen() shifts or shrinks
 * a stored rectangle into the free area at a scale. Both tests start from the same outer size, so
 * their expected numbers follow from it.
 */
#include "ui/app/screenfit.h"

#include <QtGlobal>

#include <gtest/gtest.h>

namespace {

const QSize outer(1108, 903);

struct ScaleCase {
    const char* screen;
    qreal system;
    QSize available;
    qreal fitted;
};

// Expected is the smallest of the system's scale, width / 1108 and height / 903, but at least 1:
// 1920 x 1080 allows 1.73 and 1.196, so 1.25 is cut to 1080 / 903.
TEST(ScreenFit, TakesTheLargestScaleUpToTheSystemsThatFits)
{
    const ScaleCase cases[] = {
        {"1920 x 1080 at 125 %: the height limits", 1.25, {1920, 1080}, 1080.0 / 903},
        {"1920 x 1040 free at 150 %", 1.5, {1920, 1040}, 1040.0 / 903},
        {"2560 x 1440 at 150 %: fits as asked", 1.5, {2560, 1440}, 1.5},
        {"3840 x 2160 at 200 %: fits as asked", 2.0, {3840, 2160}, 2.0},
        {"a narrow screen: the width limits", 2.0, {1800, 2000}, 1800.0 / 1108},
        {"1366 x 768 at 125 %: not even 100 % fits", 1.25, {1366, 768}, 1.0},
        {"1600 x 1200 at 100 %", 1.0, {1600, 1200}, 1.0},
        {"1366 x 768 at 100 %", 1.0, {1366, 768}, 1.0},
    };
    for (const ScaleCase& c : cases)
        EXPECT_DOUBLE_EQ(fittedScale(c.system, c.available, outer), c.fitted) << c.screen;
}

struct PlaceCase {
    const char* screen;
    // In units of the scaled window, not device pixels: 2560 x 1440 at 1.5 is entered as 1707 x
    // 960.
    QRect available;
    qreal scale;
    QRect placed;
};

TEST(ScreenFit, MovesUpAndLeftOnlyAsFarAsNeededAndShrinksOnlyWhatCannotFit)
{
    // Ends at x 1464 and y 1013, so 933 free rows are 80 too few and the top goes from 110 to 30.
    const QRect stored(QPoint(356, 110), outer);
    const PlaceCase cases[] = {
        {"room enough", {0, 0, 1600, 1200}, 1, stored},
        {"too low by 80", {0, 0, 1600, 933}, 1, {356, 30, 1108, 903}},
        {"too far right by 100", {0, 0, 1364, 1200}, 1, {256, 110, 1108, 903}},
        {"a panel at the top", {0, 200, 1600, 1000}, 1, {356, 200, 1108, 903}},
        {"a second screen to the left", {-1600, 0, 1600, 1200}, 1, {-1108, 110, 1108, 903}},
        {"1366 x 768: narrower and lower", {0, 0, 1366, 768}, 1, {258, 0, 1108, 768}},
        {"1024 x 600: smaller both ways", {0, 0, 1024, 600}, 1, {0, 0, 1024, 600}},
        // 1440 device rows: 57 would start at 85.5, shown at 86, and the 1354.5 rows of the
        // window, shown as 1355, would end one row below the screen.
        {"2560 x 1440 at 150 %", {0, 0, 1707, 960}, 1.5, {356, 56, 1108, 903}},
        {"1920 x 1080 fitted", {0, 0, 1605, 903}, 1080.0 / 903, {356, 0, 1108, 903}},
    };
    for (const PlaceCase& c : cases) {
        const QRect placed = placedOnScreen(stored, c.available, c.scale);
        EXPECT_EQ(placed, c.placed) << c.screen;
        // Inside the free area in device pixels, as Qt rounds position and size.
        EXPECT_LE(qRound((placed.top() - c.available.top()) * c.scale) + qRound(placed.height() * c.scale),
                  qRound(c.available.height() * c.scale))
            << c.screen;
    }
}

}  // namespace
