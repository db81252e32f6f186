#pragma once

#include "model/cell.h"

#include <QPoint>

#include <optional>
#include <string>
#include <vector>

// Where a point of the window lies for the drawing tools.
struct Spot {
    enum Kind { Cell, Strip, Elsewhere };
    Kind kind = Elsewhere;  // a cell of the grid, the map area's strip around it, any other widget
    int cell = -1;
    bool operator==(const Spot&) const = default;
};

// What the tools read when an event arrives: the four mode boxes and the chosen colour.
struct Tools {
    bool drawing = false;  // "ziehend Zeichnen"
    bool high = false;
    bool low = false;
    bool erase = false;
    TColor color = 0;
};

// What the drawing tools must do to the cells, worked out from the pointer input alone,
// as a user of the window knows it: which widget each press and move reaches (only the
// left button captures, and a press of another button during its capture goes to the
// holder), what a press and a move on a cell do in each mode, and the move that the
// window system reports first when a press or release comes at a new position.
class DrawingToolsModel {
public:
    DrawingToolsModel();

    // A new start of the window: an empty drawing and no capture. The pointer's last
    // position stays, as it does for the window system.
    void restart();
    // The drawing a command left, once its own checks have judged it.
    void setCells(std::vector<Cell> cells) { cells_ = std::move(cells); }
    void clearAll();

    // One pointer event as the window system delivers it, at a global position.
    void move(QPoint global, Spot spot, const Tools& tools);
    void press(QPoint global, Spot spot, Qt::MouseButton button, const Tools& tools);
    void release(QPoint global, Spot spot, Qt::MouseButton button, const Tools& tools);

    const std::vector<Cell>& cells() const { return cells_; }

private:
    // The move reported first when the pointer comes to a new position.
    void pointerTo(QPoint global, Spot spot, const Tools& tools);
    void pressOn(int cell, const Tools& tools);
    void moveOn(int cell, const Tools& tools);
    void paint(int cell, TColor color);
    void mark(int cell, const char* mark);
    void erase(int cell);

    std::vector<Cell> cells_;
    Qt::MouseButtons held_;
    // What took the left press while the left button is held.
    std::optional<Spot> leftHolder_;
    std::optional<QPoint> last_;
};

// The first cell in which actual differs from expected, as text; "" when none does.
std::string firstCellDifference(const std::vector<Cell>& expected, const std::vector<Cell>& actual);
