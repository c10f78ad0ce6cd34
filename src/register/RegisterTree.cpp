#include "register/RegisterTree.h"

#include <QHeaderView>
#include <QProgressBar>
#include <QScopedValueRollback>
#include <QStyle>

namespace {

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

void startProgress(QProgressBar& progress, std::size_t steps) {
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
    rootIcon_ = style()->standardIcon(QStyle::SP_DriveNetIcon);
    companyIcon_ = style()->standardIcon(QStyle::SP_DirIcon);
    submissionIcon_ = style()->standardIcon(QStyle::SP_FileIcon);
    connect(this, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* current) { emit nodeChosen(current); });
    connect(this, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem* item) { emit nodeChosen(item); });
    connect(this, &QTreeWidget::itemExpanded, this, &RegisterTree::unfolded);
}

QString RegisterTree::keyOf(const QTreeWidgetItem* item) {
    const auto* node = dynamic_cast<const RegisterNode*>(item);
    return node != nullptr ? node->key() : QString();
}

QTreeWidgetItem* RegisterTree::node(const QString& key) {
    const int code = RegisterNodes::codeOfKey(key);
    switch (RegisterNodes::kindOfKey(key)) {
        case RegisterNodes::Kind::Root:
            return topLevelItem(0);
        case RegisterNodes::Kind::Company:
            return companyNodes_.value(code);
        case RegisterNodes::Kind::Submission:
            return submissionNode(code);
        default:
            return nullptr;
    }
}

QTreeWidgetItem* RegisterTree::submissionNode(int dokkod) {
    QTreeWidgetItem* company = companyNodes_.value(submissionCompany_.value(dokkod, 0));
    if (company == nullptr) return nullptr;
    addPendingChildren(company);
    const QString key = RegisterNodes::submissionKey(dokkod);
    for (int i = 0; i < company->childCount(); ++i)
        if (keyOf(company->child(i)) == key) return company->child(i);
    return nullptr;
}

void RegisterTree::addPendingChildren(QTreeWidgetItem* company) {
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

void RegisterTree::fill(RegisterContents& contents, QProgressBar& progress) {
    const QScopedValueRollback folding(programFolding_, true);
    companyNodes_.clear();
    pendingSubmissions_.clear();
    submissionCompany_.clear();
    auto* root =
        new RegisterNode(RegisterNodes::Kind::Root, 0, RegisterNodes::kRootText, rootIcon_);
    addTopLevelItem(root);
    const QList<QTreeWidgetItem*> companies = makeCompanyNodes(contents, progress);
    holdSubmissions(contents, progress);
    // Children handed to the view in one call: one model update, not thousands.
    root->addChildren(companies);
    root->setExpanded(true);
}

QList<QTreeWidgetItem*> RegisterTree::makeCompanyNodes(const RegisterContents& contents,
                                                       QProgressBar& progress) {
    const std::vector<TreeCompany> ordered = CompaniesInTreeOrder(contents);
    startProgress(progress, ordered.size());
    QList<QTreeWidgetItem*> nodes;
    nodes.reserve(static_cast<qsizetype>(ordered.size()));
    int step = 0;
    // The root's children go in already in their sorted order.
    for (const TreeCompany& entry : ordered) {
        auto* item = new RegisterNode(RegisterNodes::Kind::Company, entry.company->cegkod,
                                      entry.text, companyIcon_);
        nodes << item;
        companyNodes_.insert(entry.company->cegkod, item);
        progress.setValue(++step);
    }
    return nodes;
}

void RegisterTree::holdSubmissions(RegisterContents& contents, QProgressBar& progress) {
    startProgress(progress, contents.submissions.size());
    int step = 0;
    submissionCompany_.reserve(static_cast<qsizetype>(contents.submissions.size()));
    for (RegisterSubmission& submission : contents.submissions) {
        progress.setValue(++step);
        QTreeWidgetItem* company = companyNodes_.value(submission.cegkod);
        // A submission whose company is not live is left out.
        if (company == nullptr) continue;
        std::vector<RegisterSubmission>& pending = pendingSubmissions_[submission.cegkod];
        if (pending.empty()) company->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
        submissionCompany_.insert(submission.dokkod, submission.cegkod);
        pending.push_back(std::move(submission));
    }
}

void RegisterTree::removeAll() {
    const QSignalBlocker quiet(this);
    clear();
    companyNodes_.clear();
    pendingSubmissions_.clear();
    submissionCompany_.clear();
}

void RegisterTree::select(int cegkod, int dokkod) {
    const QScopedValueRollback folding(programFolding_, true);
    QTreeWidgetItem* chosen = nullptr;
    if (cegkod > 0) {
        if (QTreeWidgetItem* company = companyNodes_.value(cegkod)) {
            chosen = company;
            setCurrentItem(company);
            company->setExpanded(true);
            scrollToItem(company);
        }
        if (dokkod != 0) {
            if (QTreeWidgetItem* submission = submissionNode(dokkod)) {
                chosen = submission;
                setCurrentItem(submission);
                scrollToItem(submission);
            }
        }
    }
    if (chosen == nullptr && topLevelItemCount() > 0) setCurrentItem(topLevelItem(0));
}

void RegisterTree::unfolded(QTreeWidgetItem* item) {
    addPendingChildren(item);
    if (programFolding_) return;
    setCurrentItem(item);
    emit nodeChosen(item);
}

void RegisterTree::foldAll() {
    const QScopedValueRollback folding(programFolding_, true);
    collapseAll();
    if (QTreeWidgetItem* root = topLevelItem(0)) {
        root->setExpanded(true);
        setCurrentItem(root);
    }
}

void RegisterTree::unfoldAll() {
    const QScopedValueRollback folding(programFolding_, true);
    for (QTreeWidgetItem* company : std::as_const(companyNodes_)) addPendingChildren(company);
    expandAll();
}

void RegisterTree::selectFirstStartingWith(const QString& text) {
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

void RegisterTree::remove(QTreeWidgetItem* removed) {
    const QSignalBlocker quiet(this);
    setCurrentItem(removed->parent());
    const int code = RegisterNodes::codeOfKey(keyOf(removed));
    if (RegisterNodes::kindOfKey(keyOf(removed)) == RegisterNodes::Kind::Submission) {
        submissionCompany_.remove(code);
    } else {
        companyNodes_.remove(code);
        pendingSubmissions_.remove(code);
        submissionCompany_.removeIf([code](auto entry) { return entry.value() == code; });
    }
    delete removed;
}
