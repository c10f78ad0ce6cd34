/*
 * Reads and writes the print list, which is the PRINTFORM table of the work file, and counts TEÁOR
 * items and pages in the sheets file. PrintFormSet replaces the list with a single TEÁOR row for a
 * submission. Most readers turn a database exception into a state, a flag or -1.
 * ReadTeaorPagesToPrint has no try block, so any exception from it reaches its caller.
 */
#include "export/PrintList.h"

#include "core/AppContext.h"
#include "store/OpenDataFile.h"
#include "store/Query.h"

bool PrintFormSet(AppContext& context, int dokkod) {
    try {
        Database db = openDataFile(context, context.paths().cegbejDb());
        // The delete and the new row are committed together, and only when both succeed; an
        // exception leaves the function before commit() is reached.
        Transaction transaction(db);
        db.execute(QStringLiteral("DELETE FROM PRINTFORM;"));
        Recordset list = db.openRecordset(QStringLiteral("PRINTFORM"));
        list.addNew();
        list.setField(QStringLiteral("LAPTIPKOD"), TeaorSheetType());
        list.setField(QStringLiteral("LapTetKod"), 1);
        list.setField(QStringLiteral("DOKKOD"), dokkod);
        list.update();
        transaction.commit();
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

PrintListSummary ReadPrintList(AppContext& context) {
    PrintListSummary summary;
    try {
        // The work file belongs to this program copy alone; holding it
        // exclusively keeps a second dialog of the same copy out.
        Database db =
            openDataFile(context, context.paths().cegbejDb(), Database::OpenMode::Exclusive);
        Recordset list =
            db.openRecordset(QStringLiteral("SELECT * FROM PRINTFORM ORDER BY LAPTIPKOD;"));
        // An empty list has its own state, distinct from an unreadable file.
        if (list.recordCount() == 0) {
            summary.state = PrintListSummary::State::Empty;
            return summary;
        }
        list.moveFirst();
        // Only the first row's DOKKOD is kept, the rows being read in LAPTIPKOD order.
        summary.dokkod = static_cast<int>(list.number(QStringLiteral("DOKKOD")));
        // Each row counts once: a TEÁOR row sets hasTeaor and any other row adds to otherSheets,
        // so one TEÁOR row and two others give hasTeaor true and otherSheets 2.
        for (; !list.eof(); list.moveNext()) {
            if (list.text(QStringLiteral("LAPTIPKOD")) == TeaorSheetType())
                summary.hasTeaor = true;
            else
                ++summary.otherSheets;
        }
        summary.state = PrintListSummary::State::Listed;
    } catch (const std::exception&) {
        summary.state = PrintListSummary::State::Unreadable;
    }
    return summary;
}

TeaorItemRange ReadTeaorItemRange(AppContext& context, int dokkod) {
    TeaorItemRange range;
    try {
        Database db = openDataFile(context, context.paths().lapokDb());
        // Only undeleted items of type 9 of the submission are selected, ordered by BK9_01P2, so
        // the first and last rows give the range.
        Recordset items = db.openRecordset(
            QStringLiteral("SELECT * FROM VA8_9DATA WHERE DOKKOD = ? AND  TETTIPKOD = 9 AND "
                           "TOROLT = FALSE ORDER BY BK9_01P2;"),
            {dokkod});
        // With no items, first and last keep their defaults and readable still becomes true; count
        // 0 tells an empty range from an unreadable one.
        range.count = items.recordCount();
        if (range.count > 0) {
            items.moveFirst();
            range.first = static_cast<int>(items.number(QStringLiteral("BK9_01P2")));
            items.moveLast();
            range.last = static_cast<int>(items.number(QStringLiteral("BK9_01P2")));
        }
        // readable is set only after every read has succeeded.
        range.readable = true;
    } catch (const std::exception&) {
        range.readable = false;
    }
    return range;
}

int PrintListTeaorSubmission(AppContext& context) {
    try {
        Database db = openDataFile(context, context.paths().cegbejDb());
        Recordset list =
            db.openRecordset(QStringLiteral("SELECT * FROM PRINTFORM WHERE LAPTIPKOD='VA8_9';"));
        // Zero means the list has no VA8_9 row, while -1 means the file or the query failed, so
        // NavXmlRun can report the two cases differently.
        if (list.recordCount() == 0) return 0;
        list.moveFirst();
        return static_cast<int>(list.number(QStringLiteral("DOKKOD")));
    } catch (const std::exception&) {
        return -1;
    }
}

TeaorPagesToPrint ReadTeaorPagesToPrint(AppContext& context) {
    TeaorPagesToPrint found;
    {
        Database workFile = openDataFile(context, context.paths().cegbejDb());
        Query list(workFile, QStringLiteral("SELECT LAPTIPKOD FROM PRINTFORM;"));
        while (list.next()) {
            if (list.text(0) == TeaorSheetType()) {
                found.listed = true;
                break;
            }
            // Counts the rows met before the first TEÁOR row; the query has no ORDER BY, so the
            // count follows whatever order the rows come back in.
            ++found.otherSheetsBefore;
        }
    }
    // Without a TEÁOR row the page count keeps its default and the sheets file is not opened.
    if (!found.listed) return found;
    Database lapok = openDataFile(context, context.paths().lapokDb());
    // The sheet type doubles as the table name and is inserted with arg, while the entry code is
    // bound as a parameter.
    Query pages(lapok,
                QStringLiteral("SELECT COUNT(*) FROM %1 WHERE TOROLT=FALSE AND BELEPKOD = ?;")
                    .arg(TeaorSheetType()),
                {context.entryCode});
    // COUNT(*) yields one row; the guard keeps the default if none arrives.
    if (pages.next()) found.pages = static_cast<int>(pages.number(0));
    return found;
}
