/*
 * Lists the signatories and opens frmTJogKepv on them. The constructor lays out the list and reads
 * its rows by Signatories' list definition, and fitColumns shares the viewport width among the
 * columns by that definition's widths on every show and resize. New and change open the editor
 * modally on this same list, and the editor writes the rows itself. After a store or a delete, the
 * picker's signatory list is reloaded so that the register windows see the change.
 */
#include "reference/frmTJogKepvGrid.h"

#include "app/WindowRoutines.h"
#include "core/AppContext.h"
#include "reference/FillList.h"
#include "reference/GridLines.h"
#include "reference/ListView.h"
#include "reference/PickerLists.h"
#include "reference/Signatories.h"
#include "reference/frmTJogKepv.h"
#include "reference/frmTORZSTEAORSZVAR.h"
#include "register/EntryFieldBehaviour.h"

#include <QHeaderView>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

frmTJogKepvGrid::frmTJogKepvGrid(AppContext& context, frmTORZSTEAORSZVAR* picker, QWidget* parent)
    : FormWindow({QStringLiteral("frmTJogKepvGrid"), QStringLiteral("Aláírók, képviselők törzs")},
                 parent),
      context_(context),
      picker_(picker != nullptr ? picker : new frmTORZSTEAORSZVAR(context, this)) {
    auto* layout = new QVBoxLayout(this);
    listvKepviselo_ = new ListView(this);
    listvKepviselo_->setObjectName(QStringLiteral("listvKepviselo"));
    listvKepviselo_->setItemDelegate(new GridLines(listvKepviselo_));
    // The columns that only carry values for the edit window are meant to be
    // out of sight; the header would otherwise widen them to its minimum.
    listvKepviselo_->header()->setMinimumSectionSize(0);
    layout->addWidget(listvKepviselo_, 1);
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    QSizePolicy keepPlace = ProgressBar1->sizePolicy();
    keepPlace.setRetainSizeWhenHidden(true);
    // The bar keeps its place while hidden, so the list does not grow and shrink when a fill shows
    // the bar.
    ProgressBar1->setSizePolicy(keepPlace);
    ProgressBar1->hide();
    layout->addWidget(ProgressBar1);

    cmdUj = MakeButton(this, QStringLiteral("cmdUj"), QStringLiteral("&Új"),
                       QStringLiteral("Új tétel felvitele"));
    cmdModosit = MakeButton(this, QStringLiteral("cmdModosit"), QStringLiteral("&Módosít"),
                            QStringLiteral("Tárolt tétel  módosítása"));
    cmdTorol = MakeButton(this, QStringLiteral("cmdTorol"), QStringLiteral("&Töröl"),
                          QStringLiteral("Tárolt tétel törlése"));
    cmdVissza = MakeButton(this, QStringLiteral("cmdVissza"), QStringLiteral("&Vissza"),
                           QStringLiteral("Vissza"));
    layout->addLayout(MakeButtonRow({cmdUj, cmdModosit, cmdTorol, cmdVissza}));
    connect(cmdUj, &QPushButton::clicked, this, &frmTJogKepvGrid::newPerson);
    connect(cmdModosit, &QPushButton::clicked, this, &frmTJogKepvGrid::changePerson);
    connect(cmdTorol, &QPushButton::clicked, this, &frmTJogKepvGrid::deletePerson);
    // Vissza only closes: every change is already stored when it is made.
    connect(cmdVissza, &QPushButton::clicked, this, &QDialog::accept);
    // A double click works like Módosít.
    connect(listvKepviselo_, &ListView::rowDoubleClicked, this, &frmTJogKepvGrid::changePerson);

    // The columns take their widths from the list's width: lay out first.
    resize(820, 480);
    layout->activate();
    FillList(context_, Signatories::listDefinition(context_.paths()), listvKepviselo_,
             ProgressBar1);
}

void frmTJogKepvGrid::fitColumns() {
    const QList<double> parts = Signatories::listDefinition(context_.paths()).widths();
    double whole = 0;
    for (double part : parts) whole += part;
    const int width = listvKepviselo_->viewport()->width();
    // Nothing to share when the definition gives no widths or the list has no width yet.
    if (whole <= 0 || width <= 0) return;
    for (int column = 0; column < parts.size() && column < listvKepviselo_->columnCount(); ++column)
        listvKepviselo_->setColumnWidth(column, static_cast<int>(width * parts.at(column) / whole));
}

void frmTJogKepvGrid::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    fitColumns();
}

void frmTJogKepvGrid::showEvent(QShowEvent* event) {
    FormWindow::showEvent(event);
    fitColumns();
}

void frmTJogKepvGrid::firstShown() {
    listvKepviselo_->setSelectionBehavior(QAbstractItemView::SelectRows);
    listvKepviselo_->setAllColumnsShowFocus(true);
    listvKepviselo_->setFocus();
}

void frmTJogKepvGrid::openEditor(const QString& workItem, const QString& code) {
    // The editor works on this list with the same picker and progress bar, and changes the list
    // rows itself.
    frmTJogKepv editor(context_, listvKepviselo_, *picker_, ProgressBar1, this);
    editor.setCall(workItem, code);
    ShowCentered(&editor, {}, 1);
    // The register windows read the picker's signatory list once; what was
    // changed here must reach them.
    if (editor.stored()) ReloadSignatoryList(context_, *picker_);
    listvKepviselo_->setFocus();
}

void frmTJogKepvGrid::newPerson() {
    openEditor(QStringLiteral("1"), QStringLiteral("0"));
}

void frmTJogKepvGrid::changePerson() {
    const int row = listvKepviselo_->currentRow();
    // Nothing happens without a current row.
    if (row < 0) return;
    openEditor(QStringLiteral("2"), listvKepviselo_->text(row, Signatories::Code).trimmed());
}

void frmTJogKepvGrid::failed() {
    context_.messages().show(QStringLiteral("A művelet végrehajtása nem sikerült!"),
                             Messages::programTitle(), Msg::Icon::Exclamation);
}

void frmTJogKepvGrid::deletePerson() {
    const int row = listvKepviselo_->currentRow();
    if (row < 0) return;
    if (!context_.messages().askYesNo(QStringLiteral("Biztos, hogy törölni akarja a tételt?"),
                                      Messages::programTitle(), Msg::Answer::No, true)) {
        listvKepviselo_->setFocus();
        return;
    }
    // A missing or non-numeric code reads as 0 and fails without calling the store.
    const int code = listvKepviselo_->text(row, Signatories::Code).trimmed().toInt();
    SignatoryStore signatories(context_);
    if (code == 0 || !signatories.remove(code)) {
        failed();
    } else {
        // The row is removed only after the store removed the person.
        listvKepviselo_->removeRow(row);
        ReloadSignatoryList(context_, *picker_);
    }
    listvKepviselo_->setFocus();
}
