/*
 * Lays out a single row: the masked change date with a calendar button that fills it through
 * PickDate, the "Törölve:" box, and the store button, whose click is passed on as storePressed.
 * The owner reads changeDate and withdrawn when it needs them.
 */
#include "reference/TeaorStoreFrame.h"

#include "app/FormWindow.h"
#include "register/MaskedLineEdit.h"
#include "register/PickDate.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

TeaorStoreFrame::TeaorStoreFrame(AppContext& context, QWidget* parent) : QGroupBox(parent) {
    setObjectName(QStringLiteral("frameNAV"));
    auto* navRow = new QHBoxLayout(this);
    navRow->addWidget(new QLabel(QStringLiteral("A változás időpontja:"), this));
    BK9_01S404 = new MaskedLineEdit(QStringLiteral("9999.99.99;_"), this);
    BK9_01S404->setObjectName(QStringLiteral("BK9_01S404"));
    BK9_01S404->setCaretToStartOnFocus(true);
    BK9_01S404->setFixedWidth(110);
    cmdDate1 = MakeButton(this, QStringLiteral("cmdDate1"), QStringLiteral("..."),
                          QStringLiteral("KERES"));
    cmdDate1->setFixedWidth(30);
    navRow->addWidget(BK9_01S404);
    navRow->addWidget(cmdDate1);
    navRow->addSpacing(20);
    BK9_01T = new QCheckBox(QStringLiteral("Törölve:"), this);
    BK9_01T->setObjectName(QStringLiteral("BK9_01T"));
    BK9_01T->setToolTip(QStringLiteral("Kattint"));
    // Puts the box after its caption, so the label reads first.
    BK9_01T->setLayoutDirection(Qt::RightToLeft);
    navRow->addWidget(BK9_01T);
    navRow->addSpacing(20);
    cmdBeadvany =
        MakeButton(this, QStringLiteral("cmdBeadvany"), QStringLiteral("&Beadványba tárol"),
                   QStringLiteral("Új művelet létrehozása"));
    navRow->addWidget(cmdBeadvany);

    // context is captured by reference, so it must outlive the frame.
    connect(cmdDate1, &QPushButton::clicked, this,
            [&context, this] { PickDate(context, BK9_01S404); });
    connect(cmdBeadvany, &QPushButton::clicked, this, &TeaorStoreFrame::storePressed);
}

// The text is passed on as the field gives it; no check of the date is made here.
QString TeaorStoreFrame::changeDate() const {
    return BK9_01S404->maskedText();
}

bool TeaorStoreFrame::withdrawn() const {
    return BK9_01T->isChecked();
}
