// New, Open, Save as, the five templates and Exit.
#include "ui/window/tform1.h"

#include "mapfile/mapfileerror.h"
#include "mapfile/maploader.h"
#include "mapfile/mapreader.h"
#include "mapfile/mapwriter.h"
#include "model/regions.h"
#include "ui/widgets/regioncombobox.h"
#include "ui/widgets/tcolorgrid.h"
#include "ui/window/filedialogs.h"

#include <QCheckBox>
#include <QFile>
#include <QFileInfo>

namespace {

// A path as the map-file layer takes it: the system's own bytes on Linux; on Windows
// UTF-8, which the layer hands to the system's file functions as UTF-16.
std::string filePath(const QString& path)
{
#ifdef Q_OS_WIN
    return path.toStdString();
#else
    return QFile::encodeName(path).toStdString();
#endif
}

}  // namespace

void TForm1::NewDrawing()
{
    CheckBox1->setChecked(false);
    SelectRegion(-1);
    ColorGrid1->setForegroundIndex(0);
    grid_.ClearAllCells();
}

void TForm1::Neu1Click() { NewDrawing(); }
void TForm1::Button2Click() { NewDrawing(); }

// The drawing is cleared only once the file has been read and its region understood, so
// a cancelled dialog or an unreadable file leaves the user's work as it was.
void TForm1::OpenMapFile(const QString& path)
{
    const MapLines lines = ReadMapFile(filePath(path));
    ReadRegionLine(lines);  // a first line that is no integer throws before anything changes
    grid_.ClearAllCells();
    LoadMapLines(lines, grid_, [this](int value) { SelectRegion(value); });
}

void TForm1::ffnen1Click()
{
    if (const std::optional<QString> path = dialogs_->askOpenPath())
        OpenMapFile(*path);
}

void TForm1::Speichernunter1Click()
{
    const MapLines lines = BuildMapLines(grid_, ComboBox1->itemIndex());
    const std::optional<QString> path = dialogs_->askSavePath();
    if (!path)
        return;
    if (QFileInfo(*path).isFile() && !dialogs_->confirmOverwrite(*path))
        return;
    WriteMapFile(filePath(*path), lines);
}

// Each template is the prepared drawing over one map, found in the working directory.
void TForm1::openTemplate(int regionIndex)
{
    OpenMapFile(QString::fromUtf8(Regions::byIndex(regionIndex)->templateFile));
}

void TForm1::DasWetterinderWelt1Click() { openTemplate(0); }
void TForm1::ZykloneberEuropa1Click() { openTemplate(1); }
void TForm1::DruckgebieteinDeutschland1Click() { openTemplate(2); }
void TForm1::StarkregeninSachsen1Click() { openTemplate(3); }
void TForm1::SonneberFlha1Click() { openTemplate(4); }

// The drawing is discarded without a question, as with the close button.
void TForm1::Beenden1Click()
{
    close();
}
