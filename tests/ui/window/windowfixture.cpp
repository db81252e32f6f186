/*
 * Reads a window's visible state into plain values, reports where two such readings differ, and
 * gives window tests a shown form. SetUp builds the form around fake dialogs and TearDown destroys
 * it. The pointer helpers share one function that delivers events straight to the given widget,
 * bypassing Qt's own choice of receiver.
 */
#include "tests/ui/window/windowfixture.h"

#include "ui/widgets/regioncombobox.h"
#include "ui/widgets/tcolorgrid.h"
#include "ui/widgets/timage.h"

#include <QApplication>
#include <QCheckBox>
#include <QTest>

#include <ostream>
#include <sstream>

WindowSnapshot snapshotOf(TForm1& form)
{
    WindowSnapshot s;
    for (int i = 0; i < cellIndex::Count; ++i)
        s.cells.push_back(form.grid().cell(i));
    s.region = form.ComboBox1->itemIndex();
    for (const auto& image : form.images)
        s.pictures.push_back(image->isVisible());
    for (QCheckBox* box : {form.CheckBox1, form.CheckBox2, form.CheckBox3, form.CheckBox4}) {
        s.checked.push_back(box->isChecked());
        s.enabled.push_back(box->isEnabled());
    }
    s.colour = form.ColorGrid1->ForegroundIndex();
    return s;
}

// The switch back to decimal keeps later numbers on the caller's stream out of hex. An opaque cell
// of colour 0x0000FF starts as {0xff, opaque.
void PrintTo(const Cell& cell, std::ostream* out)
{
    *out << "{0x" << std::hex << cell.Color << std::dec << (cell.Transparent ? ", transparent" : ", opaque") << ", \""
         << cell.Mark << "\"}";
}

namespace {

std::ostream& operator<<(std::ostream& out, const Cell& cell)
{
    PrintTo(cell, &out);
    return out;
}

// Must stand above compare, since argument-dependent lookup for a vector<bool> searches only std.
// Flags true, false, true print as 101.
std::ostream& operator<<(std::ostream& out, const std::vector<bool>& flags)
{
    for (bool flag : flags)
        out << flag;
    return out;
}

template <typename T>
void compare(std::ostream& out, const char* name, const T& before, const T& after)
{
    if (!(before == after))
        out << name << ": " << before << " -> " << after << "\n";
}

}  // namespace

std::string differences(const WindowSnapshot& before, const WindowSnapshot& after)
{
    std::ostringstream out;
    for (size_t i = 0; i < before.cells.size() && i < after.cells.size(); ++i)
        compare(out, ("cell " + std::to_string(i)).c_str(), before.cells[i], after.cells[i]);
    compare(out, "region", before.region, after.region);
    compare(out, "pictures", before.pictures, after.pictures);
    compare(out, "checked", before.checked, after.checked);
    compare(out, "enabled", before.enabled, after.enabled);
    compare(out, "colour", before.colour, after.colour);
    return out.str();
}

void WindowTest::SetUp()
{
    // The raw pointer is taken before the move empties fake; through it a test sets answers
    // without owning the object.
    auto fake = std::make_unique<FakeDialogs>();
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

// held is the button state after the event: a press includes its own button, a release does not.
// sendEvent returns only after delivery, so the event can live on the stack.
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

void WindowTest::doubleClick(QWidget* w, QPoint pos, Qt::MouseButton button,
                             const std::function<void()>& betweenPresses)
{
    press(w, pos, button);
    release(w, pos, button);
    // Calling an empty function would throw.
    if (betweenPresses)
        betweenPresses();
    send(w, QEvent::MouseButtonDblClick, pos, button, button);
    release(w, pos, button);
}

void WindowTest::move(QWidget* w, QPoint pos, Qt::MouseButtons held)
{
    send(w, QEvent::MouseMove, pos, Qt::NoButton, held);
}

void WindowTest::release(QWidget* w, QPoint pos, Qt::MouseButton button)
{
    send(w, QEvent::MouseButtonRelease, pos, button, Qt::NoButton);
}

QPoint WindowTest::centreOf(int cellIndex)
{
    // The parameter hides the namespace of the same name, but lookup before :: ignores variables.
    // Halves round down: a width of 15 adds 7.
    const cellIndex::Rect r = cellIndex::rect(cellIndex);
    return {r.left + r.width / 2, r.top + r.height / 2};
}
