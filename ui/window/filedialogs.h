#pragma once

#include <QString>

#include <optional>

class QWidget;

// The questions the file commands ask the user. The window asks them through this seam so
// that its commands can be driven without modal dialogs.
class FileDialogs {
public:
    virtual ~FileDialogs() = default;
    // The path chosen to open, or nothing when the user cancels.
    virtual std::optional<QString> askOpenPath() = 0;
    // The path chosen to save to, or nothing when the user cancels.
    virtual std::optional<QString> askSavePath() = 0;
    // True only when the user agrees to replace the existing file.
    virtual bool confirmOverwrite(const QString& path) = 0;
};

// The real dialogs. Each file dialog opens with the name last chosen in it and leaves the
// working directory at the chosen file's folder, where the templates are then looked for.
class QtFileDialogs : public FileDialogs {
public:
    explicit QtFileDialogs(QWidget* parent) : parent_(parent) {}

    std::optional<QString> askOpenPath() override;
    std::optional<QString> askSavePath() override;
    bool confirmOverwrite(const QString& path) override;

private:
    QWidget* parent_;
    QString lastOpened_;
    QString lastSaved_;
};
