/*
 * Lets the user pick a company, then one of that company's submissions, and hands the choice back
 * as an index table name and a submission code. The constructor keeps the caller's current table
 * and code. firstShown fills the company list, selects the company named by that table, and calls
 * companyChosen, which fills the submission list for the selected company. choose writes the
 * selected pair back into the same two fields and cancel empties them; the caller reads them
 * through the accessors once the window has ended.
 */
#include "items/frmCegDokImport.h"

#include "core/AppContext.h"
#include "items/ImportSources.h"
#include "items/ItemValues.h"
#include "reference/FillList.h"
#include "reference/GridLines.h"
#include "reference/ListView.h"
#include "register/CompanyIndex.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The code columns of the two lists.
constexpr int kCompanyCode = 2;
constexpr int kSubmissionCode = 2;

ListView* makeList(QWidget* parent, const QString& name) {
    auto* list = new ListView(parent);
    list->setObjectName(name);
    list->setMinimumSize(560, 160);
    return list;
}

// The company code of an index table name "KMT_0012"; 0 for none.
qint64 companyOfTable(const QString& table) {
    // The code is whatever follows the first underscore, read as a number: "KMT_0012" gives mark
    // 3, then "0012", then 12. A name with no underscore gives 0.
    const qsizetype mark = table.indexOf(QLatin1Char('_'));
    return mark < 0 ? 0 : NumericValue(table.mid(mark + 1));
}

}  // namespace

frmCegDokImport::frmCegDokImport(AppContext& context, const QString& indexTable,
                                 const QString& dokKod, QWidget* parent)
    : FormWindow({QStringLiteral("frmCegDokImport"),
                  QStringLiteral("Cég kiválasztása adatimporthoz"), Frame::NoCloseBox, true},
                 parent),
      context_(context),
      indexTable_(indexTable),
      dokKod_(dokKod) {
    buildWindow();
    controlsBuilt(QSize(760, 600));
}

void frmCegDokImport::buildWindow() {
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Az eddig létrehozott cégek."), this));
    lwCegek = makeList(this, QStringLiteral("lwCegek"));
    layout->addWidget(lwCegek, 1);
    auto* lower = new QLabel(QStringLiteral("A fenti cég beadványai. Ha több beadvány van, jelölje "
                                            "ki azt a beadványt, amelyből importálni fog."),
                             this);
    lower->setWordWrap(true);
    layout->addWidget(lower);
    lwDok = makeList(this, QStringLiteral("lwDok"));
    layout->addWidget(lwDok, 1);
    auto* hint = new QLabel(
        QStringLiteral("Az adatok kigyűjtését és betöltését a [KIVÁLASZT] gombbal indíthatja, a "
                       "[MÉGSEM] gombbal pedig megszakíthatja a folyamatot."),
        this);
    hint->setWordWrap(true);
    layout->addWidget(hint);
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->hide();
    layout->addWidget(ProgressBar1);
    auto* buttons = new QHBoxLayout;
    BtnKivalaszt = MakeButton(this, QStringLiteral("BtnKivalaszt"), QStringLiteral("Kiválaszt"));
    BtnMegsem = MakeButton(this, QStringLiteral("BtnMegsem"), QStringLiteral("Mégsem"));
    buttons->addStretch(1);
    buttons->addWidget(BtnKivalaszt);
    buttons->addWidget(BtnMegsem);
    layout->addLayout(buttons);

    // Both a click and a change of current row lead here. The shownCompany_ check in companyChosen
    // keeps the second signal for the same company from filling the list again.
    connect(lwCegek, &ListView::rowClicked, this, &frmCegDokImport::companyChosen);
    connect(lwCegek, &ListView::currentRowChanged, this, &frmCegDokImport::companyChosen);
    connect(BtnKivalaszt, &QPushButton::clicked, this, &frmCegDokImport::choose);
    connect(BtnMegsem, &QPushButton::clicked, this, &frmCegDokImport::cancel);
}

void frmCegDokImport::firstShown() {
    FillList(context_, ImportSources::companies(context_.paths()), lwCegek, ProgressBar1);
    // The number is turned back into text without leading zeros. So the table "KMT_0012" looks for
    // a row whose trimmed code cell reads "12", and only the first such row is selected.
    const QString current = QString::number(companyOfTable(indexTable_));
    for (int row = 0; row < lwCegek->rowCount(); ++row) {
        if (lwCegek->text(row, kCompanyCode).trimmed() == current) {
            lwCegek->setCurrentRow(row);
            lwCegek->scrollToRow(row);
            break;
        }
    }
    // Called directly so that the preselected company's submissions are listed before any click.
    // With no current row it does nothing.
    companyChosen();
    for (ListView* list : {lwCegek, lwDok}) list->setItemDelegate(new GridLines(list));
    lwCegek->setFocus();
}

void frmCegDokImport::companyChosen() {
    const int company = lwCegek->currentRow();
    // With no company selected, the submission list stays as it is.
    if (company < 0) return;
    const QString code = lwCegek->text(company, kCompanyCode).trimmed();
    // The same company again leaves the submission list and its selection untouched.
    if (code == shownCompany_) return;
    shownCompany_ = code;
    // Emptied first so that the previous company's submissions do not stay under the new one.
    lwDok->clearRows();
    FillList(context_,
             ImportSources::submissions(context_.paths(), static_cast<int>(NumericValue(code))),
             lwDok, ProgressBar1);
}

void frmCegDokImport::choose() {
    const int company = lwCegek->currentRow();
    const int submission = lwDok->currentRow();
    // Only when both lists have a current row are the fields replaced. Otherwise the caller's own
    // table and code are kept, and the window still ends as accepted.
    if (company >= 0 && submission >= 0) {
        // The table name is rebuilt from the numeric code, so spaces or leading zeros in the cell
        // do not change it.
        indexTable_ =
            CompanyIndexTable(static_cast<int>(NumericValue(lwCegek->text(company, kCompanyCode))));
        dokKod_ = lwDok->text(submission, kSubmissionCode).trimmed();
    }
    done(QDialog::Accepted);
}

void frmCegDokImport::cancel() {
    // Both fields are emptied, so the caller can tell a cancel from a choice by the empty strings.
    indexTable_.clear();
    dokKod_.clear();
    done(QDialog::Rejected);
}
