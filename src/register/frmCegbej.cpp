/*
 * Builds and drives the register browser: a tree of companies and their submissions on the left, a
 * RegisterButtonSide with the search field and command buttons on the right, and a progress frame
 * that is visible only while the tree is being filled. Clicking a node calls TakeNodeState, which
 * makes that node the current target in the shared AppContext, and then shows the buttons that
 * RegisterBrowserRules allows for that kind of node. Each command first sets
 * context_.registerAction and registerTarget and then runs RegisterPrepare, through the entry
 * window for a new or changed record. Only when context_.mindenOK comes back true does the command
 * rebuild or prune the tree and update the counters. Most commands end with clickSelected, so the
 * buttons always match the node that is left selected.
 */
#include "register/frmCegbej.h"

#include "core/AppContext.h"
#include "export/PrintList.h"
#include "export/frmCegbejPrint.h"
#include "register/CompanyIndex.h"
#include "register/RegisterBrowserRules.h"
#include "register/RegisterPrepare.h"
#include "register/RegisterTree.h"
#include "register/RegisterTreeData.h"
#include "register/frmCEGBEUJCEG.h"
#include "register/frmCegek08.h"

#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QProgressBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// Name of the dynamic property kept on the two fold buttons; eventFilter flips it on Enter and
// Leave together with the picture.
const char* const kHoverProperty = "hover";

// The pictures of the fold buttons: a box with a minus (fold in) or a plus
// (unfold), blue while the mouse is over it.
QIcon foldPicture(bool unfold, bool hover) {
    // Drawn at 22x22 to match the icon size buildTreeSide gives the buttons. The bar at y 11 is
    // the minus; with unfold, a vertical bar through x 11 crosses it to make the plus.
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

}  // namespace

// The tree is filled here in the constructor, so the counters, the tree and the search list are
// ready before firstShown selects a node. A read failure is reported at once, and the window still
// opens.
frmCegbej::frmCegbej(AppContext& context, frmTORZSTEAORSZVAR* picker, QWidget* parent)
    : FormWindow({QStringLiteral("frmCegbej"), QStringLiteral("Cégek és beadványok"),
                  Frame::Standard, false, true},
                 parent),
      context_(context),
      picker_(picker) {
    // exportXml calls this only after PrintFormSet has filled the print list. The opener may
    // replace it, and if it is empty the export stops once the list is filled.
    openExportDialog = [this](QWidget* owner) { ShowPrintExportDialog(context_, owner, true); };
    buildWindow();
    controlsBuilt();
    if (!FillRegisterTree())
        context_.messages().error(
            QStringLiteral("A nyilvántartás beolvasása nem sikerült!\nKérem hívja a programozót!"),
            Messages::warningTitle());
}

frmCegbej::~frmCegbej() = default;

void frmCegbej::buildWindow() {
    auto* layout = new QVBoxLayout(this);
    auto* columns = new QHBoxLayout;
    // Stretch factors 3 and 2 give the tree three fifths of the width.
    columns->addWidget(buildTreeSide(), 3);
    // side_ must exist before FillRegisterTree runs in the constructor, because filling calls
    // side_->showButtons and side_->searchIn.
    side_ = new RegisterButtonSide(context_, this);
    columns->addWidget(side_, 2);
    connect(side_, &RegisterButtonSide::pressed, this, &frmCegbej::pressed);
    connect(side_, &RegisterButtonSide::companySought, this, &frmCegbej::companySought);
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

    // Its minus picture and its connection to foldAll make pctExpand the fold-in button;
    // pctCollapse shows the plus and unfolds.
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
        // This window filters the events of both buttons, so that eventFilter can swap their
        // pictures on hover.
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
    // The counters read "0" until FillRegisterTree sets them.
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
    // Unlike foldAll, unfolding goes straight to the tree and does not run clickSelected
    // afterwards.
    connect(pctCollapse, &QToolButton::clicked, CEGBEJ, &RegisterTree::unfoldAll);
    return side;
}

QTreeWidget* frmCegbej::tree() const {
    return CEGBEJ;
}

// Static and forwarded to RegisterTree::keyOf, so keys can be read without a browser instance.
QString frmCegbej::keyOf(const QTreeWidgetItem* item) {
    return RegisterTree::keyOf(item);
}

QTreeWidgetItem* frmCegbej::node(const QString& key) {
    return CEGBEJ->node(key);
}

// A failed read is treated as an empty register: the counters become 0, the tree is filled from
// empty contents, and only the false return tells the caller. For example, a read with 3 companies
// and 7 submissions sets the labels to "3" and "7". When companies exist, the buttons are left as
// they were.
bool frmCegbej::FillRegisterTree() {
    frameTOLT->show();
    std::optional<RegisterContents> readContents = ReadRegister(context_);
    RegisterContents contents = readContents ? std::move(*readContents) : RegisterContents{};
    // An empty register has nothing to change, delete or open.
    if (contents.companies.codes.empty())
        side_->showButtons(ButtonsForNode(RegisterNodes::Kind::Root));
    setCounters(static_cast<int>(contents.companies.codes.size()),
                static_cast<int>(contents.submissions.size()));
    // The progress bar is lent to the tree fill so that it can report how far the fill has got.
    CEGBEJ->fill(contents, *ProgressBarTORZSTOLT);
    // Moved last, because the count above still reads contents.companies.
    side_->searchIn(std::move(contents.companies));
    frameTOLT->hide();
    return readContents.has_value();
}

void frmCegbej::setCounters(int companies, int submissions) {
    lblOsszceg->setText(QString::number(companies));
    lblOsszdok->setText(QString::number(submissions));
}

// The tree is refilled only when it is empty after the optional removal, so a call with rebuild
// false on a filled tree just selects and returns true. With rebuild true and 5 top-level nodes,
// removeAll empties the tree and FillRegisterTree runs. The selection is tried even when the fill
// failed. The message is shown only when both the fill failed and message is true.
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

void frmCegbej::firstShown() {
    // Until a node is selected nothing but a new company has a target.
    side_->showButtons(ButtonsForNode(RegisterNodes::Kind::Root));
    CEGBEJ->setFocus();
    // The register values are set before the node is selected, so that the
    // selected node's target is the one the buttons act on.
    context_.registerTarget = RegisterTarget::Company;
    context_.registerAction = RegisterAction::New;
    // A guided-flow caller opens on the context's current codes without a rebuild, since the
    // constructor already filled the tree; any other caller selects the first top-level node.
    if (IsGuidedFlowCaller(callProg))
        RefreshAndSelect(context_.currentCegkod, context_.currentDokkod, false, false);
    else if (CEGBEJ->topLevelItemCount() > 0)
        CEGBEJ->setCurrentItem(CEGBEJ->topLevelItem(0));
    // Makes the selected node's state current and replaces the Root buttons. With no current item,
    // nodeClicked returns early and the Root buttons stay.
    clickSelected();
}

void frmCegbej::nodeClicked(QTreeWidgetItem* item) {
    // A null item changes nothing: the previous target and buttons stay.
    if (item == nullptr) return;
    const QString key = keyOf(item);
    // The context is updated before the buttons change, so the buttons never act on a node other
    // than the one shown.
    TakeNodeState(context_, key);
    side_->showButtons(ButtonsForNode(RegisterNodes::kindOfKey(key)));
}

void frmCegbej::clickSelected() {
    CEGBEJ->setFocus();
    nodeClicked(CEGBEJ->currentItem());
}

// Folding can change which item is current, so the selection is clicked again.
void frmCegbej::foldAll() {
    CEGBEJ->foldAll();
    clickSelected();
}

void frmCegbej::companySought(const QString& text) {
    CEGBEJ->selectFirstStartingWith(text);
    clickSelected();
}

void frmCegbej::pressed(RegisterButtonSide::Command command) {
    using Command = RegisterButtonSide::Command;
    switch (command) {
        case Command::NewCompany:
            return newCompany();
        case Command::NewSubmission:
            return newSubmission();
        case Command::OpenSheets:
            return openSheets();
        case Command::ExportXml:
            return exportXml();
        case Command::Change:
            return changeNode();
        case Command::Delete:
            return deleteNode();
        case Command::Companies08:
            return openCompanies08();
        case Command::Back:
            return back();
    }
}

// mindenOK is cleared first, so only a successful store inside the entry window can set it, and
// the callers test it afterwards. RegisterPrepare fills the form from the action and target before
// the modal window is built. exec returns only after the window has closed.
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
    // On success the company counter goes up by one locally, for example from "12" to "13",
    // without a recount. The tree is then rebuilt and selects the codes that the store left in the
    // context.
    runEntryWindow(context_.registerAction, context_.registerTarget);
    if (context_.mindenOK) {
        lblOsszceg->setText(QString::number(lblOsszceg->text().toInt() + 1));
        RefreshAndSelect(context_.currentCegkod, context_.currentDokkod, true, false);
    }
    clickSelected();
}

void frmCegbej::newSubmission() {
    context_.registerAction = RegisterAction::New;
    // NewSubmissionTarget picks the target from whether the button side allows a new company.
    context_.registerTarget = NewSubmissionTarget(side_->newCompanyAllowed());
    runEntryWindow(context_.registerAction, context_.registerTarget);
    if (context_.mindenOK)
        RefreshAndSelect(context_.currentCegkod, context_.currentDokkod, true, false);
    clickSelected();
}

void frmCegbej::changeNode() {
    // The target is kept from the last node click, so the change applies to the selected node.
    context_.registerAction = RegisterAction::Modify;
    runEntryWindow(context_.registerAction, context_.registerTarget);
    if (context_.mindenOK)
        RefreshAndSelect(context_.currentCegkod, context_.currentDokkod, true, false);
    clickSelected();
}

// No entry window opens here. RegisterPrepare is called directly with a throwaway form, and a true
// mindenOK afterwards counts as a completed deletion. The selected item is captured before the
// call. Only a node with a parent is removed from the tree here; a top-level node is left in
// place.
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

// The parent is read before remove, because the removed item is gone after it. The counts are read
// again from storage, and if counting fails the labels keep their old values.
void frmCegbej::afterDeletion(QTreeWidgetItem* removed) {
    QTreeWidgetItem* parent = removed->parent();
    // The parent takes the selection, and with it the buttons: a deleted
    // record must not stay the one they act on.
    CEGBEJ->remove(removed);
    nodeClicked(parent);
    if (const std::optional<RegisterCounts> counts = CountRegister(context_))
        setCounters(counts->companies, counts->submissions);
}

// The editor opens only when RegisterPrepare succeeds and an opener has been set. The company code
// is mapped through CompanyIndexTable, while the submission code is passed as it is.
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
    // registerTarget is left as the last node click set it; PrintFormSet fills the print list for
    // currentDokkod.
    context_.registerAction = RegisterAction::Print;
    if (!PrintFormSet(context_, context_.currentDokkod)) {
        // A print list left from before would export another submission.
        context_.messages().error(QStringLiteral("A <<PRINTFORM>> tábla feltöltése nem sikerült!"),
                                  Messages::warningTitle());
    } else if (openExportDialog) {
        openExportDialog(this);
    }
    clickSelected();
}

// The modal list only reads, prints and exports, so the tree is not refreshed afterwards and only
// focus returns to it.
void frmCegbej::openCompanies08() {
    frmCegek08 list(context_, this);
    list.exec();
    CEGBEJ->setFocus();
}

// Both back and reject set Choose before closing, so the opener sees the same action whichever way
// the window is left. back accepts, while reject rejects.
void frmCegbej::back() {
    context_.registerAction = RegisterAction::Choose;
    accept();
}

void frmCegbej::reject() {
    context_.registerAction = RegisterAction::Choose;
    FormWindow::reject();
}

// Reacts only to Enter and Leave on the two fold buttons, where picture == pctCollapse selects the
// plus. The event is always passed on and never consumed.
bool frmCegbej::eventFilter(QObject* watched, QEvent* event) {
    auto* picture = qobject_cast<QToolButton*>(watched);
    if (picture != nullptr && (picture == pctExpand || picture == pctCollapse) &&
        (event->type() == QEvent::Enter || event->type() == QEvent::Leave)) {
        const bool hover = event->type() == QEvent::Enter;
        picture->setProperty(kHoverProperty, hover);
        picture->setIcon(foldPicture(picture == pctCollapse, hover));
    }
    return FormWindow::eventFilter(watched, event);
}
