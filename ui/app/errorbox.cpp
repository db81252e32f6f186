#include "ui/app/errorbox.h"

#include <QApplication>
#include <QFileInfo>
#include <QMessageBox>

QString errorBoxText(std::string_view utf8Message)
{
    QString text = QString::fromUtf8(utf8Message.data(), qsizetype(utf8Message.size()));
    // A last character beyond the BMP ends in a low surrogate, which sorts after "."
    // just as its code point does.
    if (!text.isEmpty() && text.back() > u'.')
        text += u'.';
    return text;
}

QString errorBoxCaption(const QString& programFilePath)
{
    QString name = QFileInfo(programFilePath).fileName();
    const qsizetype dot = name.indexOf(u'.');
    if (dot >= 0)
        name.truncate(dot);
    return name.left(1) + name.mid(1).toLower();
}

void showErrorBox(const std::exception& error)
{
    QMessageBox box(QMessageBox::Critical,
                    errorBoxCaption(QCoreApplication::applicationFilePath()),
                    errorBoxText(error.what()), QMessageBox::Ok,
                    QApplication::activeWindow());
    // A message is never markup, even when it looks like it.
    box.setTextFormat(Qt::PlainText);
    box.exec();
}
