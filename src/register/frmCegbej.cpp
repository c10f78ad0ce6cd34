#include "register/frmCegbej.h"

#include "app/KeyFilters.h"
#include "core/AppContext.h"
#include "export/PrintList.h"
#include "export/frmCegbejPrint.h"
#include "reference/HighlightActiveControl.h"
#include "reference/ListCollation.h"
#include "register/CompanyIndex.h"
#include "register/RegisterBrowserRules.h"
#include "register/RegisterPrepare.h"
#include "register/RegisterTree.h"
#include "register/RegisterTreeData.h"
#include "register/frmCEGBEUJCEG.h"
#include "register/frmCegek08.h"

#include <QApplication>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

const QColor kEnabledFace(250, 185, 65);  // &H41B9FA
const char* const kHoverProperty = "hover";

const QString kTitle = QStringLiteral("Figyelem");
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

// The pictures of the fold buttons: a box with a minus (fold in) or a plus
// (unfold), blue while the mouse is over it.
QIcon foldPicture(bool unfold, bool hover) {
    QPixmap pixmap(22, 22);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor ink = hover ? QColor(0, 90, 200) : QColor(70, 70, 70);
    painter.setPen(QPen(ink, 1.5));
    painter.setBrush(hover ? QColor(220, 235, 255) : QColor(245, 245, 245));
    painter.drawRoundedRect(QRectF(2.5, 2.5, 17, 17), 3, 3);
    painter.setPen(QPen(ink, 2.5));
    painter.drawLine(QPointF(6.5, 11), QPointF(15.5, 11));
    if (unfold) painter.drawLine(QPointF(11, 6.5), QPointF(11, 15.5));
    return QIcon(pixmap);
}

QPushButton* makeButton(QWidget* parent, const QString& name, const QString& caption,
                        const QString& toolTip = {}) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setAutoDefault(false);
    if (!toolTip.isEmpty()) button->setToolTip(toolTip);
    return button;
}

QLabel* makeHint(QWidget* parent, const QString& text) {
    auto* label = new QLabel(text, parent);
    label->setWordWrap(true);
    return label;
}

}  // namespace

frmCegbej::frmCegbej(AppContext& context, frmTORZSTEAORSZVAR* picker, QWidget* parent)
    : QDialog(parent), context_(context), picker_(picker) {
    setObjectName(QStringLiteral("frmCegbej"));
    setWindowTitle(QStringLiteral("Cégek és beadványok"));
    openExportDialog = [this](QWidget* owner) { ShowPrintExportDialog(context_, owner, true); };
    buildWindow();
    ForgetActiveControl(this);
    HighlightOnFocus(this);
    if (!FillRegisterTree())
        context_.messages().error(
            QStringLiteral("A nyilvántartás beolvasása nem sikerült!\nKérem hívja a programozót!"),
            kTitle);
}

frmCegbej::~frmCegbej() = default;

void frmCegbej::buildWindow() {
    auto* layout = new QVBoxLayout(this);
    auto* columns = new QHBoxLayout;
    columns->addWidget(buildTreeSide(), 3);
    columns->addWidget(buildButtonSide(), 2);
    layout->addLayout(columns, 1);

    frameTOLT = new QGroupBox(QStringLiteral("Adatelőkészítés..."), this);
    frameTOLT->setObjectName(QStringLiteral("frameTOLT"));
    ProgressBarTORZSTOLT = new QProgressBar(frameTOLT);
    ProgressBarTORZSTOLT->setObjectName(QStringLiteral("ProgressBarTORZSTOLT"));
    auto* loading = new QVBoxLayout(frameTOLT);
    loading->addWidget(ProgressBarTORZSTOLT);
    frameTOLT->hide();
    layout->addWidget(frameTOLT);
    setMinimumSize(780, 640);
}

QWidget* frmCegbej::buildTreeSide() {
    auto* side = new QWidget(this);
    auto* layout = new QVBoxLayout(side);
    layout->setContentsMargins(0, 0, 0, 0);

    pctExpand = new QToolButton(side);
    pctExpand->setObjectName(QStringLiteral("pctExpand"));
    pctExpand->setToolTip(QStringLiteral("Összecsukás"));
    pctCollapse = new QToolButton(side);
    pctCollapse->setObjectName(QStringLiteral("pctCollapse"));
    pctCollapse->setToolTip(QStringLiteral("Kinyitás"));
    for (QToolButton* button : {pctExpand, pctCollapse}) {
        button->setAutoRaise(true);
        button->setIconSize(QSize(22, 22));
        button->setProperty(kHoverProperty, false);
        button->installEventFilter(this);
    }
    pctExpand->setIcon(foldPicture(false, false));
    pctCollapse->setIcon(foldPicture(true, false));
    auto* pictures = new QHBoxLayout;
    pictures->addWidget(pctExpand);
    pictures->addWidget(pctCollapse);
    pictures->addStretch(1);
    layout->addLayout(pictures);

    CEGBEJ = new RegisterTree(side);
    layout->addWidget(CEGBEJ, 1);

    auto* counters = new QHBoxLayout;
    lblOsszceg = new QLabel(QStringLiteral("0"), side);
    lblOsszceg->setObjectName(QStringLiteral("lblOsszceg"));
    lblOsszdok = new QLabel(QStringLiteral("0"), side);
    lblOsszdok->setObjectName(QStringLiteral("lblOsszdok"));
    counters->addWidget(new QLabel(QStringLiteral("Cégek száma:"), side));
    counters->addWidget(lblOsszceg);
    counters->addSpacing(24);
    counters->addWidget(new QLabel(QStringLiteral("Beadványok száma:"), side));
    counters->addWidget(lblOsszdok);
    counters->addStretch(1);
    layout->addLayout(counters);

    connect(CEGBEJ, &RegisterTree::nodeChosen, this, &frmCegbej::nodeClicked);
    connect(pctExpand, &QToolButton::clicked, this, &frmCegbej::foldAll);
    connect(pctCollapse, &QToolButton::clicked, CEGBEJ, &RegisterTree::unfoldAll);
    return side;
}

QWidget* frmCegbej::buildButtonSide() {
    auto* side = new QWidget(this);
    auto* layout = new QVBoxLayout(side);
    layout->setContentsMargins(0, 0, 0, 0);

    frameKeres = new QGroupBox(QStringLiteral("Keresés"), side);
    frameKeres->setObjectName(QStringLiteral("frameKeres"));
    strKeres = new QLineEdit(frameKeres);
    strKeres->setObjectName(QStringLiteral("strKeres"));
    KeyFilter::install(context_, KeyRule::LettersDigitsOnly, strKeres);
    cmdKeres = makeButton(frameKeres, QStringLiteral("cmdKeres"), QStringLiteral("&OK"));
    lstKeres = new QTreeWidget(frameKeres);
    lstKeres->setObjectName(QStringLiteral("lstKeres"));
    lstKeres->setHeaderLabels({QStringLiteral("Cég neve")});
    lstKeres->setRootIsDecorated(false);
    lstKeres->hide();
    auto* search = new QHBoxLayout(frameKeres);
    search->addWidget(strKeres, 1);
    search->addWidget(cmdKeres);
    layout->addWidget(frameKeres);
    connect(cmdKeres, &QPushButton::clicked, this, &frmCegbej::search);
    connect(strKeres, &QLineEdit::returnPressed, this, &frmCegbej::search);

    frameSzerkesztes = new QGroupBox(QStringLiteral("SZERKESZTÉS:"), side);
    frameSzerkesztes->setObjectName(QStringLiteral("frameSzerkesztes"));
    cmdNew =
        makeButton(frameSzerkesztes, QStringLiteral("cmdNew"),
                   QStringLiteral("Új &cég létrehozása"), QStringLiteral("Új cég létrehozása"));
    cmdDokNew = makeButton(frameSzerkesztes, QStringLiteral("cmdDokNew"),
                           QStringLiteral("Új &űrlap készítése"));
    cmdLapok = makeButton(frameSzerkesztes, QStringLiteral("cmdLapok"),
                          QStringLiteral("&Tárolt űrlap módosítása"),
                          QStringLiteral("Lapok felvitele/módosítása"));
    cmdNyomtat = makeButton(frameSzerkesztes, QStringLiteral("cmdNyomtat"),
                            QStringLiteral("&NAV-XML fájl export"));
    cmdModosit = makeButton(frameSzerkesztes, QStringLiteral("cmdModosit"),
                            QStringLiteral("Fa-elem &módosítása"),
                            QStringLiteral("Meglévő cég/dokumentum módosítása"));
    cmdTorol =
        makeButton(frameSzerkesztes, QStringLiteral("cmdTorol"), QStringLiteral("Fa-elem &törlése"),
                   QStringLiteral("Meglévő cég/dokumentum törlése"));
    auto* editing = new QVBoxLayout(frameSzerkesztes);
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
    connect(cmdNew, &QPushButton::clicked, this, &frmCegbej::newCompany);
    connect(cmdDokNew, &QPushButton::clicked, this, &frmCegbej::newSubmission);
    connect(cmdModosit, &QPushButton::clicked, this, &frmCegbej::changeNode);
    connect(cmdTorol, &QPushButton::clicked, this, &frmCegbej::deleteNode);
    connect(cmdLapok, &QPushButton::clicked, this, &frmCegbej::openSheets);
    connect(cmdNyomtat, &QPushButton::clicked, this, &frmCegbej::exportXml);

    // A list of the whole register, whatever node is selected.
    cmdCegek08 =
        makeButton(side, QStringLiteral("cmdCegek08"), QStringLiteral("Cégek TEÁOR'08 &kódokkal"),
                   QStringLiteral("Cégek, amelyek legutolsó beadványában még TEÁOR'08 "
                                  "kódok szerepelnek: lista nyomtatáshoz, PDF-hez"));
    cmdCegek08->setMinimumHeight(30);
    layout->addWidget(cmdCegek08);
    connect(cmdCegek08, &QPushButton::clicked, this, &frmCegbej::openCompanies08);

    cmdOK = makeButton(side, QStringLiteral("cmdOK"), QStringLiteral("&Vissza"),
                       QStringLiteral("Vissza a főprogramhoz"));
    cmdOK->setMinimumHeight(30);
    layout->addWidget(cmdOK);
    connect(cmdOK, &QPushButton::clicked, this, &frmCegbej::back);

    frameInfo = new QGroupBox(QStringLiteral("Info"), side);
    frameInfo->setObjectName(QStringLiteral("frameInfo"));
    auto* info = new QVBoxLayout(frameInfo);
    for (const QString& text : {infoNewCompany(), infoNewSubmission(), infoStoredSheet()})
        info->addWidget(makeHint(frameInfo, text));
    layout->addWidget(frameInfo);
    layout->addStretch(1);

    for (QPushButton* button :
         {cmdNew, cmdDokNew, cmdLapok, cmdNyomtat, cmdModosit, cmdTorol, cmdCegek08})
        setButton(button, true);
    return side;
}

void frmCegbej::fillSearchList() {
    if (searchListFilled_) return;
    searchListFilled_ = true;
    QList<QTreeWidgetItem*> rows;
    const QStringList names = CompanyNamesByCode(searchCompanies_);
    rows.reserve(names.size());
    for (const QString& name : names) rows << new QTreeWidgetItem(QStringList{name});
    lstKeres->clear();
    lstKeres->addTopLevelItems(rows);
}

QTreeWidget* frmCegbej::tree() const {
    return CEGBEJ;
}

QString frmCegbej::keyOf(const QTreeWidgetItem* item) {
    return RegisterTree::keyOf(item);
}

QTreeWidgetItem* frmCegbej::node(const QString& key) {
    return CEGBEJ->node(key);
}

bool frmCegbej::FillRegisterTree() {
    frameTOLT->show();
    std::optional<RegisterContents> readContents = ReadRegister(context_);
    RegisterContents contents = readContents ? std::move(*readContents) : RegisterContents{};
    if (contents.companies.codes.empty()) {
        for (QPushButton* button : {cmdModosit, cmdTorol, cmdLapok, cmdNyomtat})
            setButton(button, false);
    }
    setCounters(static_cast<int>(contents.companies.codes.size()),
                static_cast<int>(contents.submissions.size()));
    CEGBEJ->fill(contents, *ProgressBarTORZSTOLT);
    // The search list is made from them when it is first needed.
    searchCompanies_ = std::move(contents.companies);
    searchListFilled_ = false;
    frameTOLT->hide();
    return readContents.has_value();
}

void frmCegbej::setCounters(int companies, int submissions) {
    lblOsszceg->setText(QString::number(companies));
    lblOsszdok->setText(QString::number(submissions));
}

bool frmCegbej::RefreshAndSelect(int cegkod, int dokkod, bool rebuild, bool message) {
    bool ok = true;
    if (rebuild && CEGBEJ->topLevelItemCount() > 0) CEGBEJ->removeAll();
    if (CEGBEJ->topLevelItemCount() == 0) ok = FillRegisterTree();
    CEGBEJ->select(cegkod, dokkod);
    CEGBEJ->setFocus();
    if (!ok && message)
        context_.messages().show(QStringLiteral("A fa-elem kiválasztása nem sikerült!"),
                                 QStringLiteral("Figyelem!"), Msg::Icon::Exclamation);
    return ok;
}

void frmCegbej::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (activated_) return;
    activated_ = true;
    firstActivation();
}

void frmCegbej::firstActivation() {
    setButton(cmdNew, true);
    for (QPushButton* button : {cmdDokNew, cmdNyomtat, cmdLapok}) setButton(button, false);
    cmdModosit->setText(RegisterCaptions::kCompanyChange);
    cmdTorol->setText(RegisterCaptions::kCompanyDelete);
    CEGBEJ->setFocus();
    // The register values are set before the node is selected, so that the
    // selected node's target is the one the buttons act on.
    context_.registerTarget = RegisterTarget::Company;
    context_.registerAction = RegisterAction::New;
    if (IsGuidedFlowCaller(callProg))
        RefreshAndSelect(context_.currentCegkod, context_.currentDokkod, false, false);
    else if (CEGBEJ->topLevelItemCount() > 0)
        CEGBEJ->setCurrentItem(CEGBEJ->topLevelItem(0));
    clickSelected();
}

void frmCegbej::nodeClicked(QTreeWidgetItem* item) {
    if (item == nullptr) return;
    const QString key = keyOf(item);
    TakeNodeState(context_, key);
    const RegisterButtons buttons = ButtonsForNode(RegisterNodes::kindOfKey(key));
    setButton(cmdNew, buttons.newCompany);
    setButton(cmdDokNew, buttons.newSubmission);
    setButton(cmdLapok, buttons.openSheets);
    setButton(cmdNyomtat, buttons.exportXml);
    setButton(cmdModosit, buttons.changeDelete);
    setButton(cmdTorol, buttons.changeDelete);
    cmdModosit->setText(buttons.changeCaption);
    cmdTorol->setText(buttons.deleteCaption);
}

void frmCegbej::clickSelected() {
    CEGBEJ->setFocus();
    nodeClicked(CEGBEJ->currentItem());
}

void frmCegbej::foldAll() {
    CEGBEJ->foldAll();
    clickSelected();
}

void frmCegbej::search() {
    const QString text = strKeres->text().trimmed();
    if (text.isEmpty()) return;
    fillSearchList();
    bool listed = false;
    for (int i = 0; i < lstKeres->topLevelItemCount() && !listed; ++i)
        listed = StartsWithIgnoringCase(lstKeres->topLevelItem(i)->text(0), text);
    if (!listed) {
        strKeres->setText(kNoMatch);
        strKeres->selectAll();
        strKeres->setFocus();
        return;
    }
    CEGBEJ->selectFirstStartingWith(text);
    clickSelected();
}

void frmCegbej::runEntryWindow(int action, int target) {
    context_.mindenOK = false;
    RegisterForm form;
    RegisterPrepare(context_, action, target, form);
    frmCEGBEUJCEG window(context_, form, picker_, this);
    window.openItemsEditor = openItemsEditor;
    window.exec();
}

void frmCegbej::newCompany() {
    context_.registerAction = RegisterAction::New;
    context_.registerTarget = RegisterTarget::Company;
    runEntryWindow(context_.registerAction, context_.registerTarget);
    if (context_.mindenOK) {
        lblOsszceg->setText(QString::number(lblOsszceg->text().toInt() + 1));
        RefreshAndSelect(context_.currentCegkod, context_.currentDokkod, true, false);
    }
    clickSelected();
}

void frmCegbej::newSubmission() {
    context_.registerAction = RegisterAction::New;
    context_.registerTarget = NewSubmissionTarget(cmdNew->isEnabled());
    runEntryWindow(context_.registerAction, context_.registerTarget);
    if (context_.mindenOK)
        RefreshAndSelect(context_.currentCegkod, context_.currentDokkod, true, false);
    clickSelected();
}

void frmCegbej::changeNode() {
    context_.registerAction = RegisterAction::Modify;
    runEntryWindow(context_.registerAction, context_.registerTarget);
    if (context_.mindenOK)
        RefreshAndSelect(context_.currentCegkod, context_.currentDokkod, true, false);
    clickSelected();
}

void frmCegbej::deleteNode() {
    context_.registerAction = RegisterAction::Delete;
    context_.mindenOK = false;
    QTreeWidgetItem* selected = CEGBEJ->currentItem();
    RegisterForm unused;
    RegisterPrepare(context_, context_.registerAction, context_.registerTarget, unused);
    if (context_.mindenOK && selected != nullptr && selected->parent() != nullptr)
        afterDeletion(selected);
    clickSelected();
}

void frmCegbej::afterDeletion(QTreeWidgetItem* removed) {
    const bool submission =
        RegisterNodes::kindOfKey(keyOf(removed)) == RegisterNodes::Kind::Submission;
    QTreeWidgetItem* parent = removed->parent();
    // The parent takes the selection: a deleted record must not stay the one
    // the buttons act on.
    CEGBEJ->remove(removed);
    nodeClicked(parent);
    if (const std::optional<RegisterCounts> counts = CountRegister(context_))
        setCounters(counts->companies, counts->submissions);
    if (submission) {
        setButton(cmdLapok, false);
        setButton(cmdNyomtat, false);
    }
    const QTreeWidgetItem* root = CEGBEJ->topLevelItem(0);
    if (root != nullptr && root->childCount() == 0) disableNodeButtons();
}

void frmCegbej::disableNodeButtons() {
    for (QPushButton* button : {cmdDokNew, cmdModosit, cmdTorol, cmdLapok, cmdNyomtat})
        setButton(button, false);
}

void frmCegbej::openSheets() {
    context_.registerAction = RegisterAction::OpenSheets;
    context_.registerTarget = RegisterTarget::Sheet;
    RegisterForm unused;
    if (RegisterPrepare(context_, context_.registerAction, context_.registerTarget, unused) &&
        openItemsEditor) {
        ItemsEditorCall call;
        call.workItem = 2;
        call.cegKod = CompanyIndexTable(context_.currentCegkod);
        call.dokKod = context_.currentDokkod;
        openItemsEditor(call);
    }
    clickSelected();
}

void frmCegbej::exportXml() {
    context_.registerAction = RegisterAction::Print;
    if (!PrintFormSet(context_, context_.currentDokkod)) {
        // A print list left from before would export another submission.
        context_.messages().error(QStringLiteral("A <<PRINTFORM>> tábla feltöltése nem sikerült!"),
                                  kTitle);
    } else if (openExportDialog) {
        openExportDialog(this);
    }
    clickSelected();
}

void frmCegbej::openCompanies08() {
    frmCegek08 list(context_, this);
    list.exec();
    CEGBEJ->setFocus();
}

void frmCegbej::back() {
    context_.registerAction = RegisterAction::Choose;
    accept();
}

void frmCegbej::reject() {
    context_.registerAction = RegisterAction::Choose;
    QDialog::reject();
}

void frmCegbej::setButton(QPushButton* button, bool enabled) {
    button->setEnabled(enabled);
    QPalette palette = button->palette();
    palette.setColor(QPalette::Button,
                     enabled ? kEnabledFace : QApplication::palette().color(QPalette::Button));
    button->setPalette(palette);
}

bool frmCegbej::eventFilter(QObject* watched, QEvent* event) {
    auto* picture = qobject_cast<QToolButton*>(watched);
    if (picture != nullptr && (picture == pctExpand || picture == pctCollapse) &&
        (event->type() == QEvent::Enter || event->type() == QEvent::Leave)) {
        const bool hover = event->type() == QEvent::Enter;
        picture->setProperty(kHoverProperty, hover);
        picture->setIcon(foldPicture(picture == pctCollapse, hover));
    }
    return QDialog::eventFilter(watched, event);
}
