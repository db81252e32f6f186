// The window's stored size is its outer one, frame and title bar included, wherever the
// frame comes from: none offscreen, drawn by Qt itself on a Wayland desktop such as Weston,
// where it is known only once the window is exposed.
#include "tests/ui/window/windowfixture.h"

#include <QGuiApplication>
#include <QTest>
#include <QWindow>

TEST_F(WindowTest, OuterSizeIsTheStoredOneFrameIncluded)
{
    const QMargins frame = form->windowHandle()->frameMargins();
    EXPECT_EQ(form->frameGeometry().size(), QSize(1108, 903));
    EXPECT_EQ(form->size(), QSize(1108, 903).shrunkBy(frame));
    if (QGuiApplication::platformName() == QLatin1String("wayland")) {
        EXPECT_GT(frame.top(), 0) << "Weston leaves the title bar to the program";
    }
}

TEST_F(WindowTest, ShowingAgainKeepsTheSizeTheUserGaveIt)
{
    form->resize(900, 700);
    form->hide();
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    EXPECT_EQ(form->size(), QSize(900, 700));
}
