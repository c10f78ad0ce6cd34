#include "items/frmVA8_9.h"

#include "app/KeyFilters.h"
#include "app/WindowRoutines.h"
#include "app/frmCegbeTolt.h"
#include "core/AppContext.h"
#include "items/ItemChecks.h"
#include "items/ItemList.h"
#include "items/ItemListView.h"
#include "items/ItemLookups.h"
#include "items/ItemRenumber.h"
#include "items/ItemStore.h"
#include "items/frmAtsorolas25.h"
#include "reference/HighlightActiveControl.h"
#include "reference/ListView.h"
#include "reference/PickerLists.h"
#include "reference/frmTORZSTEAORSZVAR.h"
#include "register/DateRoutines.h"
#include "register/EntryFieldBehaviour.h"
#include "register/MaskedLineEdit.h"
#include "register/PickDate.h"
#include "register/RegisterClassification.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const QString kTitle = QStringLiteral("Figyelem");
const QString kDateMask = QStringLiteral("9999.99.99;_");

const QColor kLocked(192, 192, 192);
const QColor kVBFace(250, 185, 65);
const QColor kChosenStyle(Qt::yellow);
const QColor kHint(Qt::red);

void paintLocked(QWidget* widget, bool locked) {
    if (!locked) {
        widget->setPalette(QPalette());
        return;
    }
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Base, kLocked);
    palette.setColor(QPalette::Text, Qt::black);
    widget->setPalette(palette);
}

void paintButton(QPushButton* button, const QColor& face) {
    QPalette palette = button->palette();
    palette.setColor(QPalette::Button, face);
    button->setPalette(palette);
    button->update();
}

QPushButton* makeButton(QWidget* parent, const QString& name, const QString& caption,
                        const QString& tip = {}) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setToolTip(tip);
    button->setAutoDefault(false);
    return button;
}

QLineEdit* makeField(QWidget* parent, const QString& name, int limit, const QString& tip = {}) {
    auto* field = new QLineEdit(parent);
    field->setObjectName(name);
    field->setMaxLength(limit);
    field->setToolTip(tip);
    return field;
}

MaskedLineEdit* makeDateField(QWidget* parent, const QString& name) {
    auto* field = new MaskedLineEdit(kDateMask, parent);
    field->setObjectName(name);
    field->setCaretToStartOnFocus(true);
    return field;
}

QLabel* makeLabel(QWidget* parent, const QString& text, const QString& name = {}) {
    auto* label = new QLabel(text, parent);
    if (!name.isEmpty()) label->setObjectName(name);
    return label;
}

bool isEnter(const QEvent* event) {
    if (event->type() != QEvent::KeyPress) return false;
    const int key = static_cast<const QKeyEvent*>(event)->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

bool byUser(const QEvent* event) {
    if (event->type() != QEvent::FocusIn) return false;
    const Qt::FocusReason reason = static_cast<const QFocusEvent*>(event)->reason();
    return reason == Qt::MouseFocusReason || reason == Qt::TabFocusReason ||
           reason == Qt::BacktabFocusReason || reason == Qt::ShortcutFocusReason;
}

}  // namespace

frmVA8_9::frmVA8_9(AppContext& context, const ItemsEditorCall& call, frmTORZSTEAORSZVAR* picker,
                   QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      callCegKod(call.cegKod),
      callDokKod(call.dokKod),
      callLapTipKod(call.lapTipKod),
      callLapBkKod(call.lapBkKod),
      callLapKod(call.lapKod),
      callWorkItem(call.workItem),
      context_(context),
      ownPicker_(picker != nullptr ? nullptr : std::make_unique<frmTORZSTEAORSZVAR>(context)),
      picker_(picker != nullptr ? picker : ownPicker_.get()) {
    setObjectName(QStringLiteral("frmVA8_9"));
    setWindowTitle(QStringLiteral("TEÁOR tételek rögzítése."));
    setModal(true);
    buildWindow();
    lookups_ = std::make_unique<ItemLookups>(
        context_, *picker_, callLapTipKod,
        ItemLookups::Fields{BK9_01S01, BK9_01S06, BK9_01S02, BK9_01S03, Option1_03});
    applyFonts();
    wire();
    ForgetActiveControl(this);
    HighlightOnFocus(this);
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    layout()->activate();
    listvTEAOR->buildColumns();
    LockFields(false);
    useRegisterClassification();
    // Before the window runs, so that the progress window's pending messages
    // meet no half-opened editor.
    loadTeaorLists();
}

frmVA8_9::~frmVA8_9() = default;

// The editions offered and checked are the register's, read as the window
// opens: another workstation may have switched it since this one started.
void frmVA8_9::useRegisterClassification() {
    const std::optional<TeaorClassification> read = RegisterClassification::Read(context_);
    classificationUnread_ = !read;
    if (read) picker_->useClassification(*read);
    const TeaorClassification classification = picker_->teaorClassification();
    current_ = TeaorClassifications::CurrentEdition(classification);
    older_ = TeaorClassifications::OlderEdition(classification);
    Option1_08->setText(current_.caption);
    Option1_03->setText(older_.caption);
    // "TEÁOR '0&8": the mnemonic on the last digit of the year.
    const auto styleCaption = [](const QString& year) {
        return QStringLiteral("TEÁOR '%1&%2").arg(year.left(1), year.mid(1));
    };
    TEAOR_Style.at(0)->setText(styleCaption(current_.year));
    TEAOR_Style.at(1)->setText(styleCaption(older_.year));
}

void frmVA8_9::buildWindow() {
    auto* layout = new QVBoxLayout(this);

    auto* countRow = new QHBoxLayout;
    lblTeaorTetel1 = makeLabel(this, QStringLiteral("Tételek:"), QStringLiteral("lblTeaorTetel1"));
    lblTeaorTetel2 = makeLabel(this, QStringLiteral("0"), QStringLiteral("lblTeaorTetel2"));
    countRow->addWidget(lblTeaorTetel1);
    countRow->addWidget(lblTeaorTetel2);
    countRow->addStretch(1);
    layout->addLayout(countRow);

    auto* middle = new QHBoxLayout;
    listvTEAOR = new ItemListView(this);
    middle->addWidget(listvTEAOR, 0, Qt::AlignTop);
    middle->addWidget(buildButtons());
    layout->addLayout(middle);

    layout->addWidget(buildEntry());

    frameFETEORTOLT = new QGroupBox(QStringLiteral("Adatműveletek folyamatban..."), this);
    frameFETEORTOLT->setObjectName(QStringLiteral("frameFETEORTOLT"));
    frameFETEORTOLT->setAutoFillBackground(true);
    auto* frameLayout = new QVBoxLayout(frameFETEORTOLT);
    progressBar_ = new QProgressBar(frameFETEORTOLT);
    progressBar_->setObjectName(QStringLiteral("ProgressBar1"));
    frameLayout->addWidget(progressBar_);
    frameFETEORTOLT->resize(420, 70);
    frameFETEORTOLT->hide();
}

QWidget* frmVA8_9::buildButtons() {
    auto* panel = new QWidget(this);
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(0, 0, 0, 0);
    cmdVissza = makeButton(panel, QStringLiteral("cmdVissza"), QStringLiteral("&Vissza"),
                           QStringLiteral("Vissza a főpanelre"));
    cmdNew = makeButton(panel, QStringLiteral("cmdNew"), QStringLiteral("&Új tétel"),
                        QStringLiteral("Tételek felvitele egyenként"));
    cmdModosit = makeButton(panel, QStringLiteral("cmdModosit"), QStringLiteral("&Módosít"),
                            QStringLiteral("Tárolt tétel  módosítása"));
    cmdTorol = makeButton(panel, QStringLiteral("cmdTorol"), QStringLiteral("&Töröl"),
                          QStringLiteral("Tárolt tétel törlése"));
    cmdUjraSorszam = makeButton(
        panel, QStringLiteral("cmdUjraSorszam"), QStringLiteral("Újra &sorszám"),
        QStringLiteral("A tételek újrasorszámozása a TEÁOR kódok emelkedő sorrendje szerint"));
    cmdKeloClip = makeButton(panel, QStringLiteral("cmdKeloClip"), QStringLiteral("V&ágólapra"),
                             QStringLiteral("TEÁOR tételek exportálása a WORD-be"));
    cmdImport = makeButton(
        panel, QStringLiteral("cmdImport"), QStringLiteral("TEÁOR import"),
        QStringLiteral("A tételeket a TEÁOR listában kipipálhatja, majd valamennyit beemelheti"));
    for (QPushButton* button :
         {cmdVissza, cmdNew, cmdModosit, cmdTorol, cmdUjraSorszam, cmdKeloClip, cmdImport})
        column->addWidget(button);

    auto* sources = new QGroupBox(panel);
    sources->setObjectName(QStringLiteral("frameImport"));
    auto* sourceColumn = new QVBoxLayout(sources);
    importGroup_ = new QButtonGroup(this);
    const QStringList sourceCaptions{QStringLiteral("Vágólapról"), QStringLiteral("Törzsből"),
                                     QStringLiteral("Másik beadványból")};
    for (int i = 0; i < sourceCaptions.size(); ++i) {
        auto* option = new QRadioButton(sourceCaptions.at(i), sources);
        option->setObjectName(QStringLiteral("optImport(%1)").arg(i));
        optImport << option;
        importGroup_->addButton(option, i);
        sourceColumn->addWidget(option);
    }
    optImport.at(2)->setToolTip(
        QStringLiteral("Komplett TEÁOR lista átemelése egy korábbi beadványból"));
    column->addWidget(sources);

    auto* styles = new QHBoxLayout;
    styleGroup_ = new QButtonGroup(this);
    const QStringList styleCaptions{QStringLiteral("TEÁOR '0&8"), QStringLiteral("TEÁOR '0&3")};
    const QStringList styleTips{QStringLiteral("Új TEÁOR törzs kiválasztása kereséshez"),
                                QStringLiteral("Régi TEÁOR törzs kiválasztása kereséshez")};
    for (int i = 0; i < styleCaptions.size(); ++i) {
        QPushButton* style = makeButton(panel, QStringLiteral("TEAOR_Style(%1)").arg(i),
                                        styleCaptions.at(i), styleTips.at(i));
        style->setCheckable(true);
        TEAOR_Style << style;
        styleGroup_->addButton(style, i);
        styles->addWidget(style);
    }
    TEAOR_Style.at(0)->setChecked(true);
    column->addLayout(styles);

    cmdVarazslo =
        makeButton(panel, QStringLiteral("cmdVarazslo"), QStringLiteral("Teáo&r varázsló"),
                   QStringLiteral("TEÁOR fordítókulcs"));
    cmdNyomtat = makeButton(panel, QStringLiteral("cmdNyomtat"), QStringLiteral("&Nyomtat"),
                            QStringLiteral("TEÁOR lapok nyomtatása"));
    cmdVB = makeButton(panel, QStringLiteral("cmdVB"), QStringLiteral("&NAV-XML fájl"));
    column->addWidget(cmdVarazslo);
    cmdAtsorolas25 = makeButton(panel, QStringLiteral("cmdAtsorolas25"),
                                QStringLiteral("Átsorolás TEÁOR'&25-re"),
                                QStringLiteral("A TEÁOR'08 tevékenységek átsorolása TEÁOR'25-re"));
    column->addWidget(cmdAtsorolas25);
    column->addWidget(cmdNyomtat);
    column->addWidget(cmdVB);
    column->addStretch(1);
    return panel;
}

QWidget* frmVA8_9::buildEntry() {
    auto* entry = new QGroupBox(this);
    entry->setObjectName(QStringLiteral("frameTetel"));
    auto* grid = new QGridLayout(entry);

    grid->addWidget(makeLabel(entry, QStringLiteral("SORSZÁM:")), 0, 0);
    grid->addWidget(makeLabel(entry, QStringLiteral("A cég tevékenysége :")), 0, 1, 1, 4);

    BK9_01P2 = makeField(entry, QStringLiteral("BK9_01P2"), 5, QStringLiteral("Sorszám"));
    BK9_01P2->setFixedWidth(70);
    grid->addWidget(BK9_01P2, 1, 0);

    auto* codeRow = new QHBoxLayout;
    BK9_01S01 = makeField(entry, QStringLiteral("BK9_01S01"), 4, QStringLiteral("TEÁOR"));
    BK9_01S01->setFixedWidth(60);
    Pict9_01S01 = new QToolButton(entry);
    Pict9_01S01->setObjectName(QStringLiteral("Pict9_01S01"));
    Pict9_01S01->setText(QStringLiteral("..."));
    Pict9_01S01->setToolTip(QStringLiteral("KERES"));
    Pict9_01S01->setPopupMode(QToolButton::InstantPopup);
    mnuVA8_9 = new QMenu(this);
    mnuVA8_9->setObjectName(QStringLiteral("mnuVA8_9"));
    mnuAZONNAL = mnuVA8_9->addAction(QStringLiteral("Keresés&Azonnal"));
    mnuAZONNAL->setObjectName(QStringLiteral("mnuAZONNAL"));
    mnuTORZS = mnuVA8_9->addAction(QStringLiteral("Keresés&Törzshívással"));
    mnuTORZS->setObjectName(QStringLiteral("mnuTORZS"));
    Pict9_01S01->setMenu(mnuVA8_9);
    BK9_01S06 = makeField(entry, QStringLiteral("BK9_01S06"), 2, QStringLiteral("Év"));
    BK9_01S06->setFixedWidth(36);
    codeRow->addWidget(BK9_01S01);
    codeRow->addWidget(Pict9_01S01);
    codeRow->addWidget(makeLabel(entry, QStringLiteral("'"), QStringLiteral("lblAposztrof")));
    codeRow->addWidget(BK9_01S06);
    Option1_08 = new QRadioButton(QStringLiteral("TEÁOR 08"), entry);
    Option1_08->setObjectName(QStringLiteral("Option1(1)"));
    Option1_08->setToolTip(QStringLiteral("Új tevékenységi körökből választ"));
    Option1_03 = new QRadioButton(QStringLiteral("TEÁOR 03"), entry);
    Option1_03->setObjectName(QStringLiteral("Option1(2)"));
    Option1_03->setToolTip(QStringLiteral("Régi tevékenységi körökből választ"));
    Option1_08->setChecked(true);
    codeRow->addSpacing(20);
    codeRow->addWidget(Option1_08);
    codeRow->addWidget(Option1_03);
    codeRow->addStretch(1);
    grid->addLayout(codeRow, 1, 1, 1, 4);

    BK9_01S02 = makeField(entry, QStringLiteral("BK9_01S02"), 50, QStringLiteral("Tevékenység"));
    BK9_01S03 = makeField(entry, QStringLiteral("BK9_01S03"), 50, QStringLiteral("Tevékenység"));
    BK9_01S02->setMinimumWidth(470);
    // The descriptions go onto the form and the printouts as stored; the code
    // keeps what is pasted, for the checks to refuse a hidden character.
    DropHiddenChars(BK9_01S02);
    DropHiddenChars(BK9_01S03);
    grid->addWidget(BK9_01S02, 2, 1, 1, 4);
    grid->addWidget(BK9_01S03, 3, 1, 1, 4);

    grid->addWidget(makeLabel(entry, QStringLiteral("Működési engedély:")), 4, 0);
    BK9_01S401 = makeField(entry, QStringLiteral("BK9_01S401"), 35);
    DropHiddenChars(BK9_01S401);
    grid->addWidget(BK9_01S401, 4, 1);
    grid->addWidget(makeLabel(entry, QStringLiteral("A változás időpontja:")), 4, 2);
    auto* dateRow = new QHBoxLayout;
    BK9_01S404 = makeDateField(entry, QStringLiteral("BK9_01S404"));
    BK9_01S404->setFixedWidth(110);
    cmd04Date3 = makeButton(entry, QStringLiteral("cmd04Date3"), QStringLiteral("..."),
                            QStringLiteral("KERES"));
    cmd04Date3->setFixedWidth(30);
    dateRow->addWidget(BK9_01S404);
    dateRow->addWidget(cmd04Date3);
    dateRow->addStretch(1);
    grid->addLayout(dateRow, 4, 3, 1, 2);

    BK9_01S04 = new QCheckBox(QStringLiteral("Új főtevékenység:"), entry);
    BK9_01S04->setObjectName(QStringLiteral("BK9_01S04"));
    BK9_01S04->setLayoutDirection(Qt::RightToLeft);
    BK9_01T = new QCheckBox(QStringLiteral("Törölve:"), entry);
    BK9_01T->setObjectName(QStringLiteral("BK9_01T"));
    BK9_01T->setLayoutDirection(Qt::RightToLeft);
    auto* marks = new QHBoxLayout;
    marks->addWidget(BK9_01S04);
    marks->addSpacing(30);
    marks->addWidget(BK9_01T);
    marks->addStretch(1);
    grid->addLayout(marks, 5, 1, 1, 4);

    // Item values the window carries without showing them.
    BK9_01S05 = new QCheckBox(entry);
    BK9_01S05->setObjectName(QStringLiteral("BK9_01S05"));
    BK9_01S05->hide();
    BK9_01S402 = makeDateField(entry, QStringLiteral("BK9_01S402"));
    BK9_01S402->hide();
    BK9_01S403 = makeDateField(entry, QStringLiteral("BK9_01S403"));
    BK9_01S403->hide();
    msbUresDate = makeDateField(entry, QStringLiteral("msbUresDate"));
    msbUresDate->hide();

    auto* hint1 = makeLabel(
        entry,
        QStringLiteral("(A TEÁOR szám megadása, vagy a megnevezés mezőbe néhány betű beírása és "
                       "az ENTER megnyomása után a teljes TEÁOR szöveg beemelhető. Hasonló "
                       "eredményt ad a TEÁOR szám melletti nyomógomb megnyomása is.)"),
        QStringLiteral("lblSugo1"));
    auto* hint2 = makeLabel(
        entry,
        QStringLiteral("A tevékenységi körök leggyorsabb beviteli módja, ha meghívja a TEÁOR "
                       "törzset, vagy ha a Word-ből a vágólapra kiexportált TEÁOR szövegeket "
                       "beimportálja. A műveletetek a [TEÁOR Import] nyomógomb (fent) "
                       "megnyomásával kezdeményezhetők."),
        QStringLiteral("lblSugo2"));
    for (QLabel* hint : {hint1, hint2}) {
        hint->setWordWrap(true);
        QPalette palette = hint->palette();
        palette.setColor(QPalette::WindowText, kHint);
        hint->setPalette(palette);
    }
    grid->addWidget(hint1, 6, 0, 1, 5);

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(hint2, 1);
    cmdTAROL = makeButton(entry, QStringLiteral("cmdTAROL"), QStringLiteral("&Tárol"));
    cmdMEGSEM = makeButton(entry, QStringLiteral("cmdMEGSEM"), QStringLiteral("&Mégsem"),
                           QStringLiteral("Vissza tárolás nélkül"));
    bottom->addWidget(cmdTAROL);
    bottom->addWidget(cmdMEGSEM);
    grid->addLayout(bottom, 7, 0, 1, 5);
    grid->setColumnStretch(4, 1);
    return entry;
}

void frmVA8_9::applyFonts() {
    QFont captions(QStringLiteral("MS Sans Serif"));
    captions.setBold(true);
    for (QWidget* widget : findChildren<QWidget*>()) {
        if (widget->window() != this) continue;
        if (qobject_cast<QLabel*>(widget) || qobject_cast<QAbstractButton*>(widget) ||
            qobject_cast<QGroupBox*>(widget))
            widget->setFont(captions);
    }
    QFont fields(QStringLiteral("Fixedsys"));
    fields.setStyleHint(QFont::TypeWriter);
    for (QLineEdit* field : {BK9_01P2, BK9_01S01, BK9_01S06, BK9_01S02, BK9_01S03, BK9_01S401,
                             static_cast<QLineEdit*>(BK9_01S404)})
        field->setFont(fields);
}

void frmVA8_9::wire() {
    connect(cmdVissza, &QPushButton::clicked, this, &frmVA8_9::leave);
    connect(cmdNew, &QPushButton::clicked, this, &frmVA8_9::newItem);
    connect(cmdModosit, &QPushButton::clicked, this, &frmVA8_9::modifyItem);
    connect(cmdTorol, &QPushButton::clicked, this, &frmVA8_9::deleteItem);
    connect(cmdTAROL, &QPushButton::clicked, this, &frmVA8_9::storeItem);
    connect(cmdMEGSEM, &QPushButton::clicked, this, &frmVA8_9::cancelEntry);
    connect(cmdNyomtat, &QPushButton::clicked, this, &frmVA8_9::print);
    connect(cmdVB, &QPushButton::clicked, this, &frmVA8_9::xmlExport);
    connect(cmdUjraSorszam, &QPushButton::clicked, this, &frmVA8_9::renumber);
    connect(cmdImport, &QPushButton::clicked, this, &frmVA8_9::importChosen);
    connect(cmdKeloClip, &QPushButton::clicked, this, [this] {
        if (exportToClipboard) exportToClipboard(*this);
    });
    connect(cmdAtsorolas25, &QPushButton::clicked, this, &frmVA8_9::convertTo25);
    connect(cmdVarazslo, &QPushButton::clicked, this, [this] {
        if (runWizard) runWizard(*this);
    });
    connect(cmd04Date3, &QPushButton::clicked, this, [this] { PickDate(context_, BK9_01S404); });
    connect(mnuAZONNAL, &QAction::triggered, this, &frmVA8_9::immediateLookUp);
    connect(mnuTORZS, &QAction::triggered, this, [this] {
        lookups_->pickCode(this);
        BK9_01S02->setFocus();
    });
    connect(importGroup_, &QButtonGroup::idToggled, this, [this](int, bool on) {
        if (on) importSourceChosen();
    });
    connect(styleGroup_, &QButtonGroup::idToggled, this, [this](int, bool on) {
        if (on) teaorStyleChosen();
    });
    teaorStyleChosen();

    // Only the user's choice changes the fields; the window follows a loaded
    // item's year without touching them.
    connect(Option1_08, &QRadioButton::clicked, this, [this] {
        BK9_01S06->setText(current_.year);
        BK9_01T->setChecked(false);
    });
    connect(Option1_03, &QRadioButton::clicked, this, [this] { BK9_01S06->setText(older_.year); });
    connect(BK9_01S04, &QCheckBox::clicked, this, [this](bool on) {
        if (on) BK9_01T->setChecked(false);
    });
    connect(BK9_01T, &QCheckBox::clicked, this, [this](bool on) {
        if (on) BK9_01S04->setChecked(false);
    });

    connect(listvTEAOR, &ItemListView::rowPicked, this, &frmVA8_9::rowClicked);

    for (QLineEdit* field : {BK9_01P2, BK9_01S01, BK9_01S06})
        KeyFilter::install(context_, KeyRule::DigitsOnly, field);
    // Installed after the key filters, so Enter is seen here first.
    for (QWidget* widget :
         std::initializer_list<QWidget*>{BK9_01P2, BK9_01S01, BK9_01S06, BK9_01S02, BK9_01S03,
                                         BK9_01S401, BK9_01S404, listvTEAOR})
        widget->installEventFilter(this);
}

bool frmVA8_9::eventFilter(QObject* watched, QEvent* event) {
    if (watched == listvTEAOR) {
        if (byUser(event) && !browsing_) BrowseMode();
        return QDialog::eventFilter(watched, event);
    }
    if (watched == BK9_01S06 && event->type() == QEvent::FocusIn) {
        QTimer::singleShot(0, BK9_01S06, &QLineEdit::selectAll);
        return false;
    }
    if (!isEnter(event)) return QDialog::eventFilter(watched, event);
    if (watched == BK9_01P2) {
        BK9_01S01->setFocus();
    } else if (watched == BK9_01S01) {
        if (BK9_01S01->text().isEmpty())
            BK9_01S02->setFocus();
        else
            immediateLookUp();
    } else if (watched == BK9_01S06) {
        BK9_01S02->setFocus();
    } else if (watched == BK9_01S02) {
        lookups_->findText(this);
        BK9_01S03->setFocus();
    } else if (watched == BK9_01S03) {
        BK9_01S401->setFocus();
    } else if (watched == BK9_01S401) {
        BK9_01S404->setFocus();
    } else if (watched == BK9_01S404) {
        BK9_01P2->setFocus();
    }
    // Taken here, so that no button of the dialog sees it.
    return true;
}

void frmVA8_9::reject() {}

void frmVA8_9::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!activatedOnce_) {
        activatedOnce_ = true;
        firstActivation();
    }
    activated();
}

void frmVA8_9::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) activated();
}

void frmVA8_9::activated() {
    listvTEAOR->selectWholeRows();
    refreshItemCount();
}

void frmVA8_9::firstActivation() {
    // The remembered date fills the dates of items that have none, so it is
    // set before the first item is shown.
    setRememberedDate(TodayText(context_.clock()));
    optImport.at(static_cast<int>(ImportSource::Master))->setChecked(true);
    // Without the register's classification the checks would not know their list.
    if (classificationUnread_ || !LoadList()) {
        // Closed once the window runs, so that a modal run ends at once.
        QTimer::singleShot(0, this, [this] { done(QDialog::Rejected); });
        return;
    }
    BrowseMode();
    LockFields(false);
}

void frmVA8_9::loadTeaorLists() {
    if (picker_->listvTEAOR()->rowCount() > 0 && picker_->listvOLDTEAOR()->rowCount() > 0) return;
    frmCegbeTolt progress(context_.paths());
    progress.setText(QStringLiteral("Adatelőkészítés..."));
    progress.load();
    LoadTeaorList(context_, *picker_, false, progress.progressBar());
    LoadTeaorList(context_, *picker_, true, progress.progressBar());
}

ItemTarget frmVA8_9::target() const {
    return ItemTargetOf(callCegKod, callDokKod, callLapBkKod);
}

QTreeWidget* frmVA8_9::itemList() const {
    return listvTEAOR;
}

int frmVA8_9::itemCount() const {
    return listvTEAOR->count();
}

qint64 frmVA8_9::nextSerialNumber() const {
    return listvTEAOR->nextSerialNumber();
}

QString frmVA8_9::rememberedDate() const {
    return msbUresDate->maskedText();
}

void frmVA8_9::setRememberedDate(const QString& date) {
    setDate(msbUresDate, date);
}

void frmVA8_9::setDate(MaskedLineEdit* field, const QString& date) {
    if (date.trimmed().isEmpty() || date == DateRoutines::kBlankMask)
        field->clear();
    else
        field->setText(date);
}

bool frmVA8_9::oldTeaorStyle() const {
    return TEAOR_Style.at(1)->isChecked();
}

frmVA8_9::ImportSource frmVA8_9::importSource() const {
    return static_cast<ImportSource>(std::max(0, importGroup_->checkedId()));
}

ItemProgress frmVA8_9::progress() {
    ItemProgress display;
    display.onStart = [this](int maximum) {
        progressMaximum_ = std::max(1, maximum);
        progressShown_ = -1;
        progressBar_->setRange(0, progressMaximum_);
        progressBar_->setValue(0);
        frameFETEORTOLT->move((width() - frameFETEORTOLT->width()) / 2,
                              (height() - frameFETEORTOLT->height()) / 2);
        frameFETEORTOLT->show();
        frameFETEORTOLT->raise();
        frameFETEORTOLT->repaint();
    };
    display.onValue = [this](int value) {
        progressBar_->setValue(std::min(value, progressMaximum_));
        // Repainting a thousand times would cost more than the work it shows.
        const int percent = value * 100 / progressMaximum_;
        if (percent == progressShown_) return;
        progressShown_ = percent;
        frameFETEORTOLT->repaint();
        // Timers wait too: work they would start must not run inside this one.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents |
                                        QEventLoop::X11ExcludeTimers);
    };
    display.onFinish = [this] { frameFETEORTOLT->hide(); };
    return display;
}

void frmVA8_9::refreshItemCount() {
    lblTeaorTetel2->setText(QString::number(itemCount()));
}

bool frmVA8_9::LoadList() {
    std::vector<QStringList> rows;
    const ItemProgress display = progress();
    {
        const ProgressRun running(display, 1);
        std::optional<std::vector<QStringList>> read = ReadItemList(context_, callDokKod);
        if (!read) {
            context_.messages().error(QStringLiteral("Az adatok betöltése nem sikerült!"), kTitle);
            return false;
        }
        rows = std::move(*read);
    }
    const ProgressRun running(display, static_cast<int>(rows.size()) + 1);
    listvTEAOR->setRows(rows, running);
    refreshItemCount();
    return true;
}

void frmVA8_9::BrowseMode() {
    const QScopedValueRollback browsing(browsing_, true);
    mode_ = ItemMode::Browse;
    listvTEAOR->setEnabled(true);
    paintLocked(listvTEAOR, false);
    setBrowseButtonsEnabled(true);
    paintVB(true);
    listvTEAOR->setFocus();
    if (const QTreeWidgetItem* row = listvTEAOR->currentOrFirst()) showRow(row);
}

void frmVA8_9::showRow(const QTreeWidgetItem* row) {
    const ItemValues values = ItemListView::valuesOf(row);
    BK9_01P2->setText(values.serial);
    BK9_01S01->setText(values.code);
    BK9_01S06->setText(values.year);
    BK9_01S02->setText(values.line1);
    BK9_01S03->setText(values.line2);
    BK9_01T->setChecked(values.withdrawn);
    BK9_01S04->setChecked(values.mainActivity);
    BK9_01S05->setChecked(values.publicBenefit);
    BK9_01S401->setText(values.permit);
    // An item stored without a date shows the remembered one.
    const auto dateOr = [this](const QString& date) {
        return date.isEmpty() ? rememberedDate() : date;
    };
    setDate(BK9_01S402, dateOr(values.date402));
    setDate(BK9_01S403, dateOr(values.date403));
    setDate(BK9_01S404, dateOr(values.date404));
}

void frmVA8_9::rowClicked(QTreeWidgetItem* row) {
    if (row == nullptr || mode_ != ItemMode::Browse) return;
    showRow(row);
    setRememberedDate(BK9_01S404->maskedText());
    followYear(BK9_01S06->text());
}

void frmVA8_9::followYear(const QString& year) {
    if (year == current_.year)
        Option1_08->setChecked(true);
    else
        Option1_03->setChecked(true);
}

void frmVA8_9::clearFields() {
    for (QLineEdit* field : {BK9_01P2, BK9_01S01, BK9_01S06, BK9_01S02, BK9_01S03, BK9_01S401})
        field->clear();
    for (QCheckBox* box : {BK9_01S04, BK9_01S05, BK9_01T}) box->setChecked(false);
    const QString remembered = rememberedDate();
    for (MaskedLineEdit* date : {BK9_01S402, BK9_01S403, BK9_01S404}) setDate(date, remembered);
}

void frmVA8_9::setFieldsEnabled(bool enabled) {
    for (QWidget* field :
         std::initializer_list<QWidget*>{BK9_01P2, BK9_01S01, BK9_01S06, BK9_01S02, BK9_01S03,
                                         BK9_01S401, BK9_01S402, BK9_01S403, BK9_01S404}) {
        field->setEnabled(enabled);
        paintLocked(field, !enabled);
    }
    for (QWidget* control : std::initializer_list<QWidget*>{Pict9_01S01, cmd04Date3, cmdTAROL,
                                                            cmdMEGSEM, BK9_01S04, BK9_01T})
        control->setEnabled(enabled);
    Option1_08->setVisible(enabled);
    Option1_03->setVisible(enabled);
}

void frmVA8_9::setBrowseButtonsEnabled(bool enabled) {
    for (QWidget* button : std::initializer_list<QWidget*>{
             cmdVissza, cmdNew, cmdModosit, cmdTorol, cmdNyomtat, cmdUjraSorszam, cmdImport, cmdVB,
             cmdKeloClip, cmdVarazslo, cmdAtsorolas25})
        button->setEnabled(enabled);
    for (QWidget* button : TEAOR_Style) button->setEnabled(enabled);
    for (QWidget* option : optImport) option->setEnabled(enabled);
}

void frmVA8_9::paintVB(bool browsing) {
    paintButton(cmdVB, browsing ? kVBFace : QApplication::palette().color(QPalette::Button));
}

void frmVA8_9::LockFields(bool clear) {
    if (clear) clearFields();
    setFieldsEnabled(false);
}

void frmVA8_9::EntryMode(bool clear) {
    if (clear) clearFields();
    if (mode_ == ItemMode::New) BK9_01P2->setText(QString::number(nextSerialNumber()));
    // The list goes first: disabling it while it has the focus moves the focus.
    listvTEAOR->setEnabled(false);
    paintLocked(listvTEAOR, true);
    setBrowseButtonsEnabled(false);
    paintVB(false);
    setFieldsEnabled(true);
    if (mode_ == ItemMode::New) Option1_08->setChecked(true);
    BK9_01S01->setFocus();
}

void frmVA8_9::newItem() {
    mode_ = ItemMode::New;
    EntryMode(true);
    itemCode_ = 0;
    Option1_08->setChecked(true);
    BK9_01S06->setText(current_.year);
    BK9_01T->setChecked(false);
}

void frmVA8_9::modifyItem() {
    if (itemCount() == 0) {
        context_.messages().error(QStringLiteral("Nincs módosítható tétel!"), kTitle);
        return;
    }
    mode_ = ItemMode::Change;
    EntryMode(false);
    itemCode_ = listvTEAOR->currentItemCode();
    const QString year = BK9_01S06->text();
    if (!year.isEmpty()) (year == older_.year ? Option1_03 : Option1_08)->setChecked(true);
}

void frmVA8_9::deleteItem() {
    if (itemCount() == 0) {
        context_.messages().error(QStringLiteral("Nincs törölhető tétel!"), kTitle);
        return;
    }
    mode_ = ItemMode::Delete;
    EntryMode(false);
    itemCode_ = listvTEAOR->currentItemCode();
    storeItem();
}

void frmVA8_9::cancelEntry() {
    BrowseMode();
    LockFields(true);
}

ItemValues frmVA8_9::fieldValues() const {
    ItemValues values;
    values.serial = BK9_01P2->text();
    values.code = BK9_01S01->text();
    values.year = BK9_01S06->text();
    values.line1 = BK9_01S02->text();
    values.line2 = BK9_01S03->text();
    values.mainActivity = BK9_01S04->isChecked();
    values.publicBenefit = BK9_01S05->isChecked();
    values.withdrawn = BK9_01T->isChecked();
    values.permit = BK9_01S401->text();
    values.date402 = BK9_01S402->maskedText();
    values.date403 = BK9_01S403->maskedText();
    values.date404 = BK9_01S404->maskedText();
    return values;
}

void frmVA8_9::storeItem() {
    const ItemMode mode = mode_;
    if (mode != ItemMode::New && mode != ItemMode::Change && mode != ItemMode::Delete) return;
    ItemValues values = fieldValues();
    if (mode == ItemMode::Delete) {
        if (!context_.messages().askYesNo(QStringLiteral("Biztos hogy kitörli a tételt?"),
                                          Messages::programTitle(), Msg::Answer::No, true)) {
            BrowseMode();
            LockFields(true);
            return;
        }
    } else {
        const CheckResult checked =
            CheckItem(context_.messages(), values, mode, itemCode_, listvTEAOR->listedItems(),
                      lookups_->currentEdition());
        BK9_01S06->setText(values.year);
        switch (checked) {
            case CheckResult::Pass:
                break;
            case CheckResult::SerialTooLarge:
                BK9_01P2->setFocus();
                return;
            case CheckResult::TextMissing:
                BK9_01S02->setFocus();
                return;
            case CheckResult::DateInvalid:
                BK9_01S404->setFocus();
                return;
            case CheckResult::CodeHidden:
                BK9_01S01->setFocus();
                return;
            case CheckResult::Declined:
                if (mode == ItemMode::New) BK9_01P2->setText(QString::number(nextSerialNumber()));
                BK9_01S01->setFocus();
                return;
            case CheckResult::Abandoned:
                BrowseMode();
                LockFields(true);
                return;
        }
    }

    // Every store writes the remembered date into the two hidden dates.
    setRememberedDate(BK9_01S404->maskedText());
    setDate(BK9_01S402, rememberedDate());
    setDate(BK9_01S403, rememberedDate());
    values.date402 = BK9_01S402->maskedText();
    values.date403 = BK9_01S403->maskedText();

    ItemStore store(context_, target());
    store.setProgress(progress());
    const auto failed = [this, mode] {
        if (mode == ItemMode::New) BK9_01P2->setText(QString::number(nextSerialNumber()));
    };
    if (!sheetRowKnown_) {
        // A store that is bound to fail on the missing index table must not
        // leave a sheet row behind.
        if (!store.indexTableExists() || !store.VA8_9Lap_Ensure()) return failed();
        sheetRowKnown_ = true;
    }
    const qint32 code = store.VA8_9Replace(mode, itemCode_, values);
    if (code == 0) return failed();
    Teaor_Refress(code);
    if (mode == ItemMode::New) {
        newItem();
    } else {
        BrowseMode();
        LockFields(true);
    }
    refreshItemCount();
}

bool frmVA8_9::Teaor_Refress(qint32 FressLapTetKod) {
    const ProgressRun running(progress(), 8);
    running.setValue(2);
    if (!listvTEAOR->applyStore(mode_, ItemListRow(fieldValues(), FressLapTetKod))) {
        context_.messages().error(QStringLiteral("A lista frissítése nem sikerült!"), kTitle);
        return false;
    }
    running.setValue(8);
    refreshItemCount();
    return true;
}

bool frmVA8_9::ClipTeaor_Refress(qint32 ClipFressLapTetKod, const QString& CliptxtBK9_01P2,
                                 const QString& CliptxtBK9_01S01, const QString& CliptxtBK9_01S06,
                                 const QString& CliptxtBK9_01S02, const QString& CliptxtBK9_01S03,
                                 const QString& CliptxtBK9_01S404, bool CliptxtBK9_01T,
                                 bool CliptxtBK9_01S05) {
    ItemValues values;
    values.serial = CliptxtBK9_01P2;
    values.code = CliptxtBK9_01S01;
    values.year = CliptxtBK9_01S06;
    values.line1 = CliptxtBK9_01S02;
    values.line2 = CliptxtBK9_01S03;
    values.date404 = CliptxtBK9_01S404;
    values.withdrawn = CliptxtBK9_01T;
    values.publicBenefit = CliptxtBK9_01S05;
    listvTEAOR->addImported(values, ClipFressLapTetKod);
    refreshItemCount();
    return true;
}

void frmVA8_9::leave() {
    picker_->hide();
    if (closeCompanions) closeCompanions(*this);
    done(QDialog::Accepted);
}

void frmVA8_9::print() {
    if (itemCount() == 0) {
        context_.messages().show(QStringLiteral("Nincs nyomtatható tétel!"), kTitle,
                                 Msg::Icon::Exclamation);
        return;
    }
    if (printItems) printItems(*this);
}

void frmVA8_9::xmlExport() {
    if (itemCount() == 0) {
        context_.messages().error(
            QStringLiteral("Nincs a NAV felé exportálható TEÁOR tétel! Először vigye fel a TEÁOR "
                           "változás tételeket! A 13T201T űrlap XML fájl nem állítható elő!"),
            kTitle);
        return;
    }
    if (exportXml) exportXml(*this);
}

void frmVA8_9::convertTo25() {
    ConvertItemsTo25(context_, *this);
}

void frmVA8_9::importChosen() {
    if (importItems) importItems(*this, importSource());
}

void frmVA8_9::renumber() {
    if (itemCount() == 0) {
        BrowseMode();
        LockFields(false);
        return;
    }
    if (context_.messages().askYesNo(QStringLiteral("Biztos hogy újrasorszámozzam a tételeket?"),
                                     Messages::programTitle(), Msg::Answer::No, true)) {
        const int listed = itemCount();
        const QString message =
            VA8_9Renumber(context_, target(), QStringLiteral("1"), listed, progress());
        // A walk that stopped half-way has renumbered some rows too.
        if (listed > 1 && !LoadList()) {
            QTimer::singleShot(0, this, [this] { done(QDialog::Rejected); });
            return;
        }
        if (!message.isEmpty()) context_.messages().show(message, kTitle, Msg::Icon::Exclamation);
    }
    listvTEAOR->viewport()->update();
    BrowseMode();
    LockFields(false);
}

void frmVA8_9::teaorStyleChosen() {
    for (QPushButton* style : TEAOR_Style)
        paintButton(style, style->isChecked() ? kChosenStyle
                                              : QApplication::palette().color(QPalette::Button));
}

void frmVA8_9::importSourceChosen() {
    // Disabled, not hidden: a hidden pair would let the buttons below move up
    // under the pointer, and the next click would open the wizard by mistake.
    const bool otherSubmission = importSource() == ImportSource::OtherSubmission;
    for (QPushButton* style : TEAOR_Style) style->setEnabled(!otherSubmission);
}

void frmVA8_9::immediateLookUp() {
    if (!lookups_->findCode()) forgetUnknownCode();
    BK9_01S02->setFocus();
}

// An unknown code leaves nothing of the item it replaced.
void frmVA8_9::forgetUnknownCode() {
    BK9_01S02->clear();
    BK9_01S03->clear();
    BK9_01S401->clear();
    for (MaskedLineEdit* date : {BK9_01S402, BK9_01S403, BK9_01S404})
        setDate(date, rememberedDate());
    // Set to the year of the edition in use again when the item is stored.
    if (!Option1_03->isChecked()) BK9_01S06->clear();
}

void OpenItemsEditor(AppContext& context, const ItemsEditorCall& call, frmTORZSTEAORSZVAR* picker,
                     QWidget* parent, const std::function<void(frmVA8_9&)>& prepare) {
    frmVA8_9 editor(context, call, picker, parent);
    if (prepare) prepare(editor);
    ShowCentered(&editor, {}, 1);
}

ItemsEditorOpener ItemsEditorOpenerFor(AppContext& context, frmTORZSTEAORSZVAR* picker,
                                       QWidget* parent, std::function<void(frmVA8_9&)> prepare) {
    return [&context, picker, parent, prepare](const ItemsEditorCall& call) {
        OpenItemsEditor(context, call, picker, parent, prepare);
    };
}
