/*
 * Builds the TEÁOR description window and fills it. The constructor lays out a bold heading label,
 * three read-only text boxes and a Vissza button. ShowTeaorDescription reads one class's
 * description and writes it into the window's public widgets before showing it. No window is built
 * when the description cannot be read.
 */
#include "reference/frmTEAOR_Leiras.h"

#include "app/WindowRoutines.h"
#include "reference/TeaorSearch.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Each box is read-only and keeps long lines unwrapped, with both scroll bars always shown; it
// gets stretch 1, so the three boxes share the spare height equally.
QPlainTextEdit* addTextFrame(QWidget* parent, QVBoxLayout* layout, const QString& caption,
                             const QString& name) {
    auto* frame = new QGroupBox(caption, parent);
    auto* frameLayout = new QVBoxLayout(frame);
    auto* text = new QPlainTextEdit(frame);
    text->setObjectName(name);
    text->setReadOnly(true);
    text->setLineWrapMode(QPlainTextEdit::NoWrap);
    text->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    text->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    frameLayout->addWidget(text);
    layout->addWidget(frame, 1);
    return text;
}

}  // namespace

frmTEAOR_Leiras::frmTEAOR_Leiras(QWidget* parent)
    : FormWindow({QStringLiteral("frmTEAOR_Leiras"), {}, Frame::NoTitle, true, true}, parent) {
    auto* layout = new QVBoxLayout(this);
    lblTEAORSzoveg = new QLabel(this);
    lblTEAORSzoveg->setObjectName(QStringLiteral("lblTEAORSzoveg"));
    lblTEAORSzoveg->setWordWrap(true);
    // The heading keeps the label's own font and only adds bold.
    QFont heading = lblTEAORSzoveg->font();
    heading.setBold(true);
    lblTEAORSzoveg->setFont(heading);
    layout->addWidget(lblTEAORSzoveg);
    txtTEAOR_IGEN = addTextFrame(this, layout, QStringLiteral("Ebbe a szakágazatba tartozik"),
                                 QStringLiteral("txtTEAOR_IGEN"));
    txtTEAOR_NEM = addTextFrame(this, layout, QStringLiteral("Nem ebbe a szakágazatba tartozik"),
                                QStringLiteral("txtTEAOR_NEM"));
    txtTEAOR_JOG =
        addTextFrame(this, layout, QStringLiteral("Feltételek, jogszabályi hivatkozások"),
                     QStringLiteral("txtTEAOR_JOG"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    cmdVissza = MakeButton(this, QStringLiteral("cmdVissza"), QStringLiteral("&Vissza"),
                           QStringLiteral("Vissza a TEÁOR ablakhoz"));
    buttons->addWidget(cmdVissza);
    layout->addLayout(buttons);
    // Vissza closes with Accepted; ShowTeaorDescription does not read the outcome.
    connect(cmdVissza, &QPushButton::clicked, this, [this] { done(QDialog::Accepted); });
    setMinimumSize(720, 560);
    controlsBuilt();
}

void ShowTeaorDescription(AppContext& context, const QString& code, const QString& table,
                          bool edition08, QWidget* parent) {
    const std::optional<TeaorDescription> description =
        ReadTeaorDescription(context, code, table, edition08);
    if (!description) return;
    // The window is a local object, so it is destroyed when this function returns; its fields are
    // filled before ShowCentered shows it.
    frmTEAOR_Leiras window(parent);
    window.lblTEAORSzoveg->setText(description->heading);
    window.txtTEAOR_IGEN->setPlainText(description->belongs);
    window.txtTEAOR_NEM->setPlainText(description->notBelongs);
    window.txtTEAOR_JOG->setPlainText(description->legal);
    ShowCentered(&window, {}, 1);
}
