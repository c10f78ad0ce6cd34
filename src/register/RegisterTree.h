#pragma once

#include "register/RegisterTreeData.h"

#include <QHash>
#include <QIcon>
#include <QList>
#include <QString>
#include <QTreeWidget>
#include <vector>

class QProgressBar;

// The register browser's tree (CEGBEJ): a root, the live companies in the
// program's list order, and under each company its submissions. Nodes are
// found by their keys ("main", "CK_<cegkod>", "DK_<dokkod>"). nodeChosen fires
// for the node the user clicks, reaches with the keys or unfolds by hand;
// unfolding done by the program is not a choice.
class RegisterTree : public QTreeWidget {
    Q_OBJECT
  public:
    explicit RegisterTree(QWidget* parent);

    // Adds a root with the companies read and their submissions, unfolded;
    // progress shows the nodes being made.
    void fill(RegisterContents& contents, QProgressBar& progress);
    // Takes every node away without telling anyone.
    void removeAll();

    // The node with the key, or null.
    QTreeWidgetItem* node(const QString& key);
    static QString keyOf(const QTreeWidgetItem* item);

    // Selects the company's node, unfolded, then the submission's when dokkod
    // is not 0; the root when neither is in the tree.
    void select(int cegkod, int dokkod);
    // Selects and shows the first node, in the order the tree shows them,
    // whose text begins with text in any case; nothing changes when none does.
    void selectFirstStartingWith(const QString& text);
    // Folds every company, and selects the root.
    void foldAll();
    void unfoldAll();
    // Takes a deleted record's node away; its parent becomes the current node
    // without telling anyone.
    void remove(QTreeWidgetItem* removed);

  signals:
    void nodeChosen(QTreeWidgetItem* node);

  private:
    QList<QTreeWidgetItem*> makeCompanyNodes(RegisterContents& contents, QProgressBar& progress);
    void holdSubmissions(RegisterContents& contents, QProgressBar& progress);
    void addPendingChildren(QTreeWidgetItem* company);
    void forgetSubmissions();
    QTreeWidgetItem* submissionNode(int dokkod);
    QTreeWidgetItem* firstNodeStartingWith(const QString& upperText);
    void unfolded(QTreeWidgetItem* item);

    // While the program folds or unfolds nodes, unfolding a node is not a choice.
    bool programFolding_ = false;
    QHash<int, QTreeWidgetItem*> companyNodes_;
    // A company's submission nodes are made when it is first unfolded or one
    // of them is looked for: a register of tens of thousands of submissions
    // opens without making a node for each. The submissions read stay here in
    // table order; each company node holds the first of its submissions not
    // yet made, and nextPending_ chains each to the next of the same company
    // (-1: none).
    std::vector<RegisterSubmission> submissions_;
    ListRowTexts submissionTexts_{2};
    std::vector<int> nextPending_;
    QIcon rootIcon_;
    QIcon companyIcon_;
    QIcon submissionIcon_;
};
