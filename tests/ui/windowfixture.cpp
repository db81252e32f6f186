/*
 * Builds a fresh shown window for each test and turns pointer actions into mouse events delivered
 * synchronously to a chosen widget. Events sent this way are not spontaneous, so PointerRouting
 * lets them pass unchanged.
 */
#include "windowfixture.h"

#include <QApplication>
#include <QTest>

void WindowTest::SetUp()
{
    auto fake = std::make_unique<FakeDialogs>();
    // Taken before the move, which leaves fake empty; dialogs must not be used once form is reset.
    dialogs = fake.get();
    form = std::make_unique<TForm1>(std::move(fake));
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
}

void WindowTest::TearDown()
{
    form.reset();
}

namespace {

void send(QWidget* w, QEvent::Type type, QPoint pos, Qt::MouseButton button, Qt::MouseButtons held)
{
    QMouseEvent event(type, QPointF(pos), QPointF(w->mapToGlobal(pos)), button, held, Qt::NoModifier);
    QApplication::sendEvent(w, &event);
}

}  // namespace

void WindowTest::press(QWidget* w, QPoint pos, Qt::MouseButton button)
{
    send(w, QEvent::MouseButtonPress, pos, button, button);
}

void WindowTest::doubleClick(QWidget* w, QPoint pos, Qt::MouseButton button)
{
    // Qt reports the second press of a double click as MouseButtonDblClick, so the sequence is
    // press, release, double click, release.
    press(w, pos, button);
    release(w, pos, button);
    send(w, QEvent::MouseButtonDblClick, pos, button, button);
    release(w, pos, button);
}

void WindowTest::move(QWidget* w, QPoint pos, Qt::MouseButtons held)
{
    send(w, QEvent::MouseMove, pos, Qt::NoButton, held);
}

void WindowTest::release(QWidget* w, QPoint pos, Qt::MouseButton button)
{
    // The held buttons of a release no longer include the released one.
    send(w, QEvent::MouseButtonRelease, pos, button, Qt::NoButton);
}

QPoint WindowTest::centreOf(int cellIndex)
{
    const cellIndex::Rect r = cellIndex::rect(cellIndex);
    return {r.left + r.width / 2, r.top + r.height / 2};
}
