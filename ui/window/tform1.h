#pragma once

#include "model/cellgrid.h"
#include "ui/app/command.h"
#include "ui/window/filedialogs.h"

#include <QMainWindow>

#include <memory>
#include <string_view>

class CellGridView;
class QAction;
class QCheckBox;
class QFrame;
class QGroupBox;
class QLabel;
class QPushButton;
class QScrollArea;
class RegionComboBox;
class TColorGrid;
class TImage;

// The one window of the program. Its controls carry the names under which the drawing
// tools and the file commands know them; behaviour lives in the handlers below.
class TForm1 : public QMainWindow {
    Q_OBJECT
public:
    // Without dialogs given, the window asks the user through the real file dialogs.
    explicit TForm1(std::unique_ptr<FileDialogs> dialogs = nullptr);
    ~TForm1() override;

    CellGrid& grid() { return grid_; }

    // Gives the region selector a new item index and shows the picture of the index it
    // then reports; a value outside 0 to 5 selects nothing.
    void SelectRegion(int value);
    void ApplyRegion(int regionIndex);

    // The controls and menu commands under their names, and the five pictures below. They
    // are the window's test seam: assigned only while the window is built, never again,
    // and read by the tests, which drive the window through them. Add no other public
    // state.
    QScrollArea* scrollArea;           // scrolls the panel on a screen too small for it
    QFrame* Panel1;                    // the panel that holds both group boxes
    QGroupBox* GroupBox2;              // "Karte", the frame around the map area
    CellGridView* GroupBox3;           // the map area: the cells over the region's map
    QGroupBox* GroupBox1;              // "Programmsteuerung", the tools on the left
    QLabel* Label1;                    // "Linienfarbe:", the colour picker's caption
    QLabel* Label2;                    // "weiß = transparent", under the colour picker
    QPushButton* BitBtn1;              // "Schließen", closes the window
    QPushButton* Button2;              // "Alles Löschen", a new drawing, as Datei > Neu
    RegionComboBox* ComboBox1;         // the region, and with it the map under the cells
    QCheckBox* CheckBox1;              // "ziehend Zeichnen": a cell the pointer moves over is painted
    TColorGrid* ColorGrid1;            // the colour picker: the colour cells are painted in
    QCheckBox* CheckBox3;              // "Tief eintragen": a press marks the cell "T"
    QCheckBox* CheckBox2;              // "Hoch eintragen": a press marks the cell "H"
    QCheckBox* CheckBox4;              // "Löschen": a press erases the cell

    QMenu* Datei1;                     // the menu "Datei"
    QAction* Neu1;                     // "Neu": a new, empty drawing
    QAction* ffnen1;                   // "Öffnen...": a map file read into the window
    QAction* Speichernunter1;          // "Speichern unter...": the drawing written to a file
    QAction* Beenden1;                 // "Beenden": closes the window
    QMenu* Vorlagen1;                  // the menu "Vorlagen": the five prepared drawings
    QAction* DasWetterinderWelt1;      // opens the world's drawing
    QAction* ZykloneberEuropa1;        // opens Europe's
    QAction* DruckgebieteinDeutschland1;  // opens Germany's
    QAction* StarkregeninSachsen1;     // opens Saxony's
    QAction* SonneberFlha1;            // opens Flöha's

    // In the order the map area draws them (see makeMapImages).
    std::vector<std::unique_ptr<TImage>> images;
    TImage* europa;
    TImage* welt;
    TImage* sachsen;
    TImage* deutschland;
    TImage* floeha;

public slots:
    void Shape_MouseDown(int cellIndex);
    void Shape_MouseMove(int cellIndex);
    void CheckBox1Click();
    void CheckBox2Click();
    void CheckBox3Click();
    void CheckBox4Click();
    void ComboBox1Change();
    void Neu1Click();
    void Button2Click();
    void ffnen1Click();
    void Speichernunter1Click();
    void Beenden1Click();
    void DasWetterinderWelt1Click();
    void ZykloneberEuropa1Click();
    void DruckgebieteinDeutschland1Click();
    void StarkregeninSachsen1Click();
    void SonneberFlha1Click();

protected:
    void showEvent(QShowEvent* event) override;

public:
    // The stored outer geometry, frame and title bar included; on a screen too small for
    // it the window moves up and left and, where it must, becomes smaller
    // (ui/app/screenfit.h).
    static constexpr QPoint StoredPosition{356, 110};
    static constexpr QSize OuterSize{1108, 903};

private:
    // A handler as the receiver of a signal: it runs as a command (ui/app/command.h).
    template <typename... Args>
    auto asCommand(void (TForm1::*handler)(Args...))
    {
        return [this, handler](Args... args) { runCommand([&] { (this->*handler)(args...); }); };
    }

    void createControls();
    void createMenu();
    QAction* addCommand(QMenu* menu, const QString& caption, void (TForm1::*handler)(),
                        const QKeySequence& shortcut = {});
    void FormCreate();
    void NewDrawing();
    void OpenMapFile(const QString& path);
    void lockOtherBoxes(QCheckBox* box);
    void openTemplate(int regionIndex);
    void ScreenChanged();
    TImage* imageNamed(std::string_view name) const;

    CellGrid grid_;
    QSize outerSize_;
    bool outerSizeSet_ = false;
    std::unique_ptr<FileDialogs> dialogs_;
};
