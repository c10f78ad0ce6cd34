/*
 * Builds the tip dialog around a TipCycle bound to the context's tips file: a heading, the tip
 * label with the OK and next buttons stacked at its right, and the start-up tick box below. The
 * tick box starts from the stored START switch. A first tip is fetched only when that switch is
 * on, so a window opened with the switch off shows the placeholder until the next button is
 * pressed. The next button replaces the label text with the following tip. OK stores the tick box,
 * accepts the dialog and brings the parent's window forward.
 */
#include "tools/frmTip.h"

#include "core/AppContext.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <QVBoxLayout>

frmTip::frmTip(AppContext& context, QWidget* parent)
    : FormWindow({QStringLiteral("frmTip"), QStringLiteral("Napi jótanács")}, parent),
      tips_(context.paths().tipsIni(), context.messages()),
      lblHeading(new QLabel(QStringLiteral("Tudta-e, hogy..."), this)),
      lblTipText(new QLabel(TipCycle::placeholder(), this)),
      cmdNextTip(new QPushButton(QStringLiteral("&Következő Tipp"), this)),
      cmdOK(new QPushButton(QStringLiteral("&OK"), this)),
      chkLoadTipsAtStartup(new QCheckBox(
          QStringLiteral("&Ez a képernyő mindig jelenjen meg a program indításakor."), this)) {
    // Above the other windows, the main window included, until it is closed.
    setWindowFlag(Qt::WindowStaysOnTopHint);
    lblHeading->setObjectName(QStringLiteral("lblHeading"));
    lblTipText->setObjectName(QStringLiteral("lblTipText"));
    cmdNextTip->setObjectName(QStringLiteral("cmdNextTip"));
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    chkLoadTipsAtStartup->setObjectName(QStringLiteral("chkLoadTipsAtStartup"));

    // The object names set above are what the ID selectors match, so the heading and the tip box
    // get their own colours and fonts.
    setStyleSheet(QStringLiteral(
        "frmTip { background-color: black; }"
        "QLabel { color: white; background-color: black; }"
        "QLabel#lblHeading { color: #ffd54a; font-size: 16pt; font-weight: bold; }"
        "QLabel#lblTipText { border: 1px solid #606060; padding: 10px; font-size: 11pt; }"));
    // White text on the black ground, but the box itself white with a black
    // tick, as everywhere else: drawn in the ground's colour an empty box is
    // invisible.
    QPalette boxColours = chkLoadTipsAtStartup->palette();
    boxColours.setColor(QPalette::WindowText, Qt::white);
    boxColours.setColor(QPalette::Window, Qt::black);
    boxColours.setColor(QPalette::Base, Qt::white);
    boxColours.setColor(QPalette::Text, Qt::black);
    chkLoadTipsAtStartup->setPalette(boxColours);
    // Plain text format makes a tip from the INI file show literally, even if it contains tag-like
    // characters.
    lblTipText->setTextFormat(Qt::PlainText);
    lblTipText->setWordWrap(true);
    lblTipText->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The minimum size keeps the bordered box at a fixed size as tips of different lengths wrap
    // inside it.
    lblTipText->setMinimumSize(440, 150);
    lblTipText->setTextInteractionFlags(Qt::TextSelectableByMouse);
    cmdOK->setDefault(true);
    // Both buttons get the next button's natural width plus 16, so the right-hand column has a
    // single width even though OK's label is shorter.
    cmdNextTip->setMinimumWidth(cmdNextTip->sizeHint().width() + 16);
    cmdOK->setMinimumWidth(cmdNextTip->minimumWidth());

    // The stretch after the buttons keeps them at the top of the column beside the tip.
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdNextTip);
    buttons->addStretch(1);
    auto* body = new QHBoxLayout;
    body->addWidget(lblTipText, 1);
    body->addLayout(buttons);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblHeading);
    layout->addLayout(body, 1);
    layout->addWidget(chkLoadTipsAtStartup);

    // Each press moves the cycle on and writes CURRENT to the file again.
    connect(cmdNextTip, &QPushButton::clicked, this, &frmTip::showNextTip);
    connect(cmdOK, &QPushButton::clicked, this, &frmTip::confirm);

    chkLoadTipsAtStartup->setChecked(tips_.showAtStart());
    if (chkLoadTipsAtStartup->isChecked()) showNextTip();
}

void frmTip::showNextTip() {
    lblTipText->setText(tips_.nextTip());
}

void frmTip::confirm() {
    // The switch is stored only here, so closing the window any other way keeps the previous
    // setting.
    tips_.setShowAtStart(chkLoadTipsAtStartup->isChecked());
    accept();
    // window() climbs from the parent to its top-level window, so the main window is raised even
    // when the parent is a child widget; without a parent, nothing is raised.
    if (QWidget* mainWindow = parentWidget() ? parentWidget()->window() : nullptr) {
        mainWindow->raise();
        mainWindow->activateWindow();
    }
}
