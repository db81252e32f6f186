#include "tests/ui/window/randomuse_model.h"

#include "model/cellindex.h"

#include <sstream>

DrawingToolsModel::DrawingToolsModel()
{
    restart();
}

void DrawingToolsModel::restart()
{
    clearAll();
    held_ = Qt::NoButton;
    leftHolder_.reset();
}

void DrawingToolsModel::clearAll()
{
    cells_.assign(cellIndex::Count, Cell{});
}

// A press or release at a new position comes after a move there, with the buttons held
// before it; a move to the position the pointer has is no event at all.
void DrawingToolsModel::pointerTo(QPoint global, Spot spot, const Tools& tools)
{
    if (last_ == global)
        return;
    last_ = global;
    // While the left button is held every move goes to the widget that took its press.
    const Spot target = (held_ & Qt::LeftButton) && leftHolder_ ? *leftHolder_ : spot;
    if (target.kind == Spot::Cell)
        moveOn(target.cell, tools);
}

void DrawingToolsModel::move(QPoint global, Spot spot, const Tools& tools)
{
    pointerTo(global, spot, tools);
}

void DrawingToolsModel::press(QPoint global, Spot spot, Qt::MouseButton button, const Tools& tools)
{
    pointerTo(global, spot, tools);
    if ((held_ & Qt::LeftButton) && button != Qt::LeftButton) {
        // The holder takes it: the pressed cell is pressed again, nothing else reacts.
        if (leftHolder_ && leftHolder_->kind == Spot::Cell)
            pressOn(leftHolder_->cell, tools);
    } else {
        if (button == Qt::LeftButton)
            leftHolder_ = spot;
        if (spot.kind == Spot::Cell)
            pressOn(spot.cell, tools);
    }
    held_ |= button;
}

void DrawingToolsModel::release(QPoint global, Spot spot, Qt::MouseButton button, const Tools& tools)
{
    pointerTo(global, spot, tools);
    held_ &= ~button;
    if (button == Qt::LeftButton)
        leftHolder_.reset();
}

// Every button alike: one edit by the checked box, a paint when none of H, T and erase is.
void DrawingToolsModel::pressOn(int cell, const Tools& tools)
{
    if (!tools.high && !tools.low && !tools.erase)
        paint(cell, tools.color);
    else if (tools.high && !tools.low && !tools.erase)
        mark(cell, "H");
    else if (tools.low && !tools.high && !tools.erase)
        mark(cell, "T");
    else if (tools.erase && !tools.high && !tools.low)
        erase(cell);
}

void DrawingToolsModel::moveOn(int cell, const Tools& tools)
{
    if (tools.drawing)
        paint(cell, tools.color);
}

// The colour on an opaque cell; a mark stays.
void DrawingToolsModel::paint(int cell, TColor color)
{
    cells_[std::size_t(cell)].Color = color;
    cells_[std::size_t(cell)].Transparent = false;
}

// Opaque white with the mark.
void DrawingToolsModel::mark(int cell, const char* mark)
{
    cells_[std::size_t(cell)] = Cell{clWhite, false, mark};
}

void DrawingToolsModel::erase(int cell)
{
    cells_[std::size_t(cell)] = Cell{};
}

std::string firstCellDifference(const std::vector<Cell>& expected, const std::vector<Cell>& actual)
{
    if (expected.size() != actual.size())
        return std::to_string(expected.size()) + " cells expected, " + std::to_string(actual.size()) + " shown";
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const Cell& e = expected[i];
        const Cell& a = actual[i];
        if (!(e == a)) {
            const auto text = [](const Cell& c) {
                std::ostringstream out;
                out << "{0x" << std::hex << c.Color << (c.Transparent ? ", transparent" : ", opaque") << ", \""
                    << c.Mark << "\"}";
                return out.str();
            };
            return "cell " + std::to_string(i) + " (row " + std::to_string(cellIndex::row(int(i))) + ", column "
                   + std::to_string(cellIndex::column(int(i))) + "): " + text(e) + " expected, " + text(a) + " shown";
        }
    }
    return "";
}
