// Which map lies under the cells.
#include "ui/window/tform1.h"

#include "ui/widgets/cellgridview.h"
#include "ui/widgets/regioncombobox.h"
#include "ui/widgets/timage.h"

namespace {

// What a screen reader hears about the map area.
QString mapDescription(int regionIndex)
{
    switch (regionIndex) {
    case 0: return QStringLiteral("Welt");
    case 1: return QStringLiteral("Europa");
    case 2: return QStringLiteral("Deutschland");
    case 3: return QStringLiteral("Sachsen");
    case 4: return QStringLiteral("Flöha");
    default: return QStringLiteral("keine Karte");
    }
}

}  // namespace

void TForm1::ApplyRegion(int regionIndex)
{
    welt->setVisible(regionIndex == 0);
    europa->setVisible(regionIndex == 1);
    deutschland->setVisible(regionIndex == 2);
    sachsen->setVisible(regionIndex == 3);
    floeha->setVisible(regionIndex == 4);
    GroupBox3->update();
    GroupBox3->setAccessibleDescription(mapDescription(regionIndex));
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
