// The program's window on the one screen this process is given (tests/ui/screens/): it
// fits the screen's free area at the largest scale up to what the screen asks for, moved
// up and left only as far as needed, or at 100 % with scroll bars where nothing larger
// fits; and the map area's cells are whole device pixels at that scale.
#include "ui/app/screenfit.h"
#include "ui/widgets/cellgridview.h"
#include "ui/window/tform1.h"

#include <QGuiApplication>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>
#include <iostream>

TEST(ScreenFit, TheWindowFitsItsScreenAtTheLargestScaleThatFits)
{
    QScreen* screen = QGuiApplication::primaryScreen();
    const qreal system = screen->devicePixelRatio();
    const QRectF freeArea = QRectF(screen->availableGeometry().topLeft() * system,
                                   QSizeF(screen->availableGeometry().size()) * system);

    fitScreenScales(TForm1::OuterSize);
    TForm1 form;
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));

    const qreal scale = form.devicePixelRatioF();
    const QRectF frame(QPointF(form.frameGeometry().topLeft()) * scale, QSizeF(form.frameGeometry().size()) * scale);
    std::cout << "screen " << freeArea.width() << " x " << freeArea.height() << " asks for " << system
              << ", window at " << scale << ": " << frame.width() << " x " << frame.height() << " at "
              << frame.left() << "," << frame.top() << "\n";
    EXPECT_TRUE(freeArea.adjusted(-1, -1, 1, 1).contains(frame)) << "the window does not fit the screen";
    EXPECT_LE(scale, system);
    EXPECT_GE(scale, std::min(system, qreal(1)));
    const bool touchesRight = frame.right() >= freeArea.right() - 1;
    const bool touchesBottom = frame.bottom() >= freeArea.bottom() - 1;
    if (scale < system && scale > 1) {
        EXPECT_TRUE(touchesRight || touchesBottom) << "a larger scale would have fitted";
    }

    // Up and left from the stored place, and only as far as needed: one logical pixel
    // further would end past the free area, in device pixels as Qt rounds them.
    const QRect free = screen->availableGeometry();
    const QRect placed = form.frameGeometry();
    const auto endsPast = [scale](int start, int length, int room) {
        return qRound(start * scale) + qRound(length * scale) > qRound(room * scale);
    };
    const QPoint stored = TForm1::StoredPosition;
    EXPECT_LE(placed.left(), stored.x());
    EXPECT_LE(placed.top(), stored.y());
    if (placed.left() < stored.x() && placed.left() > free.left()) {
        EXPECT_TRUE(endsPast(placed.left() + 1 - free.left(), placed.width(), free.width()));
    }
    if (placed.top() < stored.y() && placed.top() > free.top()) {
        EXPECT_TRUE(endsPast(placed.top() + 1 - free.top(), placed.height(), free.height()));
    }

    const bool shrunk = form.frameGeometry().size() != TForm1::OuterSize;
    EXPECT_EQ(shrunk, scale == 1 && !screen->availableGeometry().contains(QRect(stored, TForm1::OuterSize)));
    if (form.frameGeometry().height() < TForm1::OuterSize.height()) {
        EXPECT_TRUE(form.scrollArea->verticalScrollBar()->isVisible());
    }

    EXPECT_EQ(form.GroupBox3->cellPixels(), int(std::floor(15 * scale + 1e-6)));
}
