/*
 * Plays a random user on a real TForm1 and throws UseFailure at the first thing that is not as it
 * must be. step draws one action; the pointer helpers send an event to the window, tell the
 * DrawingToolsModel of the same event, and the cells of both are compared. Commands run through
 * runCommand between two snapshots of the window, and the model then takes over the drawing they
 * left. Buttons are released before a command or a click on a control, since a held left button
 * would draw the input to the widget that took its press.
 */
#include "tests/ui/window/randomuse_window.h"

#include "model/cellindex.h"
#include "model/palette.h"
#include "ui/widgets/cellgridview.h"
#include "ui/widgets/regioncombobox.h"
#include "ui/widgets/tcolorgrid.h"
#include "ui/widgets/timage.h"
#include "tests/ui/window/windowfixture.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <algorithm>

namespace {

// The message is built even when the condition holds, so the expressions in it must be valid in
// both cases.
void check(bool condition, const std::string& what)
{
    if (!condition)
        throw UseFailure(what);
}

std::string text(const QString& s)
{
    return s.toStdString();
}

QString cannotOpen(const QString& path)
{
    return "Datei " + path + " kann nicht geöffnet werden.";
}

QString cannotCreate(const QString& path)
{
    return "Datei " + path + " kann nicht erstellt werden.";
}

}  // namespace

// Installed on the application, it sees the events of all its objects and answers each message box
// with Ok, so that a command waiting for the answer can go on. The click is queued to come after
// the handling of Show, and with the box as its context it is dropped should the box be gone by
// then. Returning false lets the event take its normal way.
bool ErrorBoxWatcher::eventFilter(QObject* object, QEvent* event)
{
    auto* box = qobject_cast<QMessageBox*>(object);
    if (box && event->type() == QEvent::Show) {
        ++shown;
        lastText = box->text();
        QMetaObject::invokeMethod(box, [box] { box->button(QMessageBox::Ok)->click(); }, Qt::QueuedConnection);
    }
    return false;
}

RandomWindowUser::RandomWindowUser(unsigned seed, UseFolder& files)
    : random_(seed), watchdog_(commandTimeLimit, seed), files_(files)
{
    // The filter comes before the first window, so that a box shown during its start is answered
    // too.
    qApp->installEventFilter(&boxes_);
    start();
}

RandomWindowUser::~RandomWindowUser()
{
    // After a failure the cells may still differ from the model's; that failure is told.
    try {
        releaseAll();
    } catch (const UseFailure&) {
    }
    // The window goes while the filter is still installed, so a box shown on closing would be
    // answered.
    form_.reset();
    qApp->removeEventFilter(&boxes_);
}

// A new start of the program: a new window with its state as at start.
void RandomWindowUser::start()
{
    // The old form owns the dialogs that dialogs_ points to, so the pointer is stale from here
    // until it is set again below. It has to be taken before the move hands the new dialogs to the
    // form.
    form_.reset();
    auto dialogs = std::make_unique<ChosenDialogs>();
    dialogs_ = dialogs.get();
    form_ = std::make_unique<TForm1>(std::move(dialogs));
    model_.restart();
    form_->show();
    activate();
}

// The shortcuts work in the active window only. Offscreen there is no window manager to
// give the window back its activation when an error box closes; the user clicks into it.
void RandomWindowUser::activate()
{
    if (form_->isActiveWindow())
        return;
    form_->activateWindow();
    check(QTest::qWaitForWindowActive(form_.get()), "the window did not become active");
}

QWindow* RandomWindowUser::window() const
{
    return form_->windowHandle();
}

// The pointer helpers take points in the window's coordinates, because the events go to the window
// itself and Qt finds the widget beneath, as with real input.
QPoint RandomWindowUser::at(QWidget* widget, QPoint pos) const
{
    return widget->mapTo(form_.get(), pos);
}

// Mostly on the grid, sometimes on the strip around it or beyond the map area. One point
// in five lies at one of the four corner cells, in it or just beside it, so that the
// first and last cells of each row and column at the corners are met often: evenly
// spread points would meet one given cell once in some 2,800.
QPoint RandomWindowUser::randomMapPoint()
{
    if (random_() % 5 == 0) {
        static const int corners[] = {0, cellIndex::Columns - 1, cellIndex::Count - cellIndex::Columns,
                                      cellIndex::Count - 1};
        const cellIndex::Rect r = cellIndex::rect(corners[random_() % 4]);
        // The point lies up to 8 pixels outside the cell on each side, which tests the border
        // between a corner cell and its neighbours or the strip.
        std::uniform_int_distribution<int> beside(-8, cellIndex::Size + 7);
        return at(form_->GroupBox3, {r.left + beside(random_), r.top + beside(random_)});
    }
    std::uniform_int_distribution<int> coordinate(-20, 775);
    return at(form_->GroupBox3, {coordinate(random_), coordinate(random_)});
}

Qt::MouseButton RandomWindowUser::randomButton()
{
    // Left stands twice, so half of the draws give the one button that captures the pointer.
    static const Qt::MouseButton buttons[] = {Qt::LeftButton, Qt::LeftButton, Qt::RightButton, Qt::MiddleButton};
    return buttons[random_() % std::size(buttons)];
}

void RandomWindowUser::press(QPoint pos, Qt::MouseButton button)
{
    // A button that is down cannot go down again, so it is released first; that release counts as
    // an event and is checked by itself.
    if (held_ & button)
        release(pos, button);
    // The tools are read before the event is sent, because the event may change them: a press on
    // the picker can choose another colour, while the model must judge by what held when the press
    // arrived.
    const Tools now = tools();
    QTest::mousePress(window(), button, Qt::NoModifier, pos);
    model_.press(global(pos), spotAt(pos), button, now);
    held_ |= button;
    ++events_;
    checkCells("a press of button " + std::to_string(int(button)));
}

void RandomWindowUser::release(QPoint pos, Qt::MouseButton button)
{
    const Tools now = tools();
    QTest::mouseRelease(window(), button, Qt::NoModifier, pos);
    model_.release(global(pos), spotAt(pos), button, now);
    held_ &= ~button;
    ++events_;
    checkCells("a release of button " + std::to_string(int(button)));
}

// Each button goes up at a random point, not where it was pressed. The points come from the run's
// generator, so one call more or less changes everything that follows for the same seed.
void RandomWindowUser::releaseAll()
{
    for (Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton})
        if (held_ & button)
            release(randomMapPoint(), button);
}

void RandomWindowUser::moveTo(QPoint pos)
{
    const Tools now = tools();
    QTest::mouseMove(window(), pos);
    model_.move(global(pos), spotAt(pos), now);
    ++events_;
    checkCells("a move");
}

// A press and release in one, with nothing between them. The caller checks the cells,
// since a click on a button may run a command.
void RandomWindowUser::click(QPoint pos, Qt::MouseButton button)
{
    const Tools now = tools();
    QTest::mouseClick(window(), button, Qt::NoModifier, pos);
    model_.press(global(pos), spotAt(pos), button, now);
    model_.release(global(pos), spotAt(pos), button, now);
    events_ += 2;
}

void RandomWindowUser::doubleClick(QPoint pos, Qt::MouseButton button)
{
    const Tools now = tools();
    QTest::mouseDClick(window(), button, Qt::NoModifier, pos);
    // A double click arrives as press, release, press, release, so the cell is edited twice and
    // four events are counted.
    for (int n = 0; n < 2; ++n) {
        model_.press(global(pos), spotAt(pos), button, now);
        model_.release(global(pos), spotAt(pos), button, now);
    }
    events_ += 4;
    checkCells("a double click of button " + std::to_string(int(button)));
}

// The model hears nothing of keys. A caller whose key changes the drawing, as Space on a button
// can, must tell it.
void RandomWindowUser::key(Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    QTest::keyClick(window(), key, modifiers);
    events_ += 2;
}

Spot RandomWindowUser::spotAt(QPoint pos) const
{
    QWidget* area = form_->GroupBox3;
    const QPoint local = area->mapFrom(form_.get(), pos);
    if (!area->rect().contains(local))
        return {Spot::Elsewhere};
    const int x = local.x() - cellIndex::GridLeft;
    const int y = local.y() - cellIndex::GridTop;
    const int side = cellIndex::Size;
    // The bounds are tested before the division, which rounds towards zero: x = -1 would otherwise
    // give column 0 instead of the strip. The right and lower edges are exclusive, so x = Columns
    // * side is strip already.
    if (x < 0 || y < 0 || x >= cellIndex::Columns * side || y >= cellIndex::Rows * side)
        return {Spot::Strip};
    return {Spot::Cell, cellIndex::of(y / side, x / side)};
}

QPoint RandomWindowUser::global(QPoint pos) const
{
    return window()->mapToGlobal(pos);
}

Tools RandomWindowUser::tools() const
{
    // The order must follow the fields of Tools: drawing, high, low, erase, colour.
    return {form_->CheckBox1->isChecked(), form_->CheckBox2->isChecked(), form_->CheckBox3->isChecked(),
            form_->CheckBox4->isChecked(), Palette::byIndex(form_->ColorGrid1->ForegroundIndex()).color};
}

void RandomWindowUser::checkCells(const std::string& after)
{
    std::vector<Cell> shown;
    shown.reserve(cellIndex::Count);
    // All cells are read anew, not just the one under the pointer, so an edit that lands in a
    // wrong cell is found as well.
    for (int i = 0; i < cellIndex::Count; ++i)
        shown.push_back(form_->grid().cell(i));
    const std::string difference = firstCellDifference(model_.cells(), shown);
    check(difference.empty(), "after " + after + ": " + difference);
}

void RandomWindowUser::step()
{
    // Action, names and the weights below belong together by position; a new action needs its
    // entry at the same place in all three.
    enum Action { Move, Press, Release, Drag, DoubleClick, ModeBox, Swatch, Type, Tab, Space, New, ClearAll, Template,
                  Open, Save, Exit };
    static const char* const names[] = {"a move", "a press", "a release", "a drag", "a double click",
                                        "a click on a mode box", "a click on the picker", "typing into the selector",
                                        "Tab", "Space", "New", "Alles Löschen", "a template", "Open", "Save as",
                                        "Exit"};
    // The weights add up to 89.6, so a move comes in about 45 of 100 steps and Exit in about one
    // of 900.
    static std::discrete_distribution<int> actions({40, 10, 10, 4, 2, 4, 4, 4, 2, 2, 1, 1, 1.5, 2, 2, 0.1});
    const Action action = Action(actions(random_));
    // Commands arm the watchdog again under a more exact name, and their time then starts anew.
    watchdog_.arm(events_, names[action]);
    switch (action) {
    case Move:
        moveTo(randomMapPoint());
        break;
    case Press:
        press(randomMapPoint(), randomButton());
        break;
    case Release:
        // With no button held the step sends nothing and adds no event; the run's length is
        // counted in events, not in steps. Of several held buttons the left one goes up first.
        if (held_)
            release(randomMapPoint(), held_ & Qt::LeftButton ? Qt::LeftButton
                                      : held_ & Qt::RightButton ? Qt::RightButton
                                                                : Qt::MiddleButton);
        break;
    case Drag:
        drag();
        break;
    case DoubleClick: {
        // Unlike press, doubleClick does not release a button that is already down, so all are
        // released here.
        releaseAll();
        const Qt::MouseButton button = randomButton();
        doubleClick(randomMapPoint(), button);
        break;
    }
    case ModeBox:
        clickModeBox();
        break;
    case Swatch:
        clickSwatch();
        break;
    case Type:
        typeIntoSelector();
        break;
    case Tab:
        key(Qt::Key_Tab);
        break;
    case Space: {
        releaseAll();
        // Space clicks the focused button: Alles Löschen clears the drawing, Schließen ends
        // the program (see below); on a box or in the selector it draws nothing.
        const bool clears = form_->focusWidget() == form_->Button2;
        key(Qt::Key_Space);
        // This clearing happens inside the key event and not through newDrawing, so the model is
        // told here.
        if (clears)
            model_.clearAll();
        break;
    }
    case New:
        newDrawing(false);
        break;
    case ClearAll:
        newDrawing(true);
        break;
    case Template:
        openTemplate();
        break;
    case Open:
        open(files_.paths()[random_() % files_.paths().size()]);
        break;
    case Save:
        // save gets the pool's own entry and stores the saved drawing in it, which later opens of
        // the same path are then judged by.
        save(files_.paths()[random_() % files_.paths().size()]);
        break;
    case Exit:
        releaseAll();
        // trigger runs the action without any input event, so it is counted by hand below.
        form_->Beenden1->trigger();
        QApplication::processEvents();
        ++events_;
        break;
    }
    // Space on the close button, or Exit, ends the program; the user starts it again.
    if (!form_->isVisible()) {
        // start does not touch held_, so the buttons go up while the old window still exists;
        // held_ and the model then both begin with none down.
        releaseAll();
        start();
        ++restarts_;
    }
    checkAlways();
    // This also covers the actions that do not compare the cells themselves, such as a click on a
    // mode box, or typing.
    checkCells(names[action]);
    watchdog_.disarm();
}

void RandomWindowUser::showEveryMap()
{
    for (int region = 0; region < 5; ++region) {
        form_->ApplyRegion(region);
        // repaint draws at once; with update the five requests could merge, and only the last map
        // would be painted.
        form_->GroupBox3->repaint();
    }
    // The region to return to is read from the selector, so this relies on ApplyRegion leaving the
    // selector as it was.
    form_->ApplyRegion(form_->ComboBox1->itemIndex());
    QApplication::processEvents();
}

void RandomWindowUser::drag()
{
    const Qt::MouseButton button = randomButton();
    press(randomMapPoint(), button);
    // One to twelve moves. With the left button down, the model sends each of them to the spot
    // that took the press; with only another button down, each goes to the spot it lies on.
    for (int moves = 1 + int(random_() % 12); moves > 0; --moves)
        moveTo(randomMapPoint());
    release(randomMapPoint(), button);
}

void RandomWindowUser::clickModeBox()
{
    releaseAll();
    QCheckBox* boxes[] = {form_->CheckBox1, form_->CheckBox2, form_->CheckBox3, form_->CheckBox4};
    QCheckBox* box = boxes[random_() % 4];
    // The point is near the left edge, where the indicator is, as a check box does not react over
    // its whole width. A disabled box is clicked too, and checkAlways then sees whether that upset
    // the locking.
    click(at(box, {8, box->height() / 2}));
}

// A click with either button on a swatch, or a left drag across the picker.
void RandomWindowUser::clickSwatch()
{
    releaseAll();
    TColorGrid* grid = form_->ColorGrid1;
    // Every call picks one of the 16 swatches anew, so a press and its release may lie on
    // different ones.
    const auto swatch = [&] { return at(grid, grid->swatchRect(int(random_() % 16)).center()); };
    if (random_() % 4 == 0) {
        press(swatch(), Qt::LeftButton);
        moveTo(swatch());
        // Each coordinate runs from -20 to 119, so the drag can leave the picker to the left or
        // above while the left button still holds it.
        moveTo(at(grid, {int(random_() % 140) - 20, int(random_() % 140) - 20}));
        release(swatch(), Qt::LeftButton);
        return;
    }
    const Qt::MouseButton button = random_() % 2 ? Qt::LeftButton : Qt::RightButton;
    press(swatch(), button);
    release(swatch(), button);
}

// Into the field of the selector: a few keys of region names, Backspace and Delete.
void RandomWindowUser::typeIntoSelector()
{
    releaseAll();
    QLineEdit* edit = form_->ComboBox1->lineEdit();
    // A click at a random x can set the cursor anywhere in the text, so the keys also change the
    // middle of a name.
    click(at(edit, {int(random_() % unsigned(edit->width())), edit->height() / 2}));
    static const Qt::Key keys[] = {Qt::Key_Minus, Qt::Key_Space, Qt::Key_W, Qt::Key_E, Qt::Key_D, Qt::Key_S,
                                   Qt::Key_F, Qt::Key_L, Qt::Key_A, Qt::Key_X, Qt::Key_Backspace, Qt::Key_Delete};
    for (int n = 1 + int(random_() % 5); n > 0; --n)
        key(keys[random_() % std::size(keys)]);
}

QString RandomWindowUser::runCommand(const std::string& name, const std::function<void()>& command)
{
    // Replaces the step's watch, so the time spent on releasing buttons and preparing files does
    // not count against the command.
    watchdog_.arm(events_, name);
    ++commands_;
    // lastText keeps the text of an older box, so only a count that rose during this command shows
    // that the text belongs to it. The result is empty when no box appeared.
    const long shown = boxes_.shown;
    command();
    QApplication::processEvents();
    activate();
    check(boxes_.shown <= shown + 1, "one command showed more than one error");
    return boxes_.shown > shown ? boxes_.lastText : QString();
}

Drawing RandomWindowUser::drawing() const
{
    Drawing d;
    d.region = form_->ComboBox1->itemIndex();
    for (int i = 0; i < cellIndex::Count; ++i)
        d.cells.push_back(form_->grid().cell(i));
    return d;
}

void RandomWindowUser::newDrawing(bool byButton)
{
    releaseAll();
    // The snapshot follows releaseAll, so that no effect of a release is taken for one of the
    // command.
    const WindowSnapshot before = snapshotOf(*form_);
    const QString error = runCommand(byButton ? "Alles Löschen" : "New", [&] {
        // Button and shortcut are held to the same result. The click also reaches the model, but
        // as a press beside the grid, which edits nothing.
        if (byButton) {
            click(at(form_->Button2, form_->Button2->rect().center()));
        } else {
            key(Qt::Key_N, Qt::ControlModifier);
        }
    });
    check(error.isEmpty(), "New showed " + text(error));
    const WindowSnapshot after = snapshotOf(*form_);
    const auto drawn = std::count_if(after.cells.begin(), after.cells.end(), [](const Cell& c) { return !(c == Cell{}); });
    check(after.region == -1 && after.colour == 0 && drawn == 0,
          "New left region " + std::to_string(after.region) + ", colour " + std::to_string(after.colour) + " and " +
              std::to_string(drawn) + " drawn cells");
    // A checked "ziehend Zeichnen" is unchecked; a checked H, T or erase box stays.
    std::vector<bool> checked = before.checked;
    // With only the first box checked before, all must be unchecked afterwards; with only the
    // second checked, it must stay so.
    checked[0] = false;
    check(after.checked == checked, "New changed the wrong mode boxes:\n" + differences(before, after));
    model_.clearAll();
}

void RandomWindowUser::openTemplate()
{
    releaseAll();
    // One number picks the file name and the menu action, so templateNames and actions must keep
    // the same order.
    const int number = int(random_() % 5);
    const std::optional<Drawing> content = files_.prepareTemplate(number, random_);
    QAction* actions[] = {form_->DasWetterinderWelt1, form_->ZykloneberEuropa1, form_->DruckgebieteinDeutschland1,
                          form_->StarkregeninSachsen1, form_->SonneberFlha1};
    const WindowSnapshot before = snapshotOf(*form_);
    const std::string name = UseFolder::templateNames[number];
    const QString error = runCommand("the template " + name, [&] {
        actions[number]->trigger();
        ++events_;
    });
    const WindowSnapshot after = snapshotOf(*form_);
    if (!content) {
        // The message is expected to carry the bare file name, while open expects the full path it
        // gave to the dialog.
        check(error == cannotOpen(QString::fromLatin1(name)), "missing template " + name + " showed " + text(error));
        check(before == after, "a missing template changed the window:\n" + differences(before, after));
        return;
    }
    check(error.isEmpty(), "template " + name + " showed " + text(error));
    check(firstDifference(*content, drawing()).empty(), "template " + name + ": " + firstDifference(*content, drawing()));
    check(after.checked == before.checked && after.enabled == before.enabled && after.colour == before.colour,
          "a template changed the tools:\n" + differences(before, after));
    model_.setCells(after.cells);
}

// save calls this with mayCancel false to read its file back, since a cancelled Open would prove
// nothing about what was written.
void RandomWindowUser::open(const UsePath& chosen, bool mayCancel)
{
    releaseAll();
    if (chosen.kind == PathKind::Garbage)
        files_.scramble(random_);
    const bool cancel = mayCancel && random_() % 10 == 0;
    // No path stands for a dialog that the user cancelled.
    dialogs_->path = cancel ? std::nullopt : std::optional(chosen.path);
    const WindowSnapshot before = snapshotOf(*form_);
    const std::string what = "Open " + text(chosen.path);
    const QString error = runCommand(what, [&] { key(Qt::Key_F, Qt::ControlModifier); });
    const WindowSnapshot after = snapshotOf(*form_);
    // The cells are what the checks below judge; the tools' model goes on from them.
    model_.setCells(after.cells);
    // A failed or cancelled Open must leave the whole window as it was, cells included: a file
    // that breaks off halfway may not leave half a drawing.
    if (!error.isEmpty() || cancel) {
        check(before == after, what + " changed the window though it failed:\n" + differences(before, after));
        if (cancel)
            check(error.isEmpty(), "a cancelled Open showed " + text(error));
    } else {
        check(after.checked == before.checked && after.enabled == before.enabled && after.colour == before.colour,
              what + " changed the tools:\n" + differences(before, after));
    }
    if (cancel)
        return;

    switch (chosen.kind) {
    case PathKind::Saved:
    case PathKind::ReadOnly:
    case PathKind::InLockedDir:
        // A file of the pool has no content until its first save, and until then opening it must
        // fail as for a missing file.
        if (!chosen.content) {
            check(error == cannotOpen(chosen.path), what + " of a file never saved showed " + text(error));
            break;
        }
        check(error.isEmpty(), what + " showed " + text(error));
        check(firstDifference(*chosen.content, drawing()).empty(),
              what + ": " + firstDifference(*chosen.content, drawing()));
        break;
    case PathKind::Missing:
    case PathKind::Folder:
    case PathKind::Fifo:
        check(error == cannotOpen(chosen.path), what + " showed " + text(error));
        break;
    case PathKind::Large:
        check(error == QString::fromUtf8("Text überschreitet Memo-Kapazität."), what + " showed " + text(error));
        break;
    case PathKind::DevFull:
    case PathKind::Garbage:
        break;  // an error or a drawing, whichever the bytes give
    }
}

void RandomWindowUser::save(UsePath& chosen)
{
    // The large and the garbage file are kept for opening.
    if (chosen.kind == PathKind::Large || chosen.kind == PathKind::Garbage)
        return;
    releaseAll();
    const bool cancel = random_() % 10 == 0;
    dialogs_->path = cancel ? std::nullopt : std::optional(chosen.path);
    // The answer to a question about replacing a file is no in one case of four. The flag below is
    // reset so that it tells of this command alone.
    dialogs_->overwrite = random_() % 4 != 0;
    dialogs_->overwriteAsked = false;
    // False for the folder, the FIFO and /dev/full, so no question is expected for them although
    // the paths exist.
    const bool existed = QFileInfo(chosen.path).isFile();
    const std::optional<std::string> bytesBefore = fileBytes(chosen.path);
    const Drawing saved = drawing();
    const WindowSnapshot before = snapshotOf(*form_);
    const std::string what = "Save as " + text(chosen.path);
    const QString error = runCommand(what, [&] { key(Qt::Key_S, Qt::ControlModifier); });
    const WindowSnapshot after = snapshotOf(*form_);
    check(before == after, what + " changed the window:\n" + differences(before, after));
    if (cancel) {
        // For a path without a regular file both sides are nothing and compare equal, so this also
        // shows that none was created.
        check(error.isEmpty() && fileBytes(chosen.path) == bytesBefore, "a cancelled Save as wrote or showed something");
        return;
    }
    // The question must come exactly when there was a file to replace. This stands after the
    // cancelled case, in which there is no chosen file to ask about.
    check(dialogs_->overwriteAsked == existed,
          what + (existed ? ": no question before replacing the file" : ": asked about replacing no file"));
    if (existed && !dialogs_->overwrite) {
        check(error.isEmpty() && fileBytes(chosen.path) == bytesBefore, what + " answered no, but wrote or showed something");
        return;
    }

    switch (chosen.kind) {
    case PathKind::Saved:
    case PathKind::InLockedDir:
        check(error.isEmpty(), what + " showed " + text(error));
        // Read back through the program at once.
        chosen.content = afterSaveAndOpen(saved);
        // The content is set before this call, because open compares the window with it.
        open(chosen, false);
        break;
    case PathKind::Missing:
        if (QFileInfo(chosen.path).dir().exists()) {
            // A new file: it reads back, and is then removed to stay missing.
            check(error.isEmpty(), what + " showed " + text(error));
            // A temporary entry of kind Saved makes open expect success, while the pool's own
            // entry stays Missing and without content.
            open({chosen.path, PathKind::Saved, afterSaveAndOpen(saved)}, false);
            QFile::remove(chosen.path);
        } else {
            check(error == cannotCreate(chosen.path), what + " showed " + text(error));
        }
        break;
    case PathKind::DevFull:
        // /dev/full can be opened but refuses every write, so the error is one of writing, not of
        // creating.
        check(error == "Stream-Schreibfehler.", what + " showed " + text(error));
        break;
    default:
        // Left for this case are the read-only file, the folder and the FIFO. The read-only file
        // comes here only when the user agreed to replace it, and its bytes must still be the old
        // ones.
        check(error == cannotCreate(chosen.path), what + " showed " + text(error));
        check(fileBytes(chosen.path) == bytesBefore, what + " failed but changed the file");
        break;
    }
}

// What must hold after every event: the selector and the shown picture agree, and the
// mode boxes lock each other.
void RandomWindowUser::checkAlways()
{
    RegionComboBox* selector = form_->ComboBox1;
    const int region = selector->itemIndex();
    TImage* const pictureOf[] = {form_->welt, form_->europa, form_->deutschland, form_->sachsen, form_->floeha};
    // For a region outside 0 to 4, such as -1 for none, no picture may be visible. A widget counts
    // as visible only while its window is shown, so step starts a closed window again before it
    // calls this.
    for (int r = 0; r < 5; ++r)
        check(pictureOf[r]->isVisible() == (r == region),
              "region " + std::to_string(region) + " selected, but picture " + text(pictureOf[r]->name()) +
                  (pictureOf[r]->isVisible() ? " shown" : " hidden"));
    if (region >= 0)
        check(selector->lineEdit()->text().compare(selector->itemText(region), Qt::CaseInsensitive) == 0,
              "the selector shows \"" + text(selector->lineEdit()->text()) + "\" with region " +
                  std::to_string(region) + " selected");

    QCheckBox* boxes[] = {form_->CheckBox1, form_->CheckBox2, form_->CheckBox3, form_->CheckBox4};
    int checkedBoxes = 0;
    for (QCheckBox* box : boxes)
        checkedBoxes += box->isChecked();
    check(checkedBoxes <= 1, "more than one mode box is checked");
    // With no box checked all four must be enabled; with CheckBox2 checked, it alone.
    for (QCheckBox* box : boxes)
        check(box->isEnabled() == (checkedBoxes == 0 || box->isChecked()),
              "mode box " + text(box->text()) + (box->isEnabled() ? " enabled" : " disabled") + " wrongly");
}
