// Which map lies under the cells.
#include "ui/window/tform1.h"

#include "model/regions.h"
#include "ui/widgets/cellgridview.h"
#include "ui/widgets/regioncombobox.h"
#include "ui/widgets/timage.h"

// The pictures turn on or off in the selector's order; a picture that comes into view is
// decoded here, so that a damaged one is reported by the command that showed it and the
// paint that follows has nothing left that could fail.
void TForm1::ApplyRegion(int regionIndex)
{
    const RegionEntry* shown = Regions::byIndex(regionIndex);
    TImage* shownImage = nullptr;
    for (const RegionEntry& region : Regions::entries) {
        if (region.picture.empty())
            continue;
        TImage* image = imageNamed(region.picture);
        image->setVisible(&region == shown);
        if (&region == shown)
            shownImage = image;
    }
    GroupBox3->update();
    GroupBox3->setAccessibleDescription(QString::fromUtf8(shown ? shown->spokenName : Regions::NoMapSpokenName));
    if (shownImage)
        shownImage->prepare(GroupBox3->cellPixels());
}

// On another screen the cells may have another size in device pixels: the shown picture
// is made again for it.
void TForm1::ScreenChanged()
{
    ApplyRegion(ComboBox1->itemIndex());
}

void TForm1::SelectRegion(int value)
{
    ComboBox1->setItemIndex(value);
    ApplyRegion(ComboBox1->itemIndex());
}

void TForm1::ComboBox1Change()
{
    ApplyRegion(ComboBox1->itemIndex());
}
