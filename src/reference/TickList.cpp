#include "reference/TickList.h"

#include <QCoreApplication>
#include <QProgressBar>
#include <QTreeWidget>

namespace TickList {

void addTickBox(QTreeWidgetItem* row) {
    row->setFlags((row->flags() | Qt::ItemIsUserCheckable) & ~Qt::ItemIsEditable);
    if (!row->data(0, Qt::CheckStateRole).isValid()) row->setCheckState(0, Qt::Unchecked);
}

void showTickBoxes(QTreeWidget* list) {
    for (int i = 0; i < list->topLevelItemCount(); ++i) addTickBox(list->topLevelItem(i));
}

bool isTicked(const QTreeWidgetItem* row) {
    return row->data(0, Qt::CheckStateRole).isValid() && row->checkState(0) == Qt::Checked;
}

int tickAll(QTreeWidget* list, bool tick, QProgressBar* bar) {
    const int count = list->topLevelItemCount();
    QTreeWidgetItem* remembered = list->currentItem();
    if (bar != nullptr) {
        bar->setRange(0, count + 1);
        bar->setValue(0);
        bar->show();
    }
    const Qt::CheckState wanted = tick ? Qt::Checked : Qt::Unchecked;
    int changed = 0;
    for (int i = 0; i < count; ++i) {
        QTreeWidgetItem* row = list->topLevelItem(i);
        list->setCurrentItem(row);
        if (isTicked(row) != tick) {
            addTickBox(row);
            row->setCheckState(0, wanted);
            ++changed;
        }
        if (bar != nullptr) {
            bar->setValue(i + 1);
            // A long list takes a moment; the bar shows that it moves.
            if (i % 64 == 0) QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        }
    }
    if (bar != nullptr) {
        bar->setValue(count + 1);
        bar->hide();
    }
    if (remembered != nullptr) list->setCurrentItem(remembered);
    return changed;
}

std::vector<TeaorClass> tickedClasses(const QTreeWidget* list) {
    std::vector<TeaorClass> classes;
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* row = list->topLevelItem(i);
        if (isTicked(row)) classes.push_back({row->text(0), row->text(1)});
    }
    return classes;
}

}  // namespace TickList
