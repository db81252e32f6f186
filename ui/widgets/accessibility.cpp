#include "ui/widgets/accessibility.h"

#include "model/palette.h"
#include "ui/widgets/cellgridview.h"
#include "ui/widgets/tcolorgrid.h"

#include <QAccessibleWidget>
#include <QPointer>
#include <QWindow>

#include <array>

namespace {

QString displayName(int index)
{
    const std::string_view name = Palette::byIndex(index).displayName;
    return QString::fromUtf8(name.data(), qsizetype(name.size()));
}

// One swatch of the picker. It is no widget of its own, so it lives as a registered
// interface that its picker's interface creates on first request and deletes with itself.
class SwatchAccessible : public QAccessibleInterface {
public:
    SwatchAccessible(TColorGrid* grid, int index) : grid_(grid), index_(index) {}

    bool isValid() const override { return !grid_.isNull(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return grid_->window()->windowHandle(); }

    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(grid_); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* focusChild() const override { return nullptr; }

    QString text(QAccessible::Text t) const override { return t == QAccessible::Name ? displayName(index_) : QString(); }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override
    {
        const QRect swatch = grid_->swatchRect(index_);
        return QRect(grid_->mapToGlobal(swatch.topLeft()), swatch.size());
    }
    QAccessible::Role role() const override { return QAccessible::ListItem; }
    QAccessible::State state() const override
    {
        QAccessible::State s;
        s.selectable = true;
        s.selected = grid_->ForegroundIndex() == index_;
        s.invisible = !grid_->isVisible();
        return s;
    }

private:
    QPointer<TColorGrid> grid_;
    int index_;
};

// The picker: a list of the 16 swatches.
class ColorGridAccessible : public QAccessibleWidget {
public:
    explicit ColorGridAccessible(TColorGrid* grid) : QAccessibleWidget(grid, QAccessible::List) {}

    ~ColorGridAccessible() override
    {
        for (QAccessible::Id id : swatchIds_)
            if (id)
                QAccessible::deleteAccessibleInterface(id);
    }

    int childCount() const override { return Palette::Count; }

    QAccessibleInterface* child(int index) const override
    {
        if (index < 0 || index >= Palette::Count)
            return nullptr;
        QAccessible::Id& id = swatchIds_[std::size_t(index)];
        if (!id)
            id = QAccessible::registerAccessibleInterface(new SwatchAccessible(grid(), index));
        return QAccessible::accessibleInterface(id);
    }

    int indexOfChild(const QAccessibleInterface* child) const override
    {
        for (int i = 0; i < Palette::Count; ++i)
            if (swatchIds_[std::size_t(i)] && QAccessible::accessibleInterface(swatchIds_[std::size_t(i)]) == child)
                return i;
        return -1;
    }

    QAccessibleInterface* childAt(int x, int y) const override
    {
        const QPoint local = grid()->mapFromGlobal(QPoint(x, y));
        return grid()->rect().contains(local) ? child(grid()->indexAt(local)) : nullptr;
    }

private:
    TColorGrid* grid() const { return static_cast<TColorGrid*>(widget()); }

    mutable std::array<QAccessible::Id, Palette::Count> swatchIds_{};
};

// Qt workaround (checked on Qt 6.4.2): Qt's accessibility factories are asked by class
// name alone; the names come from the classes' meta-objects, so a renamed class is no
// silent miss.
QAccessibleInterface* factory(const QString& className, QObject* object)
{
    if (className == QLatin1String(TColorGrid::staticMetaObject.className()))
        return new ColorGridAccessible(static_cast<TColorGrid*>(object));
    // The map area is a surface to draw on; its 2,500 cells are no objects of their own.
    if (className == QLatin1String(CellGridView::staticMetaObject.className()))
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Canvas);
    return nullptr;
}

}  // namespace

void installAccessibility()
{
    QAccessible::installFactory(factory);
}

void announceColorChoice(TColorGrid* grid, int previous, int chosen)
{
    if (!QAccessible::isActive())
        return;
    QAccessible::State selected;
    selected.selected = true;
    for (int index : {previous, chosen}) {
        QAccessibleStateChangeEvent event(grid, selected);
        event.setChild(index);
        QAccessible::updateAccessibility(&event);
    }
    // What Qt's own lists send for a new single choice. Qt's bridge to the desktop's
    // accessibility bus drops the state changes above and passes this one on as the
    // chosen swatch's change of its selected state.
    QAccessibleEvent selection(grid, QAccessible::Selection);
    selection.setChild(chosen);
    QAccessible::updateAccessibility(&selection);
}
