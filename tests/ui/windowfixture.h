#pragma once

#include "filedialogs.h"
#include "tform1.h"

#include <QMouseEvent>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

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

// A shown window with fake dialogs, and pointer input sent straight to a widget.
class WindowTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Pointer events in the widget's own coordinates; buttons held are given explicitly.
    static void press(QWidget* w, QPoint pos, Qt::MouseButton button = Qt::LeftButton);
    static void doubleClick(QWidget* w, QPoint pos, Qt::MouseButton button = Qt::LeftButton);
    static void move(QWidget* w, QPoint pos, Qt::MouseButtons held = Qt::NoButton);
    static void release(QWidget* w, QPoint pos, Qt::MouseButton button = Qt::LeftButton);

    // The centre of a cell in map-area coordinates.
    static QPoint centreOf(int cellIndex);

    const Cell& cell(int index) { return form->grid().cell(index); }

    FakeDialogs* dialogs = nullptr;
    std::unique_ptr<TForm1> form;
};
