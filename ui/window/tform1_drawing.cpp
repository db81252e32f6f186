// The drawing tools: what a press or a move on a cell does, decided afresh at every event
// from the four mode boxes and the colour picker.
#include "ui/window/tform1.h"

#include "ui/widgets/tcolorgrid.h"

#include <QCheckBox>

void TForm1::Shape_MouseDown(int cellIndex)
{
    const bool high = CheckBox2->isChecked();
    const bool low = CheckBox3->isChecked();
    const bool erase = CheckBox4->isChecked();
    if (!high && !low && !erase)
        grid_.PaintCell(cellIndex, ColorGrid1->drawingColor());
    if (high && !low && !erase)
        grid_.MarkCell(cellIndex, "H");
    if (low && !high && !erase)
        grid_.MarkCell(cellIndex, "T");
    if (erase && !high && !low)
        grid_.EraseCell(cellIndex);
}

void TForm1::Shape_MouseMove(int cellIndex)
{
    if (CheckBox1->isChecked())
        grid_.PaintCell(cellIndex, ColorGrid1->drawingColor());
}

// A checked box locks the other three; unchecking it frees them again.
void TForm1::lockOtherBoxes(QCheckBox* box)
{
    const bool enable = !box->isChecked();
    for (QCheckBox* other : {CheckBox1, CheckBox2, CheckBox3, CheckBox4})
        if (other != box)
            other->setEnabled(enable);
}

void TForm1::CheckBox1Click() { lockOtherBoxes(CheckBox1); }
void TForm1::CheckBox2Click() { lockOtherBoxes(CheckBox2); }
void TForm1::CheckBox3Click() { lockOtherBoxes(CheckBox3); }
void TForm1::CheckBox4Click() { lockOtherBoxes(CheckBox4); }
