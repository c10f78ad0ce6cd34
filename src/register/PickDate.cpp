/*
 * Runs the calendar window for a date field, passing the date in and out through
 * context.calendarDate, which is set before the calendar opens and read after it closes.
 */
#include "register/PickDate.h"

#include "app/WindowRoutines.h"
#include "core/AppContext.h"
#include "register/DateRoutines.h"
#include "register/frmNaptar.h"

#include <QLineEdit>

void PickDate(AppContext& context, QLineEdit* field) {
    const QString shown = field->displayText();
    // displayText keeps the mask prompts, so an untouched "____.__.__" fails ReadDate and empty
    // text is passed.
    context.calendarDate = ReadDate(shown) ? shown.trimmed() : QString();
    {
        frmNaptar calendar(context, field->window());
        ShowCentered(&calendar, {}, 1);
    }
    // Empty text after the window leaves the field unchanged.
    if (!context.calendarDate.isEmpty()) {
        if (ReadDate(context.calendarDate))
            field->setText(context.calendarDate);
        else
            context.messages().show(QStringLiteral("A jelenlegi dátum érvénytelen!"),
                                    QStringLiteral("FIGYELEM!"), Msg::Icon::Exclamation);
    }
    field->setFocus();
}
