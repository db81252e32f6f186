// New, Clear all, Open, Save as and the templates, driven through the dialog seam.
#include "tests/ui/window/windowfixture.h"

#include "ui/widgets/regioncombobox.h"
#include "ui/widgets/tcolorgrid.h"
#include "ui/widgets/timage.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <fstream>
#include <sstream>

namespace {

// Runs the window's file commands by calling the form's methods directly, with the dialogs object
// giving the user's answers: a set path is a choice, an empty optional is Cancel, and counters
// tell how often it was asked. Tests prepare a drawing, run a command and check cells, controls
// and file bytes, or compare snapshots from before and after where nothing may change. A failing
// command throws, and errorOf turns the exception into its text. The files live in a temporary
// directory that belongs to the running test.
std::string readBytes(const QString& path)
{
    std::ifstream in(path.toStdString(), std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

void writeBytes(const QString& path, const std::string& bytes)
{
    // Binary mode keeps \r\n as written on every platform. The temporary stream closes at the end
    // of the statement, so the file is complete before a command reads it.
    std::ofstream(path.toStdString(), std::ios::binary) << bytes;
}

// The message of the error that a command raises for the error box, or "" when none.
std::string errorOf(const std::function<void()>& command)
{
    try {
        command();
    } catch (const std::exception& e) {
        return e.what();
    }
    return {};
}

}  // namespace

// Adds a temporary directory and a sample drawing to the window fixture, and restores the working
// directory after the test.
class FileCommandsTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        ASSERT_TRUE(dir.isValid());
        previousDir = QDir::currentPath();
    }
    void TearDown() override
    {
        // The template test moves into dir. Moving out here, before the member is destroyed,
        // matters because Windows cannot delete a current directory.
        QDir::setCurrent(previousDir);
        WindowTest::TearDown();
    }

    // A drawing with something of everything, over Saxony, painted with red chosen.
    void drawSomething()
    {
        // Nothing is cleared first: the calls add to whatever the grid holds. Cell 1 gets opaque
        // white and cell 3 both a mark and a colour, two states that the file format cannot keep.
        form->SelectRegion(3);
        form->ColorGrid1->setForegroundIndex(9);
        form->grid().PaintCell(0, 0x0000FF);
        form->grid().PaintCell(1, clWhite);
        form->grid().MarkCell(2, "H");
        form->grid().MarkCell(3, "T");
        form->grid().PaintCell(3, 0x00FF00);
        form->grid().PaintCell(2499, 0xFFFF00);
    }

    // Builds an absolute path without creating the file, so it works for missing files too and
    // does not depend on the working directory.
    QString path(const QString& name) const { return dir.filePath(name); }

    QTemporaryDir dir;
    QString previousDir;
};

TEST_F(FileCommandsTest, NewAndClearAllStartAfreshInEveryToolState)
{
    // The keepsBox flag also decides about the lock: if the box survives, the other three stay
    // disabled; if not, all four must be free again.
    struct Case {
        const char* name;
        QCheckBox* TForm1::*box;
        bool keepsBox;  // a checked H, T or erase box survives New
    };
    const Case cases[] = {
        {"none", nullptr, false},
        {"CheckBox1", &TForm1::CheckBox1, false},
        {"CheckBox2", &TForm1::CheckBox2, true},
        {"CheckBox3", &TForm1::CheckBox3, true},
        {"CheckBox4", &TForm1::CheckBox4, true},
    };
    for (void (TForm1::*command)() : {&TForm1::Neu1Click, &TForm1::Button2Click}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            drawSomething();
            QCheckBox* box = c.box ? form.get()->*c.box : nullptr;
            if (box)
                box->setChecked(true);

            (form.get()->*command)();

            EXPECT_EQ(form->ComboBox1->itemIndex(), -1);
            EXPECT_EQ(form->ComboBox1->currentText(), "");
            // Region 3 was showing its picture before the command, so this proves that the picture
            // is taken away.
            for (const auto& image : form->images)
                EXPECT_FALSE(image->isVisible());
            EXPECT_EQ(form->ColorGrid1->ForegroundIndex(), 0);
            for (int i = 0; i < cellIndex::Count; ++i)
                ASSERT_EQ(cell(i), Cell{}) << i;
            for (QCheckBox* other : {form->CheckBox1, form->CheckBox2, form->CheckBox3, form->CheckBox4}) {
                const bool isKept = c.keepsBox && other == box;
                EXPECT_EQ(other->isChecked(), isKept);
                // For CheckBox2, keepsBox is true: the box itself is kept and enabled, the others
                // are expected disabled. For CheckBox1 it is false, so all four are expected
                // enabled.
                EXPECT_EQ(other->isEnabled(), !c.keepsBox || isKept);
            }
            // A surviving box would carry its mode and lock into the next case, and into the
            // second command's first one.
            if (box)
                box->setChecked(false);
        }
    }
}

TEST_F(FileCommandsTest, NewRightAfterStartKeepsTheSelectorText)
{
    // The selector already has index -1 at the start, and its text stays. In the test above New
    // comes from region 3, and there the text ends up empty.
    form->Neu1Click();
    EXPECT_EQ(form->ComboBox1->currentText(), "Region");
}

TEST_F(FileCommandsTest, SaveThenOpenBringsBackRegionColoursAndMarks)
{
    drawSomething();
    form->CheckBox1->setChecked(true);
    dialogs->savePath = path("karte.txt");
    form->Speichernunter1Click();
    EXPECT_EQ(dialogs->overwriteAsked, 0);

    const std::string bytes = readBytes(path("karte.txt"));
    // The region's number comes first, then one line per cell in index order. The text is in a
    // single-byte encoding: \xDF is ß, and \xFC below is ü.
    EXPECT_EQ(bytes.substr(0, 20), std::string("3\r\nRot\r\nWei\xDF\r\nH\r\nT\r\n"));
    EXPECT_EQ(bytes.substr(bytes.size() - 8), std::string("T\xFCrkis\r\n"));
    // The region line takes 3 bytes and the five drawn cells 5 + 6 + 3 + 3 + 8 = 25. The other
    // 2495 cells are stored as white at 6 bytes each, 14970 in all, which makes 14998.
    EXPECT_EQ(bytes.size(), 14998u);

    // The window is emptied so that what is checked below can only come from the file.
    form->grid().ClearAllCells();
    form->SelectRegion(-1);
    dialogs->openPath = path("karte.txt");
    form->ffnen1Click();

    EXPECT_EQ(form->ComboBox1->itemIndex(), 3);
    EXPECT_TRUE(form->sachsen->isVisible());
    EXPECT_EQ(cell(0), (Cell{0x0000FF, false, ""}));
    EXPECT_EQ(cell(1), Cell{});  // opaque white comes back transparent
    EXPECT_EQ(cell(2), (Cell{clWhite, true, "H"}));
    EXPECT_EQ(cell(3), (Cell{clWhite, true, "T"}));  // a mark over a colour comes back as the mark
    EXPECT_EQ(cell(2499), (Cell{0xFFFF00, false, ""}));
    // Opening touches neither the tools nor the colour.
    EXPECT_TRUE(form->CheckBox1->isChecked());
    EXPECT_EQ(form->ColorGrid1->ForegroundIndex(), 9);
}

TEST_F(FileCommandsTest, CancelledOpenKeepsTheDrawing)
{
    drawSomething();
    // The snapshot is taken after drawing and just before the command, so any difference is the
    // command's own doing.
    const WindowSnapshot before = snapshot();
    dialogs->openPath.reset();
    form->ffnen1Click();
    EXPECT_EQ(dialogs->openAsked, 1);
    EXPECT_EQ(differences(before, snapshot()), "");
}

TEST_F(FileCommandsTest, FailedOpenShowsItsErrorAndKeepsTheDrawing)
{
    QDir(dir.path()).mkdir("ordner");
    writeBytes(path("kaputt.txt"), "3x\r\nRot\r\n");
    {
        // The inner block closes the stream, so the file is fully written before it is opened.
        // Each line has 1023 letters and a line feed, and 17 * 1024 such lines make 17 MiB.
        std::ofstream big(path("gross.txt").toStdString(), std::ios::binary);
        const std::string line(1023, 'A');
        for (int i = 0; i < 17 * 1024; ++i)
            big << line << '\n';
    }
    struct Case {
        QString file;
        std::string message;
    };
    // The cases fail at different stages: the first two on opening, the third on reading the
    // region number, the last on the size of the text.
    const Case cases[] = {
        {path("fehlt.txt"), "Datei " + path("fehlt.txt").toStdString() + " kann nicht geöffnet werden"},
        {path("ordner"), "Datei " + path("ordner").toStdString() + " kann nicht geöffnet werden"},
        {path("kaputt.txt"), "'3x' ist kein gültiger Integerwert"},
        {path("gross.txt"), "Text überschreitet Memo-Kapazität"},
    };
    drawSomething();
    form->CheckBox4->setChecked(true);
    const WindowSnapshot before = snapshot();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file.toStdString());
        dialogs->openPath = c.file;
        EXPECT_EQ(errorOf([&] { form->ffnen1Click(); }), c.message);
        // The same snapshot serves all cases, so small changes left by one failure would also show
        // up in the next.
        EXPECT_EQ(differences(before, snapshot()), "");
    }
}

TEST_F(FileCommandsTest, CancelledSaveWritesNothingAndChangesNothing)
{
    drawSomething();
    const WindowSnapshot before = snapshot();
    dialogs->savePath.reset();
    form->Speichernunter1Click();
    EXPECT_EQ(dialogs->saveAsked, 1);
    // Cancel must not even leave an empty file behind.
    EXPECT_TRUE(QDir(dir.path()).isEmpty());
    EXPECT_EQ(differences(before, snapshot()), "");
}

TEST_F(FileCommandsTest, ExistingFileIsReplacedOnlyWhenTheUserAgrees)
{
    writeBytes(path("alt.txt"), "alt");
    dialogs->savePath = path("alt.txt");

    dialogs->overwrite = false;
    form->Speichernunter1Click();
    // The counter is never reset: it goes to 1 and 2 for the two questions, and has to stay at 2
    // when the folder is tried.
    EXPECT_EQ(dialogs->overwriteAsked, 1);
    EXPECT_EQ(readBytes(path("alt.txt")), "alt");

    dialogs->overwrite = true;
    form->Speichernunter1Click();
    EXPECT_EQ(dialogs->overwriteAsked, 2);
    // With no region chosen the first line is -1, 4 bytes with its line end. 2500 white cells at 6
    // bytes add 15000.
    EXPECT_EQ(readBytes(path("alt.txt")).size(), 15004u);

    // A folder of that name is no file to replace; writing there fails.
    QDir(dir.path()).mkdir("ordner");
    dialogs->savePath = path("ordner");
    EXPECT_EQ(errorOf([&] { form->Speichernunter1Click(); }),
              "Datei " + path("ordner").toStdString() + " kann nicht erstellt werden");
    EXPECT_EQ(dialogs->overwriteAsked, 2);
}

TEST_F(FileCommandsTest, FullDiskIsAWriteErrorAndTheWindowStaysAsItWas)
{
#ifdef Q_OS_WIN
    GTEST_SKIP() << "Windows has no device that is always full, like /dev/full";
#endif
    drawSomething();
    const WindowSnapshot before = snapshot();
    // This device can be opened but refuses data as if the disk were full, so the error has to
    // come from writing and its message differs from that of a failed create.
    dialogs->savePath = QStringLiteral("/dev/full");
    EXPECT_EQ(errorOf([&] { form->Speichernunter1Click(); }), "Stream-Schreibfehler");
    EXPECT_EQ(differences(before, snapshot()), "");
}

TEST_F(FileCommandsTest, TemplatesAreReadFromTheWorkingDirectory)
{
    struct Template {
        void (TForm1::*command)();
        const char* file;
        int region;
    };
    const Template templates[] = {
        {&TForm1::DasWetterinderWelt1Click, "wetter_welt.txt", 0},
        {&TForm1::ZykloneberEuropa1Click, "zyklone_europa.txt", 1},
        {&TForm1::DruckgebieteinDeutschland1Click, "druckgebiete_dtl.txt", 2},
        {&TForm1::StarkregeninSachsen1Click, "regen_sachsen.txt", 3},
        {&TForm1::SonneberFlha1Click, "sonne_floeha.txt", 4},
    };
    // The commands name their files without a folder, so this directory decides what they find.
    // The error text below accordingly holds the bare name.
    ASSERT_TRUE(QDir::setCurrent(dir.path()));
    for (const Template& t : templates) {
        SCOPED_TRACE(t.file);
        // The drawing is renewed for each template, because the previous one replaced it.
        drawSomething();
        const WindowSnapshot before = snapshot();
        EXPECT_EQ(errorOf([&] { (form.get()->*t.command)(); }),
                  std::string("Datei ") + t.file + " kann nicht geöffnet werden");
        EXPECT_EQ(differences(before, snapshot()), "");

        // The file holds a region and a single cell. The missing lines count as empty cells, which
        // is why cell 1, opaque white before, comes back as Cell{}.
        writeBytes(path(t.file), std::to_string(t.region) + "\r\nGelb\r\n");
        (form.get()->*t.command)();
        EXPECT_EQ(form->ComboBox1->itemIndex(), t.region);
        EXPECT_EQ(cell(0), (Cell{0x00FFFF, false, ""}));
        EXPECT_EQ(cell(1), Cell{});
        EXPECT_EQ(form->ColorGrid1->ForegroundIndex(), 9);
    }
}
