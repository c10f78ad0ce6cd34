#include "register/frmCegbej.h"

#include "core/AppContext.h"
#include "app/KeyFilters.h"
#include "export/PrintList.h"
#include "export/frmCegbejPrint.h"
#include "reference/HighlightActiveControl.h"
#include "reference/ListCollation.h"
#include "register/CompanyIndex.h"
#include "register/RegisterBrowserRules.h"
#include "register/RegisterPrepare.h"
#include "register/RegisterTreeData.h"
#include "register/frmCEGBEUJCEG.h"

#include <QApplication>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QStyle>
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

// A node of the register tree: its kind (the item type), its code, and the
// icon of its kind, shared by all nodes rather than stored in each of 40,000.
class RegisterNode : public QTreeWidgetItem {
  public:
    static constexpr int kTypeBase = QTreeWidgetItem::UserType + 100;

    RegisterNode(RegisterNodes::Kind kind, int code, const QString& text, const QIcon& icon)
        : QTreeWidgetItem(kTypeBase + static_cast<int>(kind)), code_(code), icon_(icon) {
        setText(0, text);
    }

    QVariant data(int column, int role) const override {
        if (column == 0 && role == Qt::DecorationRole) return icon_;
        return QTreeWidgetItem::data(column, role);
    }

    RegisterNodes::Kind kind() const {
        return static_cast<RegisterNodes::Kind>(type() - kTypeBase);
    }
    QString key() const {
        switch (kind()) {
            case RegisterNodes::Kind::Root:
                return RegisterNodes::kRootKey;
            case RegisterNodes::Kind::Company:
                return RegisterNodes::companyKey(code_);
            case RegisterNodes::Kind::Submission:
                return RegisterNodes::submissionKey(code_);
            default:
                return {};
        }
    }

  private:
    int code_;
    const QIcon& icon_;
};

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
    rootIcon_ = style()->standardIcon(QStyle::SP_DriveNetIcon);
    companyIcon_ = style()->standardIcon(QStyle::SP_DirIcon);
    submissionIcon_ = style()->standardIcon(QStyle::SP_FileIcon);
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

    CEGBEJ = new QTreeWidget(side);
    CEGBEJ->setObjectName(QStringLiteral("CEGBEJ"));
    CEGBEJ->setColumnCount(1);
    CEGBEJ->header()->hide();
    CEGBEJ->setUniformRowHeights(true);
    CEGBEJ->setRootIsDecorated(true);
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

    connect(CEGBEJ, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* current) { nodeClicked(current); });
    connect(CEGBEJ, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem* item) { nodeClicked(item); });
    connect(CEGBEJ, &QTreeWidget::itemExpanded, this, &frmCegbej::nodeExpanded);
    connect(pctExpand, &QToolButton::clicked, this, &frmCegbej::foldAll);
    connect(pctCollapse, &QToolButton::clicked, this, &frmCegbej::unfoldAll);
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

    for (QPushButton* button : {cmdNew, cmdDokNew, cmdLapok, cmdNyomtat, cmdModosit, cmdTorol})
        setButton(button, true);
    return side;
}

void frmCegbej::fillSearchList() {
    if (searchListFilled_) return;
    searchListFilled_ = true;
    QList<QTreeWidgetItem*> rows;
    rows.reserve(searchNames_.size());
    for (const QString& name : searchNames_) rows << new QTreeWidgetItem(QStringList{name});
    lstKeres->clear();
    lstKeres->addTopLevelItems(rows);
}

QString frmCegbej::keyOf(const QTreeWidgetItem* item) {
    const auto* node = dynamic_cast<const RegisterNode*>(item);
    return node != nullptr ? node->key() : QString();
}

QTreeWidgetItem* frmCegbej::node(const QString& key) {
    const int code = RegisterNodes::codeOfKey(key);
    switch (RegisterNodes::kindOfKey(key)) {
        case RegisterNodes::Kind::Root:
            return CEGBEJ->topLevelItem(0);
        case RegisterNodes::Kind::Company:
            return companyNodes_.value(code);
        case RegisterNodes::Kind::Submission:
            return submissionNode(code);
        default:
            return nullptr;
    }
}

QTreeWidgetItem* frmCegbej::submissionNode(int dokkod) {
    QTreeWidgetItem* company = companyNodes_.value(submissionCompany_.value(dokkod, 0));
    if (company == nullptr) return nullptr;
    addPendingChildren(company);
    const QString key = RegisterNodes::submissionKey(dokkod);
    for (int i = 0; i < company->childCount(); ++i)
        if (keyOf(company->child(i)) == key) return company->child(i);
    return nullptr;
}

void frmCegbej::addPendingChildren(QTreeWidgetItem* company) {
    const auto pending = pendingSubmissions_.find(RegisterNodes::codeOfKey(keyOf(company)));
    if (pending == pendingSubmissions_.end()) return;
    QList<QTreeWidgetItem*> children;
    children.reserve(static_cast<qsizetype>(pending->size()));
    for (const RegisterSubmission& submission : *pending)
        children << new RegisterNode(RegisterNodes::Kind::Submission, submission.dokkod,
                                     RegisterNodes::submissionText(submission), submissionIcon_);
    pendingSubmissions_.erase(pending);
    company->setChildIndicatorPolicy(QTreeWidgetItem::DontShowIndicatorWhenChildless);
    company->addChildren(children);
}

bool frmCegbej::FillRegisterTree() {
    const bool wasFolding = folding_;
    folding_ = true;
    frameTOLT->show();
    companyNodes_.clear();
    pendingSubmissions_.clear();
    submissionCompany_.clear();

    auto* root =
        new RegisterNode(RegisterNodes::Kind::Root, 0, RegisterNodes::kRootText, rootIcon_);
    CEGBEJ->addTopLevelItem(root);

    const std::optional<RegisterContents> readContents = ReadRegister(context_);
    const bool read = readContents.has_value();
    RegisterContents contents = readContents.value_or(RegisterContents{});
    if (contents.companies.empty()) {
        for (QPushButton* button : {cmdModosit, cmdTorol, cmdLapok, cmdNyomtat})
            setButton(button, false);
    }
    searchNames_ = CompanyNamesByCode(contents);
    searchListFilled_ = false;
    const QList<QTreeWidgetItem*> companies = makeCompanyNodes(contents);
    setCounters(static_cast<int>(contents.companies.size()),
                static_cast<int>(contents.submissions.size()));
    addSubmissions(contents);
    // Children handed to the view in one call: one model update, not thousands.
    root->addChildren(companies);
    root->setExpanded(true);

    frameTOLT->hide();
    folding_ = wasFolding;
    return read;
}

QList<QTreeWidgetItem*> frmCegbej::makeCompanyNodes(const RegisterContents& contents) {
    const std::vector<TreeCompany> ordered = CompaniesInTreeOrder(contents);
    ProgressBarTORZSTOLT->setRange(0, static_cast<int>(ordered.size()) + 1);
    ProgressBarTORZSTOLT->setValue(0);
    QList<QTreeWidgetItem*> nodes;
    nodes.reserve(static_cast<qsizetype>(ordered.size()));
    int step = 0;
    // The root's children go in already in their sorted order.
    for (const TreeCompany& entry : ordered) {
        auto* item = new RegisterNode(RegisterNodes::Kind::Company, entry.company->cegkod,
                                      entry.text, companyIcon_);
        nodes << item;
        companyNodes_.insert(entry.company->cegkod, item);
        ProgressBarTORZSTOLT->setValue(++step);
    }
    return nodes;
}

void frmCegbej::addSubmissions(RegisterContents& contents) {
    const int count = static_cast<int>(contents.submissions.size());
    ProgressBarTORZSTOLT->setRange(0, count + 1);
    ProgressBarTORZSTOLT->setValue(0);
    int step = 0;
    // A company's submission nodes are made when it is first unfolded or one of
    // them is looked for: a register of tens of thousands of submissions opens
    // without making a node for each.
    submissionCompany_.reserve(count);
    for (RegisterSubmission& submission : contents.submissions) {
        ProgressBarTORZSTOLT->setValue(++step);
        QTreeWidgetItem* company = companyNodes_.value(submission.cegkod);
        // A submission whose company is not live is left out.
        if (company == nullptr) continue;
        std::vector<RegisterSubmission>& pending = pendingSubmissions_[submission.cegkod];
        if (pending.empty()) company->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
        submissionCompany_.insert(submission.dokkod, submission.cegkod);
        pending.push_back(std::move(submission));
    }
}

void frmCegbej::setCounters(int companies, int submissions) {
    lblOsszceg->setText(QString::number(companies));
    lblOsszdok->setText(QString::number(submissions));
}

bool frmCegbej::RefreshAndSelect(int cegkod, int dokkod, bool rebuild, bool message) {
    bool ok = true;
    {
        const bool wasFolding = folding_;
        folding_ = true;
        if (rebuild && CEGBEJ->topLevelItemCount() > 0) {
            const QSignalBlocker quiet(CEGBEJ);
            CEGBEJ->clear();
            companyNodes_.clear();
        }
        if (CEGBEJ->topLevelItemCount() == 0) ok = FillRegisterTree();
        QTreeWidgetItem* chosen = nullptr;
        if (cegkod > 0) {
            if (QTreeWidgetItem* company = companyNodes_.value(cegkod)) {
                chosen = company;
                CEGBEJ->setCurrentItem(company);
                company->setExpanded(true);
                CEGBEJ->scrollToItem(company);
            }
            if (dokkod != 0) {
                if (QTreeWidgetItem* submission = submissionNode(dokkod)) {
                    chosen = submission;
                    CEGBEJ->setCurrentItem(submission);
                    CEGBEJ->scrollToItem(submission);
                }
            }
        }
        if (chosen == nullptr && CEGBEJ->topLevelItemCount() > 0)
            CEGBEJ->setCurrentItem(CEGBEJ->topLevelItem(0));
        folding_ = wasFolding;
    }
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

void frmCegbej::nodeExpanded(QTreeWidgetItem* item) {
    addPendingChildren(item);
    if (folding_) return;
    CEGBEJ->setCurrentItem(item);
    nodeClicked(item);
}

void frmCegbej::foldAll() {
    folding_ = true;
    CEGBEJ->collapseAll();
    if (QTreeWidgetItem* root = CEGBEJ->topLevelItem(0)) {
        root->setExpanded(true);
        CEGBEJ->setCurrentItem(root);
    }
    folding_ = false;
    clickSelected();
}

void frmCegbej::unfoldAll() {
    folding_ = true;
    for (QTreeWidgetItem* company : std::as_const(companyNodes_)) addPendingChildren(company);
    CEGBEJ->expandAll();
    folding_ = false;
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
    if (QTreeWidgetItem* found = firstNodeStartingWith(text.toUpper())) {
        CEGBEJ->setCurrentItem(found);
        CEGBEJ->scrollToItem(found);
    }
    clickSelected();
}

QTreeWidgetItem* frmCegbej::firstNodeStartingWith(const QString& upperText) {
    const auto matches = [&upperText](const QString& text) {
        return text.toUpper().startsWith(upperText);
    };
    QTreeWidgetItem* root = CEGBEJ->topLevelItem(0);
    if (root == nullptr || matches(root->text(0))) return root;
    // In the order the tree shows its nodes: each company, then its submissions,
    // made or not yet made.
    for (int i = 0; i < root->childCount(); ++i) {
        QTreeWidgetItem* company = root->child(i);
        if (matches(company->text(0))) return company;
        const auto pending =
            pendingSubmissions_.constFind(RegisterNodes::codeOfKey(keyOf(company)));
        if (pending != pendingSubmissions_.cend()) {
            for (std::size_t j = 0; j < pending->size(); ++j) {
                if (!matches(RegisterNodes::submissionText(pending->at(j)))) continue;
                addPendingChildren(company);
                return company->child(static_cast<int>(j));
            }
            continue;
        }
        for (int j = 0; j < company->childCount(); ++j)
            if (matches(company->child(j)->text(0))) return company->child(j);
    }
    return nullptr;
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
    {
        // The parent takes the selection: a deleted record must not stay the one
        // the buttons act on.
        const QSignalBlocker quiet(CEGBEJ);
        CEGBEJ->setCurrentItem(parent);
        const int code = RegisterNodes::codeOfKey(keyOf(removed));
        if (submission) {
            submissionCompany_.remove(code);
        } else {
            companyNodes_.remove(code);
            pendingSubmissions_.remove(code);
            submissionCompany_.removeIf([code](auto entry) { return entry.value() == code; });
        }
        delete removed;
    }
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
