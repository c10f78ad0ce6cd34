#pragma once

#include "app/FormWindow.h"
#include "register/ItemsEditorCall.h"
#include "register/RegisterButtonSide.h"
#include "register/RegisterTreeData.h"

#include <QString>
#include <QStringList>
#include <functional>

class AppContext;
class QGroupBox;
class QLabel;
class QProgressBar;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;
class RegisterTree;
class frmTORZSTEAORSZVAR;

// "Cégek és beadványok": the register browser. The live companies with their
// submissions as a tree, where the user creates, changes and deletes register
// records, opens a submission's stored TEÁOR sheet and starts its XML export.
// The records are handled by RegisterPrepare / RegisterStore through
// frmCEGBEUJCEG; this window only keeps the tree, the counters and the buttons
// in step with them.
//
// Controls: CEGBEJ (the tree), pctExpand, pctCollapse, lblOsszceg, lblOsszdok,
// frameTOLT (ProgressBarTORZSTOLT); the search and the buttons are the button
// side's (RegisterButtonSide), which buttons a node allows RegisterBrowserRules'.
class frmCegbej : public FormWindow {
    Q_OBJECT
  public:
    // picker: the run's master-data picker, handed on to the entry windows.
    frmCegbej(AppContext& context, frmTORZSTEAORSZVAR* picker = nullptr, QWidget* parent = nullptr);
    ~frmCegbej() override;

    // lblKelo_CallProg: the guided flow that opened the browser
    // ("BTNUJBEADVANY", "BTNTAROLTBEADVANY", "BTNUJCEGHEZ", "BTNTAROLTCEGHEZ");
    // the browser then opens on CurrentCegkod and CurrentDokkod.
    QString callProg;

    // Opens the TEÁOR items editor and returns when it has closed; set by whoever
    // opens the browser, as the items editor lies outside the register.
    ItemsEditorOpener openItemsEditor;
    // Shows the print and export dialog in export mode for the print list.
    std::function<void(QWidget*)> openExportDialog;

    // Builds the tree from LAPOK.MDB and sets the counters, with the progress
    // frame shown meanwhile. False when the file could not be read; the part
    // built so far stays.
    bool FillRegisterTree();

    // Optionally rebuilds the tree, then selects the node of the company (and
    // of the submission when dokkod is above 0), or the first node. False when
    // the tree could not be built; with message the user is told.
    bool RefreshAndSelect(int cegkod, int dokkod, bool rebuild, bool message);

    QTreeWidget* tree() const;
    // The node with the key, or null.
    QTreeWidgetItem* node(const QString& key);
    static QString keyOf(const QTreeWidgetItem* item);

    QSize sizeHint() const override { return {980, 700}; }

  public slots:
    // Escape and the close box leave as "&Vissza" does.
    void reject() override;

  protected:
    void firstShown() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void buildWindow();
    QWidget* buildTreeSide();
    void setCounters(int companies, int submissions);

    void nodeClicked(QTreeWidgetItem* item);
    void clickSelected();
    void foldAll();
    void companySought(const QString& text);
    void pressed(RegisterButtonSide::Command command);

    void newCompany();
    void newSubmission();
    void changeNode();
    void deleteNode();
    void openSheets();
    void exportXml();
    void openCompanies08();
    void back();
    void runEntryWindow(int action, int target);
    void afterDeletion(QTreeWidgetItem* removed);

    AppContext& context_;
    frmTORZSTEAORSZVAR* picker_ = nullptr;

    RegisterTree* CEGBEJ = nullptr;
    QToolButton* pctExpand = nullptr;
    QToolButton* pctCollapse = nullptr;
    QLabel* lblOsszceg = nullptr;
    QLabel* lblOsszdok = nullptr;
    RegisterButtonSide* side_ = nullptr;
    QGroupBox* frameTOLT = nullptr;
    QProgressBar* ProgressBarTORZSTOLT = nullptr;
};
