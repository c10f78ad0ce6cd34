/*
 * Helpers for the tick boxes that a ListView carries in its rows: one adds a box to each row, one
 * sets every box to the same state, and one reads the ticked rows back as code and name. The tick
 * state lives in the list's rows(), so the helpers keep none of their own.
 */
#include "reference/TickList.h"

#include "reference/ListView.h"

#include <QCoreApplication>
#include <QPersistentModelIndex>
#include <QProgressBar>

namespace TickList {

void showTickBoxes(ListView* list) {
    for (int row = 0; row < list->rowCount(); ++row) list->rows().addTickBox(row);
}

int tickAll(ListView* list, bool tick, QProgressBar* bar) {
    const int count = list->rowCount();
    const QPersistentModelIndex remembered = list->currentIndex();
    if (bar != nullptr) {
        // The range is count + 1, so the bar reaches its end only after the loop: ten rows move it
        // to 1..10 and then to 11.
        bar->setRange(0, count + 1);
        bar->setValue(0);
        bar->show();
    }
    int changed = 0;
    for (int row = 0; row < count; ++row) {
        list->setCurrentRow(row);
        if (list->rows().isTicked(row) != tick) {
            list->rows().setTicked(row, tick);
            ++changed;
        }
        if (bar != nullptr) {
            bar->setValue(row + 1);
            // A long list takes a moment; the bar shows that it moves.
            if (row % 64 == 0) QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        }
    }
    if (bar != nullptr) {
        bar->setValue(count + 1);
        bar->hide();
    }
    if (remembered.isValid()) list->setCurrentIndex(remembered);
    return changed;
}

std::vector<TeaorClass> tickedClasses(const ListView* list) {
    std::vector<TeaorClass> classes;
    for (int row = 0; row < list->rowCount(); ++row)
        if (list->rows().isTicked(row)) classes.push_back({list->text(row, 0), list->text(row, 1)});
    return classes;
}

}  // namespace TickList
