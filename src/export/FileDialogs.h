#pragma once

#include <QString>
#include <optional>

class QWidget;

// What the print and export dialog asks the system's file dialog.
struct FileDialogRequest {
    bool openForm = false;  // the open-file form instead of the save-file form
    QString folder;         // where the dialog starts
    QString proposedName;   // the name it offers
    QString type;           // ".xml", ".pdf" …: the filter
};

// The system's file dialogs, behind a seam so that tests can answer them.
class FileDialogs {
  public:
    virtual ~FileDialogs() = default;
    // The chosen file's full path, or nothing when the user cancelled.
    virtual std::optional<QString> chooseFile(QWidget* parent,
                                              const FileDialogRequest& request) = 0;
};

class SystemFileDialogs final : public FileDialogs {
  public:
    std::optional<QString> chooseFile(QWidget* parent, const FileDialogRequest& request) override;
};
