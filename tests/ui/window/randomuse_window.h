#pragma once

#include "tests/ui/window/randomuse_files.h"
#include "tests/ui/window/randomuse_model.h"
#include "tests/ui/window/randomuse_watchdog.h"
#include "ui/window/tform1.h"

#include <QMessageBox>
#include <QObject>

#include <chrono>
#include <memory>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

// Something the window did that it must not.
class UseFailure : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Answers the file commands with what the user chose before the command.
class ChosenDialogs : public FileDialogs {
public:
    std::optional<QString> path;  // nothing: the dialog is cancelled
    bool overwrite = false;
    bool overwriteAsked = false;

    std::optional<QString> askOpenPath() override { return path; }
    std::optional<QString> askSavePath() override { return path; }
    bool confirmOverwrite(const QString&) override
    {
        overwriteAsked = true;
        return overwrite;
    }
};

// Counts the error boxes that come up, notes the text of the last one, and closes each
// with OK. Only the last text is kept, so that a long run's memory does not grow with the
// errors it has seen.
class ErrorBoxWatcher : public QObject {
public:
    long shown = 0;
    QString lastText;
    bool eventFilter(QObject* object, QEvent* event) override;
};

// Drives one window, started anew whenever it is closed, with random input. After every
// pointer event and every action the cells must be those a model of the drawing tools
// gives (see DrawingToolsModel); every action must end within commandTimeLimit, or the
// run ends with the action's name (see Watchdog).
class RandomWindowUser {
public:
    static constexpr std::chrono::seconds commandTimeLimit{30};

    RandomWindowUser(unsigned seed, UseFolder& files);
    ~RandomWindowUser();

    // One random action of a user, with its checks; throws UseFailure.
    void step();

    // Has the window draw each of the five maps once and shows the chosen one again. A
    // window keeps a copy of each map it has shown until it closes, so memory readings
    // compare only when taken after this.
    void showEveryMap();

    long events() const { return events_; }
    long commands() const { return commands_; }
    long errorsShown() const { return boxes_.shown; }
    long restarts() const { return restarts_; }

private:
    void start();
    void activate();
    QWindow* window() const;
    QPoint at(QWidget* widget, QPoint pos) const;
    QPoint randomMapPoint();
    Qt::MouseButton randomButton();

    // Each sends its events and has the model follow them.
    void press(QPoint pos, Qt::MouseButton button);
    void release(QPoint pos, Qt::MouseButton button);
    void releaseAll();
    void moveTo(QPoint pos);
    void click(QPoint pos, Qt::MouseButton button = Qt::LeftButton);
    void doubleClick(QPoint pos, Qt::MouseButton button);
    void key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);

    // What the model needs of the window: where a point lies, the global position Qt gives
    // it, and what the tools read now.
    Spot spotAt(QPoint pos) const;
    QPoint global(QPoint pos) const;
    Tools tools() const;
    // Throws UseFailure when a cell differs from the model's, naming what came last.
    void checkCells(const std::string& after);

    void drag();
    void clickModeBox();
    void clickSwatch();
    void typeIntoSelector();
    void newDrawing(bool byButton);
    void openTemplate();
    void open(const UsePath& chosen, bool mayCancel = true);
    void save(UsePath& chosen);

    // Runs a command and returns the text of the error box it showed, or "". Commands
    // release the buttons before they look at the window: a release elsewhere moves the
    // pointer first, which may paint.
    QString runCommand(const std::string& name, const std::function<void()>& command);
    Drawing drawing() const;
    void checkAlways();

    std::mt19937 random_;
    Watchdog watchdog_;
    DrawingToolsModel model_;
    UseFolder& files_;
    ErrorBoxWatcher boxes_;
    ChosenDialogs* dialogs_ = nullptr;
    std::unique_ptr<TForm1> form_;
    Qt::MouseButtons held_;
    long events_ = 0;
    long commands_ = 0;
    long restarts_ = 0;
};
