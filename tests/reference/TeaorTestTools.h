#pragma once

// What the TEÁOR list tests share: driving the windows by control names, and
// classes added to the test's own copy of the reference file.
#include "common/Controls.h"
#include "core/AppContext.h"
#include "reference/ListView.h"
#include "store/OpenDataFile.h"

#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QMouseEvent>
#include <QRadioButton>
#include <QTreeWidget>
#include <QtTest>

namespace TeaorTest {

inline void click(const QWidget& window, const QString& name) {
    QTest::mouseClick(control<QWidget>(window, name), Qt::LeftButton);
}

// An option chosen as a click does; a second mouse click right after another
// could be taken for a double click by the test's timing.
inline void choose(const QWidget& window, const QString& name) {
    control<QRadioButton>(window, name)->click();
}

inline void enter(QWidget* widget) {
    QTest::keyClick(widget, Qt::Key_Return);
}

inline ListView* list(const QWidget& window, const QString& name) {
    return control<ListView>(window, name);
}

// One column of every row, top to bottom.
inline QStringList column(const ListView* list, int column = 0) {
    QStringList texts;
    for (int i = 0; i < list->rowCount(); ++i) texts << list->text(i, column);
    return texts;
}

inline QStringList column(const QTreeWidget* list, int column = 0) {
    QStringList texts;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        texts << list->topLevelItem(i)->text(column);
    return texts;
}

inline QString caption(const ListView* list, int column) {
    return list->model()->headerData(column, Qt::Horizontal).toString();
}

inline QString currentText(const ListView* list, int column = 0) {
    return list->text(list->currentRow(), column);
}

// The row whose first column is code, or -1.
inline int rowWithCode(const ListView* list, const QString& code) {
    return static_cast<int>(column(list).indexOf(code));
}

// The events of a double click, sent straight to the list: the test's own
// clicks in a row must not be taken for one more double click by their timing.
inline void doubleClickRow(ListView* list, int row) {
    list->scrollToRow(row);
    const QPointF centre = list->visualRect(list->model()->index(row, 0)).center();
    const QPointF global = list->viewport()->mapToGlobal(centre);
    for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease,
                                    QEvent::MouseButtonDblClick, QEvent::MouseButtonRelease}) {
        const bool down = type != QEvent::MouseButtonRelease;
        QMouseEvent event(type, centre, global, Qt::LeftButton,
                          down ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(list->viewport(), &event);
    }
}

inline void clickHeader(QTreeView* list, int section) {
    QHeaderView* header = list->header();
    const QPoint at(header->sectionViewportPosition(section) + header->sectionSize(section) / 2,
                    header->height() / 2);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at);
}

// Sets a row's tick box as a click on it does; a row without one takes no tick.
inline void tick(ListView* list, int row, bool ticked = true) {
    list->model()->setData(list->model()->index(row, 0), ticked ? Qt::Checked : Qt::Unchecked,
                           Qt::CheckStateRole);
}

inline int tickedCount(const ListView* list) {
    int ticked = 0;
    for (int i = 0; i < list->rowCount(); ++i)
        if (list->rows().isTicked(i)) ++ticked;
    return ticked;
}

// Runs statements on the test's copy of Feteor.mdb, for classes and key rows
// the delivered lists do not have.
inline void feteor(AppContext& context, const QString& sql, const QVariantList& params = {}) {
    Database db = openDataFile(context, context.paths().feteorDb());
    db.execute(sql, params);
}

}  // namespace TeaorTest
