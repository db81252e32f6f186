// What a screen reader finds in the window: a German name and a role for every control,
// the colour picker's swatches with the chosen one selected, and the map area's region.
#include "tests/ui/platformskips.h"
#include "tests/ui/window/windowfixture.h"

#include "ui/widgets/cellgridview.h"
#include "ui/widgets/regioncombobox.h"
#include "ui/widgets/tcolorgrid.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollArea>
#include <QtGui/private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

#include <algorithm>
#include <map>
#include <ostream>
#include <string>
#include <vector>

namespace {

QAccessibleInterface* accessibleOf(QObject* object)
{
    return QAccessible::queryAccessibleInterface(object);
}

// Every interface reachable from the window by walking down the children; each child
// must name its parent as such.
std::vector<QAccessibleInterface*> treeBelow(QAccessibleInterface* root)
{
    std::vector<QAccessibleInterface*> found;
    std::vector<QAccessibleInterface*> open{root};
    while (!open.empty()) {
        QAccessibleInterface* iface = open.back();
        open.pop_back();
        found.push_back(iface);
        for (int i = 0; i < iface->childCount(); ++i) {
            QAccessibleInterface* child = iface->child(i);
            EXPECT_NE(child, nullptr) << iface->text(QAccessible::Name).toStdString() << " child " << i;
            if (child) {
                EXPECT_EQ(child->parent(), iface) << child->text(QAccessible::Name).toStdString();
                open.push_back(child);
            }
        }
    }
    return found;
}

// The picker's colours row by row, as a user hears them.
const char* const swatchNames[16] = {
    "Schwarz", "Purpur", "Grün", "Olivgrün",
    "Marineblau", "Violett", "Dunkelblau", "Grau",
    "Anthrazit", "Rot", "Hellgrün", "Gelb",
    "Blau", "Pink", "Türkis", "Weiß",
};

std::vector<int> selectedSwatches(QAccessibleInterface* picker)
{
    std::vector<int> selected;
    for (int i = 0; i < picker->childCount(); ++i)
        if (picker->child(i)->state().selected)
            selected.push_back(i);
    return selected;
}

QPoint swatchCentre(const TColorGrid* grid, int index)
{
    return grid->swatchRect(index).center();
}

// Switches Qt's accessibility on as an assistive tool on the desktop's bus would, for the
// offscreen platform, whose accessibility is the plain one of Qt's platform interface, as
// Qt's own accessibility tests do. Empty when done, else why not.
std::string setAccessibilityActive(bool active)
{
    QPlatformIntegration* integration = QGuiApplicationPrivate::platformIntegration();
    QPlatformAccessibility* platform = integration ? integration->accessibility() : nullptr;
    if (!platform)
        return "the platform has no accessibility";
    platform->setActive(active);
    if (QAccessible::isActive() != active)
        return "the platform's accessibility did not follow";
    return "";
}

// What a listening tool is told: the type of each event, the object, and the child.
struct Told {
    QAccessible::Event type;
    QObject* object;
    int child;
    bool selectedChanged;  // for a state change: the selected state is the one that changed
    bool operator==(const Told&) const = default;
};

std::vector<Told>& toldEvents()
{
    static std::vector<Told> told;
    return told;
}

void listen(QAccessibleEvent* event)
{
    const bool selectedChanged = event->type() == QAccessible::StateChanged
                                 && static_cast<QAccessibleStateChangeEvent*>(event)->changedStates().selected;
    toldEvents().push_back({event->type(), event->object(), event->child(), selectedChanged});
}

// What the picker told, in order.
std::vector<Told> toldOf(const TColorGrid* grid)
{
    std::vector<Told> told;
    for (const Told& t : toldEvents())
        if (t.object == grid)
            told.push_back(t);
    return told;
}

void PrintTo(const Told& told, std::ostream* out)
{
    const char* name = told.type == QAccessible::StateChanged ? "StateChanged"
                       : told.type == QAccessible::Selection  ? "Selection"
                                                              : nullptr;
    *out << "{";
    if (name)
        *out << name;
    else
        *out << "event 0x" << std::hex << int(told.type) << std::dec;
    *out << ", child " << told.child << (told.selectedChanged ? ", selected changed}" : "}");
}

// A listening tool, from construction to destruction.
class Listener {
public:
    Listener()
    {
        toldEvents().clear();
        previous_ = QAccessible::installUpdateHandler(listen);
        why_ = setAccessibilityActive(true);
    }
    ~Listener()
    {
        setAccessibilityActive(false);
        QAccessible::installUpdateHandler(previous_);
        toldEvents().clear();
    }
    Listener(const Listener&) = delete;
    Listener& operator=(const Listener&) = delete;

    // Empty when listening, else why not.
    const std::string& whyNot() const { return why_; }

private:
    QAccessible::UpdateHandler previous_ = nullptr;
    std::string why_;
};

}  // namespace

TEST_F(WindowTest, EveryControlHasAGermanNameAndRole)
{
    struct Row {
        QObject* control;
        QString name;
        QAccessible::Role role;
    };
    const Row rows[] = {
        {form.get(), "50x50 Zellora", QAccessible::Window},
        {form->menuBar(), "", QAccessible::MenuBar},
        {form->scrollArea, "Fensterinhalt", QAccessible::Client},
        {form->Panel1, "Arbeitsfläche", QAccessible::Border},
        {form->GroupBox2, "Karte", QAccessible::Grouping},
        {form->GroupBox3, "Karte", QAccessible::Canvas},
        {form->GroupBox1, "Programmsteuerung", QAccessible::Grouping},
        {form->Label1, "Linienfarbe:", QAccessible::StaticText},
        {form->Label2, "weiß = transparent", QAccessible::StaticText},
        {form->BitBtn1, "Schließen", QAccessible::Button},
        {form->Button2, "Alles Löschen", QAccessible::Button},
        {form->ComboBox1, "Region", QAccessible::ComboBox},
        {form->ComboBox1->lineEdit(), "Region", QAccessible::EditableText},
        {form->ComboBox1->view(), "Regionen", QAccessible::List},
        {form->CheckBox1, "ziehend Zeichnen", QAccessible::CheckBox},
        {form->ColorGrid1, "Linienfarbe", QAccessible::List},
        {form->CheckBox3, "Tief eintragen \"T\"", QAccessible::CheckBox},
        {form->CheckBox2, "Hoch eintragen \"H\"", QAccessible::CheckBox},
        {form->CheckBox4, "Löschen", QAccessible::CheckBox},
        {form->Datei1, "Datei", QAccessible::PopupMenu},
        {form->Vorlagen1, "Vorlagen", QAccessible::PopupMenu},
        {form->Datei1->menuAction(), "Datei", QAccessible::MenuItem},
        {form->Vorlagen1->menuAction(), "Vorlagen", QAccessible::MenuItem},
        {form->Neu1, "Neu", QAccessible::MenuItem},
        {form->ffnen1, "Öffnen...", QAccessible::MenuItem},
        {form->Speichernunter1, "Speichern unter...", QAccessible::MenuItem},
        {form->Beenden1, "Beenden", QAccessible::MenuItem},
        {form->DasWetterinderWelt1, "Das Wetter in der Welt", QAccessible::MenuItem},
        {form->ZykloneberEuropa1, "Zyklone über Europa", QAccessible::MenuItem},
        {form->DruckgebieteinDeutschland1, "Druckgebiete in Deutschland", QAccessible::MenuItem},
        {form->StarkregeninSachsen1, "Starkregen in Sachsen", QAccessible::MenuItem},
        {form->SonneberFlha1, "Sonne in Flöha", QAccessible::MenuItem},
    };
    const std::vector<QAccessibleInterface*> tree = treeBelow(accessibleOf(form.get()));
    std::map<QObject*, QAccessibleInterface*> byObject;
    for (QAccessibleInterface* iface : tree)
        byObject[iface->object()] = iface;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name.toStdString());
        const auto found = byObject.find(row.control);
        ASSERT_NE(found, byObject.end()) << "not reachable from the window";
        EXPECT_EQ(found->second->text(QAccessible::Name), row.name);
        EXPECT_EQ(found->second->role(), row.role);
    }

    // Nothing in the tree, list entries and swatches included, is left without a name but
    // the menu bar, the separator and the scroll area's inner viewport, which only hold
    // named things.
    const std::vector<QObject*> unnamed = {form->menuBar(), form->Datei1->actions()[3], form->scrollArea->viewport()};
    for (QAccessibleInterface* iface : tree) {
        if (std::find(unnamed.begin(), unnamed.end(), iface->object()) == unnamed.end()) {
            EXPECT_FALSE(iface->text(QAccessible::Name).isEmpty())
                << (iface->object() ? iface->object()->metaObject()->className() : "an entry") << " with role "
                << iface->role();
        }
    }
}

TEST_F(WindowTest, ColorPickerListsItsSixteenSwatchesByName)
{
    QAccessibleInterface* picker = accessibleOf(form->ColorGrid1);
    ASSERT_EQ(picker->childCount(), 16);
    for (int i = 0; i < 16; ++i) {
        SCOPED_TRACE(swatchNames[i]);
        QAccessibleInterface* swatch = picker->child(i);
        ASSERT_NE(swatch, nullptr);
        EXPECT_EQ(picker->child(i), swatch);  // the same object every time it is asked for
        EXPECT_TRUE(swatch->isValid());
        EXPECT_EQ(swatch->text(QAccessible::Name), QString::fromUtf8(swatchNames[i]));
        EXPECT_EQ(swatch->role(), QAccessible::ListItem);
        EXPECT_TRUE(swatch->state().selectable);
        EXPECT_FALSE(swatch->state().focusable);  // the picker never takes the focus
        EXPECT_EQ(swatch->parent(), picker);
        EXPECT_EQ(picker->indexOfChild(swatch), i);
        EXPECT_EQ(swatch->childCount(), 0);

        // Where the swatch lies on the screen, and the swatch found there.
        const QRect local = form->ColorGrid1->swatchRect(i);
        EXPECT_EQ(swatch->rect(), QRect(form->ColorGrid1->mapToGlobal(local.topLeft()), local.size()));
        const QPoint centre = swatch->rect().center();
        EXPECT_EQ(picker->childAt(centre.x(), centre.y()), swatch);
    }
    const QPoint outside = form->ColorGrid1->mapToGlobal(QPoint(-5, 50));
    EXPECT_EQ(picker->childAt(outside.x(), outside.y()), nullptr);
    EXPECT_EQ(picker->child(16), nullptr);
    EXPECT_EQ(picker->child(-1), nullptr);

    EXPECT_EQ(selectedSwatches(picker), std::vector<int>{0});
}

// The choice as the picker's interface shows it to a tool that asks. The events that tell
// a listening tool of the change are sent only while one listens: see the next test, and
// the end-to-end check over the desktop's accessibility bus.
TEST_F(WindowTest, AChoiceMovesTheSelection)
{
    QAccessibleInterface* picker = accessibleOf(form->ColorGrid1);

    press(form->ColorGrid1, swatchCentre(form->ColorGrid1, 9));
    release(form->ColorGrid1, swatchCentre(form->ColorGrid1, 9));
    EXPECT_EQ(selectedSwatches(picker), std::vector<int>{9});

    // The chosen swatch again, or the right button: no change.
    press(form->ColorGrid1, swatchCentre(form->ColorGrid1, 9));
    release(form->ColorGrid1, swatchCentre(form->ColorGrid1, 9));
    press(form->ColorGrid1, swatchCentre(form->ColorGrid1, 3), Qt::RightButton);
    release(form->ColorGrid1, swatchCentre(form->ColorGrid1, 3), Qt::RightButton);
    EXPECT_EQ(selectedSwatches(picker), std::vector<int>{9});

    // New takes the choice back to black.
    form->Neu1->trigger();
    QApplication::processEvents();
    EXPECT_EQ(selectedSwatches(picker), std::vector<int>{0});
}

// In process: a listening tool is told of a new choice by a selection event naming the
// chosen swatch, which the desktop's bus passes on; the state changes of the swatch left
// and the swatch chosen come before it. No choice, no event.
TEST_F(WindowTest, AChoiceIsAnnouncedAsTheSelectionOfItsSwatch)
{
    ZELLORA_SKIP_IF(accessibilityNeedsTheBus());
    TColorGrid* grid = form->ColorGrid1;
    QAccessibleInterface* picker = accessibleOf(grid);
    Listener listener;
    ASSERT_EQ(listener.whyNot(), "");
    const auto announced = [&](int previous, int chosen) {
        return std::vector<Told>{{QAccessible::StateChanged, grid, previous, true},
                                 {QAccessible::StateChanged, grid, chosen, true},
                                 {QAccessible::Selection, grid, chosen, false}};
    };

    press(grid, swatchCentre(grid, 9));
    release(grid, swatchCentre(grid, 9));
    EXPECT_EQ(toldOf(grid), announced(0, 9));
    // The child the selection names is the chosen swatch, selected.
    QAccessibleEvent selection(grid, QAccessible::Selection);
    selection.setChild(9);
    ASSERT_NE(selection.accessibleInterface(), nullptr);
    EXPECT_EQ(selection.accessibleInterface(), picker->child(9));
    EXPECT_EQ(selection.accessibleInterface()->text(QAccessible::Name), "Rot");
    EXPECT_TRUE(selection.accessibleInterface()->state().selected);

    // The chosen swatch again, or the right button: nothing to tell.
    toldEvents().clear();
    press(grid, swatchCentre(grid, 9));
    release(grid, swatchCentre(grid, 9));
    press(grid, swatchCentre(grid, 3), Qt::RightButton);
    release(grid, swatchCentre(grid, 3), Qt::RightButton);
    EXPECT_EQ(toldOf(grid), std::vector<Told>{});

    // A left drag across the picker tells each swatch it passes, once.
    press(grid, swatchCentre(grid, 5));
    move(grid, swatchCentre(grid, 5), Qt::LeftButton);
    move(grid, swatchCentre(grid, 6), Qt::LeftButton);
    release(grid, swatchCentre(grid, 6));
    std::vector<Told> dragged = announced(9, 5);
    for (const Told& t : announced(5, 6))
        dragged.push_back(t);
    EXPECT_EQ(toldOf(grid), dragged);

    // New takes the choice back to black, and says so.
    toldEvents().clear();
    form->Neu1->trigger();
    QApplication::processEvents();
    EXPECT_EQ(toldOf(grid), announced(6, 0));
}

TEST_F(WindowTest, MapAreaIsNamedKarteAndDescribesTheShownRegion)
{
    QAccessibleInterface* map = accessibleOf(form->GroupBox3);
    EXPECT_EQ(map->text(QAccessible::Name), "Karte");
    EXPECT_EQ(map->text(QAccessible::Description), "keine Karte");
    // The 2,500 cells are drawn, not objects a screen reader could walk.
    EXPECT_EQ(map->childCount(), 0);

    const std::pair<int, QString> cases[] = {
        {0, "Welt"},   {1, "Europa"},      {2, "Deutschland"}, {3, "Sachsen"},
        {4, "Flöha"}, {5, "keine Karte"}, {1, "Europa"},      {9, "keine Karte"},
    };
    for (const auto& [value, description] : cases) {
        form->SelectRegion(value);
        EXPECT_EQ(map->text(QAccessible::Description), description) << value;
    }

    // Clear all takes the map away. A choice of the user by keys is read over AT-SPI in the
    // end-to-end check.
    form->SelectRegion(2);
    form->Button2->click();
    EXPECT_EQ(map->text(QAccessible::Description), "keine Karte");
}
