// The region selector and the pictures as the window shows them.
#include "tests/ui/window/windowfixture.h"
#include "tests/ui/platformskips.h"

#include "ui/widgets/cellgridview.h"
#include "ui/widgets/regioncombobox.h"
#include "ui/widgets/timage.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

namespace {

std::vector<bool> visiblePictures(const TForm1& form)
{
    std::vector<bool> visible;
    for (const auto& image : form.images)
        visible.push_back(image->isVisible());
    return visible;
}

}  // namespace

TEST_F(WindowTest, SelectRegionShowsExactlyThePictureOfTheResultingIndex)
{
    struct Case {
        int value;
        int index;
        std::vector<bool> visible;  // europa, welt, sachsen, deutschland, floeha
    };
    const Case cases[] = {
        {0, 0, {false, true, false, false, false}},   {1, 1, {true, false, false, false, false}},
        {2, 2, {false, false, false, true, false}},   {3, 3, {false, false, true, false, false}},
        {4, 4, {false, false, false, false, true}},   {5, 5, {false, false, false, false, false}},
        {-1, -1, {false, false, false, false, false}}, {9, -1, {false, false, false, false, false}},
        {-3, -1, {false, false, false, false, false}}, {1000, -1, {false, false, false, false, false}},
    };
    for (const Case& c : cases) {
        form->SelectRegion(2);
        form->SelectRegion(c.value);
        EXPECT_EQ(form->ComboBox1->itemIndex(), c.index) << c.value;
        EXPECT_EQ(visiblePictures(*form), c.visible) << c.value;
    }
}

TEST_F(WindowTest, TypingIntoTheSelectorShowsTheCompletedRegion)
{
    ZELLORA_SKIP_IF(noSeatHere());
    // Keys reach the selector itself; its field is only what it shows.
    RegionComboBox* box = form->ComboBox1;
    QLineEdit* edit = box->lineEdit();
    edit->clear();
    QTest::keyClick(box, '-');
    EXPECT_EQ(edit->text(), "- Welt");
    EXPECT_TRUE(form->welt->isVisible());

    QTest::keyClicks(box, " e");
    EXPECT_EQ(edit->text(), "- europa");  // the typed text, completed
    EXPECT_EQ(edit->selectedText(), "uropa");
    EXPECT_TRUE(form->europa->isVisible());
    EXPECT_FALSE(form->welt->isVisible());

    QTest::keyClick(box, Qt::Key_Backspace);
    EXPECT_EQ(box->itemIndex(), -1);
    EXPECT_EQ(visiblePictures(*form), std::vector<bool>(5, false));
}

TEST_F(WindowTest, PictureLiesUnderTheCellsAndOnlyWhereItIsDrawn)
{
    form->SelectRegion(3);  // Saxony, drawn at 1, 67 in 752 x 627
    form->grid().PaintCell(cellIndex::of(20, 20), 0x0000FF);
    const QImage image = form->GroupBox3->grab().toImage();

    const auto rowIsWhite = [&](int y) {
        for (int x = 1; x < 751; ++x)
            if (image.pixelColor(x, y) != QColor(Qt::white))
                return false;
        return true;
    };
    for (int y : {7, 40, 66, 694, 720, 756})
        EXPECT_TRUE(rowIsWhite(y)) << y;
    int drawnRows = 0;
    for (int y = 67; y <= 693; ++y)
        drawnRows += !rowIsWhite(y);
    EXPECT_GT(drawnRows, 300);
    // The painted cell hides the picture beneath it.
    const cellIndex::Rect cell = cellIndex::rect(cellIndex::of(20, 20));
    for (int dy = 0; dy < 15; ++dy)
        for (int dx = 0; dx < 15; ++dx)
            ASSERT_EQ(image.pixelColor(cell.left + dx, cell.top + dy), QColor(Qt::red));
}

// grab() paints the whole area whatever was asked; what a region change must repaint
// shows only in the paint events that follow it.
TEST_F(WindowTest, ChoosingARegionRepaintsWhereThePicturesLie)
{
    ZELLORA_SKIP_IF(noSeatHere());
    PaintRecorder recorder;
    form->GroupBox3->installEventFilter(&recorder);
    QApplication::processEvents();
    const auto painted = [&](const std::function<void()>& change) {
        recorder.painted = {};
        change();
        QApplication::processEvents();
        return recorder.painted;
    };
    const auto covers = [](const QRegion& region, const QRect& rect) { return (QRegion(rect) - region).isEmpty(); };

    // Saxony appears and goes, by the program and by typing into the selector.
    EXPECT_TRUE(covers(painted([&] { form->SelectRegion(3); }), form->sachsen->drawnRect()));
    EXPECT_TRUE(covers(painted([&] { form->SelectRegion(-1); }), form->sachsen->drawnRect()));
    form->ComboBox1->lineEdit()->clear();
    EXPECT_TRUE(covers(painted([&] { QTest::keyClicks(form->ComboBox1, "- s"); }), form->sachsen->drawnRect()));
    // Germany replaces it: both where Saxony was and where Germany now lies.
    const QRegion swapped = painted([&] { QTest::keyClicks(form->ComboBox1, "\b\bd"); });
    EXPECT_TRUE(form->deutschland->isVisible());
    EXPECT_TRUE(covers(swapped, form->sachsen->drawnRect() & form->GroupBox3->rect()));
    EXPECT_TRUE(covers(swapped, form->deutschland->drawnRect() & form->GroupBox3->rect()));
}
