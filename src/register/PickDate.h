#pragma once

class AppContext;
class QLineEdit;

// The calendar button beside a date field: the calendar window opens on the
// field's date (or today) and the chosen day goes into the field. A returned
// text that is not a date leaves the field as it is and is reported. The focus
// returns to the field.
void PickDate(AppContext& context, QLineEdit* field);
