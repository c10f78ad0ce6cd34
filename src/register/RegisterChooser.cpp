/*
 * Builds the shared chooser dialog: a list filled from the concrete chooser's listDefinition when
 * the window is first shown, an explanation, and three buttons. A choice reads the code column of
 * the current row, hands it to takeCode and closes the dialog as accepted with
 * WindowResult::Stored. The new-record button closes it as rejected with NewAsked, and the cancel
 * button, Escape and the close box close it as rejected with Cancelled. Each outcome is written to
 * context_.windowResult before the dialog closes, so callers find it there as well as in the
 * dialog's return value.
 */
#include "register/RegisterChooser.h"

#include "core/AppContext.h"
#include "reference/FillList.h"
#include "reference/GridLines.h"
#include "reference/ListView.h"
#include "register/ChooserLists.h"
#include "register/FlowValues.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Gives every button of the chooser the same minimum width of 110 pixels.
QPushButton* makeButton(QWidget* parent, const QString& name, const QString& caption) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setMinimumWidth(110);
    return button;
}

}  // namespace

RegisterChooser::RegisterChooser(AppContext& context, const QString& name, const Texts& texts,
                                 QProgressBar* progress, QWidget* parent)
    : FormWindow({name, texts.caption, Frame::Standard, false, true}, parent),
      context_(context),
      texts_(texts),
      progress_(progress) {
    auto* layout = new QVBoxLayout(this);
    list_ = new ListView(this);
    list_->setObjectName(texts.listName);
    layout->addWidget(list_, 1);

    lblMagyarazat = new QLabel(texts.explanation, this);
    lblMagyarazat->setObjectName(QStringLiteral("lblMagyarazat"));
    lblMagyarazat->setWordWrap(true);
    layout->addWidget(lblMagyarazat);

    cmdKivalaszt = makeButton(this, QStringLiteral("cmdKivalaszt"), QStringLiteral("Kiválaszt"));
    // Kiválaszt is the default button, so Enter in the list chooses. The other two lose
    // autoDefault, so focusing them does not move Enter away from Kiválaszt.
    cmdKivalaszt->setDefault(true);
    cmdUj = makeButton(this, texts.newName, texts.newCaption);
    cmdMegsem = makeButton(this, QStringLiteral("cmdMegsem"), QStringLiteral("Mégsem"));
    for (QPushButton* button : {cmdUj, cmdMegsem}) button->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdKivalaszt);
    buttons->addWidget(cmdUj);
    buttons->addStretch(1);
    buttons->addWidget(cmdMegsem);
    layout->addLayout(buttons);
    setMinimumSize(640, 400);

    connect(cmdKivalaszt, &QPushButton::clicked, this, &RegisterChooser::choose);
    connect(cmdUj, &QPushButton::clicked, this, &RegisterChooser::askNew);
    connect(cmdMegsem, &QPushButton::clicked, this, [this] { finish(WindowResult::Cancelled); });
    // A double-click on a row runs the same choice as the button.
    connect(list_, &ListView::rowDoubleClicked, this, &RegisterChooser::choose);
}

void RegisterChooser::firstShown() {
    // The list is filled only on the first showing. hidesNew is asked after the load.
    load();
    if (hidesNew()) {
        cmdUj->hide();
        lblMagyarazat->hide();
    }
    list_->setItemDelegate(new GridLines(list_));
    list_->setFocus();
}

void RegisterChooser::load() {
    // The columns take their parts of the list's real width.
    if (layout() != nullptr) layout()->activate();
    // The bar is visible only while FillList runs; with a null progress no bar is shown.
    if (progress_ != nullptr) progress_->show();
    FillList(context_, listDefinition(), list_, progress_);
    if (progress_ != nullptr) progress_->hide();
    controlsBuilt();
}

void RegisterChooser::choose() {
    const int row = list_->currentRow();
    // No current row (-1) gives 0. So does text that toInt cannot read: " 42 " gives 42, but "abc"
    // gives 0. Code 0 counts as nothing chosen.
    const int code = row >= 0 ? list_->text(row, ChooserLists::kCodeColumn).trimmed().toInt() : 0;
    if (code == 0) {
        context_.messages().show(texts_.nothingChosen, context_.messages().programTitle(),
                                 Msg::Icon::Exclamation);
        // The window stays open with the result Nothing, so the user can pick again.
        context_.windowResult = WindowResult::Nothing;
        return;
    }
    // takeCode runs before finish, so the concrete chooser's value is set before the dialog
    // returns.
    takeCode(code);
    finish(WindowResult::Stored);
}

void RegisterChooser::askNew() {
    finish(WindowResult::NewAsked);
}

void RegisterChooser::reject() {
    finish(WindowResult::Cancelled);
}

void RegisterChooser::finish(int windowResult) {
    context_.windowResult = windowResult;
    // Only Stored maps to Accepted; NewAsked and Cancelled both close as rejected.
    done(windowResult == WindowResult::Stored ? QDialog::Accepted : QDialog::Rejected);
}
