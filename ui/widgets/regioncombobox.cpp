#include "ui/widgets/regioncombobox.h"

#include "model/regions.h"

#include <QKeyEvent>
#include <QLineEdit>

RegionComboBox::RegionComboBox(QWidget* parent)
    : QComboBox(parent)
{
    setEditable(true);
    // The typing aid below is the only one: Qt's inline completer and its matching of
    // the text against the items on Return or focus loss would select items on their own.
    setCompleter(nullptr);
    setInsertPolicy(QComboBox::NoInsert);
    // Qt workaround (checked on Qt 6.4.2): QComboBox matches the text against the items
    // through its own, undocumented connection to the field's editingFinished; no
    // setting turns that off, so the connection is cut.
    disconnect(lineEdit(), &QLineEdit::editingFinished, this, nullptr);
    setMaxVisibleItems(8);
    for (const RegionEntry& region : Regions::entries)
        addItem(QString::fromUtf8(region.caption));
    setCurrentIndex(-1);
    setEditText(QStringLiteral("Region"));

    // A pick from the list, an arrow key or the wheel: Qt reports each as activated.
    connect(this, &QComboBox::activated, this, &RegionComboBox::changedByUser);
    // Any other edit by the user (a character that continues no item, Backspace, Delete,
    // cut, paste, undo) leaves no item selected.
    connect(lineEdit(), &QLineEdit::textEdited, this, &RegionComboBox::onTextEdited);
}

void RegionComboBox::setItemIndex(int index)
{
    if (index == currentIndex())
        return;
    // Out of range counts as -1, which also empties the field.
    setCurrentIndex(index >= 0 && index < count() ? index : -1);
}

void RegionComboBox::keyPressEvent(QKeyEvent* event)
{
    const bool plain = !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    const QString typed = event->text();
    if (plain && !typed.isEmpty() && typed.at(0).isPrint() && complete(typed))
        return;

    const QString before = lineEdit()->text();
    QComboBox::keyPressEvent(event);
    // Backspace at the very start changes no text, so no edit is reported; it still
    // leaves no item selected.
    if (event->key() == Qt::Key_Backspace && plain && lineEdit()->text() == before)
        onTextEdited();
}

// The text before the selected part plus the typed character, looked up as a prefix of
// the items in list order, ignoring case. On a match the field shows what was typed
// followed by the rest of the item, with that rest selected.
bool RegionComboBox::complete(const QString& typed)
{
    QLineEdit* edit = lineEdit();
    const QString prefix =
        (edit->hasSelectedText() ? edit->text().left(edit->selectionStart()) : edit->text()) + typed;
    for (int i = 0; i < count(); ++i) {
        const QString item = itemText(i);
        if (!item.startsWith(prefix, Qt::CaseInsensitive))
            continue;
        const int before = currentIndex();
        setCurrentIndex(i);
        edit->setText(prefix + item.mid(prefix.size()));
        edit->setSelection(int(prefix.size()), int(item.size() - prefix.size()));
        if (i != before)
            emit changedByUser();
        return true;
    }
    return false;
}

void RegionComboBox::deselectKeepingText()
{
    if (currentIndex() == -1)
        return;
    QLineEdit* edit = lineEdit();
    const QString text = edit->text();
    const int cursor = edit->cursorPosition();
    setCurrentIndex(-1);
    edit->setText(text);
    edit->setCursorPosition(cursor);
}

void RegionComboBox::onTextEdited()
{
    deselectKeepingText();
    emit changedByUser();
}
