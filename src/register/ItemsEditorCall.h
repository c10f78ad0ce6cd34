#pragma once

#include "items/ItemTables.h"
#include "register/CompanyIndex.h"

#include <QString>
#include <functional>

// What the TEÁOR items editor is opened for: its call labels.
struct ItemsEditorCall {
    int workItem = 1;                         // lblKeloCallWorkItem: 1 new, 2 stored submission
    QString cegKod;                           // lblKeloCallCegKod: the company's index table
    int dokKod = 0;                           // lblKeloCallDokKod: the submission
    int lapKod = 1;                           // lblKeloCallLapKod
    QString lapTipKod = TeaorSheetType();     // lblKeloCallLapTipKod
    QString lapBkKod = QStringLiteral("29");  // lblKeloCallLapBkKod
};

// Opens the items editor modally and returns when it has closed. Whoever opens
// the register windows supplies it; the register does not know the editor.
using ItemsEditorOpener = std::function<void(const ItemsEditorCall&)>;

// The call for a submission that was just stored.
inline ItemsEditorCall NewSubmissionEditorCall(int cegkod, int dokkod) {
    ItemsEditorCall call;
    call.workItem = 1;
    call.cegKod = CompanyIndexTable(cegkod);
    call.dokKod = dokkod;
    return call;
}
