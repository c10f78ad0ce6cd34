#pragma once

#include <QDialog>

class AppContext;
class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;

// "Adatbázis mentése/visszatöltése": copies the three data files into a backup
// folder or back, one page at a time.
//   Frame1 "Mentés/visszatöltés": cmdMentes, cmdVisszatoltes (administrator
//          only), cmdKilep, each with its explanation.
//   Frame2 "Meghajtó kiválasztása": the read-only folder box Eleres, cmdBrowse,
//          cmdMegsem, cmdTovabb.
//   Frame3: lblForras and lblCel (the files being copied), the progress bar
//          prgOsszes, cmdIndit and cmdVissza.
// The work itself is BackupRestore's; the window only shows it.
class frmSaveLoad : public QDialog {
    Q_OBJECT
  public:
    explicit frmSaveLoad(AppContext& context, QWidget* parent = nullptr);
    ~frmSaveLoad() override;

    enum class Direction { Backup, Restore };
    Direction direction() const { return direction_; }
    // Whether the folder's drive asks for its disks.
    bool removableDrive() const { return removable_; }

  private:
    class View;

    void buildFrame1();
    void buildFrame2();
    void buildFrame3();
    void showPage(QGroupBox* page);
    void chooseDirection(Direction direction);
    void browse();
    void next();
    void start();

    AppContext& context_;
    Direction direction_ = Direction::Backup;
    bool removable_ = false;

    QGroupBox* Frame1 = nullptr;
    QGroupBox* Frame2 = nullptr;
    QGroupBox* Frame3 = nullptr;
    QPushButton* cmdVisszatoltes = nullptr;
    QLineEdit* Eleres = nullptr;
    QLabel* lblForras = nullptr;
    QLabel* lblCel = nullptr;
    QProgressBar* prgOsszes = nullptr;
    QPushButton* cmdIndit = nullptr;
};
