#pragma once

#include "ui/window/filedialogs.h"
#include "ui/window/tform1.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QRegion>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

// Answers the file commands' questions as a test says, and counts them.
class FakeDialogs : public FileDialogs {
public:
    std::optional<QString> openPath;
    std::optional<QString> savePath;
    bool overwrite = false;
    int openAsked = 0;
    int saveAsked = 0;
    int overwriteAsked = 0;

    std::optional<QString> askOpenPath() override
    {
        ++openAsked;
        return openPath;
    }
    std::optional<QString> askSavePath() override
    {
        ++saveAsked;
        return savePath;
    }
    bool confirmOverwrite(const QString&) override
    {
        ++overwriteAsked;
        return overwrite;
    }
};

// Records what a widget it filters is asked to repaint.
class PaintRecorder : public QObject {
public:
    QRegion painted;
    int events = 0;
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            painted += static_cast<QPaintEvent*>(event)->region();
            ++events;
        }
        return false;
    }
};

// Everything the user sees of the window: cells, region, pictures, tools and colour.
struct WindowSnapshot {
    std::vector<Cell> cells;
    int region = -1;
    std::vector<bool> pictures;  // in stored order: europa, welt, sachsen, deutschland, floeha
    std::vector<bool> checked;   // CheckBox1 to CheckBox4
    std::vector<bool> enabled;
    int colour = 0;
    bool operator==(const WindowSnapshot&) const = default;
};

// How test failures show a cell: colour, transparency and mark.
void PrintTo(const Cell& cell, std::ostream* out);

WindowSnapshot snapshotOf(TForm1& form);
// Each field in which after differs from before, by name with both values, one per line;
// "" when they are equal. Cells are named by their index.
std::string differences(const WindowSnapshot& before, const WindowSnapshot& after);

// A shown window with fake dialogs, and pointer input sent straight to a widget.
class WindowTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Pointer events in the widget's own coordinates; buttons held are given explicitly.
    static void press(QWidget* w, QPoint pos, Qt::MouseButton button = Qt::LeftButton);
    // Press, release, the double click's own press, release, as Qt delivers them; between
    // the two presses runs betweenPresses.
    static void doubleClick(QWidget* w, QPoint pos, Qt::MouseButton button = Qt::LeftButton,
                            const std::function<void()>& betweenPresses = {});
    static void move(QWidget* w, QPoint pos, Qt::MouseButtons held = Qt::NoButton);
    static void release(QWidget* w, QPoint pos, Qt::MouseButton button = Qt::LeftButton);

    // The centre of a cell in map-area coordinates.
    static QPoint centreOf(int cellIndex);

    const Cell& cell(int index) { return form->grid().cell(index); }
    WindowSnapshot snapshot() { return snapshotOf(*form); }

    FakeDialogs* dialogs = nullptr;
    std::unique_ptr<TForm1> form;
};
