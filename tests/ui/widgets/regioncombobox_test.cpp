#include "ui/widgets/regioncombobox.h"

#include "tests/ui/platformskips.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class RegionComboBoxTest : public testing::Test {
protected:
    RegionComboBoxTest()
    {
        combo.show();
        combo.activateWindow();
        combo.setFocus();
    }

    QString text() const { return combo.lineEdit()->text(); }
    QString selected() const { return combo.lineEdit()->selectedText(); }
    void type(const char* keys) { QTest::keyClicks(&combo, QString::fromUtf8(keys)); }
    void press(Qt::Key key) { QTest::keyClick(&combo, key); }

    RegionComboBox combo;
    QSignalSpy changes{&combo, &RegionComboBox::changedByUser};
};

TEST_F(RegionComboBoxTest, StartsWithRegionAndNoItem)
{
    EXPECT_EQ(text(), QStringLiteral("Region"));
    EXPECT_EQ(combo.itemIndex(), -1);
    const QStringList items{"- Welt", "- Europa", "- Deutschland", "- Sachsen", "- Flöha", "- Leer"};
    ASSERT_EQ(combo.count(), items.size());
    for (int i = 0; i < combo.count(); ++i)
        EXPECT_EQ(combo.itemText(i), items[i]);
    EXPECT_EQ(combo.maxVisibleItems(), 8);
    EXPECT_EQ(combo.completer(), nullptr);
}

// "-" completes to the world; a blank keeps the same item (no change); "e" moves to
// Europe and shows what was typed followed by the selected rest.
TEST_F(RegionComboBoxTest, TypingCompletesToTheFirstItemWithThatPrefix)
{
    ZELLORA_SKIP_IF(noSeatHere());
    combo.lineEdit()->clear();
    type("-");
    EXPECT_EQ(text(), QStringLiteral("- Welt"));
    EXPECT_EQ(selected(), QStringLiteral(" Welt"));
    EXPECT_EQ(combo.itemIndex(), 0);
    EXPECT_EQ(changes.count(), 1);

    type(" ");
    EXPECT_EQ(text(), QStringLiteral("- Welt"));
    EXPECT_EQ(selected(), QStringLiteral("Welt"));
    EXPECT_EQ(combo.itemIndex(), 0);
    EXPECT_EQ(changes.count(), 1);

    type("e");
    EXPECT_EQ(text(), QStringLiteral("- europa"));
    EXPECT_EQ(selected(), QStringLiteral("uropa"));
    EXPECT_EQ(combo.lineEdit()->selectionStart(), 3);
    EXPECT_EQ(combo.itemIndex(), 1);
    EXPECT_EQ(changes.count(), 2);

    type("U");  // case is ignored; the text keeps what was typed
    EXPECT_EQ(text(), QStringLiteral("- eUropa"));
    EXPECT_EQ(combo.itemIndex(), 1);
    EXPECT_EQ(changes.count(), 2);
}

// Keys go to the focus widget; a click into the field must leave the focus where the
// typing aid sees the keys, not on the field's own line edit.
TEST_F(RegionComboBoxTest, TypingIntoTheClickedFieldReachesTheTypingAid)
{
    ZELLORA_SKIP_IF(noSeatHere());
    ASSERT_TRUE(QTest::qWaitForWindowActive(&combo));
    combo.lineEdit()->clear();
    QTest::mouseClick(combo.lineEdit(), Qt::LeftButton);
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    QTest::keyClick(focus, '-');
    EXPECT_EQ(text(), QStringLiteral("- Welt"));
    EXPECT_EQ(combo.itemIndex(), 0);
    EXPECT_EQ(changes.count(), 1);
}

TEST_F(RegionComboBoxTest, CharacterContinuingNoItemIsEnteredAndSelectsNothing)
{
    ZELLORA_SKIP_IF(noSeatHere());
    combo.lineEdit()->clear();
    type("- d");
    ASSERT_EQ(combo.itemIndex(), 2);
    ASSERT_EQ(changes.count(), 2);  // "-" chose the world, "d" Germany

    type("x");  // replaces the selected rest "eutschland"
    EXPECT_EQ(text(), QStringLiteral("- dx"));
    EXPECT_EQ(combo.itemIndex(), -1);
    EXPECT_EQ(changes.count(), 3);

    type("y");  // each further edit is a change too
    EXPECT_EQ(text(), QStringLiteral("- dxy"));
    EXPECT_EQ(changes.count(), 4);
}

TEST_F(RegionComboBoxTest, TypingAfterRegionWithNothingSelectedAppends)
{
    ZELLORA_SKIP_IF(noSeatHere());
    combo.lineEdit()->end(false);
    type("-");
    EXPECT_EQ(text(), QStringLiteral("Region-"));
    EXPECT_EQ(combo.itemIndex(), -1);
    EXPECT_EQ(changes.count(), 1);
}

TEST_F(RegionComboBoxTest, BackspaceDeletesAndSelectsNothing)
{
    ZELLORA_SKIP_IF(noSeatHere());
    combo.lineEdit()->clear();
    type("- s");
    ASSERT_EQ(text(), QStringLiteral("- sachsen"));
    ASSERT_EQ(combo.itemIndex(), 3);
    const int before = changes.count();

    press(Qt::Key_Backspace);  // the selected rest goes
    EXPECT_EQ(text(), QStringLiteral("- s"));
    EXPECT_EQ(combo.itemIndex(), -1);
    EXPECT_EQ(changes.count(), before + 1);

    press(Qt::Key_Backspace);  // then the character before the cursor
    EXPECT_EQ(text(), QStringLiteral("- "));
    EXPECT_EQ(changes.count(), before + 2);

    type("f");  // the shortened text completes again
    EXPECT_EQ(text(), QStringLiteral("- flöha"));
    EXPECT_EQ(combo.itemIndex(), 4);
    EXPECT_EQ(changes.count(), before + 3);
}

TEST_F(RegionComboBoxTest, BackspaceAtTheStartStillSelectsNothing)
{
    ZELLORA_SKIP_IF(noSeatHere());
    press(Qt::Key_Down);
    ASSERT_EQ(combo.itemIndex(), 0);
    combo.lineEdit()->home(false);
    press(Qt::Key_Backspace);
    EXPECT_EQ(text(), QStringLiteral("- Welt"));
    EXPECT_EQ(combo.itemIndex(), -1);
    EXPECT_EQ(changes.count(), 2);
}

// An item's full text left after deleting is not taken as a choice on Return or when
// the focus leaves: only the typing aid and the list select items.
TEST_F(RegionComboBoxTest, ReturnAndFocusLossSelectNothing)
{
    ZELLORA_SKIP_IF(noSeatHere());
    combo.lineEdit()->clear();
    type("- L");
    ASSERT_EQ(combo.itemIndex(), 5);
    press(Qt::Key_End);
    type("x");
    press(Qt::Key_Backspace);
    ASSERT_EQ(text(), QStringLiteral("- Leer"));
    ASSERT_EQ(combo.itemIndex(), -1);
    const int before = changes.count();

    press(Qt::Key_Return);
    combo.clearFocus();
    EXPECT_EQ(combo.itemIndex(), -1);
    EXPECT_EQ(text(), QStringLiteral("- Leer"));
    EXPECT_EQ(changes.count(), before);
}

TEST_F(RegionComboBoxTest, ArrowKeysStepThroughTheItems)
{
    ZELLORA_SKIP_IF(noSeatHere());
    press(Qt::Key_Up);  // nothing above "no item"
    EXPECT_EQ(combo.itemIndex(), -1);
    EXPECT_EQ(changes.count(), 0);

    press(Qt::Key_Down);
    EXPECT_EQ(combo.itemIndex(), 0);
    EXPECT_EQ(text(), QStringLiteral("- Welt"));
    EXPECT_EQ(changes.count(), 1);

    press(Qt::Key_Down);
    press(Qt::Key_Down);
    EXPECT_EQ(combo.itemIndex(), 2);
    press(Qt::Key_Up);
    EXPECT_EQ(combo.itemIndex(), 1);
    EXPECT_EQ(text(), QStringLiteral("- Europa"));
    EXPECT_EQ(changes.count(), 4);

    for (int i = 0; i < 6; ++i)
        press(Qt::Key_Down);
    EXPECT_EQ(combo.itemIndex(), 5);
    EXPECT_EQ(changes.count(), 8);  // the step past the last item changes nothing
}

TEST_F(RegionComboBoxTest, ChoosingFromTheListByKeys)
{
    ZELLORA_SKIP_IF(noSeatHere());
    combo.showPopup();
    QAbstractItemView* list = combo.view();
    ASSERT_TRUE(list->isVisible());
    QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Down);
    EXPECT_EQ(changes.count(), 0);  // moving in the open list chooses nothing yet
    const int row = list->currentIndex().row();
    ASSERT_GE(row, 1);
    QTest::keyClick(list, Qt::Key_Return);
    EXPECT_FALSE(list->isVisible());
    EXPECT_EQ(combo.itemIndex(), row);
    EXPECT_EQ(text(), combo.itemText(row));
    EXPECT_EQ(changes.count(), 1);
}

TEST_F(RegionComboBoxTest, ChoosingFromTheListByPointer)
{
    ZELLORA_SKIP_IF(noSeatHere());
    combo.lineEdit()->clear();
    type("- s");  // Saxony, with the typed text
    ASSERT_EQ(combo.itemIndex(), 3);
    const int before = changes.count();

    combo.showPopup();
    QAbstractItemView* list = combo.view();
    ASSERT_TRUE(list->isVisible());
    // A release right after the list opens belongs to the press that opened it.
    QTest::qWait(QApplication::doubleClickInterval() + 50);
    const QPoint item = list->visualRect(combo.model()->index(3, 0)).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, item);
    EXPECT_FALSE(list->isVisible());
    EXPECT_EQ(combo.itemIndex(), 3);
    EXPECT_EQ(text(), QStringLiteral("- Sachsen"));
    EXPECT_EQ(changes.count(), before + 1);
}

TEST_F(RegionComboBoxTest, ProgramSideIndexNeverSignals)
{
    combo.setItemIndex(-1);  // already none: the text stays
    EXPECT_EQ(text(), QStringLiteral("Region"));

    combo.setItemIndex(3);
    EXPECT_EQ(combo.itemIndex(), 3);
    EXPECT_EQ(text(), QStringLiteral("- Sachsen"));

    combo.setItemIndex(-1);  // an item was selected: the field is emptied
    EXPECT_EQ(combo.itemIndex(), -1);
    EXPECT_EQ(text(), QString());

    combo.setItemIndex(0);
    combo.setItemIndex(6);
    EXPECT_EQ(combo.itemIndex(), -1);
    EXPECT_EQ(text(), QString());
    combo.setItemIndex(5);
    combo.setItemIndex(-3);
    EXPECT_EQ(combo.itemIndex(), -1);

    EXPECT_EQ(changes.count(), 0);
}

// A value outside 0 to 5 is not -1, so it is no "nothing changes" case: the field is
// emptied even when no item was selected.
TEST_F(RegionComboBoxTest, ProgramSideOutOfRangeEmptiesTheField)
{
    combo.setItemIndex(9);
    EXPECT_EQ(combo.itemIndex(), -1);
    EXPECT_EQ(text(), QString());
    EXPECT_EQ(changes.count(), 0);
}

TEST_F(RegionComboBoxTest, ProgramSideNoneKeepsTypedText)
{
    ZELLORA_SKIP_IF(noSeatHere());
    combo.lineEdit()->clear();
    type("- dx");
    ASSERT_EQ(combo.itemIndex(), -1);
    const int before = changes.count();
    combo.setItemIndex(-1);
    EXPECT_EQ(text(), QStringLiteral("- dx"));
    EXPECT_EQ(changes.count(), before);
}

}  // namespace
