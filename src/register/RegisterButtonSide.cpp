/*
 * Builds the right-hand column of the register browser: a company search box, the editing buttons,
 * a whole-register list button, Back and three help texts. Every command button goes through add,
 * which turns its click into the single pressed(Command) signal, so all commands arrive in one
 * place. showButtons applies a RegisterButtons set to the six editing buttons, and
 * newCompanyAllowed reads the resulting state back. Searching scans a hidden list of company
 * names, rebuilt lazily after searchIn hands over a new company set, and emits companySought when
 * the typed text begins some name.
 */
#include "register/RegisterButtonSide.h"

#include "app/FormWindow.h"
#include "app/KeyFilters.h"
#include "reference/ListCollation.h"

#include <QApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// The face of a usable button; disabled ones fall back to the application's button colour.
const QColor kEnabledFace(250, 185, 65);  // &H41B9FA
// Put into the search field itself when nothing matches.
const QString kNoMatch = QStringLiteral("Nincs találat !");

QString infoNewCompany() {
    return QStringLiteral(
        "Új, még nem tárolt cég esetén a fában kattintsunk valamelyik cég nevére vagy az "
        "\"Ügyfelek - Dokumentumok\" feliratra, majd nyomjuk meg az [Új cég létrehozása] gombot. ");
}
QString infoNewSubmission() {
    return QStringLiteral(
        "Új űrlap készítésekor jelöljük ki a megfelelő céget a fastruktúrában, majd nyomjuk meg "
        "az [Új űrlap készítése] nyomógombot.");
}
QString infoStoredSheet() {
    return QStringLiteral(
        "Letárolt űrlap módosításához a fában nyissuk ki a  megfelelő céget, jelöljük ki a "
        "kérdéses beadványt egy egérkattintással, majd kattintsunk a [Tárolt űrlap módosítása] "
        "gombra.");
}

QLabel* makeHint(QWidget* parent, const QString& text) {
    auto* label = new QLabel(text, parent);
    label->setWordWrap(true);
    return label;
}

// An enabled button shows the face colour that says it can be used.
void setButton(QPushButton* button, bool enabled) {
    button->setEnabled(enabled);
    // The palette is set on every change, so switching a button off also removes the enabled face.
    QPalette palette = button->palette();
    palette.setColor(QPalette::Button,
                     enabled ? kEnabledFace : QApplication::palette().color(QPalette::Button));
    button->setPalette(palette);
}

}  // namespace

RegisterButtonSide::RegisterButtonSide(AppContext& context, QWidget* parent) : QWidget(parent) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);

    frameKeres = new QGroupBox(QStringLiteral("Keresés"), this);
    frameKeres->setObjectName(QStringLiteral("frameKeres"));
    strKeres = new QLineEdit(frameKeres);
    strKeres->setObjectName(QStringLiteral("strKeres"));
    // The search field gets the LettersDigitsOnly key filter.
    KeyFilter::install(context, KeyRule::LettersDigitsOnly, strKeres);
    cmdKeres = MakeButton(frameKeres, QStringLiteral("cmdKeres"), QStringLiteral("&OK"));
    lstKeres = new QTreeWidget(frameKeres);
    lstKeres->setObjectName(QStringLiteral("lstKeres"));
    lstKeres->setHeaderLabels({QStringLiteral("Cég neve")});
    lstKeres->setRootIsDecorated(false);
    // The list is never shown; it only holds the names that search scans.
    lstKeres->hide();
    auto* searchRow = new QHBoxLayout(frameKeres);
    searchRow->addWidget(strKeres, 1);
    searchRow->addWidget(cmdKeres);
    layout->addWidget(frameKeres);
    // The OK button and Enter in the field both run the same search.
    connect(cmdKeres, &QPushButton::clicked, this, &RegisterButtonSide::search);
    connect(strKeres, &QLineEdit::returnPressed, this, &RegisterButtonSide::search);

    frameSzerkesztes = new QGroupBox(QStringLiteral("SZERKESZTÉS:"), this);
    frameSzerkesztes->setObjectName(QStringLiteral("frameSzerkesztes"));
    // Each button is made through add, so its click arrives as pressed with the matching Command.
    cmdNew = add(frameSzerkesztes, Command::NewCompany, QStringLiteral("cmdNew"),
                 QStringLiteral("Új &cég létrehozása"), QStringLiteral("Új cég létrehozása"));
    cmdDokNew = add(frameSzerkesztes, Command::NewSubmission, QStringLiteral("cmdDokNew"),
                    QStringLiteral("Új &űrlap készítése"));
    cmdLapok = add(frameSzerkesztes, Command::OpenSheets, QStringLiteral("cmdLapok"),
                   QStringLiteral("&Tárolt űrlap módosítása"),
                   QStringLiteral("Lapok felvitele/módosítása"));
    cmdNyomtat = add(frameSzerkesztes, Command::ExportXml, QStringLiteral("cmdNyomtat"),
                     QStringLiteral("&NAV-XML fájl export"));
    cmdModosit = add(frameSzerkesztes, Command::Change, QStringLiteral("cmdModosit"),
                     QStringLiteral("Fa-elem &módosítása"),
                     QStringLiteral("Meglévő cég/dokumentum módosítása"));
    cmdTorol =
        add(frameSzerkesztes, Command::Delete, QStringLiteral("cmdTorol"),
            QStringLiteral("Fa-elem &törlése"), QStringLiteral("Meglévő cég/dokumentum törlése"));
    auto* editing = new QVBoxLayout(frameSzerkesztes);
    // The four form buttons come first, then a caption and the two tree operations, each at least
    // 30 pixels high.
    for (QPushButton* button : {cmdNew, cmdDokNew, cmdLapok, cmdNyomtat}) {
        button->setMinimumHeight(30);
        editing->addWidget(button);
    }
    editing->addSpacing(8);
    editing->addWidget(new QLabel(QStringLiteral("Nyilvántartási műveletek:"), frameSzerkesztes));
    for (QPushButton* button : {cmdModosit, cmdTorol}) {
        button->setMinimumHeight(30);
        editing->addWidget(button);
    }
    layout->addWidget(frameSzerkesztes);

    // A list of the whole register, whatever node is selected.
    cmdCegek08 = add(this, Command::Companies08, QStringLiteral("cmdCegek08"),
                     QStringLiteral("Cégek TEÁOR'08 &kódokkal"),
                     QStringLiteral("Cégek, amelyek legutolsó beadványában még TEÁOR'08 "
                                    "kódok szerepelnek: lista nyomtatáshoz, PDF-hez"));
    cmdCegek08->setMinimumHeight(30);
    layout->addWidget(cmdCegek08);

    cmdOK = add(this, Command::Back, QStringLiteral("cmdOK"), QStringLiteral("&Vissza"),
                QStringLiteral("Vissza a főprogramhoz"));
    cmdOK->setMinimumHeight(30);
    layout->addWidget(cmdOK);

    frameInfo = new QGroupBox(QStringLiteral("Info"), this);
    frameInfo->setObjectName(QStringLiteral("frameInfo"));
    auto* info = new QVBoxLayout(frameInfo);
    for (const QString& text : {infoNewCompany(), infoNewSubmission(), infoStoredSheet()})
        info->addWidget(makeHint(frameInfo, text));
    layout->addWidget(frameInfo);
    layout->addStretch(1);

    // Everything starts enabled with the enabled face until showButtons applies a node's rules;
    // cmdOK is never greyed or recoloured here.
    for (QPushButton* button :
         {cmdNew, cmdDokNew, cmdLapok, cmdNyomtat, cmdModosit, cmdTorol, cmdCegek08})
        setButton(button, true);
}

QPushButton* RegisterButtonSide::add(QWidget* parent, Command command, const QString& name,
                                     const QString& caption, const QString& tip) {
    QPushButton* button = MakeButton(parent, name, caption, tip);
    // The command is captured by value, so each button emits its own constant.
    connect(button, &QPushButton::clicked, this, [this, command] { emit pressed(command); });
    return button;
}

// One flag drives both change and delete; the captions are set even when the buttons are off, so
// they always match the node kind. cmdCegek08 and cmdOK are not touched.
void RegisterButtonSide::showButtons(const RegisterButtons& buttons) {
    setButton(cmdNew, buttons.newCompany);
    setButton(cmdDokNew, buttons.newSubmission);
    setButton(cmdLapok, buttons.openSheets);
    setButton(cmdNyomtat, buttons.exportXml);
    setButton(cmdModosit, buttons.changeDelete);
    setButton(cmdTorol, buttons.changeDelete);
    cmdModosit->setText(buttons.changeCaption);
    cmdTorol->setText(buttons.deleteCaption);
}

// The enabled state is the stored answer: after showButtons it equals the last
// RegisterButtons::newCompany.
bool RegisterButtonSide::newCompanyAllowed() const {
    return cmdNew->isEnabled();
}

void RegisterButtonSide::searchIn(RegisterCompanies companies) {
    // The list is only marked stale here, so handing over companies costs nothing until a search
    // is made.
    searchCompanies_ = std::move(companies);
    searchListFilled_ = false;
}

void RegisterButtonSide::fillSearchList() {
    if (searchListFilled_) return;
    // The flag is set before filling, so a set with no names is not rebuilt on every search
    // either.
    searchListFilled_ = true;
    QList<QTreeWidgetItem*> rows;
    // Rows follow the order CompanyNamesByCode gives, and are added in one call after the old rows
    // are cleared.
    const QStringList names = CompanyNamesByCode(searchCompanies_);
    rows.reserve(names.size());
    for (const QString& name : names) rows << new QTreeWidgetItem(QStringList{name});
    lstKeres->clear();
    lstKeres->addTopLevelItems(rows);
}

void RegisterButtonSide::search() {
    const QString text = strKeres->text().trimmed();
    // A blank search is ignored without a message.
    if (text.isEmpty()) return;
    fillSearchList();
    bool listed = false;
    // Stops at the first name that begins with the text, ignoring case: "ab" matches "Abc Kft.".
    for (int i = 0; i < lstKeres->topLevelItemCount() && !listed; ++i)
        listed = StartsWithIgnoringCase(lstKeres->topLevelItem(i)->text(0), text);
    if (!listed) {
        // The message replaces the search text and is selected, so the next keystroke overwrites
        // it.
        strKeres->setText(kNoMatch);
        strKeres->selectAll();
        strKeres->setFocus();
        return;
    }
    // The typed text is sent, not the name that matched it.
    emit companySought(text);
}
