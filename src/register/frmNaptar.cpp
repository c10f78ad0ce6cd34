/*
 * A one-month calendar dialog that reads and writes the shared context_.calendarDate text. Every
 * show, not only the first, parses that text with ReadDate, falls back to today when it does not
 * parse, selects the day and turns to its month. Activating a day or pressing Kiválaszt writes
 * DateText of the selected day back and accepts. A single click only moves focus to Kiválaszt, and
 * Mégsem rejects without touching calendarDate.
 */
#include "register/frmNaptar.h"

#include "core/AppContext.h"
#include "register/DateRoutines.h"

#include <QCalendarWidget>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

frmNaptar::frmNaptar(AppContext& context, QWidget* parent)
    : FormWindow({QStringLiteral("frmNaptar"), QStringLiteral("Naptár")}, parent),
      context_(context),
      MonthView1(new QCalendarWidget(this)),
      cmdKivalaszt(MakeButton(this, QStringLiteral("cmdKivalaszt"), QStringLiteral("&Kiválaszt"))),
      cmdMegsem(MakeButton(this, QStringLiteral("cmdMegsem"), QStringLiteral("&Mégsem"))) {
    MonthView1->setObjectName(QStringLiteral("MonthView1"));
    // The Hungarian locale gives Hungarian month and day names, with weeks starting on Monday and
    // no week-number column.
    MonthView1->setLocale(QLocale(QLocale::Hungarian, QLocale::Hungary));
    MonthView1->setFirstDayOfWeek(Qt::Monday);
    MonthView1->setGridVisible(true);
    MonthView1->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdKivalaszt);
    buttons->addWidget(cmdMegsem);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(MonthView1);
    layout->addLayout(buttons);

    connect(MonthView1, &QCalendarWidget::clicked, this, [this] { cmdKivalaszt->setFocus(); });
    connect(MonthView1, &QCalendarWidget::activated, this, &frmNaptar::choose);
    connect(cmdKivalaszt, &QPushButton::clicked, this, &frmNaptar::choose);
    connect(cmdMegsem, &QPushButton::clicked, this, &QDialog::reject);
}

void frmNaptar::showEvent(QShowEvent* event) {
    FormWindow::showEvent(event);
    // Read again on each show, so reopening the dialog follows any change to calendarDate made
    // elsewhere.
    const QDate day = ReadDate(context_.calendarDate).value_or(context_.clock().today());
    MonthView1->setSelectedDate(day);
    MonthView1->setCurrentPage(day.year(), day.month());
    cmdKivalaszt->setFocus();
}

void frmNaptar::choose() {
    context_.calendarDate = DateText(MonthView1->selectedDate());
    accept();
}
