#pragma once

#include <QGroupBox>

class AppContext;
class MaskedLineEdit;
class QCheckBox;
class QPushButton;

// The storing frame of the TEÁOR conversion key (frameNAV), shown when the
// items editor calls it: the change date BK9_01S404 with its calendar button
// cmdDate1, the "Törölve:" box BK9_01T and "&Beadványba tárol" (cmdBeadvany).
// The caller reads the date and the box after the window closes.
class TeaorStoreFrame : public QGroupBox {
    Q_OBJECT

  public:
    TeaorStoreFrame(AppContext& context, QWidget* parent);

    QString changeDate() const;
    bool withdrawn() const;

  signals:
    void storePressed();

  private:
    MaskedLineEdit* BK9_01S404 = nullptr;
    QPushButton* cmdDate1 = nullptr;
    QCheckBox* BK9_01T = nullptr;
    QPushButton* cmdBeadvany = nullptr;
};
