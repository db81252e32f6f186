// Which map lies under the cells.
#include "tform1.h"

#include "cellgridview.h"
#include "regioncombobox.h"
#include "timage.h"

// Shows the picture whose number matches and hides the other four; an index outside 0 to 4 hides
// all five.
void TForm1::ApplyRegion(int regionIndex)
{
    welt->setVisible(regionIndex == 0);
    europa->setVisible(regionIndex == 1);
    deutschland->setVisible(regionIndex == 2);
    sachsen->setVisible(regionIndex == 3);
    floeha->setVisible(regionIndex == 4);
    // setVisible only records a flag, so the repaint is asked for here.
    GroupBox3->update();
}

void TForm1::SelectRegion(int value)
{
    ComboBox1->setItemIndex(value);
    // Uses the index the box reports back, not value, so picture and box agree.
    ApplyRegion(ComboBox1->itemIndex());
}

void TForm1::ComboBox1Change()
{
    ApplyRegion(ComboBox1->itemIndex());
}
