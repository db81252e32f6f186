// The real dialogs behind the seam, answered by a timer from inside their modal loops.
#include "ui/window/filedialogs.h"

#include "tests/ui/platformskips.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Runs act on the modal dialog as soon as it is shown.
void whenModalShows(const std::function<void(QWidget*)>& act)
{
    // The call that opens a dialog blocks until it closes, so the action has to be queued before
    // it and is run by the dialog's own event loop. It is captured by value because this function
    // returns before the timer fires.
    QTimer::singleShot(0, [act] {
        QWidget* modal = QApplication::activeModalWidget();
        ASSERT_NE(modal, nullptr);
        act(modal);
    });
}

void typeAndAccept(QWidget* modal, const QString& name)
{
    auto* dialog = qobject_cast<QFileDialog*>(modal);
    ASSERT_NE(dialog, nullptr);
    // This is the object name of the name field in Qt's own file dialog. A system dialog has no
    // such child, so the assertion fails there.
    auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    ASSERT_NE(edit, nullptr);
    edit->setText(name);
    QTest::keyClick(edit, Qt::Key_Return);
}

// Starts each test inside dir and lets the dialogs choose files in other, so a change of working
// directory can be told from no change. The parent is declared before dialogs, which keeps a
// pointer to it.
class FileDialogsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        previousDir = QDir::currentPath();
        ASSERT_TRUE(QDir::setCurrent(dir.path()));
    }
    // The dialogs may have moved the working directory into other, so it is moved out before both
    // temporary directories are deleted.
    void TearDown() override { QDir::setCurrent(previousDir); }

    QTemporaryDir dir;
    QTemporaryDir other;
    QString previousDir;
    QWidget parent;
    QtFileDialogs dialogs{&parent};
};

// Why the dialog cannot be typed into here, or nullptr when it can. On Windows the program
// shows the system's file dialogs, which have no widgets to type into from here;
// tests/windows/installer.sh saves through the system's dialog instead.
const char* cannotTypeIntoTheDialog()
{
#ifdef Q_OS_WIN
    return "the system's file dialog on Windows cannot be driven from the test";
#else
    return noSeatHere();
#endif
}

}  // namespace

TEST_F(FileDialogsTest, SaveAppendsTxtAndMovesTheWorkingDirectory)
{
    ZELLORA_SKIP_IF(cannotTypeIntoTheDialog());
    QString filter;
    // Capturing local variables by reference works because askSavePath returns only after the
    // dialog has closed. The filter is read first, since accepting ends the dialog.
    whenModalShows([&](QWidget* modal) {
        filter = static_cast<QFileDialog*>(modal)->selectedNameFilter();
        typeAndAccept(modal, other.filePath("karte"));
    });
    const std::optional<QString> chosen = dialogs.askSavePath();
    ASSERT_TRUE(chosen);
    // The typed name has no extension: karte comes back as karte.txt.
    EXPECT_EQ(*chosen, other.filePath("karte.txt"));
    EXPECT_EQ(filter, "Textdateien (*.txt)");
    // The temporary directory can be reached through a symbolic link, while the current path is
    // the resolved one, so the canonical path is compared.
    EXPECT_EQ(QDir::currentPath(), QDir(other.path()).canonicalPath());
}

TEST_F(FileDialogsTest, OpenAcceptsAMissingFileAndRemembersIt)
{
    ZELLORA_SKIP_IF(cannotTypeIntoTheDialog());
    whenModalShows([&](QWidget* modal) { typeAndAccept(modal, other.filePath("fehlt.txt")); });
    // A missing file is passed on as a normal choice; it is the Open command that reports it.
    EXPECT_EQ(dialogs.askOpenPath(), other.filePath("fehlt.txt"));
    EXPECT_EQ(QDir::currentPath(), QDir(other.path()).canonicalPath());

    QStringList offered;
    // The second dialog is only looked at and then rejected. What it offers must be the earlier
    // choice, and rejecting it must give no path.
    whenModalShows([&](QWidget* modal) {
        offered = static_cast<QFileDialog*>(modal)->selectedFiles();
        static_cast<QFileDialog*>(modal)->reject();
    });
    EXPECT_FALSE(dialogs.askOpenPath());
    EXPECT_EQ(offered, QStringList{other.filePath("fehlt.txt")});
}

TEST_F(FileDialogsTest, OverwriteQuestionSaysYesOnlyForJa)
{
    struct Case {
        Qt::Key key;
        bool answer;
    };
    // Return presses the default button, so Ja has to be the default. Escape counts as Nein.
    for (const Case c : {Case{Qt::Key_Return, true}, Case{Qt::Key_Escape, false}}) {
        QString title, text;
        QStringList buttons;
        QMessageBox::Icon icon{};
        whenModalShows([&](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            ASSERT_NE(box, nullptr);
            title = box->windowTitle();
            text = box->text();
            icon = box->icon();
            for (QAbstractButton* b : box->buttons())
                buttons << b->text();
            // The key comes last because it closes the box, and the texts have to be copied out
            // while it is still open.
            QTest::keyClick(box, c.key);
        });
        EXPECT_EQ(dialogs.confirmOverwrite("/tmp/a.txt"), c.answer);
        EXPECT_EQ(title, "Bestätigung");
        EXPECT_EQ(text, "Die Datei /tmp/a.txt existiert bereits. Überschreiben?");
        EXPECT_EQ(icon, QMessageBox::Question);
        // The order of the buttons depends on the platform's style, so they are compared sorted.
        buttons.sort();
        EXPECT_EQ(buttons, (QStringList{"&Ja", "&Nein"}));
    }
}

TEST_F(FileDialogsTest, OverwriteQuestionStandsInTheMiddleOfTheScreen)
{
    ZELLORA_SKIP_IF(compositorPlacesWindows());
    // A window off the screen's centre, so that a box centred over it would show.
    QWidget window;
    // The window's centre lies at (650, 490), 130 and 90 pixels from its corner.
    window.setGeometry(520, 400, 260, 180);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QtFileDialogs overWindow(&window);
    QRect frame, screen;
    // The geometry is taken while the box is open; after confirmOverwrite returns there is no box
    // left to measure.
    whenModalShows([&](QWidget* modal) {
        frame = modal->frameGeometry();
        screen = modal->screen()->geometry();
        QTest::keyClick(modal, Qt::Key_Escape);
    });
    EXPECT_FALSE(overWindow.confirmOverwrite("/tmp/a.txt"));
    // The frame stays empty if the timer never got to the box, and the margins would then mean
    // nothing.
    ASSERT_FALSE(frame.isEmpty());
    // Both margins are taken from the screen's own edges, so a screen that does not start at 0
    // works too. One pixel of tolerance covers an odd remainder: a box 201 wide on a screen 800
    // wide leaves 599, split into 299 and 300.
    EXPECT_NEAR(frame.left() - screen.left(), screen.right() - frame.right(), 1) << "left and right margins";
    EXPECT_NEAR(frame.top() - screen.top(), screen.bottom() - frame.bottom(), 1) << "top and bottom margins";
}
