#pragma once

#include "maintenance/MergeProgress.h"

#include <QGroupBox>

class QLineEdit;

// The main window's small code frame, hidden but while the data merge runs:
// its caption names the item table being copied, its two fields show the
// item's old and new codes. It sits over the lower left corner of the window's
// centre and paints at once, as the merge gives the window no other chance.
//
// Controls: fraKodok (the frame), txtRegiKod, txtUjKod.
class CodeFrame : public QGroupBox, public MergeProgress {
    Q_OBJECT
  public:
    explicit CodeFrame(QWidget* parent);

    void begin() override;
    void item(const QString& table, qint64 oldCode, qint64 newCode) override;
    void end() override;

  private:
    void placeInCorner();
    static void letWindowsPaint();

    QLineEdit* txtRegiKod;
    QLineEdit* txtUjKod;
};
