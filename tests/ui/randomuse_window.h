#pragma once

#include "randomuse_files.h"
#include "ui/window/tform1.h"

#include <QMessageBox>
#include <QObject>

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

// Notes the text of every error box that comes up, and closes it with OK.
class ErrorBoxWatcher : public QObject {
public:
    std::vector<QString> texts;
    bool eventFilter(QObject* object, QEvent* event) override;
};

// Drives one window, started anew whenever it is closed, with random input.
class RandomWindowUser {
public:
    RandomWindowUser(unsigned seed, UseFolder& files);
    ~RandomWindowUser();

    // One random action of a user, with its checks; throws UseFailure.
    void step();

    long events() const { return events_; }
    long commands() const { return commands_; }
    long errorsShown() const { return long(boxes_.texts.size()); }
    long restarts() const { return restarts_; }

private:
    void start();
    void activate();
    QWindow* window() const;
    QPoint at(QWidget* widget, QPoint pos) const;
    QPoint randomMapPoint();
    Qt::MouseButton randomButton();

    void press(QPoint pos, Qt::MouseButton button);
    void release(QPoint pos, Qt::MouseButton button);
    void releaseAll();
    void moveTo(QPoint pos);
    void key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);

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
    QString runCommand(const std::function<void()>& command);
    Drawing drawing() const;
    void checkAlways();

    std::mt19937 random_;
    UseFolder& files_;
    ErrorBoxWatcher boxes_;
    ChosenDialogs* dialogs_ = nullptr;
    std::unique_ptr<TForm1> form_;
    Qt::MouseButtons held_;
    long events_ = 0;
    long commands_ = 0;
    long restarts_ = 0;
};
