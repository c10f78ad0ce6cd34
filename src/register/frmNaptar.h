#pragma once

#include "app/FormWindow.h"

class AppContext;
class QCalendarWidget;
class QPushButton;

// The calendar window of the date fields and of the main window's "Naptár"
// button. It shows the day of CalendarDate (or today) and, on "&Kiválaszt",
// returns the chosen day in CalendarDate as "yyyy.mm.dd"; "&Mégsem" leaves
// CalendarDate as it was.
//
// Controls: MonthView1, cmdKivalaszt, cmdMegsem.
class frmNaptar : public FormWindow {
    Q_OBJECT
  public:
    explicit frmNaptar(AppContext& context, QWidget* parent = nullptr);

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void choose();

    AppContext& context_;
    QCalendarWidget* MonthView1;
    QPushButton* cmdKivalaszt;
    QPushButton* cmdMegsem;
};
