/*
 * Shows the register as one root node, the live companies under it, and each company's submissions
 * under that company. fill builds every company node at once but keeps the submissions as plain
 * data. Each company's submissions are chained through nextPending_, starting at the node's
 * firstPending index. addPendingChildren turns a company's chain into nodes only when the company
 * is unfolded, searched or selected. companyNodes_ maps company codes to nodes for key lookup and
 * selection. programFolding_ tells unfolded whether a fold came from the program, so that only the
 * user's unfolding selects a node and emits nodeChosen.
 */
#include "register/RegisterTree.h"

#include "core/PercentSteps.h"

#include <QHeaderView>
#include <QPixmapCache>
#include <QProgressBar>
#include <QScopedValueRollback>
#include <QStyle>

#include <algorithm>

namespace {

// A node of the register tree: its kind (the item type), its code, its text,
// and the icon of its kind, shared by all nodes rather than stored in each of
// 40,000. The node holds its text itself, not in QTreeWidgetItem's storage of
// roles, which would cost two more allocations a node.
class RegisterNode : public QTreeWidgetItem {
  public:
    // Node kinds are stored as item types offset from UserType, and kind() recovers them by
    // subtracting the same base.
    static constexpr int kTypeBase = QTreeWidgetItem::UserType + 100;

    RegisterNode(RegisterNodes::Kind kind, int code, QString text, const QIcon& icon)
        : QTreeWidgetItem(kTypeBase + static_cast<int>(kind)),
          code_(code),
          text_(std::move(text)),
          icon_(icon) {}

    // Only column 0's display, edit and decoration roles come from the node's own members; every
    // other role goes to the base storage.
    QVariant data(int column, int role) const override {
        if (column == 0 && (role == Qt::DisplayRole || role == Qt::EditRole)) return text_;
        if (column == 0 && role == Qt::DecorationRole) return icon_;
        return QTreeWidgetItem::data(column, role);
    }
    void setData(int column, int role, const QVariant& value) override {
        if (column != 0 || (role != Qt::DisplayRole && role != Qt::EditRole)) {
            QTreeWidgetItem::setData(column, role, value);
            return;
        }
        // The text is kept in the node, and emitDataChanged still tells the view the item changed.
        text_ = value.toString();
        emitDataChanged();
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
                // A node of any other kind has no key and returns an empty string.
                return {};
        }
    }

    // The company's first submission whose node is not yet made (an index of
    // the tree's submissions), -1 when none is left.
    int firstPending() const { return firstPending_; }
    void setFirstPending(int index) { firstPending_ = index; }

  private:
    int code_;
    QString text_;
    // This references one of RegisterTree's icon members, so the node must not outlive the tree
    // that made it.
    const QIcon& icon_;
    int firstPending_ = -1;
};

RegisterNode* asNode(QTreeWidgetItem* item) {
    // No type check is made here; every item this tree adds is created as a RegisterNode.
    return static_cast<RegisterNode*>(item);
}

// A standard icon of the style at the tree's icon size, kept in Qt's pixmap
// cache: the style reads and decodes its picture files for every icon it
// makes, and the browser is opened many times in a run.
QIcon standardIcon(const QTreeWidget& tree, QStyle::StandardPixmap which) {
    const qreal ratio = tree.devicePixelRatioF();
    const int side = tree.style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, &tree);
    const QSize size = tree.iconSize().isValid() ? tree.iconSize() : QSize(side, side);
    // The key holds the pixmap kind, size and device pixel ratio, so another icon size or ratio
    // gets its own entry; a 16x16 icon at ratio 2 gets a key ending in 16x16@2.
    const QString key = QStringLiteral("orvenyes-tree-%1-%2x%3@%4")
                            .arg(static_cast<int>(which))
                            .arg(size.width())
                            .arg(size.height())
                            .arg(ratio);
    QPixmap pixmap;
    if (!QPixmapCache::find(key, &pixmap)) {
        pixmap = tree.style()->standardIcon(which, nullptr, &tree).pixmap(size, ratio);
        // If the cache refuses the pixmap or later evicts it, the next call simply renders it
        // again.
        QPixmapCache::insert(key, pixmap);
    }
    return QIcon(pixmap);
}

void startProgress(QProgressBar& progress, std::size_t steps) {
    // The range has one step more than there are items, so these builders never fill the bar; with
    // 0 items the range runs from 0 to 1.
    progress.setRange(0, static_cast<int>(steps) + 1);
    progress.setValue(0);
}

}  // namespace

RegisterTree::RegisterTree(QWidget* parent) : QTreeWidget(parent) {
    setObjectName(QStringLiteral("CEGBEJ"));
    setColumnCount(1);
    header()->hide();
    setUniformRowHeights(true);
    setRootIsDecorated(true);
    rootIcon_ = standardIcon(*this, QStyle::SP_DriveNetIcon);
    companyIcon_ = standardIcon(*this, QStyle::SP_DirIcon);
    submissionIcon_ = standardIcon(*this, QStyle::SP_FileIcon);
    // Both a change of current item and a click emit nodeChosen, so a click on the node that is
    // already current is reported too. Program calls to setCurrentItem also emit through
    // currentItemChanged unless signals are blocked.
    connect(this, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* current) { emit nodeChosen(current); });
    connect(this, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem* item) { emit nodeChosen(item); });
    connect(this, &QTreeWidget::itemExpanded, this, &RegisterTree::unfolded);
}

QString RegisterTree::keyOf(const QTreeWidgetItem* item) {
    const auto* node = dynamic_cast<const RegisterNode*>(item);
    // A null item, or an item not made as a RegisterNode, gets an empty key.
    return node != nullptr ? node->key() : QString();
}

QTreeWidgetItem* RegisterTree::node(const QString& key) {
    const int code = RegisterNodes::codeOfKey(key);
    switch (RegisterNodes::kindOfKey(key)) {
        case RegisterNodes::Kind::Root:
            // The root is taken to be the first top-level item.
            return topLevelItem(0);
        case RegisterNodes::Kind::Company:
            return companyNodes_.value(code);
        case RegisterNodes::Kind::Submission:
            // Looking up a submission may create the company's pending child nodes as a side
            // effect.
            return submissionNode(code);
        default:
            return nullptr;
    }
}

QTreeWidgetItem* RegisterTree::submissionNode(int dokkod) {
    const auto read =
        std::find_if(submissions_.cbegin(), submissions_.cend(),
                     [dokkod](const RegisterSubmission& s) { return s.dokkod == dokkod; });
    if (read == submissions_.cend()) return nullptr;
    QTreeWidgetItem* company = companyNodes_.value(read->cegkod);
    if (company == nullptr) return nullptr;
    addPendingChildren(company);
    const QString key = RegisterNodes::submissionKey(dokkod);
    for (int i = 0; i < company->childCount(); ++i)
        if (keyOf(company->child(i)) == key) return company->child(i);
    return nullptr;
}

void RegisterTree::addPendingChildren(QTreeWidgetItem* company) {
    RegisterNode* node = asNode(company);
    // This runs once per company. After the chain is made into nodes, firstPending is -1 and later
    // calls return at once; nodes that are not companies are ignored.
    if (node->kind() != RegisterNodes::Kind::Company || node->firstPending() < 0) return;
    QList<QTreeWidgetItem*> children;
    // The loop follows the chain; with firstPending 3, nextPending_[3] set to 7 and
    // nextPending_[7] set to -1, it makes submission nodes 3 and then 7.
    for (int i = node->firstPending(); i >= 0; i = nextPending_[i]) {
        children << new RegisterNode(RegisterNodes::Kind::Submission, submissions_[i].dokkod,
                                     RegisterNodes::submissionText(submissionTexts_, i),
                                     submissionIcon_);
    }
    node->setFirstPending(-1);
    // This replaces the ShowIndicator set in holdSubmissions, now that real children exist.
    company->setChildIndicatorPolicy(QTreeWidgetItem::DontShowIndicatorWhenChildless);
    company->addChildren(children);
}

void RegisterTree::forgetSubmissions() {
    submissions_.clear();
    // The texts are replaced by a new empty store, so submission indexes from an earlier fill no
    // longer resolve.
    submissionTexts_ = ListRowTexts(2);
    nextPending_.clear();
}

void RegisterTree::fill(RegisterContents& contents, QProgressBar& progress) {
    // Program folding stays on for the whole fill, so expanding the root does not select it or
    // emit nodeChosen; the rollback restores the previous value.
    const QScopedValueRollback folding(programFolding_, true);
    companyNodes_.clear();
    forgetSubmissions();
    auto* root =
        new RegisterNode(RegisterNodes::Kind::Root, 0, RegisterNodes::kRootText, rootIcon_);
    addTopLevelItem(root);
    // The companies must exist before holdSubmissions, which looks up each submission's company in
    // companyNodes_.
    const QList<QTreeWidgetItem*> companies = makeCompanyNodes(contents, progress);
    holdSubmissions(contents, progress);
    // Children handed to the view in one call: one model update, not thousands.
    root->addChildren(companies);
    root->setExpanded(true);
}

QList<QTreeWidgetItem*> RegisterTree::makeCompanyNodes(RegisterContents& contents,
                                                       QProgressBar& progress) {
    // The entries' texts are moved out, so the names in contents.companiesInTreeOrder must not be
    // read again.
    std::vector<TreeCompany>& ordered = contents.companiesInTreeOrder;
    startProgress(progress, ordered.size());
    QList<QTreeWidgetItem*> nodes;
    nodes.reserve(static_cast<qsizetype>(ordered.size()));
    PercentSteps steps(static_cast<qint64>(ordered.size()));
    // The root's children go in already in their sorted order.
    for (TreeCompany& entry : ordered) {
        auto* item = new RegisterNode(RegisterNodes::Kind::Company, entry.cegkod,
                                      std::move(entry.text), companyIcon_);
        nodes << item;
        // A duplicate cegkod keeps only the last node in companyNodes_, even though both nodes are
        // shown.
        companyNodes_.insert(entry.cegkod, item);
        // The bar is updated only when steps.reached says so, not for every node.
        if (steps.reached(nodes.size())) progress.setValue(static_cast<int>(nodes.size()));
    }
    return nodes;
}

void RegisterTree::holdSubmissions(RegisterContents& contents, QProgressBar& progress) {
    // The submissions and their texts are moved in and are used with the same index i.
    submissions_ = std::move(contents.submissions);
    submissionTexts_ = std::move(contents.submissionTexts);
    nextPending_.assign(submissions_.size(), -1);
    startProgress(progress, submissions_.size());
    PercentSteps steps(static_cast<qint64>(submissions_.size()));
    // Chained from the last, so that each company's chain runs in table order.
    int step = 0;
    // Prepending while walking backwards leaves each chain in forward order. For a company with
    // submissions 2 and 5, index 5 is chained first, then 2 becomes firstPending with
    // nextPending_[2] set to 5.
    for (int i = static_cast<int>(submissions_.size()) - 1; i >= 0; --i) {
        if (steps.reached(++step)) progress.setValue(step);
        QTreeWidgetItem* company = companyNodes_.value(submissions_[i].cegkod);
        // A submission whose company is not live is left out.
        if (company == nullptr) continue;
        RegisterNode* node = asNode(company);
        if (node->firstPending() < 0)
            company->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
        nextPending_[i] = node->firstPending();
        node->setFirstPending(i);
    }
}

void RegisterTree::removeAll() {
    // Signals are blocked, so clearing the tree does not emit nodeChosen with a null item.
    const QSignalBlocker quiet(this);
    clear();
    companyNodes_.clear();
    forgetSubmissions();
}

void RegisterTree::select(int cegkod, int dokkod) {
    const QScopedValueRollback folding(programFolding_, true);
    QTreeWidgetItem* chosen = nullptr;
    // A cegkod of 0 or less skips both lookups and ends on the root.
    if (cegkod > 0) {
        if (QTreeWidgetItem* company = companyNodes_.value(cegkod)) {
            chosen = company;
            setCurrentItem(company);
            company->setExpanded(true);
            scrollToItem(company);
        }
        // The submission is searched even when its company node was not found, and submissionNode
        // then returns null.
        if (dokkod != 0) {
            if (QTreeWidgetItem* submission = submissionNode(dokkod)) {
                chosen = submission;
                setCurrentItem(submission);
                scrollToItem(submission);
            }
        }
    }
    // When nothing matched, the root becomes current; an empty tree gets no current item.
    if (chosen == nullptr && topLevelItemCount() > 0) setCurrentItem(topLevelItem(0));
}

void RegisterTree::unfolded(QTreeWidgetItem* item) {
    // The children are made before the early return, so a program fold still fills the company.
    addPendingChildren(item);
    if (programFolding_) return;
    setCurrentItem(item);
    emit nodeChosen(item);
}

void RegisterTree::foldAll() {
    const QScopedValueRollback folding(programFolding_, true);
    collapseAll();
    // collapseAll keeps the child nodes already made; only the root is reopened and made current.
    if (QTreeWidgetItem* root = topLevelItem(0)) {
        root->setExpanded(true);
        setCurrentItem(root);
    }
}

void RegisterTree::unfoldAll() {
    const QScopedValueRollback folding(programFolding_, true);
    // Every pending child is created first, so expandAll has nodes to show; this makes all the
    // submission nodes at once.
    for (QTreeWidgetItem* company : std::as_const(companyNodes_)) addPendingChildren(company);
    expandAll();
}

void RegisterTree::selectFirstStartingWith(const QString& text) {
    // Case is ignored because both the prefix and each node's text are uppercased.
    if (QTreeWidgetItem* found = firstNodeStartingWith(text.toUpper())) {
        setCurrentItem(found);
        scrollToItem(found);
    }
}

QTreeWidgetItem* RegisterTree::firstNodeStartingWith(const QString& upperText) {
    const auto matches = [&upperText](const QString& text) {
        return text.toUpper().startsWith(upperText);
    };
    QTreeWidgetItem* root = topLevelItem(0);
    // An empty prefix matches the root at once.
    if (root == nullptr || matches(root->text(0))) return root;
    // In the order the tree shows its nodes: each company, then its submissions,
    // made or not yet made.
    for (int i = 0; i < root->childCount(); ++i) {
        QTreeWidgetItem* company = root->child(i);
        if (matches(company->text(0))) return company;
        // For a company whose submissions are still pending, the chain is searched by text while j
        // counts the position. addPendingChildren adds the nodes in chain order, so child(j) is
        // then the matched submission.
        if (const int first = asNode(company)->firstPending(); first >= 0) {
            int j = 0;
            for (int k = first; k >= 0; k = nextPending_[k], ++j) {
                if (!matches(RegisterNodes::submissionText(submissionTexts_, k))) continue;
                addPendingChildren(company);
                return company->child(j);
            }
            continue;
        }
        // For a company whose nodes are already made, the child items are searched instead.
        for (int j = 0; j < company->childCount(); ++j)
            if (matches(company->child(j)->text(0))) return company->child(j);
    }
    return nullptr;
}

void RegisterTree::remove(QTreeWidgetItem* removed) {
    const QSignalBlocker quiet(this);
    // Signals are blocked, so moving the current item to the parent emits no nodeChosen.
    setCurrentItem(removed->parent());
    // A company's submissions not yet made go with its node.
    if (RegisterNodes::kindOfKey(keyOf(removed)) == RegisterNodes::Kind::Company)
        companyNodes_.remove(RegisterNodes::codeOfKey(keyOf(removed)));
    // Deleting the item also deletes the child nodes already made and takes it out of the tree.
    delete removed;
}
