// The window's captions on the one screen this process is given (tests/ui/screens/, and
// under Wine the Windows platform at a scale factor): each is drawn in the program's own
// face, with the system's faces hidden (tests/ui/ownfaces.h), and fits whole inside its
// control at that scale, with room for what the style puts beside it.
#include "tests/ui/ownfaces.h"

#include "ui/widgets/cellgridview.h"
#include "ui/widgets/regioncombobox.h"
#include "ui/widgets/tcolorgrid.h"
#include "ui/window/tform1.h"

#include <QCheckBox>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRawFont>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionGroupBox>
#include <QTest>

#include <gtest/gtest.h>

#include <iostream>
#include <map>
#include <vector>

namespace {

// One caption and the width the control leaves it, in its widget's logical pixels.
struct Caption {
    QString control;
    QString text;
    QFont font;
    qreal room;
};

// The text as drawn: the "&" before the mnemonic's letter takes no room.
QString shown(QString text)
{
    return text.remove(QLatin1Char('&'));
}

qreal checkBoxRoom(QCheckBox* box)
{
    QStyleOptionButton option;
    option.initFrom(box);
    option.text = box->text();
    return box->style()->subElementRect(QStyle::SE_CheckBoxContents, &option, box).width();
}

qreal buttonRoom(QPushButton* button)
{
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    option.icon = button->icon();
    option.iconSize = button->iconSize();
    qreal room = button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button).width();
    // Qt's common style puts the icon and 4 pixels before the text (CE_PushButtonLabel).
    if (!button->icon().isNull())
        room -= button->iconSize().width() + 4;
    return room;
}

// A group box's title has the room of its label rectangle as far as that lies inside the
// box.
qreal groupBoxRoom(QGroupBox* box)
{
    QStyleOptionGroupBox option;
    option.initFrom(box);
    option.text = box->title();
    option.lineWidth = 1;
    option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    option.textAlignment = box->alignment();
    const QRect label = box->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, box);
    return label.intersected(box->rect()).width();
}

// A label has its contents rectangle as far as that lies inside its parent's.
qreal labelRoom(QLabel* label)
{
    const QRect inParent = QRect(label->mapToParent(label->contentsRect().topLeft()), label->contentsRect().size());
    return inParent.intersected(label->parentWidget()->contentsRect()).width();
}

// The field of the region selector: its line edit's contents less the 2 pixels Qt's line
// edit keeps free on each side of its text (QLineEditPrivate::horizontalMargin).
qreal fieldRoom(RegionComboBox* box)
{
    QLineEdit* field = box->lineEdit();
    const QMargins margins = field->textMargins();
    return field->contentsRect().width() - margins.left() - margins.right() - 2 * 2;
}

std::vector<Caption> captionsOf(TForm1& form)
{
    std::vector<Caption> captions;
    for (QCheckBox* box : {form.CheckBox1, form.CheckBox2, form.CheckBox3, form.CheckBox4})
        captions.push_back({QStringLiteral("check box"), box->text(), box->font(), checkBoxRoom(box)});
    for (QLabel* label : {form.Label1, form.Label2})
        captions.push_back({QStringLiteral("label"), label->text(), label->font(), labelRoom(label)});
    for (QPushButton* button : {form.BitBtn1, form.Button2})
        captions.push_back({QStringLiteral("button"), shown(button->text()), button->font(), buttonRoom(button)});
    for (QGroupBox* box : {form.GroupBox1, form.GroupBox2})
        captions.push_back({QStringLiteral("group box"), box->title(), box->font(), groupBoxRoom(box)});
    RegionComboBox* selector = form.ComboBox1;
    captions.push_back({QStringLiteral("region selector's field"), selector->lineEdit()->text(), selector->lineEdit()->font(), fieldRoom(selector)});
    for (int i = 0; i < selector->count(); ++i)
        captions.push_back({QStringLiteral("region selector's item"), selector->itemText(i), selector->lineEdit()->font(), fieldRoom(selector)});
    const QRect swatch = form.ColorGrid1->swatchRect(form.ColorGrid1->ForegroundIndex());
    captions.push_back({QStringLiteral("chosen swatch"), QStringLiteral("VG"), form.ColorGrid1->font(), qreal(swatch.width())});
    QFont cellFont = form.GroupBox3->font();
    cellFont.setBold(true);
    for (const char* mark : {"H", "T"})
        captions.push_back({QStringLiteral("cell"), QString::fromLatin1(mark), cellFont, qreal(cellIndex::Size)});
    return captions;
}

}  // namespace

TEST(CaptionFit, EveryCaptionIsWholeInTheProgramsFaceAtThisScale)
{
    TForm1 form;
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    const qreal scale = form.devicePixelRatioF();
    std::cout << "platform " << qPrintable(QGuiApplication::platformName()) << ", scale " << scale << "\n";

    const std::vector<Caption> captions = captionsOf(form);
    std::map<bool, std::string> ownHeads;
    for (const bool bold : {false, true}) {
        const QRawFont own(programFaceFile(bold ? QStringLiteral("Bold") : QStringLiteral("Regular")), 11);
        ASSERT_TRUE(own.isValid());
        ownHeads[bold] = own.fontTable("head").toHex().toStdString();
    }
    for (const Caption& caption : captions) {
        SCOPED_TRACE((caption.control + QStringLiteral(": \"") + caption.text + QStringLiteral("\"")).toStdString());
        const QFontInfo face(caption.font);
        EXPECT_EQ(face.family().toStdString(), "Liberation Sans");
        EXPECT_EQ(face.pixelSize(), 11);
        EXPECT_EQ(face.bold(), caption.font.bold());
        // From the program's own file of that style: the same header, with the file's
        // checksum and dates.
        const QRawFont drawn = QRawFont::fromFont(caption.font);
        EXPECT_EQ(drawn.fontTable("head").toHex().toStdString(), ownHeads.at(caption.font.bold()))
            << "drawn in " << drawn.familyName().toStdString() << " " << drawn.styleName().toStdString()
            << ", not the program's own face";
        EXPECT_FALSE(caption.text.isEmpty());
        // In device pixels at this scale; Qt places text at whole logical pixels, so half
        // a pixel of rounding is no clipping.
        const qreal advance = QFontMetricsF(caption.font, &form).horizontalAdvance(caption.text) * scale;
        std::cout << (caption.control + QStringLiteral(" \"") + caption.text).toStdString() << "\": " << advance
                  << " of " << caption.room * scale << "\n";
        EXPECT_LE(advance, (caption.room + 0.5) * scale) << "the text is " << advance << " device pixels wide, its room "
                                                          << caption.room * scale;
    }
}
