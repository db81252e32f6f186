#include "ui/window/filedialogs.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>

namespace {

// The overwrite question stands in the middle of the screen, not over the window.
class ScreenCentredBox : public QMessageBox {
public:
    using QMessageBox::QMessageBox;

protected:
    // The box knows its size only once its own show event has run, which also centres it
    // over its parent; it is moved before the window system shows it.
    void showEvent(QShowEvent* event) override
    {
        QMessageBox::showEvent(event);
        QRect frame = frameGeometry();
        frame.moveCenter(screen()->geometry().center());
        move(frame.topLeft());
    }
};

// On Windows the system's own file dialogs, which its users know; elsewhere Qt's own,
// which behave alike on every desktop and speak German with Qt's translations.
void useQtDialogExceptOnWindows(QFileDialog& dialog)
{
#ifndef Q_OS_WIN
    dialog.setOption(QFileDialog::DontUseNativeDialog);
#else
    Q_UNUSED(dialog);
#endif
}

std::optional<QString> runFileDialog(QFileDialog& dialog, QString& lastChosen)
{
    if (!lastChosen.isEmpty())
        dialog.selectFile(lastChosen);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    lastChosen = dialog.selectedFiles().constFirst();
    QDir::setCurrent(QFileInfo(lastChosen).absolutePath());
    return lastChosen;
}

}  // namespace

std::optional<QString> QtFileDialogs::askOpenPath()
{
    QFileDialog dialog(parent_);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    // A typed name of a missing file is accepted; opening it then fails with its message.
    dialog.setFileMode(QFileDialog::AnyFile);
    useQtDialogExceptOnWindows(dialog);
    return runFileDialog(dialog, lastOpened_);
}

std::optional<QString> QtFileDialogs::askSavePath()
{
    QFileDialog dialog(parent_);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilter(QStringLiteral("Textdateien (*.txt)"));
    dialog.setDefaultSuffix(QStringLiteral("txt"));
    // The command asks about replacing a file itself.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    useQtDialogExceptOnWindows(dialog);
    return runFileDialog(dialog, lastSaved_);
}

bool QtFileDialogs::confirmOverwrite(const QString& path)
{
    ScreenCentredBox box(QMessageBox::Question, QStringLiteral("Bestätigung"),
                         QStringLiteral("Die Datei ") + path + QStringLiteral(" existiert bereits. Überschreiben?"),
                         QMessageBox::NoButton, parent_);
    QPushButton* yes = box.addButton(QStringLiteral("&Ja"), QMessageBox::YesRole);
    QPushButton* no = box.addButton(QStringLiteral("&Nein"), QMessageBox::NoRole);
    box.setDefaultButton(yes);
    box.setEscapeButton(no);
    box.exec();
    return box.clickedButton() == yes;
}
