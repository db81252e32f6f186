/*
 * Plays a user who works the main window at random and throws a UseFailure as soon as the window
 * differs from what is expected. step() draws an action, sends its input, starts a new window if
 * the old one was closed, and then runs checkAlways(). Commands go through runCommand(), which
 * hands back the text of an error box that the event filter has noted and closed; the caller
 * compares it, and snapshots from before and after, with what the command should give. held_
 * carries pressed buttons from step to step, so the commands begin with releaseAll().
 */
#include "randomuse_window.h"

#include "ui/widgets/cellgridview.h"
#include "ui/widgets/colorgrid.h"
#include "ui/widgets/regioncombobox.h"
#include "ui/widgets/timage.h"
#include "windowfixture.h"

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

// Installed on the application object, so it sees the Show event of a box whoever opens it.
// Without it a modal error box would wait for a click that never comes.
bool ErrorBoxWatcher::eventFilter(QObject* object, QEvent* event)
{
    auto* box = qobject_cast<QMessageBox*>(object);
    if (box && event->type() == QEvent::Show) {
        texts.push_back(box->text());
        // Queued, because the box is still being shown here; the click runs once its event loop
        // turns. With the box as context object the call is dropped if the box is destroyed first.
        QMetaObject::invokeMethod(box, [box] { box->button(QMessageBox::Ok)->click(); }, Qt::QueuedConnection);
    }
    // The event goes on to its receiver; the filter just listens.
    return false;
}

RandomWindowUser::RandomWindowUser(unsigned seed, UseFolder& files)
    : random_(seed), files_(files)
{
    // Installed before the first window is built, so that an error box coming up during start() is
    // closed too.
    qApp->installEventFilter(&boxes_);
    start();
}

RandomWindowUser::~RandomWindowUser()
{
    // Needs the window, since a release is sent to it; the window goes next, and the filter last,
    // so that a box shown in between is still answered.
    releaseAll();
    form_.reset();
    qApp->removeEventFilter(&boxes_);
}

// A new start of the program: a new window with its state as at start.
void RandomWindowUser::start()
{
    // The old window goes before the new one is built, so two never exist side by side.
    form_.reset();
    auto dialogs = std::make_unique<ChosenDialogs>();
    // The window takes ownership of the dialogs; this plain pointer is kept to set their next
    // answers and must be renewed with every new window.
    dialogs_ = dialogs.get();
    form_ = std::make_unique<TForm1>(std::move(dialogs));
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

// Input is sent to the native window rather than to single widgets, so Qt itself finds the
// receiver as it does for real input. Positions are therefore in window coordinates, which at()
// supplies. The handle exists once the form has been shown.
QWindow* RandomWindowUser::window() const
{
    return form_->windowHandle();
}

QPoint RandomWindowUser::at(QWidget* widget, QPoint pos) const
{
    return widget->mapTo(form_.get(), pos);
}

// Mostly on the grid, sometimes on the strip around it or beyond the map area.
QPoint RandomWindowUser::randomMapPoint()
{
    std::uniform_int_distribution<int> coordinate(-20, 775);
    return at(form_->GroupBox3, {coordinate(random_), coordinate(random_)});
}

Qt::MouseButton RandomWindowUser::randomButton()
{
    // Left stands twice, so it comes up in half of the draws and the other two in a quarter each.
    static const Qt::MouseButton buttons[] = {Qt::LeftButton, Qt::LeftButton, Qt::RightButton, Qt::MiddleButton};
    return buttons[random_() % std::size(buttons)];
}

void RandomWindowUser::press(QPoint pos, Qt::MouseButton button)
{
    // A button cannot go down twice, so one still held from an earlier step is let go first. Other
    // buttons stay down, which gives presses with several buttons at once.
    if (held_ & button)
        release(pos, button);
    QTest::mousePress(window(), button, Qt::NoModifier, pos);
    held_ |= button;
    ++events_;
}

void RandomWindowUser::release(QPoint pos, Qt::MouseButton button)
{
    QTest::mouseRelease(window(), button, Qt::NoModifier, pos);
    held_ &= ~button;
    ++events_;
}

// Lets go of whatever earlier steps left pressed, at random points of the map. These releases are
// input like any other and may change the window, so callers do this before they take their
// "before" snapshot.
void RandomWindowUser::releaseAll()
{
    for (Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton})
        if (held_ & button)
            release(randomMapPoint(), button);
}

void RandomWindowUser::moveTo(QPoint pos)
{
    QTest::mouseMove(window(), pos);
    ++events_;
}

void RandomWindowUser::key(Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    QTest::keyClick(window(), key, modifiers);
    // A key click is a press and a release.
    events_ += 2;
}

void RandomWindowUser::step()
{
    enum Action { Move, Press, Release, Drag, DoubleClick, ModeBox, Swatch, Type, Tab, Space, New, ClearAll, Template,
                  Open, Save, Exit };
    // Weights in the order of Action; a new action needs its weight at the same position. They add
    // up to 89.6, so Move comes up in about 45 % of the steps and Exit about once in 900.
    static std::discrete_distribution<int> actions({40, 10, 10, 4, 2, 4, 4, 4, 2, 2, 1, 1, 1.5, 2, 2, 0.1});
    switch (Action(actions(random_))) {
    case Move:
        moveTo(randomMapPoint());
        break;
    case Press:
        press(randomMapPoint(), randomButton());
        break;
    case Release:
        // With several buttons down, left goes first, then right, then middle; with none down the
        // step does nothing.
        if (held_)
            release(randomMapPoint(), held_ & Qt::LeftButton ? Qt::LeftButton
                                      : held_ & Qt::RightButton ? Qt::RightButton
                                                                : Qt::MiddleButton);
        break;
    case Drag:
        drag();
        break;
    case DoubleClick:
        releaseAll();
        QTest::mouseDClick(window(), randomButton(), Qt::NoModifier, randomMapPoint());
        // Press, release, second press and second release.
        events_ += 4;
        break;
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
    case Space:
        releaseAll();
        key(Qt::Key_Space);
        break;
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
        // The list of paths must not be empty, or the remainder would divide by zero.
        open(files_.paths()[random_() % files_.paths().size()]);
        break;
    case Save:
        save(files_.paths()[random_() % files_.paths().size()]);
        break;
    case Exit:
        releaseAll();
        // Not through runCommand(), whose activate() would insist on making the window active that
        // has just closed.
        form_->Beenden1->trigger();
        QApplication::processEvents();
        ++events_;
        break;
    }
    // Space on the close button, or Exit, ends the program; the user starts it again.
    if (!form_->isVisible()) {
        // Clears held_ while the old window can still take the releases; the new one must not
        // begin with buttons it never saw pressed.
        releaseAll();
        start();
        ++restarts_;
    }
    checkAlways();
}

void RandomWindowUser::drag()
{
    const Qt::MouseButton button = randomButton();
    press(randomMapPoint(), button);
    // 1 to 12 moves between press and release.
    for (int moves = 1 + int(random_() % 12); moves > 0; --moves)
        moveTo(randomMapPoint());
    release(randomMapPoint(), button);
}

void RandomWindowUser::clickModeBox()
{
    releaseAll();
    QCheckBox* boxes[] = {form_->CheckBox1, form_->CheckBox2, form_->CheckBox3, form_->CheckBox4};
    QCheckBox* box = boxes[random_() % 4];
    // Near the left end, where the indicator is, as a check box may be wider than the part that
    // reacts to clicks. The box is chosen without regard to whether it is enabled, so locked ones
    // are clicked too.
    QTest::mouseClick(window(), Qt::LeftButton, Qt::NoModifier, at(box, {8, box->height() / 2}));
    events_ += 2;
}

// A click with either button on a swatch, or a left drag across the picker.
void RandomWindowUser::clickSwatch()
{
    releaseAll();
    TColorGrid* grid = form_->ColorGrid1;
    // Draws one of the 16 swatches anew at each call, so the press and the release of one gesture
    // may hit different swatches.
    const auto swatch = [&] { return at(grid, grid->swatchRect(int(random_() % 16)).center()); };
    if (random_() % 4 == 0) {
        press(swatch(), Qt::LeftButton);
        moveTo(swatch());
        // Coordinates from -20 to 119, so the drag can also leave the picker at the left or top.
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
    // The click gives the field the focus and puts the cursor at a random place, so the keys that
    // follow also edit the middle of a name.
    QTest::mouseClick(window(), Qt::LeftButton, Qt::NoModifier,
                      at(edit, {int(random_() % unsigned(edit->width())), edit->height() / 2}));
    events_ += 2;
    static const Qt::Key keys[] = {Qt::Key_Minus, Qt::Key_Space, Qt::Key_W, Qt::Key_E, Qt::Key_D, Qt::Key_S,
                                   Qt::Key_F, Qt::Key_L, Qt::Key_A, Qt::Key_X, Qt::Key_Backspace, Qt::Key_Delete};
    for (int n = 1 + int(random_() % 5); n > 0; --n)
        key(keys[random_() % std::size(keys)]);
}

// Runs one command and returns the text of the error box it showed, or an empty string if there
// was none. The box is recognised by the growth of the watcher's list: with 3 texts before, a
// fourth is this command's error and a fifth is a failure.
QString RandomWindowUser::runCommand(const std::function<void()>& command)
{
    ++commands_;
    const size_t shown = boxes_.texts.size();
    command();
    // Lets queued work of the command finish before the boxes are counted; activate() then undoes
    // what a closed box did to the activation, so the next shortcut arrives.
    QApplication::processEvents();
    activate();
    check(boxes_.texts.size() <= shown + 1, "one command showed more than one error");
    return boxes_.texts.size() > shown ? boxes_.texts.back() : QString();
}

// The window's present content in the form that files are compared in: the selected region, -1 for
// none, and all cells in index order.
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
    const WindowSnapshot before = snapshotOf(*form_);
    const QString error = runCommand([&] {
        if (byButton) {
            QTest::mouseClick(window(), Qt::LeftButton, Qt::NoModifier, at(form_->Button2, form_->Button2->rect().center()));
            events_ += 2;
        } else {
            key(Qt::Key_N, Qt::ControlModifier);
        }
    });
    check(error.isEmpty(), "New showed " + text(error));
    const WindowSnapshot after = snapshotOf(*form_);
    // A cell counts as drawn when it differs in anything from a default one.
    const auto drawn = std::count_if(after.cells.begin(), after.cells.end(), [](const Cell& c) { return !(c == Cell{}); });
    check(after.region == -1 && after.colour == 0 && drawn == 0,
          "New left region " + std::to_string(after.region) + ", colour " + std::to_string(after.colour) + " and " +
              std::to_string(drawn) + " drawn cells");
    // A checked "ziehend Zeichnen" is unchecked; a checked H, T or erase box stays.
    std::vector<bool> checked = before.checked;
    checked[0] = false;
    check(after.checked == checked, "New changed the wrong mode boxes:\n" + differences(before, after));
}

void RandomWindowUser::openTemplate()
{
    releaseAll();
    const int number = int(random_() % 5);
    // Returns the drawing the template file now holds, or nothing if the file is missing for this
    // round; that decides which outcome is demanded below.
    const std::optional<Drawing> content = files_.prepareTemplate(number, random_);
    // number selects both the action here and the file name in templateNames, so the two lists
    // must keep the same order.
    QAction* actions[] = {form_->DasWetterinderWelt1, form_->ZykloneberEuropa1, form_->DruckgebieteinDeutschland1,
                          form_->StarkregeninSachsen1, form_->SonneberFlha1};
    const WindowSnapshot before = snapshotOf(*form_);
    const QString error = runCommand([&] {
        actions[number]->trigger();
        ++events_;
    });
    const WindowSnapshot after = snapshotOf(*form_);
    const std::string name = UseFolder::templateNames[number];
    if (!content) {
        check(error == cannotOpen(QString::fromLatin1(name)), "missing template " + name + " showed " + text(error));
        check(before == after, "a missing template changed the window:\n" + differences(before, after));
        return;
    }
    check(error.isEmpty(), "template " + name + " showed " + text(error));
    check(firstDifference(*content, drawing()).empty(), "template " + name + ": " + firstDifference(*content, drawing()));
    // A template replaces region and cells; boxes, their locks and the colour must stay as they
    // were.
    check(after.checked == before.checked && after.enabled == before.enabled && after.colour == before.colour,
          "a template changed the tools:\n" + differences(before, after));
}

// Opens the file with Ctrl+F and checks the outcome that its kind calls for. save() passes false
// for mayCancel when it reads a file back, since a cancelled Open would leave the saved content
// unchecked.
void RandomWindowUser::open(const UsePath& chosen, bool mayCancel)
{
    releaseAll();
    if (chosen.kind == PathKind::Garbage)
        files_.scramble(random_);
    const bool cancel = mayCancel && random_() % 10 == 0;
    // No path is how the dialog reports Cancel.
    dialogs_->path = cancel ? std::nullopt : std::optional(chosen.path);
    const WindowSnapshot before = snapshotOf(*form_);
    const QString error = runCommand([&] { key(Qt::Key_F, Qt::ControlModifier); });
    const WindowSnapshot after = snapshotOf(*form_);
    const std::string what = "Open " + text(chosen.path);
    // Open is all or nothing: after an error or a cancel the whole snapshot must be unchanged,
    // while a success may change region and cells but not the tools.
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
        // Without content nothing has been saved under this path yet, so there is no file to open
        // and the error is the expected result.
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

// Saves with Ctrl+S and checks question, error, file and window. The path is taken by reference to
// change it, because a successful save records the content that later opens must find.
void RandomWindowUser::save(UsePath& chosen)
{
    // The large and the garbage file are kept for opening.
    if (chosen.kind == PathKind::Large || chosen.kind == PathKind::Garbage)
        return;
    releaseAll();
    const bool cancel = random_() % 10 == 0;
    dialogs_->path = cancel ? std::nullopt : std::optional(chosen.path);
    // The answer to the question about replacing a file is yes in three of four cases.
    dialogs_->overwrite = random_() % 4 != 0;
    // Reset, so that afterwards it tells whether this very save asked.
    dialogs_->overwriteAsked = false;
    // True for regular files alone, so for a folder or a pipe no question is expected.
    const bool existed = QFileInfo(chosen.path).isFile();
    const std::optional<std::string> bytesBefore = fileBytes(chosen.path);
    const Drawing saved = drawing();
    const WindowSnapshot before = snapshotOf(*form_);
    const QString error = runCommand([&] { key(Qt::Key_S, Qt::ControlModifier); });
    const WindowSnapshot after = snapshotOf(*form_);
    const std::string what = "Save as " + text(chosen.path);
    // Holds for all outcomes: saved, failed, cancelled or answered with no.
    check(before == after, what + " changed the window:\n" + differences(before, after));
    if (cancel) {
        check(error.isEmpty() && fileBytes(chosen.path) == bytesBefore, "a cancelled Save as wrote or showed something");
        return;
    }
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
        // Comes after the content is recorded, because open() compares with it. The expectation is
        // what afterSaveAndOpen() makes of the drawing, not the drawing itself.
        open(chosen, false);
        break;
    case PathKind::Missing:
        if (QFileInfo(chosen.path).dir().exists()) {
            // A new file: it reads back, and is then removed to stay missing.
            check(error.isEmpty(), what + " showed " + text(error));
            // Passed as a temporary of kind Saved, since open() would demand an error for a path
            // of kind Missing.
            open({chosen.path, PathKind::Saved, afterSaveAndOpen(saved)}, false);
            QFile::remove(chosen.path);
        } else {
            check(error == cannotCreate(chosen.path), what + " showed " + text(error));
        }
        break;
    // Here the file can be opened and the writing fails, hence a different message from that of a
    // file that cannot be created.
    case PathKind::DevFull:
        check(error == "Stream-Schreibfehler.", what + " showed " + text(error));
        break;
    // ReadOnly, Folder and Fifo end here; where there was a file, the failed attempt must not have
    // emptied or altered it.
    default:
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
    // In the order of the selector's items, as the index is compared with the region. With region
    // -1 no index matches, so all five pictures must be hidden. Children of a hidden window count
    // as invisible, which is why step() restarts a closed program before this check.
    TImage* const pictureOf[] = {form_->welt, form_->europa, form_->deutschland, form_->sachsen, form_->floeha};
    for (int r = 0; r < 5; ++r)
        check(pictureOf[r]->isVisible() == (r == region),
              "region " + std::to_string(region) + " selected, but picture " + text(pictureOf[r]->name()) +
                  (pictureOf[r]->isVisible() ? " shown" : " hidden"));
    // Case is ignored, so typed text may select a region in other capitals. Without a selection
    // the field may hold anything.
    if (region >= 0)
        check(selector->lineEdit()->text().compare(selector->itemText(region), Qt::CaseInsensitive) == 0,
              "the selector shows \"" + text(selector->lineEdit()->text()) + "\" with region " +
                  std::to_string(region) + " selected");

    QCheckBox* boxes[] = {form_->CheckBox1, form_->CheckBox2, form_->CheckBox3, form_->CheckBox4};
    int checkedBoxes = 0;
    for (QCheckBox* box : boxes)
        checkedBoxes += box->isChecked();
    check(checkedBoxes <= 1, "more than one mode box is checked");
    // With no box checked all are enabled; with one checked that one alone is, so that it can be
    // unchecked. If CheckBox2 is checked, the other three must be locked.
    for (QCheckBox* box : boxes)
        check(box->isEnabled() == (checkedBoxes == 0 || box->isChecked()),
              "mode box " + text(box->text()) + (box->isEnabled() ? " enabled" : " disabled") + " wrongly");
}
