#pragma once

#include <QComboBox>

// The region selector: an editable combo box with the six regions, whose typing aid
// completes a typed prefix to the first matching region. Every change a user makes
// raises changedByUser(); changes made by the program never do.
class RegionComboBox : public QComboBox {
    Q_OBJECT
public:
    explicit RegionComboBox(QWidget* parent = nullptr);

    // The selected item, or -1 when none is.
    int itemIndex() const { return currentIndex(); }
    // Equal to itemIndex(): nothing happens, so -1 with no item selected keeps the text.
    // Otherwise 0 to 5 selects that item and shows its text, and any other value leaves
    // no item selected and empties the field.
    void setItemIndex(int index);

signals:
    void changedByUser();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool complete(const QString& typed);
    void deselectKeepingText();
    void onTextEdited();
};
