// The program's window on the one screen this process is given (tests/ui/screens/): it
// fits the screen's free area at the largest scale up to what the screen asks for, moved
// up and left only as far as needed, or at 100 % with scroll bars where nothing larger
// fits; and the map area's cells are whole device pixels at that scale. The application
// is made as the program makes it; what the screen asks for is learnt from one made before.
#include "ui/app/applicationsetup.h"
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
#include <memory>
#include <vector>

namespace {

// The screen as the system gives it, before the fit: the scale it asks for, its free area
// and its whole area, both in device pixels.
struct SystemScreen {
    qreal scale = 0;
    QRectF freeArea;
    QSizeF size;
};
SystemScreen systemScreen;

}  // namespace

TEST(ScreenFit, TheWindowFitsItsScreenAtTheLargestScaleThatFits)
{
    QScreen* screen = QGuiApplication::primaryScreen();
    const qreal system = systemScreen.scale;
    const QRectF freeArea = systemScreen.freeArea;

    TForm1 form;
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));

    const qreal scale = form.devicePixelRatioF();
    // The same screen as before the fit, not the environment's, which differs: the Qt
    // options of the command line reached the application made anew as well.
    EXPECT_NEAR(screen->geometry().width() * scale, systemScreen.size.width(), scale);
    EXPECT_NEAR(screen->geometry().height() * scale, systemScreen.size.height(), scale);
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

int main(int argc, char* argv[])
{
    ::testing::InitGoogleTest(&argc, argv);
    // CTest lists the tests without the test environment, so without a display.
    if (GTEST_FLAG_GET(list_tests))
        return RUN_ALL_TESTS();
    // A copy of the Qt options, which each application object takes out of its argv.
    std::vector<char*> qtArgv(argv, argv + argc + 1);
    int qtArgc = argc;
    {
        ZelloraApplication app(qtArgc, qtArgv.data());
        const QScreen* screen = QGuiApplication::primaryScreen();
        const qreal scale = screen->devicePixelRatio();
        const QRect free = screen->availableGeometry();
        systemScreen = {scale, QRectF(QPointF(free.topLeft()) * scale, QSizeF(free.size()) * scale),
                        QSizeF(screen->geometry().size()) * scale};
    }
    const std::unique_ptr<ZelloraApplication> app = makeFittedApplication(argc, argv, TForm1::OuterSize);
    setUpApplication(*app);
    return RUN_ALL_TESTS();
}
